#include "tools/envvault/EnvVaultService.h"

#include "platform/auth/OwnerCheck.h"
#include "platform/auth/PolkitOwnerCheck.h"
#include "core/async/TaskHandle.h"
#include "core/text/UrlText.h"
#include "core/time/Clock.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "data/keychain/KeychainService.h"
#include "engine/client/MarrowbyAPI.h"
#include "tools/envvault/OwnerPasswordPrompt.h"

#include <QTextStream>


namespace pellory::envvault {

using data::DatabaseConnection;
using data::EnvVaultEntry;
using data::EnvVaultHistory;
using data::EnvVaultProjectLink;
using data::VaultChangeType;
using data::VaultEnvironment;

namespace {

// Asks nobody: for systems without any way to prove ownership.
class NoOwnerCheck final : public auth::OwnerCheck {
public:
    bool canEvaluate() override { return false; }
    QCoro::Task<auth::OwnerCheckAnswer> evaluate(QString) override { co_return auth::OwnerCheckAnswer::unavailable; }
};

} // namespace

QString systemLoginName() { return auth::currentLoginName(); }

QString describeFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const data::KeychainError& failure) {
        return failure.description();
    } catch (const data::DatabaseError& failure) {
        return failure.message();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

EnvVaultService& EnvVaultService::shared()
{
    static auto* instance = [] {
        // polkit's agent where one answers; else the vault's own dialog, the
        // typed password going to PAM.
        // Kept for the whole run, like the service.
        auth::OwnerCheck* owner = auth::makeOwnerCheck([](QString reason) {
                                      return OwnerPasswordPrompt::shared().ask(std::move(reason));
                                  }).release();
        Dependencies deps;
        deps.ownerCheck = owner;
        return new EnvVaultService(std::move(deps));
    }();
    return *instance;
}

EnvVaultService::EnvVaultService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
{
    if (!m_deps.ownerCheck) {
        static NoOwnerCheck none;
        m_deps.ownerCheck = &none;
    }
}

EnvVaultService::~EnvVaultService() = default;

data::HVDatabase& EnvVaultService::db() const { return m_deps.db ? *m_deps.db : data::HVDatabase::shared(); }

data::KeychainService& EnvVaultService::keychain() const
{
    return m_deps.keychain ? *m_deps.keychain : data::KeychainService::shared();
}

QString EnvVaultService::loginName() const { return m_deps.loginName ? m_deps.loginName() : systemLoginName(); }

void EnvVaultService::log(const QString& line) const
{
    if (m_deps.log)
        m_deps.log(line);
    else
        QTextStream(stderr) << line << Qt::endl;
}

void EnvVaultService::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void EnvVaultService::setError(std::optional<QString> error)
{
    if (m_error == error)
        return;
    m_error = std::move(error);
    emit errorChanged();
}

void EnvVaultService::setActiveEnvironment(VaultEnvironment environment)
{
    if (m_activeEnvironment == environment)
        return;
    m_activeEnvironment = environment;
    startDetached("envvault.environment", [this]() -> QCoro::Task<> {
        try {
            co_await syncToEngine();
        } catch (...) {
        }
    });
}

std::optional<EnvVaultEntry> EnvVaultService::entryWithId(const QString& id) const
{
    for (const EnvVaultEntry& entry : m_entries) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

QCoro::Task<> EnvVaultService::reload()
{
    setLoading(true);
    setError(std::nullopt);
    try {
        QCoro::Task<QList<EnvVaultEntry>> reading = db().dbQueue().readAsync(
            [](DatabaseConnection& connection) { return data::fetchAllEnvVaultEntries(connection); });
        QList<EnvVaultEntry> loaded = co_await std::move(reading);
        m_entries = std::move(loaded);
        emit entriesChanged();
    } catch (...) {
        setError(describeFailure(std::current_exception()));
    }
    setLoading(false);
}

std::optional<QString> EnvVaultService::readValue(const QString& entryId, VaultEnvironment environment) const
{
    return keychain().load(EnvVaultEntry::keychainKey(entryId, environment));
}

QCoro::Task<std::optional<QString>> EnvVaultService::revealValue(EnvVaultEntry entry)
{
    auth::OwnerCheck& check = *m_deps.ownerCheck;
    if (!check.canEvaluate())
        co_return std::nullopt;
    auth::OwnerCheckAnswer answer = auth::OwnerCheckAnswer::unavailable;
    try {
        QCoro::Task<auth::OwnerCheckAnswer> asking = check.evaluate(QStringLiteral("Reveal the value of ") + entry.name);
        answer = co_await std::move(asking);
    } catch (...) {
        co_return std::nullopt;
    }
    if (answer != auth::OwnerCheckAnswer::allowed)
        co_return std::nullopt;
    co_return readValue(entry.id, entry.environment);
}

QCoro::Task<> EnvVaultService::insertHistory(EnvVaultHistory row)
{
    QCoro::Task<> writing = db().dbQueue().writeAsync(
        [row](DatabaseConnection& connection) { data::insertRecord(connection, row); });
    co_await std::move(writing);
}

QCoro::Task<> EnvVaultService::reloadAndPush()
{
    co_await reload();
    try {
        co_await syncToEngine();
    } catch (...) {
        // The change stands; the next change or connection pushes again.
    }
}

QCoro::Task<> EnvVaultService::updateEntry(QString id, QString name, QString description, bool isSecret, QStringList tags)
{
    const auto found = entryWithId(id);
    if (!found)
        co_return;
    EnvVaultEntry changed = *found;
    changed.name = name;
    changed.description = description;
    changed.isSecret = isSecret;
    changed.tags = tags;
    changed.updatedAt = time::now();
    QCoro::Task<> updating = db().dbQueue().writeAsync(
        [changed](DatabaseConnection& connection) { data::updateWithExistingColumns(connection, changed); });
    co_await std::move(updating);
    const EnvVaultHistory row{newUuidText(), id, changed.environment, time::now(), loginName(), VaultChangeType::updated, {}};
    QCoro::Task<> recording = insertHistory(row);
    co_await std::move(recording);
    co_await reloadAndPush();
}

QCoro::Task<> EnvVaultService::rotateValue(QString id, VaultEnvironment environment, QString newValue, QString note)
{
    const auto found = entryWithId(id);
    if (!found)
        co_return;
    // Written in place: a refused write keeps the old value.
    QCoro::Task<> saving = keychain().saveAsync(newValue, found->keychainKey());
    co_await std::move(saving);
    EnvVaultEntry changed = *found;
    changed.updatedAt = time::now();
    QCoro::Task<> updating = db().dbQueue().writeAsync(
        [changed](DatabaseConnection& connection) { data::updateWithExistingColumns(connection, changed); });
    co_await std::move(updating);
    const EnvVaultHistory row{newUuidText(), id, environment, time::now(), loginName(), VaultChangeType::rotated, note};
    QCoro::Task<> recording = insertHistory(row);
    co_await std::move(recording);
    co_await reloadAndPush();
}

QCoro::Task<> EnvVaultService::deleteEntry(QString id)
{
    const auto found = entryWithId(id);
    if (!found)
        co_return;
    // The row goes first: a failure there leaves everything as it was.
    QCoro::Task<bool> deleting = db().dbQueue().writeAsync(
        [id](DatabaseConnection& connection) { return data::deleteRecord<EnvVaultEntry>(connection, id); });
    co_await std::move(deleting);
    data::KeychainService& store = keychain();
    const int status = store.store().remove(store.serviceName(), found->keychainKey());
    if (status != data::keychain_status::success && status != data::keychain_status::itemNotFound)
        log(QStringLiteral("[EnvVault] Could not delete the value of %1 (status %2); the item stays orphaned.")
                .arg(found->name)
                .arg(status));
    co_await reloadAndPush();
}

QCoro::Task<> EnvVaultService::confirmLink(QString linkId)
{
    QCoro::Task<std::optional<EnvVaultProjectLink>> reading = db().dbQueue().readAsync(
        [linkId](DatabaseConnection& connection) { return data::fetchRecord<EnvVaultProjectLink>(connection, linkId); });
    std::optional<EnvVaultProjectLink> link = co_await std::move(reading);
    if (!link)
        co_return;
    link->autoDetected = false;
    EnvVaultProjectLink confirmed = *link;
    QCoro::Task<> updating = db().dbQueue().writeAsync(
        [confirmed](DatabaseConnection& connection) { data::updateWithExistingColumns(connection, confirmed); });
    co_await std::move(updating);
}

QCoro::Task<> EnvVaultService::syncToEngine()
{
    QMap<QString, QString> variables;
    for (const EnvVaultEntry& entry : m_entries) {
        if (entry.environment != m_activeEnvironment)
            continue;
        if (auto value = readValue(entry.id, entry.environment))
            variables.insert(entry.name, *value);
    }
    if (m_deps.inject) {
        QCoro::Task<> sending = m_deps.inject(variables);
        co_await std::move(sending);
    } else {
        QCoro::Task<> sending = engine::MarrowbyAPI::EnvVault::inject(variables);
        co_await std::move(sending);
    }
}

} // namespace pellory::envvault
