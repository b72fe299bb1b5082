#pragma once

#include "data/integrations/hooks/IntegrationHooks.h"

namespace pellory::sentry {

class SentryService;

// What the integration registry's refresh of a Sentry connection calls: the
// eight loads of the given client, or of the app's client when given none
// (reached on each call, since that client reads the registry holding this hook).
class SentryRegistryHook final : public data::SentryClient {
public:
    explicit SentryRegistryHook(SentryService* client = nullptr);
    void setClient(SentryService* client) { m_client = client; }

    [[nodiscard]] bool hasConfig() const override;
    QCoro::Task<> fetchIssues() override;
    QCoro::Task<> fetchSessionHealth() override;
    QCoro::Task<> fetchReleases() override;
    QCoro::Task<> fetchMonitors() override;
    QCoro::Task<> fetchAlertRules() override;
    QCoro::Task<> fetchQuotaStats() override;
    QCoro::Task<> fetchPerformance() override;
    QCoro::Task<> fetchErrorTrend() override;

private:
    [[nodiscard]] SentryService& client() const;
    SentryService* m_client;
};

} // namespace pellory::sentry
