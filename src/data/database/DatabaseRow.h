#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>

namespace pellory::data {

// Column names of one result set, shared by all its rows.
class ColumnIndex {
public:
    explicit ColumnIndex(QStringList names);

    [[nodiscard]] const QStringList& names() const { return m_names; }
    // Position of the column, -1 when the result has no such column.
    [[nodiscard]] int indexOf(const QString& name) const { return m_positions.value(name, -1); }

private:
    QStringList m_names;
    QHash<QString, int> m_positions;
};

// One fetched row, read by column name. A missing column, a NULL and a value of
// the wrong kind are told apart: the optional readers give absent for the first
// two, the required readers throw DatabaseError for all three.
class DatabaseRow {
public:
    DatabaseRow() = default;
    DatabaseRow(std::shared_ptr<const ColumnIndex> columns, QList<QVariant> values);

    [[nodiscard]] bool hasColumn(const QString& name) const;
    [[nodiscard]] const QStringList& columnNames() const;
    [[nodiscard]] const QList<QVariant>& values() const { return m_values; }
    // For the connection, which refills one row object while stepping.
    void reset(QList<QVariant> values)
    {
        m_values = std::move(values);
        m_nextGuess = 0;
    }
    [[nodiscard]] QList<QVariant> takeValues() { return std::exchange(m_values, {}); }

    // The raw value: none when the column is missing; a null QVariant for NULL.
    [[nodiscard]] std::optional<QVariant> value(const QString& name) const;
    [[nodiscard]] bool isNull(const QString& name) const; // missing or NULL

    // Required readers: throw when the column is missing, NULL or of another kind.
    [[nodiscard]] QString text(const QString& name) const;
    [[nodiscard]] qint64 integer(const QString& name) const;
    [[nodiscard]] bool boolean(const QString& name) const; // any non-zero integer is true

    // Optional readers: absent for a missing column or NULL; throw on another kind.
    [[nodiscard]] std::optional<QString> optionalText(const QString& name) const;
    [[nodiscard]] std::optional<qint64> optionalInteger(const QString& name) const;

private:
    [[nodiscard]] const QVariant* find(const QString& name) const;
    [[noreturn]] void fail(const QString& name, const char* problem) const;

    std::shared_ptr<const ColumnIndex> m_columns;
    QList<QVariant> m_values;
    // Where the next lookup probably is: records read their columns in table
    // order, so most lookups need one comparison instead of a hash.
    mutable int m_nextGuess = 0;
};

// A value read as text the way SQLite stores it: TEXT as is, a BLOB that is
// valid UTF-8 as its text; none for anything else.
[[nodiscard]] std::optional<QString> variantAsText(const QVariant& value);
// INTEGER as is, a REAL with no fraction as its integer; none for anything else.
[[nodiscard]] std::optional<qint64> variantAsInteger(const QVariant& value);
[[nodiscard]] bool variantIsNull(const QVariant& value);

} // namespace pellory::data
