#pragma once

#include "app/startup/StartupEnvironment.h"

#include <QPointer>

#include <functional>

namespace pellory {

class AnalyticsService;
class EngineGateway;
class EngineLifecycleManager;
class ErrorNotificationService;
namespace notifications {
class NotificationCenter;
}

// The start-up environment of the running app: the real services where they
// exist, the placeholders of other areas where they do not yet.
class AppStartupEnvironment : public StartupEnvironment {
public:
    struct Services {
        EngineLifecycleManager* engine = nullptr;          // shared when null
        EngineGateway* gateway = nullptr;                  // shared when null
        AnalyticsService* analytics = nullptr;             // shared when null
        ErrorNotificationService* errors = nullptr;        // shared when null
        notifications::NotificationCenter* notifications = nullptr; // current when null
        // Opens the shared database (HVDatabase::shared() when empty).
        std::function<std::optional<data::DatabaseRecoveryInfo>()> openDatabase;
        // The secret store (the shared one when null).
        data::KeychainService* keychain = nullptr;
        // The secret store's one-time migration (the secret store's own when empty).
        std::function<void()> migrateKeychain;
        // The registry's connection checks (the shared registry's when empty).
        std::function<QCoro::Task<>()> verifyConnections;
        // The Vercel client's first connection (the shared client's when empty).
        std::function<QCoro::Task<>()> connectVercel;
    };

    AppStartupEnvironment();
    explicit AppStartupEnvironment(Services services);

    QCoro::Task<data::KeychainService::Access> openSecretStore(std::function<void()> promptShown) override;
    void migrateLegacyKeychainItems() override;
    void configureAnalyticsClient(const QString& appId) override;
    void trackAppLaunched() override;
    bool analyticsEnabled() override;
    void sendAnalyticsEvent(const QString& name, const QHash<QString, QString>& parameters) override;
    QCoro::Task<> installEngineErrorHandler(EngineFailureHandler handler) override;
    QCoro::Task<> startEngine() override;
    engine::EngineState engineState() override;
    std::optional<QString> engineVersion() override;
    void reportEngineFailure(int status, const QString& error) override;
    std::optional<data::DatabaseRecoveryInfo> openDatabase() override;
    void requestNotificationAuthorization(std::function<void(bool)> completion) override;
    bool morningBriefingEnabled() override;
    void scheduleMorningBriefing(bool granted, const QString& identifier, bool enabled) override;
    bool weeklyReportEnabled() override;
    void scheduleWeeklyReport(bool granted, const QString& identifier, bool enabled) override;
    void startListener(Listener listener) override;
    bool isMorningBriefStale() override;
    QCoro::Task<> generateMorningBrief() override;
    QCoro::Task<> verifyAllConnections() override;
    QCoro::Task<> connectVercelIfNeeded() override;
    void refreshAllWidgets() override;

private:
    [[nodiscard]] EngineLifecycleManager* engine() const;
    [[nodiscard]] EngineGateway* gateway() const;
    [[nodiscard]] AnalyticsService* analytics() const;
    [[nodiscard]] ErrorNotificationService* errors() const;
    [[nodiscard]] notifications::NotificationCenter* center() const;
    [[nodiscard]] data::KeychainService& keychain() const;

    Services m_services;
};

} // namespace pellory
