# The strip control is a widget of the platform's control layer and draws its
# parts through the antialiased drawing layer.
target_link_libraries(controls_tabs PUBLIC platform_gdiplus platform_controls Qt6::Widgets)
