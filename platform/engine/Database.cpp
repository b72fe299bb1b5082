#include "Database.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include <sqlite3.h>

namespace marrowby {

namespace {
const QString schemaFolder = QStringLiteral(":/marrowby/schema");
}

Database::~Database()
{
    close();
}

bool Database::open(const QString& path, QString* error)
{
    close();
    const QByteArray file = QFile::encodeName(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        *error = QStringLiteral("cannot open database %1: %2").arg(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    m_path = path;
    sqlite3_busy_timeout(m_db, 5000);
    return exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;"), error);
}

void Database::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool Database::exec(const QString& script, QString* error)
{
    char* message = nullptr;
    const QByteArray sql = script.toUtf8();
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        *error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        return false;
    }
    return true;
}

QStringList Database::schemaFiles()
{
    QStringList files = QDir(schemaFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    std::sort(files.begin(), files.end());
    return files;
}

bool Database::applySchema(QString* error)
{
    for (const QString& name : schemaFiles()) {
        QFile file(schemaFolder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read schema %1").arg(name);
            return false;
        }
        QString message;
        if (!exec(QString::fromUtf8(file.readAll()), &message)) {
            *error = QStringLiteral("schema %1 failed: %2").arg(name, message);
            return false;
        }
    }
    return true;
}

} // namespace marrowby
