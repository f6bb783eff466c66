# The UI text table and its translation-file reader. QtCore only.
add_library(app_language STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ULanguage.h
  ${CMAKE_CURRENT_LIST_DIR}/ULanguage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ULanguageTexts.cpp
)
target_include_directories(app_language PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(app_language PUBLIC Qt6::Core PRIVATE platform_core)
