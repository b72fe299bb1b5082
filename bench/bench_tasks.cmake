find_package(SQLite3 REQUIRED)
target_link_libraries(${name} PRIVATE pellory_tasks pellory_data SQLite::SQLite3)
target_compile_definitions(${name} PRIVATE PELLORY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
