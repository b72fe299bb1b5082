# Launches the real app, so the app is built first; the bare window needs Qt Quick only.
target_link_libraries(${name} PRIVATE Qt6::Gui Qt6::Qml Qt6::Quick)
target_compile_definitions(${name} PRIVATE PELLORY_APP_EXECUTABLE="$<TARGET_FILE:pellory>")
add_dependencies(${name} pellory)
