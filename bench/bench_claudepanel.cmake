target_link_libraries(${name} PRIVATE pellory_tools_claudepanel)
target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
