#include "integrations/posthog/client/PostHogRegistryHook.h"

#include "integrations/posthog/client/PostHogService.h"

namespace pellory::posthog {

QCoro::Task<> PostHogRegistryHook::refreshAll()
{
    QCoro::Task<> refresh = PostHogService::shared().refreshAll();
    co_await refresh;
}

} // namespace pellory::posthog
