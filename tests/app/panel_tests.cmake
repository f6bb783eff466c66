# The window's editing panels, menu and projects, driven as a user would.
sms_add_test(app_panel_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WindowDriver.h
    ${CMAKE_CURRENT_LIST_DIR}/TableGestures.h
    ${CMAKE_CURRENT_LIST_DIR}/TablesContractTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BindingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuProjectsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DevicePanelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndToEndTest.cpp
  LIBS app_window app_language config platform_xml platform_core Qt6::Test)
