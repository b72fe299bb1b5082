target_link_libraries(pellory-shot PRIVATE pellory_tasks pellory_tasksplugin pellory_data pellory_state)
target_compile_definitions(pellory-shot PRIVATE PELLORY_KANBAN_SCHEMA="${PROJECT_SOURCE_DIR}/platform/engine/schema/10_tasks.sql")
