#include "StateDirFixture.h"

#include "engine/supervisor/EngineGateway.h"
#include "engine/supervisor/EngineLifecycleManager.h"
#include "engine/supervisor/MarrowbyConfig.h"
#include "support/PollUntil.h"
#include "support/FakeHttpServer.h"
#include "support/MarrowbyProcess.h"
#include "support/RunTask.h"

#include <QCoro/QCoroTimer>

#include <QElapsedTimer>
#include <QTimer>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <QProcess>
#include <QSignalSpy>
#include <QRandomGenerator>
#include <QTcpServer>

#include <csignal>
#include <sys/stat.h>

using namespace pellory;
using namespace std::chrono_literals;
using pellory::test::FakeHttpServer;
using pellory::test::MarrowbyProcess;
using pellory::test::runTask;
using State = EngineLifecycleManager::StateKind;

namespace {

// A free port below the kernel's ephemeral range, so that a server another
// test starts on port 0 meanwhile cannot land on it and answer in its place.
quint16 freePort()
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port = quint16(20000 + QRandomGenerator::global()->bounded(12000));
        QTcpServer server;
        if (server.listen(QHostAddress::LocalHost, port))
            return port;
    }
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

bool processAlive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
{
    return pellory::test::pollUntil(condition, timeout);
}

// Records what the supervisor hands to the engine client.
class RecordingGateway : public EngineGateway {
public:
    QList<std::pair<QUrl, std::optional<QString>>> configured;
    QJsonValue detail = QJsonObject{{"status", "ok"}, {"version", "9.9.9"}};
    bool failDetail = false;

    QCoro::Task<> configure(QUrl baseUrl, std::optional<QString> token) override
    {
        configured.append({baseUrl, token});
        co_return;
    }
    QCoro::Task<QJsonValue> call(QByteArray, QString path, std::optional<QJsonValue>) override
    {
        if (failDetail)
            throw EngineCallError(503, path, "down");
        co_return detail;
    }
    void setErrorHandler(ErrorHandler) override {}
};

