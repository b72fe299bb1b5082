#include "AppTestSupport.h"

#include "placeholders/PlaceholderServices.h"
#include "app/startup/AppStartupEnvironment.h"
#include "app/startup/StartupSequence.h"
#include "data/database/HVDatabase.h"
#include "engine/client/EngineConnection.h"
#include "engine/supervisor/ClientEngineGateway.h"
#include "engine/supervisor/EngineLifecycleManager.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "engine/supervisor/MarrowbyConfig.h"
#include "platform/notifications/NotificationCenter.h"
#include "shell/splash/StartupCoordinator.h"
#include "support/FakeHttpServer.h"
#include "support/MarrowbyProcess.h"
#include "support/RunTask.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>

using namespace pellory;
using namespace std::chrono_literals;
using pellory::test::runTask;

namespace {

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

class StartupSequenceTest : public pellory::test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        stateDir = scratch.filePath("state");
        QDir().mkpath(stateDir);
        placeholder::CallLog::shared().clear();
        analyticsService = std::make_unique<AnalyticsService>(&Settings::app(), analytics::AnalyticsClient::shared());
        manager = std::make_unique<EngineLifecycleManager>();
        manager->setEngineExecutable(pellory::test::MarrowbyProcess::executable());
        manager->setGateway(&gateway);
        port = freePort();
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        manager->setBaseURLProvider([base] { return base; });
        QObject::connect(&coordinator, &StartupCoordinator::progressChanged, &coordinator,
                         [this] { progress.append(coordinator.progress()); });
    }

    AppStartupEnvironment::Services services()
    {
        AppStartupEnvironment::Services s;
        s.engine = manager.get();
        s.gateway = &gateway;
        s.analytics = analyticsService.get();
        s.errors = &errors;
        s.notifications = &center;
        s.openDatabase = [this] {
            database = std::make_unique<data::HVDatabase>(data::HVDatabase::Options{stateDir, nullptr, 5000, [](const QString&) {}});
            return database->recoveryInfo();
        };
        s.migrateKeychain = [] { placeholder::CallLog::shared().record("KeychainService.migrateLegacyItems"); };
        s.verifyConnections = []() -> QCoro::Task<> {
            placeholder::CallLog::shared().record("IntegrationsService.verifyAllConnections");
            co_return;
        };
        return s;
    }

    void writeConfigWithPort()
    {
        auto config = MarrowbyConfigManager::detectProvider();
        config.listenAddress = QStringLiteral("127.0.0.1:%1").arg(port);
        MarrowbyConfigManager::writeConfig(config);
    }

    // The environment lives as long as the app would keep it: the engine's
    // error handler reports through it after the start-up ended.
    void run()
    {
        environment = std::make_unique<AppStartupEnvironment>(services());
        StartupSequence sequence(&coordinator, *environment);
        runTask(sequence.run(), 40s);
    }

    struct Line {
        QString text;
        StartupLogEntry::Kind kind;
        friend bool operator==(const Line&, const Line&) = default;
    };
    QList<Line> lines() const
    {
        QList<Line> result;
        for (const auto& entry : coordinator.logEntries())
            result.append({entry.text, entry.kind});
        return result;
    }

    static Line info(const QString& text) { return {text, StartupLogEntry::Kind::info}; }
    static Line warning(const QString& text) { return {text, StartupLogEntry::Kind::warning}; }

    QList<Line> expected(const QList<Line>& engineLines, const QList<Line>& databaseLines) const
    {
        QList<Line> all{info("Initializing security…"), info("Starting AI Engine…")};
        all += engineLines;
        all += info("Opening database…");
        all += databaseLines;
        all += {info("Configuring notification services…"), info("Scheduling automations…"),
                info("Verifying integration connections…"), info("Widget Refresh"), info("Ready")};
        return all;
    }

    QString stateDir;
    quint16 port = 0;
    StartupCoordinator coordinator;
    QList<double> progress;
    std::shared_ptr<engine::EngineConnection> connection = engine::EngineConnection::create();
    ClientEngineGateway gateway{connection.get()};
    std::unique_ptr<EngineLifecycleManager> manager;
    ErrorNotificationService errors;
    notifications::RecordingNotificationBackend* backend = new notifications::RecordingNotificationBackend;
    notifications::NotificationCenter center{backend};
    std::unique_ptr<AnalyticsService> analyticsService;
    std::unique_ptr<data::HVDatabase> database;
    std::unique_ptr<AppStartupEnvironment> environment;
};

void expectRisingProgress(const QList<double>& values)
{
    for (qsizetype i = 1; i < values.size(); ++i)
        EXPECT_GE(values[i], values[i - 1]) << "progress fell at step " << i;
    ASSERT_FALSE(values.isEmpty());
    EXPECT_DOUBLE_EQ(values.last(), 1.0);
}

} // namespace

