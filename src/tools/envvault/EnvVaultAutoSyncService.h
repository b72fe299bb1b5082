#pragma once

#include <QObject>

#include <memory>

namespace pellory {
class TaskHandle;
}

namespace pellory::engine {
class EngineConnection;
class EnginePushSubscription;
} // namespace pellory::engine

namespace pellory::envvault {

class EnvVaultService;

// Sends the vault's values again each time the engine client starts its
// event stream: one reload and one push per `connected`. Main thread only.
class EnvVaultAutoSyncService : public QObject {
    Q_OBJECT
public:
    static EnvVaultAutoSyncService& shared();
    // The shared vault service and engine connection when null.
    explicit EnvVaultAutoSyncService(EnvVaultService* vault = nullptr, engine::EngineConnection* connection = nullptr,
                                     QObject* parent = nullptr);
    ~EnvVaultAutoSyncService() override;

    // Subscribes once; later calls do nothing.
    void start();
    [[nodiscard]] bool isListening() const { return m_listenTask != nullptr; }

private:
    EnvVaultService* m_vault;
    std::unique_ptr<engine::EnginePushSubscription> m_subscription;
    std::shared_ptr<TaskHandle> m_listenTask;
};

} // namespace pellory::envvault
