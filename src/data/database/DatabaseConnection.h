#pragma once

#include "data/database/DatabaseError.h"
#include "data/database/DatabaseRow.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QSqlError;
struct sqlite3;

namespace pellory::data {

// The one SQLite connection of a database queue, handed to the blocks that the
// queue runs. Statements take positional arguments ("?"); a failing statement
// throws DatabaseError with SQLite's message and result code. Only the queue's
// own thread may use it.
class DatabaseConnection {
public:
    explicit DatabaseConnection(QSqlDatabase database);
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // Runs one statement; returns the number of rows it changed.
    qint64 execute(const QString& sql, const QVariantList& arguments = {});
    [[nodiscard]] QList<DatabaseRow> fetchAll(const QString& sql, const QVariantList& arguments = {});
    [[nodiscard]] std::optional<DatabaseRow> fetchOne(const QString& sql, const QVariantList& arguments = {});
    // Streams the rows of a query without keeping them; stops early when the
    // visitor returns false.
    void forEachRow(const QString& sql, const QVariantList& arguments,
                    const std::function<bool(const DatabaseRow&)>& visitor);

    [[nodiscard]] bool tableExists(const QString& table);
    // Names of the table's columns in table order; empty when there is no such table.
    [[nodiscard]] QStringList columnNames(const QString& table);

    [[nodiscard]] QSqlDatabase& database() { return m_database; }

private:
    QSqlDatabase m_database;
    struct sqlite3* m_handle = nullptr;
};

// The error of a failed Qt SQL call as a DatabaseError (SQLite's own text first).
[[nodiscard]] DatabaseError databaseErrorFrom(const QSqlError& error);

} // namespace pellory::data
