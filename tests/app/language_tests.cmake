sms_add_test(app_language_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ULanguageTest.cpp
  LIBS app_language platform_core)