TEST_F(StartupSequenceTest, RunningEngineGivesTheTenLines)
{
    writeConfigWithPort();
    run();
    ASSERT_EQ(manager->stateKind(), EngineLifecycleManager::StateKind::Running) << manager->stateMessage().toStdString();
    // The stand-in reports its version through its detailed health.
    ASSERT_TRUE(manager->engineVersion().has_value());
    const QString ready = "AI Engine ready (v" + *manager->engineVersion() + ")";
    EXPECT_EQ(lines(), expected({info(ready)}, {info("Database ready")}));
    expectRisingProgress(progress);

    // The start-up went on to schedule, listen, refresh and finish.
    const auto& calls = placeholder::CallLog::shared();
    EXPECT_EQ(calls.count("KeychainService.migrateLegacyItems"), 1);
    EXPECT_EQ(calls.count("MorningBriefService.startListening"), 1);
    EXPECT_EQ(calls.count("GitHubEventPublisher.start"), 1);
    EXPECT_EQ(calls.count("WidgetRefreshCoordinator.refreshAll"), 1);
    QSignalSpy complete(&coordinator, &StartupCoordinator::isCompleteChanged);
    ASSERT_TRUE(complete.wait(3000));
    EXPECT_TRUE(coordinator.isComplete());
    EXPECT_EQ(calls.count("IntegrationsService.verifyAllConnections"), 1);
    EXPECT_EQ(calls.count("VercelService.connectIfNeeded"), 1);
    EXPECT_TRUE(sentNames().contains("app_launched"));
    manager->stop();
}

TEST_F(StartupSequenceTest, MissingEngineContinuesInDegradedMode)
{
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    run();
    EXPECT_EQ(lines(), expected({warning("AI Engine unavailable — Marrowby binary not found in app bundle"),
                                 info("Continuing in degraded mode…")},
                                {info("Database ready")}));
    expectRisingProgress(progress);
}

TEST_F(StartupSequenceTest, RecoveredDatabaseLogsItsMessageInsteadOfReady)
{
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    QDir().mkpath(stateDir + "/data");
    QFile garbage(stateDir + "/data/marrowby.db");
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();

    run();
    const auto all = lines();
    ASSERT_EQ(all.size(), 11);
    EXPECT_EQ(all[4], info("Opening database…"));
    EXPECT_EQ(all[5].kind, StartupLogEntry::Kind::warning);
    EXPECT_TRUE(all[5].text.startsWith("Database was corrupted")) << all[5].text.toStdString();
    EXPECT_EQ(all[6], info("Configuring notification services…"));
    for (const auto& line : all)
        EXPECT_NE(line.text, "Database ready");
    expectRisingProgress(progress);

    ASSERT_TRUE(sentNames().contains("database_open_failed"));
    ASSERT_TRUE(sentNames().contains("database_recovered"));
    for (const auto& signal : transport->signals_) {
        if (signal.name == "database_open_failed")
            EXPECT_EQ(signal.parameters.value("errorCategory"), database->recoveryInfo()->errorCategory());
        if (signal.name == "database_recovered") {
            EXPECT_EQ(signal.parameters.value("backupCreated"), "true");
            EXPECT_EQ(signal.parameters.value("isInMemory"), "false");
        }
    }
}

TEST_F(StartupSequenceTest, RecoveryEventsNeedTheUsersConsent)
{
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    analyticsService->setEnabled(false);
    QDir().mkpath(stateDir + "/data");
    QFile garbage(stateDir + "/data/marrowby.db");
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    run();
    EXPECT_TRUE(transport->signals_.isEmpty());
}

TEST_F(StartupSequenceTest, NotificationsAreScheduledWhenGranted)
{
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    run();
    QSignalSpy wait(&coordinator, &StartupCoordinator::isCompleteChanged);
    wait.wait(3000);
    QStringList pending;
    for (const auto& request : center.pendingRequests())
        pending << request.identifier;
    pending.sort();
    EXPECT_EQ(pending, (QStringList{"pellory.morningBriefing.daily", "tollan.weeklyInsight.sunday"}));
    const auto weekly = center.nextFireDate("tollan.weeklyInsight.sunday");
    ASSERT_TRUE(weekly.has_value());
    EXPECT_EQ(weekly->date().dayOfWeek(), 7); // Sunday
    EXPECT_EQ(weekly->time(), QTime(20, 0));

    // Refused authorisation removes the requests and adds none.
    backend->available = false;
    StartupCoordinator again;
    environment = std::make_unique<AppStartupEnvironment>(services());
    StartupSequence sequence(&again, *environment);
    runTask(sequence.run(), 20s);
    QSignalSpy done(&again, &StartupCoordinator::isCompleteChanged);
    done.wait(3000);
    EXPECT_TRUE(center.pendingRequests().isEmpty());
}

TEST_F(StartupSequenceTest, ATodayBriefIsNotGeneratedAgain)
{
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    runTask(placeholder::MorningBriefService::shared().generate());
    placeholder::CallLog::shared().clear();
    run();
    EXPECT_EQ(placeholder::CallLog::shared().count("MorningBriefService.generate"), 0);
}

TEST_F(StartupSequenceTest, FailedEngineRequestsAreReportedForTheEngine)
{
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    run();
    pellory::test::FakeHttpServer engine;
    engine.on("/api/agents", pellory::test::FakeHttpServer::Response::json(401, R"({"message":"no"})"));
    runTask(gateway.configure(engine.url("/"), QString("t")));
    EXPECT_THROW(runTask(gateway.call("GET", "/api/agents")), EngineCallError);
    QCoreApplication::processEvents();
    EXPECT_TRUE(errors.recentErrors().contains("engine.401"));
    EXPECT_EQ(errors.recentErrors().size(), 1);
}
