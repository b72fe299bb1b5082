target_link_libraries(pellory-shot PRIVATE pellory_integrations_vercel Qt6::Network)
