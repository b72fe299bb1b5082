#pragma once

#include "engine/supervisor/EngineGateway.h"
#include "engine/protocol/EngineStateRecords.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

#include <QProcess>
class QTimer;

namespace pellory {



// Finds, configures, launches, watches and stops the local engine. One shared
// instance runs the app's engine; tests make their own.
class EngineLifecycleManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(StateKind stateKind READ stateKind NOTIFY engineStateChanged)
    Q_PROPERTY(QString stateMessage READ stateMessage NOTIFY engineStateChanged)
    Q_PROPERTY(QString engineVersion READ engineVersionText NOTIFY engineVersionChanged)
    Q_PROPERTY(bool hasEngineVersion READ hasEngineVersion NOTIFY engineVersionChanged)
    Q_PROPERTY(QStringList logLines READ logLines NOTIFY logLinesChanged)
    Q_PROPERTY(bool isEngineConnected READ isEngineConnected NOTIFY isEngineConnectedChanged)
    Q_PROPERTY(bool weStartedDaemon READ weStartedDaemon NOTIFY weStartedDaemonChanged)
    Q_PROPERTY(bool hasConfiguredConnection READ hasConfiguredConnection NOTIFY hasConfiguredConnectionChanged)
    Q_PROPERTY(bool hasProcess READ hasProcess NOTIFY processChanged)

public:
    enum class StateKind { Stopped, Starting, Running, Error };
    Q_ENUM(StateKind)

    // Every wait of the supervisor; tests shorten them.
    struct Timing {
        std::chrono::milliseconds launchWait{15000};
        std::chrono::milliseconds pollInterval{500};
        std::chrono::milliseconds monitorInterval{10000};
        std::chrono::milliseconds probeTimeout{2000};
        std::chrono::milliseconds shutdownTimeout{3000};
        std::chrono::milliseconds stalePause{500};
        std::chrono::milliseconds restartPause{500};
    };

    static constexpr int logCapacity = 500;
    static constexpr const char* tokenKeychainKey = "eqbvesko.sik.xjnax";
    static constexpr const char* fallbackBaseURL = "http://127.0.0.1:4200";

    explicit EngineLifecycleManager(QObject* parent = nullptr);
    ~EngineLifecycleManager() override;

    [[nodiscard]] static EngineLifecycleManager* shared();

    // Starts or adopts the engine; returns once the state has settled on
    // running or error, or at once when a start is under way or done.
    QCoro::Task<> start();
    // Stop, pause, start.
    QCoro::Task<> restart();
    // Cancels the monitor, shuts the engine down, state stopped.
    void stop();
    // Asks an owned engine to shut down and terminates it; the state stays.
    void stopEngine();

    Q_INVOKABLE void requestRestart();

    [[nodiscard]] const engine::EngineState& engineState() const { return m_state; }
    [[nodiscard]] StateKind stateKind() const;
    [[nodiscard]] QString stateMessage() const { return m_state.message(); }
    [[nodiscard]] const std::optional<QString>& engineVersion() const { return m_engineVersion; }
    [[nodiscard]] QString engineVersionText() const { return m_engineVersion.value_or(QString()); }
    [[nodiscard]] bool hasEngineVersion() const { return m_engineVersion.has_value(); }
    [[nodiscard]] const QStringList& logLines() const { return m_logLines; }
    [[nodiscard]] bool isEngineConnected() const { return m_isEngineConnected; }
    [[nodiscard]] bool weStartedDaemon() const { return m_weStartedDaemon; }
    [[nodiscard]] bool hasConfiguredConnection() const { return m_hasConfiguredConnection; }
    [[nodiscard]] bool hasProcess() const { return m_process != nullptr; }
    [[nodiscard]] qint64 processId() const;
    [[nodiscard]] bool isMonitoring() const { return m_monitorActive; }
    [[nodiscard]] const QString& stateDirectory() const { return m_stateDir; }

    // Where the engine executable is: beside the app unless set.
    void setEngineExecutable(const QString& path) { m_executable = path; }
    [[nodiscard]] const QString& engineExecutable() const { return m_executable; }
    // Where the engine answers (the app passes AppState's engineBaseURL).
    void setBaseURLProvider(std::function<QString()> provider) { m_baseURLProvider = std::move(provider); }
    [[nodiscard]] QString engineBaseURL() const;
    // Keeps the engine's token in the secret store; awaited, and failures are
    // the saver's business.
    using TokenSaver = std::function<QCoro::Task<>(QString key, QString token)>;
    void setTokenSaver(TokenSaver saver) { m_tokenSaver = std::move(saver); }
    void setGateway(EngineGateway* gateway) { m_gateway = gateway; }
    void setTiming(const Timing& timing) { m_timing = timing; }

    // Appends one log line, keeping the newest 500.
    void appendLog(const QString& line);

signals:
    void engineStateChanged();
    void engineVersionChanged();
    void logLinesChanged();
    void isEngineConnectedChanged(bool connected);
    void weStartedDaemonChanged();
    void hasConfiguredConnectionChanged();
    void processChanged();

private:
    void setState(engine::EngineState state);
    void setEngineVersion(std::optional<QString> version);
    void setEngineConnected(bool connected);
    void setWeStartedDaemon(bool value);
    void setHasConfiguredConnection(bool value);
    void log(const QString& message) { appendLog(QStringLiteral("EngineLifecycleManager: ") + message); }
    void fail(const QString& message);

    QCoro::Task<> cleanStaleDaemon();
    QCoro::Task<bool> checkHealth();
    QCoro::Task<bool> waitUntilHealthy();
    QCoro::Task<> connectToEngine();
    void startHealthMonitor();
    void stopHealthMonitor();
    QCoro::Task<> runMonitorProbe(quint64 generation);
    void handleHealthResult(bool healthy);
    void handleOutput(QProcess* process, const char* tag, bool standardError);
    void handleTermination(QProcess* process, int status);
    void discardProcess(QProcess* process, std::chrono::milliseconds grace);
    [[nodiscard]] std::optional<int> daemonPid() const;
    [[nodiscard]] std::optional<QString> readToken() const;
    [[nodiscard]] bool isEngineProcess(int pid) const;
    [[nodiscard]] EngineGateway* gateway() const;

    engine::EngineState m_state;
    std::optional<QString> m_engineVersion;
    QStringList m_logLines;
    QPointer<QProcess> m_process;
    bool m_hasConfiguredConnection = false;
    bool m_weStartedDaemon = false;
    bool m_isEngineConnected = false;
    QString m_stateDir;
    QString m_executable;

    QTimer* m_monitorTimer = nullptr;
    bool m_monitorActive = false;
    quint64 m_monitorGeneration = 0;

    std::function<QString()> m_baseURLProvider;
    TokenSaver m_tokenSaver;
    QPointer<EngineGateway> m_gateway;
    Timing m_timing;
};

} // namespace pellory
