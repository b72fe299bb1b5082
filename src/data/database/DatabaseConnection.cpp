#include "data/database/DatabaseConnection.h"

#include "data/database/DatabaseError.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace pellory::data {

DatabaseError databaseErrorFrom(const QSqlError& error)
{
    QString message = error.databaseText();
    if (message.isEmpty())
        message = error.driverText();
    if (message.isEmpty())
        message = QStringLiteral("unknown database error");
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return DatabaseError(message, ok ? code : -1);
}

DatabaseConnection::DatabaseConnection(QSqlDatabase database) : m_database(std::move(database))
{
    // Qt SQL opens and owns the connection; statements run on its SQLite
    // handle directly, which spares a copy of every value per row.
    if (m_database.isValid() && m_database.driver()) {
        const QVariant handle = m_database.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3* const*>(handle.constData());
    }
}

namespace {

// Whether `text` holds exactly the ASCII bytes given.
bool sameAscii(const QString& text, const char* bytes, int size)
{
    if (text.size() != size || text.isNull())
        return false;
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80 || chars[i] != byte)
            return false;
    }
    return true;
}

class Statement {
public:
    Statement(sqlite3* db, const QString& sql) : m_db(db)
    {
        if (!db)
            throw DatabaseError(QStringLiteral("the database connection is not open"));
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &m_statement, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const QVariantList& arguments)
    {
        const int expected = sqlite3_bind_parameter_count(m_statement);
        if (arguments.size() != expected)
            throw DatabaseError(QStringLiteral("statement takes %1 arguments, %2 given").arg(expected).arg(arguments.size()),
                                SQLITE_RANGE);
        for (int i = 0; i < expected; ++i) {
            const QVariant& value = arguments.at(i);
            const int position = i + 1;
            int rc = SQLITE_OK;
            if (variantIsNull(value)) {
                rc = sqlite3_bind_null(m_statement, position);
            } else {
                switch (value.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                    rc = sqlite3_bind_int64(m_statement, position, value.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(m_statement, position, value.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray bytes = value.toByteArray();
                    rc = sqlite3_bind_blob64(m_statement, position, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                             SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QByteArray text = value.toString().toUtf8();
                    rc = sqlite3_bind_text64(m_statement, position, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
                    break;
                }
                }
            }
            if (rc != SQLITE_OK)
                fail(rc);
        }
    }

    // True for a row, false when done; throws on failure.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        fail(rc);
    }

    std::shared_ptr<const ColumnIndex> columns() const
    {
        const int count = sqlite3_column_count(m_statement);
        QStringList names;
        names.reserve(count);
        for (int i = 0; i < count; ++i)
            names.append(QString::fromUtf8(sqlite3_column_name(m_statement, i)));
        return std::make_shared<const ColumnIndex>(std::move(names));
    }

    // Fills `values` with the current row (reusing its storage when nobody
    // else holds it).
    void readRow(QList<QVariant>& values, qsizetype count, QList<QString>& recent) const
    {
        values.clear();
        values.reserve(count);
        if (recent.size() != count)
            recent.resize(count);
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(m_statement, i)) {
            case SQLITE_INTEGER:
                values.emplace_back(static_cast<qint64>(sqlite3_column_int64(m_statement, i)));
                break;
            case SQLITE_FLOAT:
                values.emplace_back(sqlite3_column_double(m_statement, i));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i));
                const int bytes = sqlite3_column_bytes(m_statement, i);
                // Short values repeat from row to row (column ids, sources, "[]"):
                // such a value shares the previous row's string instead of a new one.
                QString& last = recent[i];
                if (bytes <= 32 && sameAscii(last, text, bytes)) {
                    values.emplace_back(last);
                } else {
                    QString value = QString::fromUtf8(text, bytes);
                    if (bytes <= 32)
                        last = value;
                    values.emplace_back(std::move(value));
                }
                break;
            }
            case SQLITE_BLOB: {
                const void* blob = sqlite3_column_blob(m_statement, i);
                values.emplace_back(QByteArray(static_cast<const char*>(blob), sqlite3_column_bytes(m_statement, i)));
                break;
            }
            default:
                values.emplace_back();
                break;
            }
        }
    }

    [[noreturn]] void fail(int rc) const
    {
        const char* message = sqlite3_errmsg(m_db);
        throw DatabaseError(QString::fromUtf8(message ? message : sqlite3_errstr(rc)), rc);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace

qint64 DatabaseConnection::execute(const QString& sql, const QVariantList& arguments)
{
    Statement statement(m_handle, sql);
    statement.bind(arguments);
    while (statement.step()) {
    }
    return sqlite3_changes64(m_handle);
}

QList<DatabaseRow> DatabaseConnection::fetchAll(const QString& sql, const QVariantList& arguments)
{
    QList<DatabaseRow> rows;
    forEachRow(sql, arguments, [&rows](const DatabaseRow& row) {
        rows.append(row);
        return true;
    });
    return rows;
}

std::optional<DatabaseRow> DatabaseConnection::fetchOne(const QString& sql, const QVariantList& arguments)
{
    std::optional<DatabaseRow> first;
    forEachRow(sql, arguments, [&first](const DatabaseRow& row) {
        first = row;
        return false;
    });
    return first;
}

void DatabaseConnection::forEachRow(const QString& sql, const QVariantList& arguments,
                                    const std::function<bool(const DatabaseRow&)>& visitor)
{
    Statement statement(m_handle, sql);
    statement.bind(arguments);
    std::optional<DatabaseRow> row;
    QList<QVariant> values;
    QList<QString> recent;
    while (statement.step()) {
        if (!row) {
            row.emplace(statement.columns(), QList<QVariant>());
            values.reserve(row->columnNames().size());
        }
        statement.readRow(values, row->columnNames().size(), recent);
        row->reset(std::move(values));
        if (!visitor(*row))
            return;
        values = row->takeValues();
    }
}

bool DatabaseConnection::tableExists(const QString& table)
{
    return fetchOne(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                    {table})
        .has_value();
}

QStringList DatabaseConnection::columnNames(const QString& table)
{
    QStringList names;
    // table_info takes no bound arguments; the name is quoted as an identifier.
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    forEachRow(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted), {},
               [&names](const DatabaseRow& row) {
                   if (auto name = row.optionalText(QStringLiteral("name")))
                       names.append(*name);
                   return true;
               });
    return names;
}

} // namespace pellory::data
