#pragma once

#include "data/integrations/hooks/IntegrationHooks.h"

namespace pellory::render {

class RenderService;

// What the integration registry's refresh of a Render connection calls: the
// four loads of the given client, or of the app's client when given none
// (reached on each call, since that client reads the registry holding this hook).
class RenderRegistryHook final : public data::RenderClient {
public:
    explicit RenderRegistryHook(RenderService* client = nullptr);
    void setClient(RenderService* client) { m_client = client; }

    [[nodiscard]] std::optional<QString> apiToken() const override;
    QCoro::Task<> fetchServices() override;
    QCoro::Task<> fetchRecentDeploys() override;
    QCoro::Task<> fetchDatabases() override;
    QCoro::Task<> fetchEnvGroups() override;

private:
    [[nodiscard]] RenderService& client() const;
    RenderService* m_client;
};

} // namespace pellory::render
