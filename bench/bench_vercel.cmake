target_link_libraries(${name} PRIVATE pellory_integrations_vercel Qt6::Network)
