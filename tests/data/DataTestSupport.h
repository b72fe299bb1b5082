#pragma once

// Shared helpers of the data tests: a state folder with a settings file, a log
// collector, and direct SQLite access for fixtures that the app's own code
// must not be used to make.

#include "data/database/HVDatabase.h"
#include "support/ScratchDir.h"

#include "core/settings/Settings.h"
#include <QStringList>

#include <memory>

namespace pellory::test {

// Collects log lines instead of printing them.
struct LogLines {
    QStringList lines;
    [[nodiscard]] std::function<void(const QString&)> sink()
    {
        return [this](const QString& line) { lines.append(line); };
    }
};

// A temporary engine state folder with a settings file of its own.
class StateFolder {
public:
    StateFolder();
    [[nodiscard]] QString path() const { return m_dir.path(); }
    [[nodiscard]] QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }
    [[nodiscard]] QString databasePath() const { return m_dir.filePath(QStringLiteral("data/marrowby.db")); }
    [[nodiscard]] QString legacyPath() const { return m_dir.filePath(QStringLiteral("halvard.db")); }
    [[nodiscard]] Settings& defaults() { return *m_defaults; }
    [[nodiscard]] QString settingsPath() const { return m_settingsPath; }
    LogLines log;

    // Opens the shared database on this folder (runs the whole opening sequence).
    [[nodiscard]] std::unique_ptr<data::HVDatabase> open(std::optional<int> busyTimeoutMs = 5000);
    // Creates data/marrowby.db with the engine's tables, as the engine does.
    void createEngineTables();

private:
    ScratchDir m_dir;
    ScratchDir m_settingsDir;
    QString m_settingsPath;
    std::unique_ptr<Settings> m_defaults;
};

// Runs an SQL script (several statements) on the file, creating it; fails the test on error.
void execSql(const QString& path, const QString& script);
// The engine's schema scripts, joined.
[[nodiscard]] QString engineSchemaSql();
// One query's rows as text (NULL as "<null>"), for checks on the stored form.
[[nodiscard]] QList<QStringList> queryRows(const QString& path, const QString& sql);
// The single value of a one-row, one-column query, or "<none>".
[[nodiscard]] QString queryValue(const QString& path, const QString& sql);
[[nodiscard]] bool runningAsRoot();

} // namespace pellory::test
