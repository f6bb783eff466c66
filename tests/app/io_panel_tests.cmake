# The input, output and profiles panels, driven through the window.
sms_add_test(app_io_panel_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PanelsTestSupport.h
          ${CMAKE_CURRENT_LIST_DIR}/InputPanelTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/OutputPanelTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ProfilesPanelTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PanelsRestartTest.cpp
  LIBS app_window app_language config platform_xml platform_core platform_controls Qt6::Test)
