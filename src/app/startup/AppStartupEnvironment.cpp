#include "app/startup/AppStartupEnvironment.h"
#include "agents/ApprovalNotificationService.h"

#include "placeholders/PlaceholderServices.h"
#include "dashboard/placeholders/ServiceSources.h"
#include "integrations/github/GitHubEventPublisher.h"
#include "integrations/vercel/VercelService.h"
#include "state/AnalyticsService.h"
#include "state/NotificationProfileManager.h"
#include "tools/brief/MorningBriefService.h"
#include "data/database/HVDatabase.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "engine/supervisor/EngineGateway.h"
#include "engine/supervisor/EngineLifecycleManager.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/notifications/NotificationCenter.h"
#include "agents/batch/BatchProcessingService.h"
#include "tools/envvault/EnvVaultAutoSyncService.h"
#include "tools/weekly/WeeklyInsightService.h"

#include <QPointer>

namespace pellory {

AppStartupEnvironment::AppStartupEnvironment() = default;

AppStartupEnvironment::AppStartupEnvironment(Services services)
    : m_services(std::move(services))
{
}

EngineLifecycleManager* AppStartupEnvironment::engine() const
{
    return m_services.engine ? m_services.engine : EngineLifecycleManager::shared();
}

EngineGateway* AppStartupEnvironment::gateway() const
{
    return m_services.gateway ? m_services.gateway : EngineGateway::shared();
}

AnalyticsService* AppStartupEnvironment::analytics() const
{
    return m_services.analytics ? m_services.analytics : AnalyticsService::shared();
}

ErrorNotificationService* AppStartupEnvironment::errors() const
{
    return m_services.errors ? m_services.errors : ErrorNotificationService::shared();
}

notifications::NotificationCenter* AppStartupEnvironment::center() const
{
    return m_services.notifications ? m_services.notifications : notifications::NotificationCenter::current();
}

data::KeychainService& AppStartupEnvironment::keychain() const
{
    return m_services.keychain ? *m_services.keychain : data::KeychainService::shared();
}

QCoro::Task<data::KeychainService::Access> AppStartupEnvironment::openSecretStore(std::function<void()> promptShown)
{
    QCoro::Task<data::KeychainService::Access> opening = keychain().open(std::move(promptShown));
    co_return co_await opening;
}

void AppStartupEnvironment::migrateLegacyKeychainItems()
{
    if (m_services.migrateKeychain)
        m_services.migrateKeychain();
    else
        keychain().migrateLegacyItems();
}

void AppStartupEnvironment::configureAnalyticsClient(const QString& appId)
{
    auto& client = analytics::AnalyticsClient::shared();
    client.configure(appId);
    client.initialize();
}

void AppStartupEnvironment::trackAppLaunched()
{
    analytics()->trackAppLaunched();
}

bool AppStartupEnvironment::analyticsEnabled()
{
    return analytics()->isEnabled();
}

void AppStartupEnvironment::sendAnalyticsEvent(const QString& name, const QHash<QString, QString>& parameters)
{
    analytics()->send(name, parameters);
}

QCoro::Task<> AppStartupEnvironment::installEngineErrorHandler(EngineFailureHandler handler)
{
    gateway()->setErrorHandler(std::move(handler));
    co_return;
}

QCoro::Task<> AppStartupEnvironment::startEngine()
{
    co_await engine()->start();
}

engine::EngineState AppStartupEnvironment::engineState()
{
    return engine()->engineState();
}

std::optional<QString> AppStartupEnvironment::engineVersion()
{
    return engine()->engineVersion();
}

void AppStartupEnvironment::reportEngineFailure(int status, const QString& error)
{
    errors()->reportHTTPError(ErrorNotificationService::Service::engine, status, error);
}

std::optional<data::DatabaseRecoveryInfo> AppStartupEnvironment::openDatabase()
{
    if (m_services.openDatabase)
        return m_services.openDatabase();
    return data::HVDatabase::shared().recoveryInfo();
}

void AppStartupEnvironment::requestNotificationAuthorization(std::function<void(bool)> completion)
{
    center()->requestAuthorization(std::move(completion));
}

bool AppStartupEnvironment::morningBriefingEnabled()
{
    return NotificationProfileManager::shared().morningBriefingEnabled();
}

void AppStartupEnvironment::scheduleMorningBriefing(bool granted, const QString& identifier, bool enabled)
{
    NotificationProfileManager::scheduleMorningBriefing(granted, center(), identifier, enabled);
}

bool AppStartupEnvironment::weeklyReportEnabled()
{
    return weekly::WeeklyInsightService::shared().weeklyReportEnabled();
}

void AppStartupEnvironment::scheduleWeeklyReport(bool granted, const QString& identifier, bool enabled)
{
    weekly::WeeklyInsightService::scheduleWeeklyNotification(granted, center(), identifier, enabled);
}

void AppStartupEnvironment::startListener(Listener listener)
{
    switch (listener) {
    case Listener::morningBrief:
        brief::MorningBriefService::shared().startListening();
        break;
    case Listener::approvalNotifications:
        agents::ApprovalNotificationService::shared().startListening();
        break;
    case Listener::batchProcessing:
        batch::BatchProcessingService::shared().startListening();
        break;
    case Listener::envVaultAutoSync:
        envvault::EnvVaultAutoSyncService::shared().start();
        break;
    case Listener::workflowNotifications:
        placeholder::EngineListeners::shared().start(QStringLiteral("WorkflowNotificationService"));
        break;
    case Listener::gitHubEventPublisher:
    {
        // The project store of the dashboard reads the projects table until
        // the app has its own project store.
        github::GitHubEventPublisher::setProjectProvider([] { return projects::ProjectStore::shared().projects(); });
        github::GitHubEventPublisher::setEngineConnectedProvider(
            [lifecycle = QPointer<EngineLifecycleManager>(engine())] { return lifecycle && lifecycle->isEngineConnected(); });
        github::GitHubEventPublisher::shared().start();
        break;
    }
    }
}

bool AppStartupEnvironment::isMorningBriefStale()
{
    return brief::MorningBriefService::shared().isStale();
}

QCoro::Task<> AppStartupEnvironment::generateMorningBrief()
{
    auto generation = brief::MorningBriefService::shared().generate();
    co_await std::move(generation);
}

QCoro::Task<> AppStartupEnvironment::verifyAllConnections()
{
    if (m_services.verifyConnections)
        co_await m_services.verifyConnections();
    else
        co_await data::IntegrationsService::shared().verifyAllConnections();
}

QCoro::Task<> AppStartupEnvironment::connectVercelIfNeeded()
{
    if (m_services.connectVercel)
        co_await m_services.connectVercel();
    else
        co_await vercel::VercelService::shared().connectIfNeeded();
}

void AppStartupEnvironment::refreshAllWidgets()
{
    placeholder::WidgetRefreshCoordinator::shared().refreshAll();
}

} // namespace pellory
