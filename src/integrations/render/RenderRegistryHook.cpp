#include "integrations/render/RenderRegistryHook.h"

#include "integrations/render/RenderService.h"

namespace pellory::render {

RenderRegistryHook::RenderRegistryHook(RenderService* client)
    : m_client(client)
{
}

RenderService& RenderRegistryHook::client() const
{
    return m_client ? *m_client : RenderService::shared();
}

std::optional<QString> RenderRegistryHook::apiToken() const
{
    return client().apiToken();
}

QCoro::Task<> RenderRegistryHook::fetchServices()
{
    co_await client().fetchServices();
}

QCoro::Task<> RenderRegistryHook::fetchRecentDeploys()
{
    co_await client().fetchRecentDeploys();
}

QCoro::Task<> RenderRegistryHook::fetchDatabases()
{
    co_await client().fetchDatabases();
}

QCoro::Task<> RenderRegistryHook::fetchEnvGroups()
{
    co_await client().fetchEnvGroups();
}

} // namespace pellory::render
