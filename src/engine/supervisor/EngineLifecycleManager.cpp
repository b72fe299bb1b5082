#include "engine/supervisor/EngineLifecycleManager.h"

#include "core/async/TaskHandle.h"
#include "core/json/Json.h"
#include "core/paths/StateDirectory.h"
#include "engine/supervisor/EngineGateway.h"
#include "engine/supervisor/HttpCall.h"
#include "engine/supervisor/MarrowbyConfig.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QStringDecoder>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <csignal>
#include <limits>
#include <sys/types.h>
#include <unistd.h>

namespace pellory {

namespace {

QString strictUtf8(const QByteArray& bytes, bool* ok)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    *ok = !decoder.hasError();
    return text;
}

QString trimNewlines(QString text)
{
    while (!text.isEmpty() && (text.front() == u'\n' || text.front() == u'\r'))
        text.remove(0, 1);
    while (!text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.chop(1);
    return text;
}

} // namespace

EngineLifecycleManager::EngineLifecycleManager(QObject* parent)
    : QObject(parent)
    , m_stateDir(marrowbyStateDirectory())
    , m_executable(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("marrowby")))
    , m_monitorTimer(new QTimer(this))
{
    m_monitorTimer->setSingleShot(true);
    connect(m_monitorTimer, &QTimer::timeout, this, [this] { runMonitorProbe(m_monitorGeneration); });
    // The supervisor's own observer of the application's end.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &EngineLifecycleManager::stopEngine);
}

EngineLifecycleManager::~EngineLifecycleManager()
{
    if (m_process) {
        m_process->disconnect(this);
        discardProcess(m_process, std::chrono::milliseconds(1000));
    }
}

EngineLifecycleManager* EngineLifecycleManager::shared()
{
    static QPointer<EngineLifecycleManager> instance;
    if (!instance)
        instance = new EngineLifecycleManager(QCoreApplication::instance());
    return instance;
}

EngineLifecycleManager::StateKind EngineLifecycleManager::stateKind() const
{
    switch (m_state.kind()) {
    case engine::EngineState::Case::stopped: return StateKind::Stopped;
    case engine::EngineState::Case::starting: return StateKind::Starting;
    case engine::EngineState::Case::running: return StateKind::Running;
    case engine::EngineState::Case::error: return StateKind::Error;
    }
    return StateKind::Stopped;
}

qint64 EngineLifecycleManager::processId() const
{
    return m_process ? m_process->processId() : 0;
}

QString EngineLifecycleManager::engineBaseURL() const
{
    return m_baseURLProvider ? m_baseURLProvider() : QString::fromLatin1(fallbackBaseURL);
}

EngineGateway* EngineLifecycleManager::gateway() const
{
    return m_gateway ? m_gateway.data() : EngineGateway::shared();
}

void EngineLifecycleManager::setState(engine::EngineState state)
{
    if (m_state == state)
        return;
    m_state = std::move(state);
    emit engineStateChanged();
}

void EngineLifecycleManager::setEngineVersion(std::optional<QString> version)
{
    if (m_engineVersion == version)
        return;
    m_engineVersion = std::move(version);
    emit engineVersionChanged();
}

void EngineLifecycleManager::setEngineConnected(bool connected)
{
    if (m_isEngineConnected == connected)
        return;
    m_isEngineConnected = connected;
    emit isEngineConnectedChanged(connected);
}

void EngineLifecycleManager::setWeStartedDaemon(bool value)
{
    if (m_weStartedDaemon == value)
        return;
    m_weStartedDaemon = value;
    emit weStartedDaemonChanged();
}

void EngineLifecycleManager::setHasConfiguredConnection(bool value)
{
    if (m_hasConfiguredConnection == value)
        return;
    m_hasConfiguredConnection = value;
    emit hasConfiguredConnectionChanged();
}

void EngineLifecycleManager::appendLog(const QString& line)
{
    m_logLines.append(line);
    if (m_logLines.size() > logCapacity)
        m_logLines.remove(0, m_logLines.size() - logCapacity);
    emit logLinesChanged();
}

void EngineLifecycleManager::fail(const QString& message)
{
    log(message);
    setState(engine::EngineState::error(message));
}

