target_link_libraries(${name} PRIVATE pellory_engine_client)
