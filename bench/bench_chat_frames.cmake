target_link_libraries(${name} PRIVATE pellory_agents pellory_qml_all Qt6::Quick Qt6::QuickControls2 Qt6::Widgets)
