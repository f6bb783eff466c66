# The strip's input: clicks, hover, dragging between strips, the popup menu
# and the drag picture (widgets: they need an application object).
sms_add_test(controls_tabs_input_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/InputTests.cpp
  LIBS controls_tabs platform_core Qt6::Widgets Qt6::Test)
