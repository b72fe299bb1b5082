#include "data/database/RecordStore.h"

#include <QSet>

namespace pellory::data {

namespace detail {

QString quotedIdentifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString insertStatement(const QString& table, const StoredColumns& columns, ConflictResolution conflict)
{
    QStringList names;
    QStringList marks;
    for (const StoredColumn& column : columns) {
        names.append(quotedIdentifier(column.name));
        marks.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT %1INTO %2 (%3) VALUES (%4)")
        .arg(conflict == ConflictResolution::ignore ? QStringLiteral("OR IGNORE ") : QString(),
             quotedIdentifier(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString updateStatement(const QString& table, const StoredColumns& columns)
{
    QStringList assignments;
    for (const StoredColumn& column : columns) {
        if (column.name != QLatin1StringView("id"))
            assignments.append(quotedIdentifier(column.name) + QStringLiteral(" = ?"));
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
        .arg(quotedIdentifier(table), assignments.join(QStringLiteral(", ")));
}

QVariantList valuesOf(const StoredColumns& columns)
{
    QVariantList values;
    values.reserve(columns.size());
    for (const StoredColumn& column : columns)
        values.append(column.value);
    return values;
}

QString orderClause(const StoredColumns& known, const QList<RecordOrder>& order)
{
    if (order.isEmpty())
        return {};
    QStringList terms;
    for (const RecordOrder& term : order) {
        const bool isKnown = std::any_of(known.begin(), known.end(),
                                         [&](const StoredColumn& column) { return column.name == term.column; });
        if (!isKnown)
            throw DatabaseError(QStringLiteral("cannot order by unknown column %1").arg(term.column));
        terms.append(quotedIdentifier(term.column) + (term.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    }
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

} // namespace detail

namespace detail {

StoredColumns existingColumns(DatabaseConnection& connection, const QString& table, const StoredColumns& columns)
{
    const QStringList live = connection.columnNames(table);
    const QSet<QString> existing(live.begin(), live.end());
    StoredColumns kept;
    bool hasOtherColumns = false;
    for (const StoredColumn& column : columns) {
        if (existing.contains(column.name)) {
            kept.append(column);
            hasOtherColumns = hasOtherColumns || column.name != QLatin1StringView("id");
        }
    }
    if (!hasOtherColumns)
        throw DatabaseError(QStringLiteral("no such table: %1").arg(table));
    return kept;
}

} // namespace detail

} // namespace pellory::data
