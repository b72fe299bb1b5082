#pragma once

// A private session bus (a dbus-daemon that knows none of the system's
// services) with the fake Secret Service of tests/support/fakesecrets on it.
// Tests talk to it through QDBusConnection::connectToBus(busAddress(), …) or
// hand busAddress() to a child process as its session bus.
//
//   FakeSecretService keyring;
//   if (const QString problem = keyring.start({.collection = Collection::locked}); !problem.isEmpty())
//       GTEST_SKIP() << problem.toStdString();
//   SecretServiceKeychainStore store(keyring.connection());
//   keyring.waitForLine("prompt ");

#include <QByteArray>
#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

namespace pellory::test {

class FakeSecretService {
public:
    enum class Collection { unlocked, locked, absent };
    struct Options {
        Collection collection = Collection::unlocked;
        std::chrono::milliseconds hold{0}; // how long a prompt stays open before its answer
        bool dismiss = false;              // the prompt's answer
        bool silent = false;               // answers no call at all
    };

    FakeSecretService();
    ~FakeSecretService();
    FakeSecretService(const FakeSecretService&) = delete;
    FakeSecretService& operator=(const FakeSecretService&) = delete;

    // Starts the bus and the service; empty on success, else why not.
    QString start(const Options& options);

    [[nodiscard]] const QString& busAddress() const { return m_address; }
    // A connection of this process to the bus, closed with this object.
    [[nodiscard]] QDBusConnection connection();
    // A runtime folder of its own (XDG_RUNTIME_DIR) for a child process.
    [[nodiscard]] QString runtimeDir() const;
    // What the service printed so far: "call <Member> <path>", "prompt <path>",
    // "completed accepted" or "completed dismissed".
    [[nodiscard]] QStringList lines();
    // How many calls of `member` the service received.
    [[nodiscard]] int calls(const QString& member);
    // Runs the event loop until a line starting with `prefix` appeared.
    bool waitForLine(const QString& prefix, std::chrono::milliseconds timeout);

    static QString executable();

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_service;
    QString m_address;
    QString m_connectionName;
    QByteArray m_pending;
    QStringList m_lines;
};

} // namespace pellory::test
