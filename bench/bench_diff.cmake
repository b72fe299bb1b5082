target_link_libraries(${name} PRIVATE pellory_tools_diff_engine)
