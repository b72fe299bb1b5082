#include "app/window/ObjectStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

namespace pellory {

ObjectStore::ObjectStore(QString connection, QString path)
    : m_connection(std::move(connection))
    , m_path(std::move(path))
{
}

ObjectStore::~ObjectStore()
{
    {
        QSqlDatabase database = QSqlDatabase::database(m_connection, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QString ObjectStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("objects.sqlite"));
}

std::variant<std::shared_ptr<ObjectStore>, QString> ObjectStore::open(const QString& path)
{
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        return QStringLiteral("The folder %1 could not be created.").arg(folder);
    const QString connection = QStringLiteral("objects-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        if (!database.open()) {
            error = database.lastError().text();
        } else {
            QSqlQuery query(database);
            const char* statements[] = {
                "CREATE TABLE IF NOT EXISTS schema_info (version TEXT NOT NULL)",
                "CREATE TABLE IF NOT EXISTS local_task (id TEXT PRIMARY KEY, payload TEXT NOT NULL)",
                "CREATE TABLE IF NOT EXISTS focus_session (id TEXT PRIMARY KEY, payload TEXT NOT NULL)",
                "INSERT INTO schema_info (version) SELECT '1.0.0' WHERE NOT EXISTS (SELECT 1 FROM schema_info)",
            };
            for (const char* statement : statements) {
                if (!query.exec(QString::fromLatin1(statement))) {
                    error = query.lastError().text();
                    break;
                }
            }
        }
        if (!error.isEmpty())
            database.close();
    }
    if (!error.isEmpty()) {
        QSqlDatabase::removeDatabase(connection);
        return error.isEmpty() ? QStringLiteral("The store could not be opened.") : error;
    }
    return std::shared_ptr<ObjectStore>(new ObjectStore(connection, path));
}

} // namespace pellory
