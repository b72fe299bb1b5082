#pragma once

#include "data/database/HVDatabase.h"
#include "data/keychain/KeychainService.h"
#include "engine/protocol/EngineStateRecords.h"

#include <QHash>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace pellory {

// Everything the start-up sequence drives, one operation per step. The app's
// environment wires the real services; tests record what is called.
class StartupEnvironment {
public:
    // The engine-event listeners of the shared services, started in this order.
    enum class Listener { morningBrief, approvalNotifications, batchProcessing, envVaultAutoSync,
                          workflowNotifications, gitHubEventPublisher };

    using EngineFailureHandler = std::function<void(int status, QString path, QString error)>;

    virtual ~StartupEnvironment() = default;

    // Security. Opening the secret store is awaited: its create or unlock
    // prompt may take as long as the user does; `promptShown` tells when one is up.
    virtual QCoro::Task<data::KeychainService::Access> openSecretStore(std::function<void()> promptShown) = 0;
    virtual void migrateLegacyKeychainItems() = 0;
    virtual void configureAnalyticsClient(const QString& appId) = 0;
    virtual void trackAppLaunched() = 0;
    [[nodiscard]] virtual bool analyticsEnabled() = 0;
    virtual void sendAnalyticsEvent(const QString& name, const QHash<QString, QString>& parameters) = 0;

    // Engine.
    virtual QCoro::Task<> installEngineErrorHandler(EngineFailureHandler handler) = 0;
    virtual QCoro::Task<> startEngine() = 0;
    [[nodiscard]] virtual engine::EngineState engineState() = 0;
    [[nodiscard]] virtual std::optional<QString> engineVersion() = 0;
    // A failed engine request, for the error notification service (service "engine").
    virtual void reportEngineFailure(int status, const QString& error) = 0;

    // Database: the shared database's recovery, if its open needed one.
    [[nodiscard]] virtual std::optional<data::DatabaseRecoveryInfo> openDatabase() = 0;

    // Notifications.
    virtual void requestNotificationAuthorization(std::function<void(bool granted)> completion) = 0;
    [[nodiscard]] virtual bool morningBriefingEnabled() = 0;
    virtual void scheduleMorningBriefing(bool granted, const QString& identifier, bool enabled) = 0;
    [[nodiscard]] virtual bool weeklyReportEnabled() = 0;
    virtual void scheduleWeeklyReport(bool granted, const QString& identifier, bool enabled) = 0;
    virtual void startListener(Listener listener) = 0;

    // Automations, connections, widgets.
    [[nodiscard]] virtual bool isMorningBriefStale() = 0;
    virtual QCoro::Task<> generateMorningBrief() = 0;
    virtual QCoro::Task<> verifyAllConnections() = 0;
    virtual QCoro::Task<> connectVercelIfNeeded() = 0;
    virtual void refreshAllWidgets() = 0;
};

} // namespace pellory
