sms_add_test(platform_gdiplus_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GdiPlusTest.cpp
  LIBS platform_gdiplus)
