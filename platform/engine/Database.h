#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace marrowby {

// The engine's SQLite file. The app opens the same file, so it runs in WAL
// mode with a busy timeout.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    [[nodiscard]] bool open(const QString& path, QString* error);
    void close();
    // Runs a script of one or more statements.
    [[nodiscard]] bool exec(const QString& script, QString* error);
    // Runs every *.sql file of the compiled-in schema folder in name order.
    [[nodiscard]] bool applySchema(QString* error);
    [[nodiscard]] static QStringList schemaFiles();

    [[nodiscard]] sqlite3* handle() const { return m_db; }
    [[nodiscard]] QString path() const { return m_path; }

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

} // namespace marrowby
