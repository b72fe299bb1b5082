target_link_libraries(${name} PRIVATE pellory_engine_protocol)
# The baseline parses the same bytes with simdjson's document tree.
find_package(simdjson REQUIRED)
target_link_libraries(${name} PRIVATE simdjson::simdjson)
