#include "data/database/DatabaseRow.h"

#include "data/database/DatabaseError.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace pellory::data {

ColumnIndex::ColumnIndex(QStringList names) : m_names(std::move(names))
{
    m_positions.reserve(m_names.size());
    // The first of two equal names wins, as SQLite's own name lookup does.
    for (int i = m_names.size() - 1; i >= 0; --i)
        m_positions.insert(m_names.at(i), i);
}

DatabaseRow::DatabaseRow(std::shared_ptr<const ColumnIndex> columns, QList<QVariant> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

bool DatabaseRow::hasColumn(const QString& name) const
{
    return m_columns && m_columns->indexOf(name) >= 0;
}

const QStringList& DatabaseRow::columnNames() const
{
    static const QStringList none;
    return m_columns ? m_columns->names() : none;
}

const QVariant* DatabaseRow::find(const QString& name) const
{
    if (!m_columns)
        return nullptr;
    const QStringList& names = m_columns->names();
    const int guess = m_nextGuess;
    if (guess < names.size() && guess < m_values.size() && names.at(guess).size() == name.size()
        && std::equal(name.cbegin(), name.cend(), names.at(guess).cbegin())) {
        m_nextGuess = guess + 1;
        return &m_values.at(guess);
    }
    const int index = m_columns->indexOf(name);
    if (index >= 0)
        m_nextGuess = index + 1;
    if (index < 0 || index >= m_values.size())
        return nullptr;
    return &m_values.at(index);
}

void DatabaseRow::fail(const QString& name, const char* problem) const
{
    throw DatabaseError(QStringLiteral("column %1: %2").arg(name, QLatin1StringView(problem)));
}

std::optional<QVariant> DatabaseRow::value(const QString& name) const
{
    const QVariant* found = find(name);
    if (!found)
        return std::nullopt;
    return *found;
}

bool DatabaseRow::isNull(const QString& name) const
{
    const QVariant* found = find(name);
    return !found || variantIsNull(*found);
}

QString DatabaseRow::text(const QString& name) const
{
    const QVariant* found = find(name);
    if (!found)
        fail(name, "missing from the row");
    if (variantIsNull(*found))
        fail(name, "is NULL");
    auto converted = variantAsText(*found);
    if (!converted)
        fail(name, "is not text");
    return *std::move(converted);
}

qint64 DatabaseRow::integer(const QString& name) const
{
    const QVariant* found = find(name);
    if (!found)
        fail(name, "missing from the row");
    if (variantIsNull(*found))
        fail(name, "is NULL");
    const auto converted = variantAsInteger(*found);
    if (!converted)
        fail(name, "is not an integer");
    return *converted;
}

bool DatabaseRow::boolean(const QString& name) const
{
    return integer(name) != 0;
}

std::optional<QString> DatabaseRow::optionalText(const QString& name) const
{
    const QVariant* found = find(name);
    if (!found || variantIsNull(*found))
        return std::nullopt;
    auto converted = variantAsText(*found);
    if (!converted)
        fail(name, "is not text");
    return converted;
}

std::optional<qint64> DatabaseRow::optionalInteger(const QString& name) const
{
    const QVariant* found = find(name);
    if (!found || variantIsNull(*found))
        return std::nullopt;
    const auto converted = variantAsInteger(*found);
    if (!converted)
        fail(name, "is not an integer");
    return converted;
}

bool variantIsNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return false;
}

std::optional<QString> variantAsText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return *static_cast<const QString*>(value.constData());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString decoded = decoder.decode(bytes);
        if (decoder.hasError())
            return std::nullopt;
        return decoded;
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> variantAsInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Bool:
        return value.toLongLong();
    case QMetaType::ULongLong: {
        const auto unsignedValue = value.toULongLong();
        if (unsignedValue > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(unsignedValue);
    }
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || std::trunc(number) != number
            || std::fabs(number) > 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    default:
        return std::nullopt;
    }
}

} // namespace pellory::data
