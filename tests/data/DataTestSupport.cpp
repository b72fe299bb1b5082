#include "DataTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>
#include <unistd.h>

namespace pellory::test {

StateFolder::StateFolder()
    : m_settingsPath(m_settingsDir.filePath(QStringLiteral("settings.ini"))),
      m_defaults(std::make_unique<Settings>(m_settingsPath))
{
}

std::unique_ptr<data::HVDatabase> StateFolder::open(std::optional<int> busyTimeoutMs)
{
    return std::make_unique<data::HVDatabase>(
        data::HVDatabase::Options{path(), m_defaults.get(), busyTimeoutMs, log.sink()});
}

void StateFolder::createEngineTables()
{
    QDir().mkpath(dataDir());
    execSql(databasePath(), engineSchemaSql());
}

void execSql(const QString& path, const QString& script)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return;
    }
    sqlite3_busy_timeout(db, 5000);
    char* message = nullptr;
    if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed on " << path.toStdString() << ": " << (message ? message : "?");
        sqlite3_free(message);
    }
    sqlite3_close(db);
}

QString engineSchemaSql()
{
    QString script;
    const QDir folder(QStringLiteral(PELLORY_ENGINE_SCHEMA_DIR));
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << name.toStdString();
            continue;
        }
        script += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    return script;
}

QList<QStringList> queryRows(const QString& path, const QString& sql)
{
    QList<QStringList> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        sqlite3_close(db);
        return rows;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot prepare " << sql.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            if (sqlite3_column_type(statement, i) == SQLITE_NULL)
                row.append(QStringLiteral("<null>"));
            else
                row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i))));
        }
        rows.append(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

QString queryValue(const QString& path, const QString& sql)
{
    const auto rows = queryRows(path, sql);
    if (rows.isEmpty() || rows.first().isEmpty())
        return QStringLiteral("<none>");
    return rows.first().first();
}

bool runningAsRoot() { return ::geteuid() == 0; }

} // namespace pellory::test
