#pragma once

#include <QString>

#include <memory>
#include <variant>

namespace pellory {

// The app's small object store: legacy local tasks and focus sessions, in a
// SQLite file of their own (schema 1.0.0). Their areas read and write the rows.
class ObjectStore {
public:
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // The store at `path`, created when missing; or the error's description.
    [[nodiscard]] static std::variant<std::shared_ptr<ObjectStore>, QString> open(const QString& path);
    // Where the app keeps it.
    [[nodiscard]] static QString defaultPath();

    [[nodiscard]] const QString& connectionName() const { return m_connection; }
    [[nodiscard]] const QString& path() const { return m_path; }

private:
    ObjectStore(QString connection, QString path);
    QString m_connection;
    QString m_path;
};

} // namespace pellory
