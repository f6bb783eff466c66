# Stand-in for the column grid: the window's interface to it, over plain Qt
# widgets, until the real component takes its place.

add_library(grid_core_standin STATIC
  ${PROJECT_SOURCE_DIR}/grid/core/ExtColumnGridStandIn.h
  ${PROJECT_SOURCE_DIR}/grid/core/ExtColumnGridStandIn.cpp)
target_include_directories(grid_core_standin PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(grid_core_standin PUBLIC platform_controls)
