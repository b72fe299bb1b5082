#include "Store.h"

#include <QJsonDocument>

#include <sqlite3.h>

namespace marrowby {

namespace {

// One prepared statement, finalized on scope exit.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    bool step() { return sqlite3_step(m_statement) == SQLITE_ROW; }
    [[nodiscard]] QByteArray text(int column) const
    {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    }
    [[nodiscard]] qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace

std::optional<QJsonObject> Store::get(const QString& collection, const QString& id) const
{
    Statement statement(m_db, "SELECT body FROM stand_in_documents WHERE collection = ?1 AND id = ?2");
    statement.bind(1, collection);
    statement.bind(2, id);
    if (!statement.step())
        return std::nullopt;
    return QJsonDocument::fromJson(statement.text(0)).object();
}

QList<QJsonObject> Store::list(const QString& collection) const
{
    Statement statement(m_db, "SELECT body FROM stand_in_documents WHERE collection = ?1 ORDER BY position");
    statement.bind(1, collection);
    QList<QJsonObject> out;
    while (statement.step())
        out.append(QJsonDocument::fromJson(statement.text(0)).object());
    return out;
}

void Store::put(const QString& collection, const QString& id, const QJsonObject& body)
{
    Statement statement(m_db,
        "INSERT INTO stand_in_documents (collection, id, position, body) VALUES (?1, ?2, "
        "(SELECT COALESCE(MAX(position), 0) + 1 FROM stand_in_documents WHERE collection = ?1), ?3) "
        "ON CONFLICT (collection, id) DO UPDATE SET body = excluded.body");
    statement.bind(1, collection);
    statement.bind(2, id);
    statement.bind(3, QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    statement.step();
}

bool Store::remove(const QString& collection, const QString& id)
{
    Statement statement(m_db, "DELETE FROM stand_in_documents WHERE collection = ?1 AND id = ?2");
    statement.bind(1, collection);
    statement.bind(2, id);
    statement.step();
    return sqlite3_changes(m_db) > 0;
}

qsizetype Store::count(const QString& collection) const
{
    Statement statement(m_db, "SELECT COUNT(*) FROM stand_in_documents WHERE collection = ?1");
    statement.bind(1, collection);
    return statement.step() ? statement.integer(0) : 0;
}

} // namespace marrowby
