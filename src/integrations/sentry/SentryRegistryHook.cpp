#include "integrations/sentry/SentryRegistryHook.h"

#include "integrations/sentry/SentryService.h"

namespace pellory::sentry {

SentryRegistryHook::SentryRegistryHook(SentryService* client)
    : m_client(client)
{
}

SentryService& SentryRegistryHook::client() const
{
    return m_client ? *m_client : SentryService::shared();
}

bool SentryRegistryHook::hasConfig() const
{
    return client().config().has_value();
}

QCoro::Task<> SentryRegistryHook::fetchIssues()
{
    co_await client().fetchIssues();
}

QCoro::Task<> SentryRegistryHook::fetchSessionHealth()
{
    co_await client().fetchSessionHealth();
}

QCoro::Task<> SentryRegistryHook::fetchReleases()
{
    co_await client().fetchReleases();
}

QCoro::Task<> SentryRegistryHook::fetchMonitors()
{
    co_await client().fetchMonitors();
}

QCoro::Task<> SentryRegistryHook::fetchAlertRules()
{
    co_await client().fetchAlertRules();
}

QCoro::Task<> SentryRegistryHook::fetchQuotaStats()
{
    co_await client().fetchQuotaStats();
}

QCoro::Task<> SentryRegistryHook::fetchPerformance()
{
    co_await client().fetchPerformance();
}

QCoro::Task<> SentryRegistryHook::fetchErrorTrend()
{
    co_await client().fetchErrorTrend();
}

} // namespace pellory::sentry
