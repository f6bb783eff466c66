# The strip control and its drawable parts draw through the antialiased
# drawing layer.
target_link_libraries(controls_tabs PUBLIC platform_gdiplus)
