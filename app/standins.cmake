# Stand-ins for the styled push button and the column grid: the window's
# interface to each, over plain Qt widgets, until the real components take
# their place.
add_library(controls_button_standin STATIC
  ${PROJECT_SOURCE_DIR}/controls/button/FxButtonStandIn.h
  ${PROJECT_SOURCE_DIR}/controls/button/FxButtonStandIn.cpp)
target_include_directories(controls_button_standin PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(controls_button_standin PUBLIC platform_controls)

add_library(grid_core_standin STATIC
  ${PROJECT_SOURCE_DIR}/grid/core/ExtColumnGridStandIn.h
  ${PROJECT_SOURCE_DIR}/grid/core/ExtColumnGridStandIn.cpp)
target_include_directories(grid_core_standin PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(grid_core_standin PUBLIC platform_controls)
