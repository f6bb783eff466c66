# Widget-free logic of the device requests and the device update: request
# texts, reply waits, the serial poll, the echo test, the updater job file
# and launch. Included from app/CMakeLists.txt.
add_library(app_device STATIC
  ${CMAKE_CURRENT_LIST_DIR}/WaitServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceUpdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommSerialPort.cpp
)
target_include_directories(app_device PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(app_device
  PUBLIC platform_core platform_xml platform_net platform_process serial Qt6::Core Qt6::Network)

# The same logic bound to the panels' controls.
add_library(app_device_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DevicePanels.cpp
)
target_include_directories(app_device_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(app_device_ui
  PUBLIC app_device platform_controls
  PRIVATE app_language platform_serial)
