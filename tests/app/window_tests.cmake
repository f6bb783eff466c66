sms_add_test(app_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainWindowTest.cpp
  LIBS app_window app_language config platform_xml platform_core Qt6::Test)
sms_add_test(app_standin_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StandInsTest.cpp
  LIBS grid_core_standin Qt6::Test)
sms_add_test(app_window_button_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainWindowButtonsTest.cpp
  LIBS app_window config platform_core Qt6::Test)
