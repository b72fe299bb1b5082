#pragma once

#include "data/integrations/hooks/IntegrationHooks.h"

namespace pellory::vercel {

// The integration registry's way to the shared Vercel client: it reloads the
// client when an account connects and resets it when the last one goes.
class VercelRegistryHook final : public data::VercelClient {
public:
    [[nodiscard]] bool isConnected() const override;
    QCoro::Task<> refreshAll() override;
    QCoro::Task<> connectIfNeeded() override;
    void reset() override;
};

} // namespace pellory::vercel
