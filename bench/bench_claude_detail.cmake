target_link_libraries(${name} PRIVATE pellory_tools_claudepanel)
target_compile_definitions(${name} PRIVATE PELLORY_BENCH_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
