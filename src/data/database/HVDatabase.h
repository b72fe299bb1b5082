#pragma once

#include "data/database/DatabaseError.h"
#include "data/database/DatabaseQueue.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace pellory {
class Settings;
}

namespace pellory::data {

// Moves a database file and its SQLite companions (-wal, -shm, -journal) as
// one: when any move fails, the moves made are undone and false is returned.
[[nodiscard]] bool moveDatabaseFiles(const QString& from, const QString& to);

// What opening the shared database had to do when the first open failed.
struct DatabaseRecoveryInfo {
    QString originalURL;              // path of marrowby.db
    std::optional<QString> backupURL; // where the damaged file went, when it was moved
    DatabaseError openError;          // the first open's error
    QDateTime recoveredAt;
    bool isInMemory = false;

    // The text the start-up log shows.
    [[nodiscard]] QString userMessage() const;
    // "corrupt", "permission", "disk_full" or "unknown", for analytics.
    [[nodiscard]] QString errorCategory() const;
};

// The SQLite database shared with the engine (data/marrowby.db in the engine's
// state directory) and its one serial queue. Opening it moves a damaged file
// aside and starts a fresh one, falls back to a private in-memory database when
// the file cannot be used at all, copies the former product's rows once, and
// adds the app's own tables and columns.
class HVDatabase final {
public:
    struct Options {
        QString stateDirectory;                 // the engine's state directory
        Settings* defaults = nullptr;           // the app's defaults store (one-time flags)
        std::optional<int> busyTimeoutMs = 5000; // how long a statement waits for the engine's lock
        std::function<void(const QString&)> log; // one line each; standard output when empty
    };
    using Block = std::function<void(DatabaseConnection&)>;

    // The process-wide instance, opened on first use (blocking the caller).
    static HVDatabase& shared();

    // Runs the whole opening sequence; blocks until it has finished.
    explicit HVDatabase(Options options);
    ~HVDatabase();
    HVDatabase(const HVDatabase&) = delete;
    HVDatabase& operator=(const HVDatabase&) = delete;

    [[nodiscard]] DatabaseQueue& dbQueue() { return *m_dbQueue; }
    [[nodiscard]] const std::optional<DatabaseRecoveryInfo>& recoveryInfo() const { return m_recoveryInfo; }
    [[nodiscard]] QString databasePath() const;

    // Runs `block` in a write transaction on the queue and returns at once. A
    // failure is printed as "[HVDatabase] Write error: …" and dropped. When
    // given, `onEnded` runs afterwards (either way) on the calling thread's
    // event loop.
    void writeAsync(Block block, std::function<void()> onEnded = {});

    // The text form of a legacy date value (by its storage class).
    [[nodiscard]] static QString legacyDateText(const QVariant& value);

private:
    struct LegacyTables;

    void openWithRecovery(const DatabaseConfiguration& configuration, const DatabaseError& error);
    void migrateProjectColumns(DatabaseConnection& connection);
    void createEnvVaultTables(DatabaseConnection& connection);
    void importLegacyDatabase();
    void readLegacyTables(DatabaseQueue& legacy);
    static void copyLegacyRows(DatabaseConnection& connection, const LegacyTables& tables);
    void log(const QString& line) const;

    Options m_options;
    std::unique_ptr<DatabaseQueue> m_dbQueue;
    std::optional<DatabaseRecoveryInfo> m_recoveryInfo;
};

} // namespace pellory::data