class EngineLifecycleManagerTest : public pellory::test::StateDirTest {
protected:
    void SetUp() override
    {
        StateDirTest::SetUp();
        QDir().mkpath(stateDir);
        manager = std::make_unique<EngineLifecycleManager>();
        manager->setEngineExecutable(MarrowbyProcess::executable());
        manager->setGateway(&gateway);
        manager->setTokenSaver([this](QString key, QString token) -> QCoro::Task<> {
            savedTokens.append({key, token});
            co_return;
        });
        EngineLifecycleManager::Timing timing;
        timing.launchWait = 15s;
        timing.monitorInterval = 200ms;
        timing.probeTimeout = 1s;
        manager->setTiming(timing);
        port = freePort();
        setBaseURL(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
    void TearDown() override
    {
        if (manager) {
            manager->stop();
            manager.reset();
        }
    }

    void setBaseURL(const QString& url)
    {
        baseURL = url;
        manager->setBaseURLProvider([this] { return baseURL; });
    }

    // A configuration naming the test's port, so the launched stand-in listens there.
    void writeConfigWithPort()
    {
        MarrowbyConfigManager::EngineConfig config = MarrowbyConfigManager::detectProvider();
        config.listenAddress = QStringLiteral("127.0.0.1:%1").arg(port);
        MarrowbyConfigManager::writeConfig(config);
    }

    // An "engine" that prints three lines in one write and never answers.
    QString writeSilentEngine()
    {
        const QString path = scratch.filePath("bin/marrowby");
        QDir().mkpath(scratch.filePath("bin"));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf 'one\\ntwo\\nthree\\n'\nexec sleep 60\n");
        script.close();
        ::chmod(QFile::encodeName(path).constData(), 0755);
        return path;
    }

    RecordingGateway gateway;
    std::unique_ptr<EngineLifecycleManager> manager;
    QList<std::pair<QString, QString>> savedTokens;
    quint16 port = 0;
    QString baseURL;
};

} // namespace

TEST_F(EngineLifecycleManagerTest, LaunchesTheStandInAndConnects)
{
    writeConfigWithPort();
    const QByteArray configBefore = read("config.toml");
    QList<State> states;
    QObject context;
    QObject::connect(manager.get(), &EngineLifecycleManager::engineStateChanged, &context,
                     [&] { states.append(manager->stateKind()); });

    runTask(manager->start(), 30s);

    EXPECT_EQ(manager->stateKind(), State::Running) << manager->stateMessage().toStdString();
    EXPECT_EQ(states, (QList<State>{State::Starting, State::Running}));
    EXPECT_TRUE(manager->isEngineConnected());
    EXPECT_TRUE(manager->weStartedDaemon());
    EXPECT_TRUE(manager->hasConfiguredConnection());
    EXPECT_TRUE(manager->hasProcess());
    EXPECT_EQ(manager->engineVersion(), QString("9.9.9"));
    // The existing configuration is used as it is.
    EXPECT_EQ(read("config.toml"), configBefore);

    ASSERT_EQ(gateway.configured.size(), 1);
    EXPECT_EQ(gateway.configured[0].first, QUrl(baseURL));
    const QString token = QString::fromUtf8(read("api-token")).trimmed();
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(gateway.configured[0].second, token);
    ASSERT_EQ(savedTokens.size(), 1);
    EXPECT_EQ(savedTokens[0], std::make_pair(QString("eqbvesko.sik.xjnax"), token));

    const QStringList log = manager->logLines();
    EXPECT_EQ(log.value(0), "EngineLifecycleManager: starting Marrowby…");
    EXPECT_TRUE(log.filter(QRegularExpression("^EngineLifecycleManager: process launched \\(pid \\d+\\)$")).size() == 1);
    EXPECT_TRUE(log.contains("EngineLifecycleManager: engine ready (version: 9.9.9)"));
    EXPECT_FALSE(log.filter(QRegularExpression("^\\[std(out|err)\\] ")).isEmpty());

    // Stopping shuts the owned engine down.
    const qint64 pid = manager->processId();
    manager->stop();
    EXPECT_EQ(manager->stateKind(), State::Stopped);
    EXPECT_FALSE(manager->isEngineConnected());
    EXPECT_TRUE(waitUntil([&] { return !processAlive(pid); }));
}

TEST_F(EngineLifecycleManagerTest, WritesTheFirstConfigurationOnlyWhenMissing)
{
    // No config: the detected one is written; the stand-in then listens on 4200,
    // which this test cannot rely on, so only the file and the log are checked.
    manager->setEngineExecutable(writeSilentEngine());
    EngineLifecycleManager::Timing timing;
    timing.launchWait = 300ms;
    timing.pollInterval = 100ms;
    manager->setTiming(timing);
    runTask(manager->start(), 20s);
    EXPECT_TRUE(MarrowbyConfigManager::configExists());
    EXPECT_TRUE(read("config.toml").contains("provider = \"ollama\""));
    EXPECT_TRUE(manager->logLines().contains("EngineLifecycleManager: no config.toml — auto-detecting provider…"));
    EXPECT_TRUE(manager->logLines().contains("EngineLifecycleManager: config.toml created via auto-detect"));
}

TEST_F(EngineLifecycleManagerTest, StartingTwiceLaunchesOneEngine)
{
    writeConfigWithPort();
    auto first = manager->start();
    EXPECT_EQ(manager->stateKind(), State::Starting);
    runTask(manager->start(), 5s); // returns at once
    runTask(std::move(first), 30s);
    EXPECT_EQ(manager->stateKind(), State::Running);
    EXPECT_EQ(manager->logLines().filter("process launched").size(), 1);
    EXPECT_EQ(gateway.configured.size(), 1);
}

TEST_F(EngineLifecycleManagerTest, MissingExecutableEndsInError)
{
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    runTask(manager->start(), 10s);
    EXPECT_EQ(manager->stateKind(), State::Error);
    EXPECT_EQ(manager->stateMessage(), "Marrowby binary not found in app bundle");
    EXPECT_TRUE(manager->logLines().contains("EngineLifecycleManager: Marrowby binary not found in app bundle"));
    EXPECT_FALSE(manager->isEngineConnected());
}

TEST_F(EngineLifecycleManagerTest, UnwritableConfigurationEndsInError)
{
    // The state folder is a file, so nothing can be created in it.
    QDir(stateDir).removeRecursively();
    QFile blocker(stateDir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    runTask(manager->start(), 10s);
    EXPECT_EQ(manager->stateKind(), State::Error);
    EXPECT_TRUE(manager->stateMessage().startsWith("Failed to create config: ")) << manager->stateMessage().toStdString();
    EXPECT_TRUE(manager->logLines().last().startsWith("EngineLifecycleManager: Failed to create config: "));
}

TEST_F(EngineLifecycleManagerTest, AnEngineThatNeverAnswersIsStoppedAfterTheWait)
{
    writeConfigWithPort();
    manager->setEngineExecutable(writeSilentEngine());
    EngineLifecycleManager::Timing timing;
    timing.launchWait = 1500ms;
    timing.pollInterval = 100ms;
    timing.probeTimeout = 300ms;
    manager->setTiming(timing);
    QElapsedTimer clock;
    clock.start();
    qint64 pid = 0;
    QObject context;
    QObject::connect(manager.get(), &EngineLifecycleManager::processChanged, &context, [&] {
        if (manager->hasProcess())
            pid = manager->processId();
    });
    runTask(manager->start(), 20s);
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_EQ(manager->stateKind(), State::Error);
    EXPECT_EQ(manager->stateMessage(), "Marrowby did not become healthy within 15 seconds");
    EXPECT_TRUE(manager->logLines().contains("EngineLifecycleManager: Marrowby did not become healthy within 15 seconds"));
    // One output chunk with three lines is one log entry.
    EXPECT_TRUE(manager->logLines().contains("[stdout] one\ntwo\nthree"));
    EXPECT_FALSE(manager->hasProcess());
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitUntil([&] { return !processAlive(pid); }));
    EXPECT_TRUE(gateway.configured.isEmpty());
}

TEST_F(EngineLifecycleManagerTest, AdoptsAnAnsweringEngineAndShutsItDownAtTheEnd)
{
    MarrowbyProcess engine(stateDir);
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    QFile::remove(path("daemon.json")); // an engine found answering, not left over
    setBaseURL(engine.baseUrl().toString(QUrl::StripTrailingSlash));

    runTask(manager->start(), 20s);
    EXPECT_EQ(manager->stateKind(), State::Running);
    EXPECT_FALSE(manager->hasProcess());
    EXPECT_TRUE(manager->weStartedDaemon());
    EXPECT_TRUE(manager->logLines().contains("EngineLifecycleManager: engine already running — skipping spawn"));

    // The application ends: the adopted engine is asked to shut down.
    manager->stopEngine();
    EXPECT_EQ(manager->stateKind(), State::Running); // stopEngine leaves the state
    EXPECT_EQ(engine.waitForExit(10s), 0);
}

TEST_F(EngineLifecycleManagerTest, SomethingElseOnThePortIsNotTheEngine)
{
    FakeHttpServer impostor;
    impostor.on("/api/health", FakeHttpServer::Response::json(200, R"(["not", "an engine"])"));
    impostor.on("/api/shutdown", FakeHttpServer::Response::json(200, "{}"));
    setBaseURL(impostor.url("/").toString(QUrl::StripTrailingSlash));
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    runTask(manager->start(), 10s);
    EXPECT_EQ(manager->stateMessage(), "Marrowby binary not found in app bundle");
    EXPECT_FALSE(manager->weStartedDaemon());
    EXPECT_TRUE(gateway.configured.isEmpty());
    for (const auto& request : impostor.requests())
        EXPECT_TRUE(request.header("Authorization").isEmpty());

    // A 500 from the port is not a healthy engine either.
    impostor.on("/api/health", FakeHttpServer::Response::json(500, R"({"status":"ok"})"));
    runTask(manager->start(), 10s);
    EXPECT_FALSE(manager->weStartedDaemon());
}

TEST_F(EngineLifecycleManagerTest, StaleDaemonFileOfAnotherProcessIsRemovedWithoutASignal)
{
    QProcess sleeper;
    sleeper.start("sleep", {"30"});
    ASSERT_TRUE(sleeper.waitForStarted());
    write("daemon.json", QStringLiteral(R"({"pid": %1})").arg(sleeper.processId()).toUtf8());
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));

    runTask(manager->start(), 10s);
    EXPECT_FALSE(QFile::exists(path("daemon.json")));
    EXPECT_TRUE(manager->logLines().contains("EngineLifecycleManager: cleaned stale daemon.json"));
    EXPECT_TRUE(manager->logLines().filter("killing stale daemon").isEmpty());
    QThread::msleep(200);
    EXPECT_EQ(sleeper.state(), QProcess::Running);
    sleeper.kill();
    sleeper.waitForFinished();
}

