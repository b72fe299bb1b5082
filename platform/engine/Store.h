#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct sqlite3;

namespace marrowby {

// JSON documents by collection and id, in the engine's SQLite file, kept in
// insertion order.
class Store {
public:
    explicit Store(sqlite3* db) : m_db(db) { }

    [[nodiscard]] std::optional<QJsonObject> get(const QString& collection, const QString& id) const;
    [[nodiscard]] QList<QJsonObject> list(const QString& collection) const;
    // Inserts or replaces; a replaced document keeps its place.
    void put(const QString& collection, const QString& id, const QJsonObject& body);
    // False when there was no such document.
    bool remove(const QString& collection, const QString& id);
    [[nodiscard]] qsizetype count(const QString& collection) const;

private:
    sqlite3* m_db;
};

} // namespace marrowby
