target_link_libraries(bench_vault PRIVATE pellory_tools_vault pellory_core ${CMARK_GFM_LIBRARY})
