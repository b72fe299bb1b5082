#pragma once

// Record operations over one open connection: insert, update, delete and fetch
// by key, fetch all in an order. Statements are built only from the record's
// own table and column names; values are always bound.

#include "data/database/DatabaseConnection.h"
#include "data/database/DatabaseError.h"
#include "data/database/Records.h"

#include <QStringList>

namespace pellory::data {

enum class ConflictResolution { abort, ignore };

struct RecordOrder {
    QString column;
    bool descending = false;
};

namespace detail {

QString quotedIdentifier(const QString& name);
QString insertStatement(const QString& table, const StoredColumns& columns, ConflictResolution conflict);
QString updateStatement(const QString& table, const StoredColumns& columns);
QVariantList valuesOf(const StoredColumns& columns);
QString orderClause(const StoredColumns& known, const QList<RecordOrder>& order);

} // namespace detail

template<typename Record>
void insertRecord(DatabaseConnection& connection, const Record& record,
                  ConflictResolution conflict = ConflictResolution::abort)
{
    const StoredColumns columns = record.encode();
    connection.execute(detail::insertStatement(Record::tableName(), columns, conflict), detail::valuesOf(columns));
}

// Writes every column of the row with the record's id; returns whether a row changed.
template<typename Record>
bool updateRecord(DatabaseConnection& connection, const Record& record)
{
    const StoredColumns columns = record.encode();
    QVariantList values;
    for (const StoredColumn& column : columns) {
        if (column.name != QLatin1StringView("id"))
            values.append(column.value);
    }
    values.append(storedText(record.id));
    return connection.execute(detail::updateStatement(Record::tableName(), columns), values) > 0;
}

template<typename Record>
bool deleteRecord(DatabaseConnection& connection, const QString& id)
{
    return connection.execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(detail::quotedIdentifier(Record::tableName())),
                              {storedText(id)})
        > 0;
}

template<typename Record>
std::optional<Record> fetchRecord(DatabaseConnection& connection, const QString& id)
{
    const auto row = connection.fetchOne(
        QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(detail::quotedIdentifier(Record::tableName())), {storedText(id)});
    if (!row)
        return std::nullopt;
    return Record::fromRow(*row);
}

// Every row; `order` names columns of the record (anything else is refused).
template<typename Record>
QList<Record> fetchAllRecords(DatabaseConnection& connection, const QList<RecordOrder>& order = {})
{
    const QString orderBy = detail::orderClause(Record{}.encode(), order);
    QList<Record> records;
    connection.forEachRow(QStringLiteral("SELECT * FROM %1%2").arg(detail::quotedIdentifier(Record::tableName()), orderBy), {},
                          [&records](const DatabaseRow& row) {
                              records.append(Record::fromRow(row));
                              return true;
                          });
    return records;
}

namespace detail {
// Keeps the columns the live table has; throws when it has none besides "id".
StoredColumns existingColumns(DatabaseConnection& connection, const QString& table, const StoredColumns& columns);
} // namespace detail

// Updates the record's row, writing only the columns that the live table has
// (read inside the caller's transaction), so an older engine schema without a
// newer column still takes the change. The key itself is never rewritten.
// Throws RecordNotFoundError when no row has the record's id.
template<typename Record>
void updateWithExistingColumns(DatabaseConnection& connection, const Record& record)
{
    const StoredColumns kept = detail::existingColumns(connection, Record::tableName(), record.encode());
    QVariantList values;
    for (const StoredColumn& column : kept) {
        if (column.name != QLatin1StringView("id"))
            values.append(column.value);
    }
    values.append(storedText(record.id));
    if (connection.execute(detail::updateStatement(Record::tableName(), kept), values) == 0)
        throw RecordNotFoundError(Record::tableName(), record.id);
}

} // namespace pellory::data
