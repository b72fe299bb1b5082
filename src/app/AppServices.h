#pragma once

#include "state/AppState.h"
#include "engine/supervisor/ErrorNotificationService.h"

#include <memory>

namespace pellory {

class EngineLifecycleManager;
namespace data {
class KeychainService;
}

// Shows failure reports as toasts and, through the notification profile, as
// user notifications.
class AppErrorPresenter : public ErrorPresenter {
public:
    void showToast(const QString& message, ToastStyle style) override;
    bool shouldNotifyIntegrationError() override;
    void postNowWhenAuthorized(const QString& title, const QString& body) override;
    void enqueueBatchedWarning(const QString& title, const QString& body) override;
};

// The app's secrets through the shared secret store (never in the clear).
class KeychainCredentialAccess : public CredentialAccess {
public:
    std::optional<QString> load(const QString& key) override;
    bool save(const QString& value, const QString& key) override;
};

namespace appservices {
// Joins the shared services to the global state: the engine supervisor reads
// the engine address and reports its connection, its token goes to the secret
// store (awaited), and failure reports reach the toasts.
void wire(AppState* state, EngineLifecycleManager* engine, data::KeychainService& keychain);
} // namespace appservices

} // namespace pellory