TEST_F(EngineLifecycleManagerTest, StaleDaemonFileOfAnEngineStopsThatEngine)
{
    MarrowbyProcess stale(scratch.filePath("other-state"));
    ASSERT_TRUE(stale.start()) << stale.errorString().toStdString();
    QFile pidFile(stale.stateDir() + "/daemon.json");
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    write("daemon.json", pidFile.readAll());
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));

    runTask(manager->start(), 10s);
    EXPECT_FALSE(manager->logLines().filter(QRegularExpression("killing stale daemon \\(pid \\d+\\)")).isEmpty());
    EXPECT_FALSE(QFile::exists(path("daemon.json")));
    EXPECT_EQ(stale.waitForExit(10s), 0);
}

// The token save is awaited: while the secret store takes its time the main
// thread goes on running, and the client is configured only after the save.
TEST_F(EngineLifecycleManagerTest, TokenSaveIsAwaitedWhileTheMainThreadRuns)
{
    FakeHttpServer engine;
    engine.on("/api/health", FakeHttpServer::Response::json(200, R"({"status":"ok"})"));
    setBaseURL(engine.url("/").toString(QUrl::StripTrailingSlash));
    write("api-token", "tok-123\n");

    bool saving = false;
    std::optional<std::size_t> configuredWhileSaving;
    manager->setTokenSaver([&](QString key, QString token) -> QCoro::Task<> {
        saving = true;
        co_await QCoro::sleepFor(1500ms); // a slow store
        configuredWhileSaving = gateway.configured.size();
        savedTokens.append({key, token});
        saving = false;
    });
    int ticksWhileSaving = 0;
    QTimer ticker;
    ticker.setInterval(50);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileSaving += saving ? 1 : 0; });
    ticker.start();

    runTask(manager->start(), 10s);
    ASSERT_EQ(manager->stateKind(), State::Running);
    EXPECT_EQ(configuredWhileSaving, std::optional<std::size_t>(0));
    ASSERT_EQ(savedTokens.size(), 1);
    EXPECT_EQ(savedTokens[0], std::make_pair(QString("eqbvesko.sik.xjnax"), QString("tok-123")));
    ASSERT_EQ(gateway.configured.size(), 1);
    EXPECT_EQ(gateway.configured[0].second, QString("tok-123"));
    // A blocked thread would have let no tick through during the save.
    EXPECT_GE(ticksWhileSaving, 5);
}

