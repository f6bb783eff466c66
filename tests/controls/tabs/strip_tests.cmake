# The strip control and its drawable parts (widgets: they need an application
# object, which the tab-model tests do without).
sms_add_test(controls_tabs_strip_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StripTests.cpp ${CMAKE_CURRENT_LIST_DIR}/PartsTests.cpp
  LIBS controls_tabs platform_core Qt6::Widgets)
