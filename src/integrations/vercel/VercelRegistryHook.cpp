#include "integrations/vercel/VercelRegistryHook.h"

#include "integrations/vercel/VercelService.h"

namespace pellory::vercel {

// The client is reached on each call, not when the hook is made: the client
// itself reads the registry that holds this hook.
bool VercelRegistryHook::isConnected() const
{
    return VercelService::shared().isConnected();
}

QCoro::Task<> VercelRegistryHook::refreshAll()
{
    co_await VercelService::shared().refreshAll();
}

QCoro::Task<> VercelRegistryHook::connectIfNeeded()
{
    co_await VercelService::shared().connectIfNeeded();
}

void VercelRegistryHook::reset()
{
    VercelService::shared().reset();
}

} // namespace pellory::vercel
