target_link_libraries(${name} PRIVATE pellory_dashboard Qt6::Gui)
