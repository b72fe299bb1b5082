#pragma once

// Starts the engine stand-in `marrowby` on a free loopback port with its state
// in a temporary folder, and stops it again.
//
//   MarrowbyProcess engine;
//   ASSERT_TRUE(engine.start()) << engine.errorString();
//   QUrl health = engine.url("/api/health");
//   EXPECT_EQ(engine.stop(), 0);

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <memory>

namespace pellory::test {

class MarrowbyProcess {
public:
    // `stateDir` empty: a fresh temporary folder that goes away with this object.
    explicit MarrowbyProcess(QString stateDir = {});
    ~MarrowbyProcess();
    MarrowbyProcess(const MarrowbyProcess&) = delete;
    MarrowbyProcess& operator=(const MarrowbyProcess&) = delete;

    // Starts `marrowby --port 0 --state-dir <stateDir>` and waits for its
    // listening line. False (with errorString()) when it exits or stays silent.
    [[nodiscard]] bool start(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Starts with exactly these arguments instead of the default ones.
    [[nodiscard]] bool startWith(const QStringList& arguments,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Sends SIGTERM and waits; the exit code, or -1 when it crashed or had to be killed.
    int stop(std::chrono::milliseconds timeout = std::chrono::seconds(15));
    // Sends a signal without waiting (SIGINT, SIGKILL, ...).
    void signal(int signalNumber);
    // Waits for the process to end on its own; its exit code or -1.
    int waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(15));

    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QUrl baseUrl() const;
    [[nodiscard]] QUrl url(const QString& path) const;
    [[nodiscard]] QByteArray token() const { return m_token; }
    [[nodiscard]] QString stateDir() const { return m_stateDir; }
    [[nodiscard]] QString errorString() const { return m_error; }
    // Everything written to standard error so far.
    [[nodiscard]] QByteArray standardError();
    // Environment of the next start (HOME points into the temporary folder by default).
    [[nodiscard]] QProcessEnvironment& environment() { return m_environment; }
    [[nodiscard]] static QString executable();

private:
    std::unique_ptr<QTemporaryDir> m_tempDir;
    QString m_stateDir;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_stdout;
    QByteArray m_stderr;
    quint16 m_port = 0;
    QByteArray m_token;
    QString m_error;
};

} // namespace pellory::test
