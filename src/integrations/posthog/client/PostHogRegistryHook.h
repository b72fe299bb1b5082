#pragma once

#include "data/integrations/hooks/IntegrationHooks.h"

namespace pellory::posthog {

// The integration registry's way to the shared PostHog client: a refresh of
// the PostHog connection refreshes the client.
class PostHogRegistryHook final : public data::PostHogClient {
public:
    QCoro::Task<> refreshAll() override;
};

} // namespace pellory::posthog
