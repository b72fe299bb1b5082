#include "tools/envvault/EnvVaultAutoSyncService.h"

#include "core/async/TaskHandle.h"
#include "engine/client/EnginePushSubscription.h"
#include "tools/envvault/EnvVaultService.h"

#include <QPointer>

namespace pellory::envvault {

EnvVaultAutoSyncService& EnvVaultAutoSyncService::shared()
{
    static auto* instance = new EnvVaultAutoSyncService;
    return *instance;
}

EnvVaultAutoSyncService::EnvVaultAutoSyncService(EnvVaultService* vault, engine::EngineConnection* connection,
                                                 QObject* parent)
    : QObject(parent)
    , m_vault(vault ? vault : &EnvVaultService::shared())
    , m_subscription(std::make_unique<engine::EnginePushSubscription>(connection))
{
}

EnvVaultAutoSyncService::~EnvVaultAutoSyncService() = default;

void EnvVaultAutoSyncService::start()
{
    if (m_listenTask)
        return;
    QPointer<EnvVaultAutoSyncService> self(this);
    m_listenTask = m_subscription->start([self](engine::EnginePush push) -> QCoro::Task<> {
        if (!self || !push.isConnected())
            co_return;
        EnvVaultService* vault = self->m_vault;
        // Not awaited: the next push is not held up by the engine's answer.
        startDetached("envvault.autosync", [vault]() -> QCoro::Task<> {
            co_await vault->reload();
            try {
                co_await vault->syncToEngine();
            } catch (...) {
            }
        });
    });
}

} // namespace pellory::envvault
