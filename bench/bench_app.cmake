target_link_libraries(${name} PRIVATE pellory_app)