// A saver that fails does not keep the token from the client.
TEST_F(EngineLifecycleManagerTest, AFailedTokenSaveStillConnects)
{
    FakeHttpServer engine;
    engine.on("/api/health", FakeHttpServer::Response::json(200, R"({"status":"ok"})"));
    setBaseURL(engine.url("/").toString(QUrl::StripTrailingSlash));
    write("api-token", "tok-9");
    manager->setTokenSaver([](QString, QString) -> QCoro::Task<> {
        throw std::runtime_error("Keychain save failed (OSStatus -128)");
        co_return;
    });
    runTask(manager->start(), 10s);
    EXPECT_EQ(manager->stateKind(), State::Running);
    ASSERT_EQ(gateway.configured.size(), 1);
    EXPECT_EQ(gateway.configured[0].second, QString("tok-9"));
}

TEST_F(EngineLifecycleManagerTest, MalformedDaemonFileIsLeftAlone)
{
    write("daemon.json", R"({"pid": "12"})");
    manager->setEngineExecutable(scratch.filePath("nowhere/marrowby"));
    runTask(manager->start(), 10s);
    EXPECT_TRUE(QFile::exists(path("daemon.json")));
}

TEST_F(EngineLifecycleManagerTest, MonitorMarksAnUnansweringEngineAndRecovers)
{
    bool healthy = true;
    FakeHttpServer engine;
    engine.on("/api/health", [&](const FakeHttpServer::Request&) {
        return healthy ? FakeHttpServer::Response::json(200, R"({"status":"ok"})") : FakeHttpServer::Response::drop();
    });
    setBaseURL(engine.url("/").toString(QUrl::StripTrailingSlash));
    write("api-token", "  \n");

    runTask(manager->start(), 10s);
    ASSERT_EQ(manager->stateKind(), State::Running);
    // A blank token file: no token, nothing saved.
    ASSERT_EQ(gateway.configured.size(), 1);
    EXPECT_EQ(gateway.configured[0].second, std::nullopt);
    EXPECT_TRUE(savedTokens.isEmpty());
    EXPECT_TRUE(manager->isMonitoring());

    QSignalSpy connected(manager.get(), &EngineLifecycleManager::isEngineConnectedChanged);
    healthy = false;
    ASSERT_TRUE(waitUntil([&] { return manager->stateKind() == State::Error; }));
    EXPECT_EQ(manager->stateMessage(), "Engine stopped responding");
    EXPECT_FALSE(manager->isEngineConnected());
    EXPECT_TRUE(manager->logLines().contains("EngineLifecycleManager: health check failed"));

    healthy = true;
    ASSERT_TRUE(waitUntil([&] { return manager->stateKind() == State::Running; }));
    EXPECT_TRUE(manager->isEngineConnected());
    EXPECT_EQ(connected.count(), 2);
    EXPECT_EQ(gateway.configured.size(), 1); // no new launch or connect
}

