#pragma once

#include "data/database/EnvVaultRecords.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace pellory::data {
class HVDatabase;
class KeychainService;
} // namespace pellory::data

namespace pellory::auth {
class OwnerCheck;
}

namespace pellory::envvault {

// What the vault works with; the app's shared instances where left empty.
struct EnvVaultDependencies {
    data::HVDatabase* db = nullptr;
    data::KeychainService* keychain = nullptr;
    auth::OwnerCheck* ownerCheck = nullptr;
    // Sends the pushed map to the engine; the engine client's injection when empty.
    std::function<QCoro::Task<>(QMap<QString, QString>)> inject;
    // The account's login name; the system's when empty.
    std::function<QString()> loginName;
    std::function<void(const QString&)> log; // standard error when empty
};

// The vault's one service: the entries as last loaded, the values in the
// secret store, and the changes that keep rows, items and history in step.
// After every change the development values go to the engine. Main thread only.
class EnvVaultService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    using Dependencies = EnvVaultDependencies;

    static EnvVaultService& shared();
    explicit EnvVaultService(Dependencies dependencies = {}, QObject* parent = nullptr);
    ~EnvVaultService() override;

    [[nodiscard]] const QList<data::EnvVaultEntry>& entries() const { return m_entries; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] data::VaultEnvironment activeEnvironment() const { return m_activeEnvironment; }
    // Another environment pushes its values at once; the same one does nothing.
    void setActiveEnvironment(data::VaultEnvironment environment);

    [[nodiscard]] data::HVDatabase& db() const;
    [[nodiscard]] data::KeychainService& keychain() const;
    [[nodiscard]] QString loginName() const;

    // Reloads the entries; a failure keeps them and sets error().
    QCoro::Task<> reload();
    // The stored value, none when there is none.
    [[nodiscard]] std::optional<QString> readValue(const QString& entryId, data::VaultEnvironment environment) const;
    // The value once the owner check allowed it; none otherwise, without reading the store.
    QCoro::Task<std::optional<QString>> revealValue(data::EnvVaultEntry entry);
    // The changes below fail with the first failing step's error; an id that
    // is not among the entries changes nothing.
    QCoro::Task<> updateEntry(QString id, QString name, QString description, bool isSecret, QStringList tags);
    QCoro::Task<> rotateValue(QString id, data::VaultEnvironment environment, QString newValue, QString note);
    QCoro::Task<> deleteEntry(QString id);
    QCoro::Task<> confirmLink(QString linkId);
    // Pushes the active environment's values, name to value, the later of
    // two equal names winning; fails with the engine client's error.
    QCoro::Task<> syncToEngine();

signals:
    void entriesChanged();
    void isLoadingChanged();
    void errorChanged();

private:
    [[nodiscard]] std::optional<data::EnvVaultEntry> entryWithId(const QString& id) const;
    QCoro::Task<> insertHistory(data::EnvVaultHistory row);
    QCoro::Task<> reloadAndPush();
    void setLoading(bool loading);
    void setError(std::optional<QString> error);
    void log(const QString& line) const;

    Dependencies m_deps;
    QList<data::EnvVaultEntry> m_entries;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    data::VaultEnvironment m_activeEnvironment = data::VaultEnvironment::development;
};

// The text a failure shows: the secret store's, the database's or the engine's own description.
[[nodiscard]] QString describeFailure(std::exception_ptr error);
// The login name of the account running the app.
[[nodiscard]] QString systemLoginName();

} // namespace pellory::envvault
