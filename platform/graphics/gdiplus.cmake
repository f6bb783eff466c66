# Antialiased vector drawing in the GDI+ manner (pens, gradient brushes,
# paths, clip regions, string drawing and measuring) over QPainter.
# Kept in its own library so that it links to QtGui only.
add_library(platform_gdiplus STATIC
  ${CMAKE_CURRENT_LIST_DIR}/gdiplus/GdiPlus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdiplus/GdiPlus.h)
target_include_directories(platform_gdiplus PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_gdiplus PUBLIC Qt6::Gui)
