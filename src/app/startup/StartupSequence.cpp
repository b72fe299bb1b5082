#include "app/startup/StartupSequence.h"

#include "app/startup/StartupEnvironment.h"
#include "core/async/TaskHandle.h"
#include "shell/splash/StartupCoordinator.h"

#include <QCoreApplication>
#include <QDebug>

namespace pellory {

namespace {

// A step's own failure never stops the start-up; it is logged and skipped.
template<typename Fn>
void guarded(const char* step, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& error) {
        qWarning().noquote() << "[Startup]" << step << "failed:" << error.what();
    }
}

} // namespace

StartupSequence::StartupSequence(StartupCoordinator* coordinator, StartupEnvironment& environment)
    : m_coordinator(coordinator)
    , m_environment(environment)
{
}

QCoro::Task<> StartupSequence::run()
{
    QPointer<StartupCoordinator> coordinator = m_coordinator;
    StartupEnvironment& env = m_environment;
    const auto log = [coordinator](const QString& text, double fraction) {
        if (coordinator)
            coordinator->log(text, fraction);
    };
    const auto warn = [coordinator](const QString& text) {
        if (coordinator)
            coordinator->addEntry(text, StartupLogEntry::Kind::warning);
    };

    // 1. Security, analytics and the launch event. The secret store is awaited:
    // its prompt may stay open as long as the user likes, the window meanwhile
    // keeps drawing. A refused store leaves secrets unavailable; start-up goes on.
    log(QStringLiteral("Initializing security…"), 0.05);
    auto access = data::KeychainService::Access::unavailable;
    // Built outside the co_await: GCC 12 destroys a lambda temporary of a
    // co_await expression twice.
    const std::function<void()> promptShown = [coordinator] {
        if (coordinator)
            coordinator->log(QStringLiteral("Waiting for the system keyring…"), 0.05);
    };
    try {
        access = co_await env.openSecretStore(promptShown);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[Startup] opening the secret store failed:" << error.what();
    }
    if (access == data::KeychainService::Access::locked)
        warn(QStringLiteral("Secrets unavailable: the system keyring is locked"));
    if (access == data::KeychainService::Access::available)
        guarded("keychain migration", [&] { env.migrateLegacyKeychainItems(); });
    guarded("analytics", [&] { env.configureAnalyticsClient(QString::fromLatin1(analyticsAppId)); });
    guarded("launch event", [&] { env.trackAppLaunched(); });

    // 2. The engine, with failed requests reported from here on.
    log(QStringLiteral("Starting AI Engine…"), 0.28);
    StartupEnvironment* environment = &env;
    try {
        co_await env.installEngineErrorHandler([environment](int status, QString, QString error) {
            // The client may call from its own context: report on the main thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [environment, status, error] { environment->reportEngineFailure(status, error); },
                Qt::QueuedConnection);
        });
    } catch (const std::exception& error) {
        qWarning().noquote() << "[Startup] engine error handler failed:" << error.what();
    }
    try {
        co_await env.startEngine();
    } catch (const std::exception& error) {
        qWarning().noquote() << "[Startup] engine start failed:" << error.what();
    }

    // 3. What the engine became.
    const engine::EngineState state = env.engineState();
    switch (state.kind()) {
    case engine::EngineState::Case::stopped:
    case engine::EngineState::Case::starting:
        log(QStringLiteral("AI Engine starting…"), 0.68);
        break;
    case engine::EngineState::Case::running: {
        const auto version = env.engineVersion();
        log(version ? QStringLiteral("AI Engine ready (v%1)").arg(*version) : QStringLiteral("AI Engine ready"), 0.68);
        break;
    }
    case engine::EngineState::Case::error:
        warn(QStringLiteral("AI Engine unavailable — ") + state.message());
        log(QStringLiteral("Continuing in degraded mode…"), 0.68);
        break;
    }

    // 4. The shared database.
    log(QStringLiteral("Opening database…"), 0.72);
    std::optional<data::DatabaseRecoveryInfo> recovery;
    guarded("database", [&] { recovery = env.openDatabase(); });
    if (!recovery) {
        log(QStringLiteral("Database ready"), 0.74);
    } else {
        warn(recovery->userMessage());
        if (env.analyticsEnabled())
            env.sendAnalyticsEvent(QStringLiteral("database_open_failed"),
                                   {{QStringLiteral("errorCategory"), recovery->errorCategory()}});
        if (env.analyticsEnabled())
            env.sendAnalyticsEvent(QStringLiteral("database_recovered"),
                                   {{QStringLiteral("backupCreated"), recovery->backupURL ? "true" : "false"},
                                    {QStringLiteral("isInMemory"), recovery->isInMemory ? "true" : "false"}});
    }

    // 5. Scheduled notifications and the engine-event listeners.
    log(QStringLiteral("Configuring notification services…"), 0.80);
    guarded("morning briefing", [&] {
        const bool enabled = env.morningBriefingEnabled();
        env.requestNotificationAuthorization([environment, enabled](bool granted) {
            environment->scheduleMorningBriefing(granted, QStringLiteral("pellory.morningBriefing.daily"), enabled);
        });
    });
    guarded("weekly report", [&] {
        const bool enabled = env.weeklyReportEnabled();
        env.requestNotificationAuthorization([environment, enabled](bool granted) {
            environment->scheduleWeeklyReport(granted, QStringLiteral("tollan.weeklyInsight.sunday"), enabled);
        });
    });
    using Listener = StartupEnvironment::Listener;
    for (Listener listener : {Listener::morningBrief, Listener::approvalNotifications, Listener::batchProcessing,
                              Listener::envVaultAutoSync, Listener::workflowNotifications,
                              Listener::gitHubEventPublisher})
        guarded("listener", [&] { env.startListener(listener); });

    // 6. Automations.
    log(QStringLiteral("Scheduling automations…"), 0.88);
    guarded("morning brief", [&] {
        if (env.isMorningBriefStale())
            startDetached("morning brief", env.generateMorningBrief());
    });

    // 7. Connections, checked without waiting.
    log(QStringLiteral("Verifying integration connections…"), 0.94);
    guarded("connections", [&] { startDetached("verify connections", env.verifyAllConnections()); });
    guarded("vercel", [&] { startDetached("vercel", env.connectVercelIfNeeded()); });

    // 8. Widgets.
    log(QStringLiteral("Widget Refresh"), 0.97);
    guarded("widgets", [&] { env.refreshAllWidgets(); });

    // 9. Done; the coordinator completes 0.9 s later.
    log(QStringLiteral("Ready"), 1.0);
    if (coordinator)
        startDetached("startup finish", coordinator->finish());
}

} // namespace pellory
