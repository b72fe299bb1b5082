#include "app/AppServices.h"

#include "placeholders/PlaceholderServices.h"
#include "data/keychain/KeychainService.h"
#include "engine/supervisor/EngineLifecycleManager.h"
#include "agents/mcp/MCPServerManager.h"
#include "data/integrations/hooks/IntegrationHooks.h"
#include "integrations/stripe/dashboard/StripeDashboardModels.h"
#include "integrations/stripe/cards/StripeCardModels.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/NotificationProfileManager.h"
#include "tools/vault/ObsidianVaultService.h"
#include "ui/design/ToastManager.h"

namespace pellory {

void AppErrorPresenter::showToast(const QString& message, ToastStyle style)
{
    ToastManager::shared().post(message, style == ToastStyle::error ? QStringLiteral("error") : QStringLiteral("warning"));
}

bool AppErrorPresenter::shouldNotifyIntegrationError()
{
    return NotificationProfileManager::shared().shouldNotify(NotificationEvent::integrationError);
}

void AppErrorPresenter::postNowWhenAuthorized(const QString& title, const QString& body)
{
    auto* center = notifications::NotificationCenter::current();
    center->requestAuthorization([center = QPointer(center), title, body](bool granted) {
        if (center)
            NotificationProfileManager::postNow(granted, title, body, center);
    });
}

void AppErrorPresenter::enqueueBatchedWarning(const QString& title, const QString& body)
{
    NotificationProfileManager::shared().enqueueBatched({{NotificationEvent::integrationWarning, title, body}});
}

std::optional<QString> KeychainCredentialAccess::load(const QString& key)
{
    return data::KeychainService::shared().load(key);
}

bool KeychainCredentialAccess::save(const QString& value, const QString& key)
{
    try {
        data::KeychainService::shared().save(value, key);
        return true;
    } catch (const data::KeychainError&) {
        return false; // the secret store logs the refusal
    }
}

namespace appservices {

void wire(AppState* state, EngineLifecycleManager* engine, data::KeychainService& keychain)
{
    stripe::registerDashboardViews();
    stripe::cards::registerCardViews();
    data::installMCPServerRegistry(mcp::MCPServerManager::sharedRegistry());
    QPointer<AppState> guarded(state);
    engine->setBaseURLProvider([guarded] {
        return guarded ? guarded->engineBaseURL() : QString::fromLatin1(AppState::defaultEngineBaseURL);
    });
    QObject::connect(engine, &EngineLifecycleManager::isEngineConnectedChanged, state,
                     [guarded](bool connected) {
                         if (guarded)
                             guarded->setEngineConnected(connected);
                     });
    state->setEngineConnected(engine->isEngineConnected());
    data::KeychainService* secrets = &keychain;
    engine->setTokenSaver([secrets](QString key, QString token) -> QCoro::Task<> {
        // A refusal is logged by the store; the token still reaches the client.
        QCoro::Task<bool> saving = secrets->trySaveAsync(token, key);
        co_await saving;
    });
    ErrorNotificationService::shared()->setPresenter(std::make_shared<AppErrorPresenter>());
    // The integration registry sets up, refreshes and disconnects the vault through the shared service.
    data::installObsidianVault(std::shared_ptr<data::ObsidianVault>(&vault::ObsidianVaultService::shared(),
                                                                    [](data::ObsidianVault*) {}));
}

} // namespace appservices

} // namespace pellory