QCoro::Task<> EngineLifecycleManager::start()
{
    if (m_state.kind() == engine::EngineState::Case::starting || m_state.kind() == engine::EngineState::Case::running)
        co_return;
    QPointer<EngineLifecycleManager> self(this);
    setState(engine::EngineState::starting());
    log(QStringLiteral("starting Marrowby…"));

    co_await cleanStaleDaemon();
    if (!self)
        co_return;

    if (co_await checkHealth()) {
        if (!self)
            co_return;
        log(QStringLiteral("engine already running — skipping spawn"));
        setWeStartedDaemon(true);
        co_await connectToEngine();
        co_return;
    }
    if (!self)
        co_return;

    const QFileInfo executable(m_executable);
    if (!executable.isFile() || !executable.isExecutable()) {
        fail(QStringLiteral("Marrowby binary not found in app bundle"));
        co_return;
    }

    if (!MarrowbyConfigManager::configExists()) {
        log(QStringLiteral("no config.toml — auto-detecting provider…"));
        if (!MarrowbyConfigManager::configExists()) {
            try {
                MarrowbyConfigManager::writeConfig(MarrowbyConfigManager::detectProvider());
            } catch (const std::exception& error) {
                fail(QStringLiteral("Failed to create config: ") + QString::fromUtf8(error.what()));
                co_return;
            }
        }
        log(QStringLiteral("config.toml created via auto-detect"));
    }

    QDir().mkpath(m_stateDir);

    auto* process = new QProcess(this);
    process->setProgram(m_executable);
    process->setArguments({QStringLiteral("start"), QStringLiteral("--config"),
                           QDir(m_stateDir).filePath(QStringLiteral("config.toml"))});
    process->setWorkingDirectory(m_stateDir);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(process, &QProcess::readyReadStandardOutput, this,
            [this, process] { handleOutput(process, "stdout", false); });
    connect(process, &QProcess::readyReadStandardError, this,
            [this, process] { handleOutput(process, "stderr", true); });
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus) {
        // Handled after the current event, like a termination callback arriving from elsewhere.
        QMetaObject::invokeMethod(this, [this, process, exitCode] { handleTermination(process, exitCode); },
                                  Qt::QueuedConnection);
    });
    process->start();
    if (!process->waitForStarted(10000)) {
        const QString description = process->errorString();
        process->disconnect(this);
        process->deleteLater();
        fail(QStringLiteral("Failed to launch Marrowby: ") + description);
        co_return;
    }
    m_process = process;
    emit processChanged();
    log(QStringLiteral("process launched (pid %1)").arg(process->processId()));

    const bool healthy = co_await waitUntilHealthy();
    if (!self)
        co_return;
    if (healthy) {
        setWeStartedDaemon(true);
        co_await connectToEngine();
        co_return;
    }
    fail(QStringLiteral("Marrowby did not become healthy within 15 seconds"));
    stopEngine();
    // An engine that never answered is not left running behind the user's back.
    if (m_process == process) {
        m_process.clear();
        process->disconnect(this);
        discardProcess(process, std::chrono::milliseconds(2000));
        emit processChanged();
    }
}