TEST_F(EngineLifecycleManagerTest, ExitOfTheEngineWhileRunningIsReported)
{
    writeConfigWithPort();
    runTask(manager->start(), 30s);
    ASSERT_EQ(manager->stateKind(), State::Running);
    ::kill(pid_t(manager->processId()), SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return manager->stateKind() == State::Error; }));
    EXPECT_EQ(manager->stateMessage(), "Engine process exited (code 9)");
    EXPECT_FALSE(manager->hasProcess());
    EXPECT_FALSE(manager->isEngineConnected());
    EXPECT_TRUE(manager->isMonitoring());
}

TEST_F(EngineLifecycleManagerTest, RestartLaunchesAFreshEngine)
{
    writeConfigWithPort();
    runTask(manager->start(), 30s);
    ASSERT_EQ(manager->stateKind(), State::Running);
    const qint64 firstPid = manager->processId();
    QList<State> states;
    QObject context;
    QObject::connect(manager.get(), &EngineLifecycleManager::engineStateChanged, &context,
                     [&] { states.append(manager->stateKind()); });

    runTask(manager->restart(), 30s);
    EXPECT_EQ(states, (QList<State>{State::Stopped, State::Starting, State::Running}));
    EXPECT_NE(manager->processId(), firstPid);
    EXPECT_FALSE(processAlive(firstPid));
    EXPECT_TRUE(manager->logLines().contains("EngineLifecycleManager: restarting…"));
    EXPECT_EQ(gateway.configured.size(), 2);
}

TEST_F(EngineLifecycleManagerTest, AFailedDetailKeepsTheVersionAndStillRuns)
{
    gateway.failDetail = true;
    FakeHttpServer engine;
    engine.on("/api/health", FakeHttpServer::Response::json(200, R"({"status":"ok"})"));
    setBaseURL(engine.url("/").toString(QUrl::StripTrailingSlash));
    runTask(manager->start(), 10s);
    EXPECT_EQ(manager->stateKind(), State::Running);
    EXPECT_FALSE(manager->hasEngineVersion());
    EXPECT_TRUE(manager->logLines().contains("EngineLifecycleManager: engine ready (version: unknown)"));
}

TEST(EngineLifecycleLog, KeepsTheNewest500Lines)
{
    EngineLifecycleManager manager;
    for (int i = 0; i < 501; ++i)
        manager.appendLog(QString::number(i));
    ASSERT_EQ(manager.logLines().size(), 500);
    EXPECT_EQ(manager.logLines().first(), "1");
    EXPECT_EQ(manager.logLines().last(), "500");
}
