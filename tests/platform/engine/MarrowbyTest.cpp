// The engine stand-in as a child process: listening, token, health, state and
// a clean stop.
#include "HttpCall.h"
#include "support/MarrowbyProcess.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <csignal>
#include <sys/stat.h>

using pellory::test::HttpResult;
using pellory::test::MarrowbyProcess;
using pellory::test::ScratchDir;
using pellory::test::httpCall;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Runs marrowby to its exit with the given arguments; returns the exit code
// and its standard error.
std::pair<int, QString> runToExit(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(MarrowbyProcess::executable(), arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {-1, QStringLiteral("did not exit")};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(Marrowby, HealthAnswersWithoutTokenAndSaysOk)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    EXPECT_NE(engine.port(), 0);

    const HttpResult result = httpCall("GET", engine.url(QStringLiteral("/api/health")));
    ASSERT_EQ(result.status, 200) << result.error.toStdString();
    const QJsonObject health = result.json();
    EXPECT_EQ(health.value(QStringLiteral("status")).toString(), QStringLiteral("ok"));
    EXPECT_FALSE(health.value(QStringLiteral("version")).toString().isEmpty());
    EXPECT_TRUE(health.value(QStringLiteral("uptime_seconds")).isDouble());
    EXPECT_EQ(engine.stop(), 0);
}

TEST(Marrowby, ApiRequiresTheBearerToken)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const QByteArray token = engine.token();

    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        QByteArray authorization;  // null: no header
        int status;
    };
    const Case cases[] = {
        {"no header", "GET", "/api/unknown", QByteArray(), 401},
        {"wrong token", "GET", "/api/unknown", "Bearer wrong", 401},
        {"token with extra character", "GET", "/api/unknown", "Bearer " + token + "x", 401},
        {"token cut short", "GET", "/api/unknown", "Bearer " + token.chopped(1), 401},
        {"other scheme", "GET", "/api/unknown", "Basic " + token, 401},
        {"empty bearer", "GET", "/api/unknown", "Bearer ", 401},
        {"no token on POST", "POST", "/api/shutdown", QByteArray(), 401},
        {"right token, unknown path", "GET", "/api/unknown", "Bearer " + token, 404},
        {"scheme in lower case", "GET", "/api/unknown", "bearer " + token, 404},
        {"right token, health", "GET", "/api/health", "Bearer " + token, 200},
        {"wrong token, health", "GET", "/api/health", "Bearer wrong", 200},
        {"health with another method", "POST", "/api/health", "Bearer " + token, 405},
        {"outside the api", "GET", "/elsewhere", QByteArray(), 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResult result = httpCall(c.method, engine.url(c.path), c.authorization,
                                           c.method == "POST" ? QByteArray("{}") : QByteArray());
        EXPECT_EQ(result.status, c.status) << result.body.toStdString();
        if (c.status >= 400) {
            EXPECT_FALSE(result.json().value(QStringLiteral("message")).toString().isEmpty());
        }
    }
    EXPECT_EQ(engine.stop(), 0);
}

TEST(Marrowby, CreatesAPrivateTokenAndKeepsItAcrossRestarts)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const QString tokenPath = QDir(engine.stateDir()).filePath(QStringLiteral("api-token"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(tokenPath).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_GE(engine.token().size(), 32);
    const QByteArray first = engine.token();
    ASSERT_EQ(engine.stop(), 0);

    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    EXPECT_EQ(engine.token(), first);
    EXPECT_EQ(httpCall("GET", engine.url(QStringLiteral("/api/unknown")), "Bearer " + first).status, 404);
    EXPECT_EQ(engine.stop(), 0);
}

TEST(Marrowby, UsesATokenFileThatExistsAlready)
{
    ScratchDir scratch;
    writeFile(scratch.filePath(QStringLiteral("state/api-token")), "  given-token\n");
    MarrowbyProcess engine(scratch.filePath(QStringLiteral("state")));
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    EXPECT_EQ(engine.token(), QByteArray("given-token"));
    EXPECT_EQ(httpCall("GET", engine.url(QStringLiteral("/api/unknown")), "Bearer given-token").status, 404);
    EXPECT_EQ(engine.stop(), 0);
}

class MarrowbySignal : public ::testing::TestWithParam<int> {};

TEST_P(MarrowbySignal, StopsCleanlyAndRemovesItsDaemonFile)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const QString daemonPath = QDir(engine.stateDir()).filePath(QStringLiteral("daemon.json"));
    const QJsonObject daemon = QJsonDocument::fromJson(readFile(daemonPath)).object();
    EXPECT_GT(daemon.value(QStringLiteral("pid")).toInteger(), 0);

    engine.signal(GetParam());
    EXPECT_EQ(engine.waitForExit(), 0) << engine.standardError().toStdString();
    EXPECT_FALSE(QFile::exists(daemonPath));
    EXPECT_EQ(httpCall("GET", engine.url(QStringLiteral("/api/health")), {}, {}, 5000).status, 0);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, MarrowbySignal, ::testing::Values(SIGTERM, SIGINT));

TEST(Marrowby, ShutdownRequestWithTokenEndsTheProcess)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const HttpResult result = httpCall("POST", engine.url(QStringLiteral("/api/shutdown")), "Bearer " + engine.token(), "{}");
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(engine.waitForExit(), 0);
}