QCoro::Task<> EngineLifecycleManager::connectToEngine()
{
    QPointer<EngineLifecycleManager> self(this);
    const std::optional<QString> token = readToken();
    if (token && m_tokenSaver) {
        // The secret store may take its time; the main thread awaits it.
        const TokenSaver saver = m_tokenSaver;
        try {
            QCoro::Task<> saving = saver(QString::fromLatin1(tokenKeychainKey), *token);
            co_await saving;
        } catch (const std::exception&) {
            // A token that could not be kept still reaches the client.
        }
        if (!self)
            co_return;
    }

    QUrl baseUrl(engineBaseURL(), QUrl::StrictMode);
    if (!baseUrl.isValid() || baseUrl.scheme().isEmpty() || baseUrl.host().isEmpty())
        baseUrl = QUrl(QString::fromLatin1(fallbackBaseURL));

    EngineGateway* engine = gateway();
    try {
        co_await engine->configure(baseUrl, token);
    } catch (const std::exception& error) {
        if (self)
            log(QStringLiteral("configuring the engine connection failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    setHasConfiguredConnection(true);

    try {
        const QJsonValue detail = co_await engine->call("GET", QStringLiteral("/api/health/detail"));
        if (!self)
            co_return;
        const QJsonValue version = detail.toObject().value(QStringLiteral("version"));
        if (version.isString())
            setEngineVersion(version.toString());
    } catch (const std::exception&) {
        // The version stays as it was.
    }
    if (!self)
        co_return;

    setState(engine::EngineState::running());
    setEngineConnected(true);
    log(QStringLiteral("engine ready (version: %1)").arg(m_engineVersion.value_or(QStringLiteral("unknown"))));
    startHealthMonitor();
}

QCoro::Task<bool> EngineLifecycleManager::checkHealth()
{
    const QUrl url(engineBaseURL() + QStringLiteral("/api/health"), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        co_return false;
    const auto answer = co_await http::send("GET", url, {}, m_timing.probeTimeout);
    // Only the engine's own answer counts: a 2xx with its JSON health record.
    // Anything else on the port is not the engine and never gets the token.
    if (!answer.reached || answer.status < 200 || answer.status > 299)
        co_return false;
    const QJsonObject health = json::tryParse(answer.body).value_or(QJsonValue()).toObject();
    co_return health.value(QStringLiteral("status")).isString();
}

QCoro::Task<bool> EngineLifecycleManager::waitUntilHealthy()
{
    QPointer<EngineLifecycleManager> self(this);
    const auto deadline = QDateTime::currentMSecsSinceEpoch() + m_timing.launchWait.count();
    while (QDateTime::currentMSecsSinceEpoch() < deadline) {
        if (co_await checkHealth())
            co_return true;
        if (!self)
            co_return false;
        co_await QCoro::sleepFor(m_timing.pollInterval);
        if (!self)
            co_return false;
    }
    co_return false;
}

void EngineLifecycleManager::startHealthMonitor()
{
    ++m_monitorGeneration;
    m_monitorActive = true;
    m_monitorTimer->start(m_timing.monitorInterval);
}

void EngineLifecycleManager::stopHealthMonitor()
{
    ++m_monitorGeneration;
    m_monitorActive = false;
    m_monitorTimer->stop();
}

QCoro::Task<> EngineLifecycleManager::runMonitorProbe(quint64 generation)
{
    QPointer<EngineLifecycleManager> self(this);
    const bool healthy = co_await checkHealth();
    if (!self || generation != m_monitorGeneration || !m_monitorActive)
        co_return;
    handleHealthResult(healthy);
    m_monitorTimer->start(m_timing.monitorInterval);
}

void EngineLifecycleManager::handleHealthResult(bool healthy)
{
    if (healthy) {
        if (m_state.kind() != engine::EngineState::Case::running) {
            setState(engine::EngineState::running());
            setEngineConnected(true);
        }
        return;
    }
    if (m_state.kind() == engine::EngineState::Case::running) {
        log(QStringLiteral("health check failed"));
        setState(engine::EngineState::error(QStringLiteral("Engine stopped responding")));
        setEngineConnected(false);
    }
}

void EngineLifecycleManager::handleOutput(QProcess* process, const char* tag, bool standardError)
{
    const QByteArray bytes = standardError ? process->readAllStandardError() : process->readAllStandardOutput();
    if (bytes.isEmpty())
        return;
    bool ok = false;
    const QString text = strictUtf8(bytes, &ok);
    if (!ok)
        return;
    appendLog(QStringLiteral("[") + QLatin1String(tag) + QStringLiteral("] ") + trimNewlines(text));
}

void EngineLifecycleManager::handleTermination(QProcess* process, int status)
{
    log(QStringLiteral("process terminated — status %1").arg(status));
    if (m_state.kind() == engine::EngineState::Case::running) {
        setState(engine::EngineState::error(QStringLiteral("Engine process exited (code %1)").arg(status)));
        setEngineConnected(false);
    }
    if (m_process == process) {
        m_process.clear();
        emit processChanged();
    }
    process->deleteLater();
}

void EngineLifecycleManager::discardProcess(QProcess* process, std::chrono::milliseconds grace)
{
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(int(grace.count()))) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
    process->deleteLater();
}

std::optional<QString> EngineLifecycleManager::readToken() const
{
    QFile tokenFile(QDir(m_stateDir).filePath(QStringLiteral("api-token")));
    if (!tokenFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const QString text = strictUtf8(tokenFile.readAll(), &ok).trimmed();
    if (!ok || text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<int> EngineLifecycleManager::daemonPid() const
{
    QFile file(QDir(m_stateDir).filePath(QStringLiteral("daemon.json")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The engine writes this file: read it as strictly as its answers.
    const std::optional<QJsonValue> document = json::tryParse(file.readAll());
    if (!document || !document->isObject())
        return std::nullopt;
    const QJsonValue pid = document->toObject().value(QStringLiteral("pid"));
    if (!pid.isDouble())
        return std::nullopt;
    const double value = pid.toDouble();
    if (value != double(qint64(value)) || value < std::numeric_limits<int>::min()
        || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

bool EngineLifecycleManager::isEngineProcess(int pid) const
{
    if (pid <= 0 || pid == int(::getpid()))
        return false;
    QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (target.isEmpty())
        return false;
    // A replaced binary reads back as "<path> (deleted)".
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    const QString ours = QFileInfo(m_executable).canonicalFilePath();
    return (!ours.isEmpty() && target == ours) || QFileInfo(target).fileName() == QLatin1String("marrowby");
}

QCoro::Task<> EngineLifecycleManager::cleanStaleDaemon()
{
    const QString path = QDir(m_stateDir).filePath(QStringLiteral("daemon.json"));
    if (!QFileInfo::exists(path))
        co_return;
    const auto pid = daemonPid();
    if (!pid)
        co_return; // unreadable or malformed: left alone
    if (::kill(*pid, 0) == 0 && isEngineProcess(*pid)) {
        log(QStringLiteral("killing stale daemon (pid %1)").arg(*pid));
        ::kill(*pid, SIGTERM);
        // Awaited rather than a nested event loop: nothing else re-enters meanwhile.
        QPointer<EngineLifecycleManager> self(this);
        co_await QCoro::sleepFor(m_timing.stalePause);
        if (!self)
            co_return;
    }
    QFile::remove(path);
    log(QStringLiteral("cleaned stale daemon.json"));
}

void EngineLifecycleManager::stopEngine()
{
    if (!m_weStartedDaemon)
        return;
    const QUrl url(engineBaseURL() + QStringLiteral("/api/shutdown"), QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty()) {
        // Blocks up to the shutdown time-out: this runs while the app ends.
        QNetworkRequest request(url);
        // Only an engine this manager verified gets here, so its own token goes
        // along: an engine that guards shutdown still honours the request.
        if (const auto token = readToken())
            request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        QNetworkReply* reply = http::sharedAccessManager().post(request, QByteArray());
        QEventLoop wait;
        connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(m_timing.shutdownTimeout, &wait, &QEventLoop::quit);
        if (!reply->isFinished())
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        reply->abort();
        reply->deleteLater();
    }
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        // Give it a moment so it can leave cleanly before the app goes away.
        m_process->waitForFinished(2000);
    }
    if (const auto pid = daemonPid(); pid && isEngineProcess(*pid))
        ::kill(*pid, SIGTERM);
}

void EngineLifecycleManager::stop()
{
    stopHealthMonitor();
    stopEngine();
    setState(engine::EngineState::stopped());
    setEngineConnected(false);
}

QCoro::Task<> EngineLifecycleManager::restart()
{
    QPointer<EngineLifecycleManager> self(this);
    log(QStringLiteral("restarting…"));
    stop();
    setWeStartedDaemon(false);
    setHasConfiguredConnection(false);
    co_await QCoro::sleepFor(m_timing.restartPause);
    if (!self)
        co_return;
    co_await start();
}

void EngineLifecycleManager::requestRestart()
{
    startDetached("engine restart", [manager = QPointer<EngineLifecycleManager>(this)]() -> QCoro::Task<> {
        if (manager)
            co_await manager->restart();
    });
}

} // namespace pellory
