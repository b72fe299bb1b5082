target_link_libraries(${name} PRIVATE pellory_integrations_stripe_client)
