target_link_libraries(${name} PRIVATE pellory_agents pellory_engine_client)