TEST(Marrowby, StartWithConfigTakesStateFolderAndPortFromIt)
{
    ScratchDir scratch;
    const QString config = scratch.filePath(QStringLiteral("engine/config.toml"));
    // The app's first configuration names the port in api_listen; [server] wins over it.
    writeFile(config,
              "# Marrowby config \xe2\x80\x94 managed by Pellory\n"
              "api_listen = \"127.0.0.1:1\"\n\n"
              "[default_model]\nprovider = \"ollama\"\nmodel = \"llama3.2\"\napi_key_env = \"\"\n\n"
              "[server]\nport = 0\n");
    MarrowbyProcess engine(scratch.filePath(QStringLiteral("engine")));
    ASSERT_TRUE(engine.startWith({QStringLiteral("start"), QStringLiteral("--config"), config}))
        << engine.errorString().toStdString();
    EXPECT_TRUE(QFile::exists(scratch.filePath(QStringLiteral("engine/api-token"))));
    EXPECT_TRUE(readFile(scratch.filePath(QStringLiteral("engine/data/marrowby.db"))).startsWith("SQLite format 3"));
    EXPECT_EQ(httpCall("GET", engine.url(QStringLiteral("/api/health"))).status, 200);
    EXPECT_EQ(engine.stop(), 0);
}

TEST(Marrowby, StartWithConfigReadsThePortOfApiListen)
{
    ScratchDir scratch;
    const QString config = scratch.filePath(QStringLiteral("config.toml"));
    writeFile(config, "api_listen = \"127.0.0.1:0\"\n");
    MarrowbyProcess engine(scratch.path());
    ASSERT_TRUE(engine.startWith({QStringLiteral("start"), QStringLiteral("--config"), config}))
        << engine.errorString().toStdString();
    EXPECT_EQ(httpCall("GET", engine.url(QStringLiteral("/api/health"))).status, 200);
    EXPECT_EQ(engine.stop(), 0);
}

TEST(Marrowby, StateFolderComesFromTheTrimmedEnvironmentVariable)
{
    ScratchDir scratch;
    const QString stateDir = scratch.filePath(QStringLiteral("from-env"));
    MarrowbyProcess engine(stateDir);
    engine.environment().insert(QStringLiteral("MARROWBY_STATE_DIR"), QStringLiteral("  ") + stateDir + QStringLiteral(" \n"));
    ASSERT_TRUE(engine.startWith({QStringLiteral("--port"), QStringLiteral("0")})) << engine.errorString().toStdString();
    EXPECT_TRUE(QFile::exists(QDir(stateDir).filePath(QStringLiteral("api-token"))));
    EXPECT_EQ(engine.stop(), 0);
}

TEST(Marrowby, RefusesBadStartsWithAClearMessage)
{
    ScratchDir scratch;
    writeFile(scratch.filePath(QStringLiteral("bad/config.toml")), "api_listen = \"127.0.0.1:0\n[broken\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), scratch.path());
    const QString state = scratch.filePath(QStringLiteral("state"));

    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {"port not a number", {"--port", "abc", "--state-dir", state}, 2, "invalid port"},
        {"port out of range", {"--port", "70000", "--state-dir", state}, 2, "invalid port"},
        {"port without value", {"--state-dir", state, "--port"}, 2, "--port needs a value"},
        {"unknown argument", {"--frobnicate"}, 2, "unknown argument"},
        {"head time-out not a number", {"--head-timeout-ms", "soon", "--state-dir", state}, 2, "invalid --head-timeout-ms"},
        {"idle time-out too short", {"--idle-timeout-ms=1", "--state-dir", state}, 2, "invalid --idle-timeout-ms"},
        {"unreadable config", {"start", "--config", scratch.filePath(QStringLiteral("bad/config.toml"))}, 2, "cannot read config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [code, stderrText] = runToExit(c.arguments, environment);
        EXPECT_EQ(code, c.exitCode);
        EXPECT_TRUE(stderrText.contains(c.message)) << stderrText.toStdString();
    }
}

TEST(Marrowby, PortInUseFailsInsteadOfHanging)
{
    MarrowbyProcess first;
    ASSERT_TRUE(first.start()) << first.errorString().toStdString();
    MarrowbyProcess second;
    EXPECT_FALSE(second.startWith({QStringLiteral("--port"), QString::number(first.port()),
                                   QStringLiteral("--state-dir"), second.stateDir()}));
    EXPECT_TRUE(second.errorString().contains(QStringLiteral("cannot listen"))) << second.errorString().toStdString();
    EXPECT_EQ(first.stop(), 0);
}

TEST(Marrowby, AnswersPipelinedRequestsInOrderAndRejectsGarbage)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();

    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), engine.port());
    ASSERT_TRUE(socket.waitForConnected(10000));
    socket.write("GET /api/health HTTP/1.1\r\nHost: x\r\n\r\n"
                 "GET /api/nothing HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + engine.token() + "\r\n\r\n"
                 "NONSENSE\r\n\r\n");
    QByteArray received;
    while (socket.waitForReadyRead(10000) || socket.bytesAvailable()) {
        received += socket.readAll();
        if (socket.state() != QAbstractSocket::ConnectedState)
            break;
    }
    received += socket.readAll();
    const qsizetype ok = received.indexOf("HTTP/1.1 200");
    const qsizetype notFound = received.indexOf("HTTP/1.1 404");
    const qsizetype bad = received.indexOf("HTTP/1.1 400");
    EXPECT_GE(ok, 0) << received.toStdString();
    EXPECT_GT(notFound, ok);
    EXPECT_GT(bad, notFound);
    EXPECT_EQ(engine.stop(), 0);
}
