# Tests of the device requests and the device update. The library comes
# from app/CMakeLists.txt; built here on its own until that file exists.
if(NOT TARGET app_device)
  include(${PROJECT_SOURCE_DIR}/app/device.cmake)
endif()
sms_add_test(app_device_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DeviceTestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeviceTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PtyDevice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeviceTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeviceLinkUdpTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeviceLinkSerialTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeviceUpdateTest.cpp
  LIBS app_device)
sms_add_test(app_device_ui_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DevicePanelsTest.cpp
  LIBS app_device_ui app_language)
if(TARGET app_window)
  sms_add_test(app_window_device_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/MainWindowDeviceTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/DeviceTestSupport.cpp
      ${CMAKE_CURRENT_LIST_DIR}/PtyDevice.cpp
    LIBS app_window app_device app_device_ui config serial platform_net platform_process Qt6::Test)
endif()
