#pragma once

#include "data/keychain/KeychainStore.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace pellory {
class Settings;
}

namespace pellory::data {

// The one failure of the secret store: a save that was refused.
class KeychainError : public std::runtime_error {
public:
    explicit KeychainError(int status);
    [[nodiscard]] int status() const { return m_status; }
    // "Keychain save failed (OSStatus <status>)"
    [[nodiscard]] QString description() const;

private:
    int m_status;
};

// The app's secrets (tokens, keys, vault values) as generic-password items of
// the system secret store, one per key, all under the app's identifier. Also
// carries the former product's items over once.
//
// Only `open` may wait on the user (the store's create or unlock prompt), and
// it is awaited. Once it has found the store unusable, every call answers at
// once: loads give none, saves fail, nothing reaches the store.
class KeychainService final {
public:
    // What opening the store found.
    enum class Access {
        available,   // items can be read and written
        locked,      // the user dismissed or the store refused the prompt
        unavailable, // no store answered, or it failed
    };

    struct Options {
        std::shared_ptr<KeychainStore> store;
        QString serviceName;            // the app's identifier
        QString legacyServiceName;      // the former product's identifier
        Settings* defaults = nullptr;   // holds the migration flag
        std::function<void(const QString&)> log; // standard output when empty
    };

    // The process-wide instance over the system's Secret Service.
    static KeychainService& shared();
    explicit KeychainService(Options options);

    [[nodiscard]] const QString& serviceName() const { return m_options.serviceName; }
    [[nodiscard]] KeychainStore& store() { return *m_options.store; }

    // Asks the store for its collection, creating or unlocking it; calls
    // `promptShown` when the store shows a prompt and waits for the user.
    QCoro::Task<Access> open(std::function<void()> promptShown = {});
    // The store's refusal from `open`, while secrets are unavailable.
    [[nodiscard]] const std::optional<int>& refusal() const { return m_refusal; }

    // Stores the value under the key, replacing an earlier one; throws KeychainError.
    void save(const QString& value, const QString& key);
    // The same, awaited: the caller's thread never waits on the store.
    QCoro::Task<> saveAsync(QString value, QString key);
    // The same for callers that go on without the secret: false instead of
    // throwing when the store refuses (the refusal is logged either way).
    QCoro::Task<bool> trySaveAsync(QString value, QString key);
    // The stored text; none when there is none or it is not UTF-8 text.
    [[nodiscard]] std::optional<QString> load(const QString& key);
    // Removes the key's item if there is one; never fails.
    void remove(const QString& key);
    // Moves the former product's items into the app's service, once.
    void migrateLegacyItems();

    static QString applicationIdentifier();
    static QString legacyApplicationIdentifier();
    static QString migratedFlagKey();

private:
    void log(const QString& line) const;
    void logSaveFailure(const QString& key, int status) const;
    [[noreturn]] void failSave(const QString& key, int status) const;
    // The store's status for an awaited save; a failure is logged here.
    QCoro::Task<int> replaceValue(QString value, QString key);

    Options m_options;
    std::optional<int> m_refusal;
};

} // namespace pellory::data
