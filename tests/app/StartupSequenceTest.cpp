#include "AppTestSupport.h"

#include "placeholders/PlaceholderServices.h"
#include "app/startup/AppStartupEnvironment.h"
#include "app/startup/StartupSequence.h"
#include "data/database/HVDatabase.h"
#include "data/keychain/KeychainService.h"
#include "integrations/github/GitHubEventPublisher.h"
#include "engine/client/EngineConnection.h"
#include "engine/supervisor/ClientEngineGateway.h"
#include "engine/supervisor/EngineLifecycleManager.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "engine/supervisor/MarrowbyConfig.h"
#include "platform/notifications/NotificationCenter.h"
#include "shell/splash/StartupCoordinator.h"
#include "support/FakeHttpServer.h"
#include "support/FakeSecretService.h"
#include "support/MarrowbyProcess.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "tools/brief/MorningBriefService.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTcpServer>
#include <QTimer>

#include <csignal>

using namespace pellory;
using namespace std::chrono_literals;
using pellory::test::FakeSecretService;
using pellory::test::QmlScene;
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
        QObject::connect(&coordinator, &StartupCoordinator::logEntriesChanged, &coordinator, [this] {
            if (!coordinator.logEntries().isEmpty())
                steps.append({coordinator.logEntries().constLast().text, coordinator.progress()});
        });
    }

    AppStartupEnvironment::Services services()
    {
        AppStartupEnvironment::Services s;
        s.engine = manager.get();
        s.gateway = &gateway;
        s.analytics = analyticsService.get();
        s.errors = &errors;
        s.notifications = &center;
        s.keychain = &keychain;
        s.openDatabase = [this] {
            database = std::make_unique<data::HVDatabase>(data::HVDatabase::Options{stateDir, nullptr, 5000, [](const QString&) {}});
            return database->recoveryInfo();
        };
        s.migrateKeychain = [] { placeholder::CallLog::shared().record("KeychainService.migrateLegacyItems"); };
        s.verifyConnections = []() -> QCoro::Task<> {
            placeholder::CallLog::shared().record("IntegrationsService.verifyAllConnections");
            co_return;
        };
        s.connectVercel = []() -> QCoro::Task<> {
            placeholder::CallLog::shared().record("VercelService.connectIfNeeded");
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

    // One line of the log with the progress the splash showed beside it.
    struct Step {
        QString text;
        double progress = 0;
        friend bool operator==(const Step&, const Step&) = default;
        friend void PrintTo(const Step& step, std::ostream* out)
        {
            *out << '"' << step.text.toStdString() << "\" at " << step.progress;
        }
    };

    // The fractions of a run's lines: each step's own, while a warning keeps
    // the progress where it was.
    static QList<Step> expectedSteps(const QList<Step>& engineSteps, const QList<Step>& databaseSteps)
    {
        QList<Step> all{{"Initializing security…", 0.05}, {"Starting AI Engine…", 0.28}};
        all += engineSteps;
        all += Step{"Opening database…", 0.72};
        all += databaseSteps;
        all += {{"Configuring notification services…", 0.80},
                {"Scheduling automations…", 0.88},
                {"Verifying integration connections…", 0.94},
                {"Widget Refresh", 0.97},
                {"Ready", 1.0}};
        return all;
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
    QList<Step> steps;
    std::shared_ptr<data::InMemoryKeychainStore> keychainStore = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain{data::KeychainService::Options{
        keychainStore, QStringLiteral("app.test.Pellory"), QStringLiteral("app.test.Former"), nullptr, [](const QString&) {}}};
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
    EXPECT_EQ(steps, expectedSteps({{ready, 0.68}}, {{"Database ready", 0.74}}));
    EXPECT_EQ(progress, (QList<double>{0.05, 0.28, 0.68, 0.72, 0.74, 0.80, 0.88, 0.94, 0.97, 1.0}));

    // The start-up went on to schedule, listen, refresh and finish.
    const auto& calls = placeholder::CallLog::shared();
    EXPECT_EQ(calls.count("KeychainService.migrateLegacyItems"), 1);
    EXPECT_TRUE(brief::MorningBriefService::shared().isListening());
    EXPECT_TRUE(github::GitHubEventPublisher::shared().isPolling());
    EXPECT_TRUE(github::GitHubEventPublisher::shared().hasPollingTask());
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
    EXPECT_EQ(steps, expectedSteps({{"AI Engine unavailable — Marrowby binary not found in app bundle", 0.28},
                                    {"Continuing in degraded mode…", 0.68}},
                                   {{"Database ready", 0.74}}));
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
    // The recovery warning keeps the progress at "Opening database…"'s.
    EXPECT_EQ(steps, expectedSteps({{"AI Engine unavailable — Marrowby binary not found in app bundle", 0.28},
                                    {"Continuing in degraded mode…", 0.68}},
                                   {{all[5].text, 0.72}}));
    EXPECT_EQ(progress, (QList<double>{0.05, 0.28, 0.68, 0.72, 0.80, 0.88, 0.94, 0.97, 1.0}));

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
    auto& briefs = brief::MorningBriefService::shared();
    runTask(briefs.generate());
    ASSERT_TRUE(briefs.currentBrief().has_value());
    const QString made = briefs.currentBrief()->id;
    run();
    EXPECT_EQ(briefs.currentBrief()->id, made);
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

namespace {

// How the secret store answers the first step, and what the log then shows
// before "Starting AI Engine…".
struct SecretsCase {
    const char* name;
    int status;
    bool prompts;
    QList<std::pair<const char*, StartupLogEntry::Kind>> securityLines;
    int migrations;
};

class StartupSecretsTest : public StartupSequenceTest, public ::testing::WithParamInterface<SecretsCase> {};

} // namespace

TEST_P(StartupSecretsTest, TheFirstStepOpensTheSecretStore)
{
    const SecretsCase& c = GetParam();
    keychainStore->answerOpen(c.status, c.prompts);
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    run();

    QList<Line> security;
    for (const auto& [text, kind] : c.securityLines)
        security.append({QString::fromUtf8(text), kind});
    const auto all = lines();
    ASSERT_GT(all.size(), security.size());
    EXPECT_EQ(all.mid(0, security.size()), security);
    EXPECT_EQ(all[security.size()], info("Starting AI Engine…"));
    EXPECT_EQ(all.constLast(), info("Ready"));
    EXPECT_EQ(placeholder::CallLog::shared().count("KeychainService.migrateLegacyItems"), c.migrations);
    expectRisingProgress(progress);
    // Secrets stay unavailable after a refusal: a save fails at once.
    if (c.status != data::keychain_status::success)
        EXPECT_THROW(keychain.save(QStringLiteral("v"), QStringLiteral("k")), data::KeychainError);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StartupSecretsTest,
    ::testing::Values(
        SecretsCase{"openAtOnce", data::keychain_status::success, false, {{"Initializing security…", StartupLogEntry::Kind::info}}, 1},
        SecretsCase{"unlockedAfterAPrompt", data::keychain_status::success, true,
                    {{"Initializing security…", StartupLogEntry::Kind::info},
                     {"Waiting for the system keyring…", StartupLogEntry::Kind::info}},
                    1},
        SecretsCase{"promptDismissed", data::keychain_status::userCanceled, true,
                    {{"Initializing security…", StartupLogEntry::Kind::info},
                     {"Waiting for the system keyring…", StartupLogEntry::Kind::info},
                     {"Secrets unavailable: the system keyring is locked", StartupLogEntry::Kind::warning}},
                    0},
        SecretsCase{"refusedWithoutAPrompt", data::keychain_status::authFailed, false,
                    {{"Initializing security…", StartupLogEntry::Kind::info},
                     {"Secrets unavailable: the system keyring is locked", StartupLogEntry::Kind::warning}},
                    0},
        SecretsCase{"noKeyringOnTheBus", data::keychain_status::notAvailable, false,
                    {{"Initializing security…", StartupLogEntry::Kind::info}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The start-up against a Secret Service on a private bus whose prompt answer
// is held: the splash shows the waiting line while the main thread runs on.
class KeyringPromptTest : public StartupSequenceTest {
protected:
    void startKeyring(const FakeSecretService::Options& options)
    {
        if (const QString problem = fake.start(options); !problem.isEmpty())
            GTEST_SKIP() << problem.toStdString();
        realKeychain = std::make_unique<data::KeychainService>(data::KeychainService::Options{
            std::make_shared<data::SecretServiceKeychainStore>(fake.connection()), QStringLiteral("app.test.Pellory"),
            QStringLiteral("app.test.Former"), nullptr, [](const QString&) {}});
        manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    }

    // Runs the start-up with the splash on screen; `whileWaiting` is called
    // once the service shows its prompt.
    void runWithSplash(const std::function<void(QmlScene&)>& whileWaiting)
    {
        auto s = services();
        s.keychain = realKeychain.get();
        s.migrateKeychain = {};
        environment = std::make_unique<AppStartupEnvironment>(s);
        StartupSequence sequence(&coordinator, *environment);
        QmlScene scene(QSize(900, 700));
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/splash/SplashScreenView.qml")),
                                    {{QStringLiteral("coordinator"), QVariant::fromValue(&coordinator)}}));
        bool done = false;
        const auto drive = [&]() -> QCoro::Task<> {
            co_await sequence.run();
            done = true;
        };
        auto task = drive();
        ASSERT_TRUE(fake.waitForLine(QStringLiteral("prompt "), 20s));
        whileWaiting(scene);
        ASSERT_TRUE(pellory::test::pollUntil([&] { return done; }, 40s));
        scene.expectNoWarnings();
    }

    static QString statusLine(QmlScene& scene)
    {
        auto* line = scene.rootObject()->findChild<QQuickItem*>(QStringLiteral("statusLine"));
        return line ? line->property("text").toString() : QString();
    }

    FakeSecretService fake;
    std::unique_ptr<data::KeychainService> realKeychain;
};

} // namespace

TEST_F(KeyringPromptTest, AHeldPromptKeepsTheMainThreadRunningAndTheSplashWaiting)
{
    startKeyring({FakeSecretService::Collection::locked, 10s, false});
    // A main-thread timer: the gaps between its ticks while the prompt is open.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> ticksWhileWaiting;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(100);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!coordinator.logEntries().isEmpty()
            && coordinator.logEntries().constLast().text == QStringLiteral("Waiting for the system keyring…"))
            ticksWhileWaiting.append(clock.elapsed());
    });
    ticker.start();

    runWithSplash([&](QmlScene& scene) {
        EXPECT_EQ(statusLine(scene), QStringLiteral("Waiting for the system keyring…"));
        EXPECT_DOUBLE_EQ(coordinator.progress(), 0.05);
    });

    // About a hundred ticks in ten seconds; a waiting main thread gives none.
    ASSERT_GE(ticksWhileWaiting.size(), 50);
    qint64 longestGap = 0;
    for (qsizetype i = 1; i < ticksWhileWaiting.size(); ++i)
        longestGap = std::max(longestGap, ticksWhileWaiting[i] - ticksWhileWaiting[i - 1]);
    EXPECT_LT(longestGap, 1000);

    const auto all = lines();
    ASSERT_GE(all.size(), 3);
    EXPECT_EQ(all.mid(0, 3), (QList<Line>{info("Initializing security…"), info("Waiting for the system keyring…"),
                                          info("Starting AI Engine…")}));
    EXPECT_EQ(all.constLast(), info("Ready"));
    // The keyring is open now: secrets are kept.
    realKeychain->save(QStringLiteral("v"), QStringLiteral("k"));
    EXPECT_EQ(realKeychain->load(QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_EQ(fake.calls(QStringLiteral("Prompt")), 1);
}

namespace {

// The keyring to be created on a first start, or one that is locked.
class KeyringDismissedTest : public KeyringPromptTest,
                             public ::testing::WithParamInterface<FakeSecretService::Collection> {};

} // namespace

TEST_P(KeyringDismissedTest, ADismissedPromptGoesOnToReadyWithSecretsUnavailable)
{
    startKeyring({GetParam(), 500ms, true});
    runWithSplash([](QmlScene&) {});

    const auto all = lines();
    ASSERT_GE(all.size(), 4);
    EXPECT_EQ(all.mid(0, 4),
              (QList<Line>{info("Initializing security…"), info("Waiting for the system keyring…"),
                           warning("Secrets unavailable: the system keyring is locked"), info("Starting AI Engine…")}));
    EXPECT_EQ(all.constLast(), info("Ready"));

    // Secrets unavailable: absent loads, refused saves, nothing sent to the
    // service, nothing written anywhere else.
    const int callsBefore = static_cast<int>(fake.lines().size());
    EXPECT_FALSE(realKeychain->load(QStringLiteral("k")).has_value());
    EXPECT_THROW(realKeychain->save(QStringLiteral("not-kept-anywhere"), QStringLiteral("k")), data::KeychainError);
    EXPECT_EQ(fake.lines().size(), callsBefore);
    EXPECT_EQ(fake.calls(QStringLiteral("Prompt")), 1);
    QDirIterator files(scratch.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("not-kept-anywhere")) << file.fileName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Keyrings, KeyringDismissedTest,
                         ::testing::Values(FakeSecretService::Collection::absent, FakeSecretService::Collection::locked),
                         [](const auto& info) {
                             return std::string(info.param == FakeSecretService::Collection::absent ? "newKeyring"
                                                                                                    : "lockedKeyring");
                         });

// The real app under a held prompt: SIGTERM still ends it, and promptly.
TEST(KeyringPromptAppTest, SigtermEndsTheAppWhileThePromptIsOpen)
{
    FakeSecretService fake;
    if (const QString problem = fake.start({FakeSecretService::Collection::locked, 10s, false}); !problem.isEmpty())
        GTEST_SKIP() << problem.toStdString();
    pellory::test::ScratchDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", fake.busAddress());
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", fake.runtimeDir());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
    environment.insert("MARROWBY_STATE_DIR", home.filePath("state"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(PELLORY_TEST_BIN_DIR "/pellory"), {});
    ASSERT_TRUE(app.waitForStarted(10000)) << app.errorString().toStdString();

    const bool prompted = fake.waitForLine(QStringLiteral("prompt "), 60s);
    ASSERT_TRUE(prompted) << app.readAll().toStdString();
    ASSERT_EQ(app.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    const bool ended = app.waitForFinished(2000);
    if (!ended) {
        app.kill();
        app.waitForFinished(5000);
    }
    EXPECT_TRUE(ended) << "still running 2 s after SIGTERM";
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    // It was still waiting for the answer: the prompt had not completed.
    EXPECT_TRUE(fake.lines().filter(QStringLiteral("completed")).isEmpty());
}
