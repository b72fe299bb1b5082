#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QDBusConnection;

namespace pellory::data {

// Result codes of the secret store, in the numbering the stored error texts use.
namespace keychain_status {
constexpr int success = 0;
constexpr int param = -50;              // a value that cannot be stored
constexpr int userCanceled = -128;
constexpr int notAvailable = -25291;    // no secret store on this system
constexpr int authFailed = -25293;
constexpr int noDefaultKeychain = -25307;     // no collection to keep items in
constexpr int interactionNotAllowed = -25308; // only a prompt could go on
constexpr int itemNotFound = -25300;
constexpr int internalComponent = -2070;
} // namespace keychain_status

// One item as a search returns it.
struct KeychainItem {
    std::optional<QString> account;
    std::optional<QByteArray> data;
};

// A per-user secret store of generic-password items keyed by (service,
// account). The plain calls are synchronous, return a status (0 on success)
// and never ask the user anything; `open` is the one call that may.
class KeychainStore {
public:
    virtual ~KeychainStore() = default;
    virtual int add(const QString& service, const QString& account, const QByteArray& data) = 0;
    // itemNotFound when there is no item.
    virtual int copy(const QString& service, const QString& account, QByteArray* data) = 0;
    virtual int remove(const QString& service, const QString& account) = 0;
    // Every item of the service, with account and data; itemNotFound when there are none.
    virtual int copyAll(const QString& service, QList<KeychainItem>* items) = 0;
    // Writes the account's item in place, adding it when there is none; a
    // refused write leaves an earlier item as it was.
    virtual int set(const QString& service, const QString& account, const QByteArray& data);

    // Makes the collection that new items go to usable, creating or unlocking
    // it; this may show the store's own prompt, and `promptShown` is called
    // when it does. Success once items can be written.
    virtual QCoro::Task<int> open(std::function<void()> promptShown);
    // `set` without keeping the caller's thread waiting on another process.
    virtual QCoro::Task<int> replace(QString service, QString account, QByteArray data);
};

// Keeps items in memory only; for tests, with failures that a test can arrange.
class InMemoryKeychainStore final : public KeychainStore {
public:
    int add(const QString& service, const QString& account, const QByteArray& data) override;
    int copy(const QString& service, const QString& account, QByteArray* data) override;
    int remove(const QString& service, const QString& account) override;
    int copyAll(const QString& service, QList<KeychainItem>* items) override;
    int set(const QString& service, const QString& account, const QByteArray& data) override;

    // Adds an item as another program would, bytes as given (need not be UTF-8).
    void put(const QString& service, const QString& account, const QByteArray& data);
    [[nodiscard]] std::optional<QByteArray> item(const QString& service, const QString& account) const;
    [[nodiscard]] QList<QString> accounts(const QString& service) const;

    // Makes add fail with `status` for the account (any account when empty).
    void failAdd(int status, const QString& account = {});
    void failCopyAll(int status) { m_copyAllFailure = status; }
    // Makes set (the in-place write) fail with `status` for the account (any when empty).
    void failReplace(int status, const QString& account = {})
    {
        m_replaceFailure = status;
        m_replaceFailureAccount = account;
    }
    // Makes remove fail with `status` (the item stays).
    void failRemove(int status) { m_removeFailure = status; }
    // How `open` answers; with `prompts` it says a prompt was shown first.
    void answerOpen(int status, bool prompts = false)
    {
        m_openStatus = status;
        m_openPrompts = prompts;
    }
    QCoro::Task<int> open(std::function<void()> promptShown) override;
    [[nodiscard]] int addCount() const { return m_adds; }

private:
    struct Key {
        QString service;
        QString account;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.service, key.account); }
    };
    QHash<Key, QByteArray> m_items;
    QList<Key> m_order; // insertion order, as a search returns them
    std::optional<int> m_addFailure;
    QString m_addFailureAccount;
    std::optional<int> m_copyAllFailure;
    std::optional<int> m_replaceFailure;
    QString m_replaceFailureAccount;
    std::optional<int> m_removeFailure;
    int m_openStatus = keychain_status::success;
    bool m_openPrompts = false;
    int m_adds = 0;
};

// The system secret store: the freedesktop Secret Service over D-Bus. Items
// go to the default collection; only `open` ever lets the service prompt, and
// every plain call gives up after `callBound` instead of waiting longer. Never
// falls back to storing anything in the clear or in another collection.
class SecretServiceKeychainStore final : public KeychainStore {
public:
    // How long a plain call may hold its caller, and an awaited save in all.
    static constexpr std::chrono::milliseconds callBound{2000};
    static constexpr std::chrono::milliseconds awaitedBound{10000};

    SecretServiceKeychainStore(); // on the session bus
    explicit SecretServiceKeychainStore(const QDBusConnection& bus);
    ~SecretServiceKeychainStore() override;
    int add(const QString& service, const QString& account, const QByteArray& data) override;
    int copy(const QString& service, const QString& account, QByteArray* data) override;
    int remove(const QString& service, const QString& account) override;
    int set(const QString& service, const QString& account, const QByteArray& data) override;
    int copyAll(const QString& service, QList<KeychainItem>* items) override;
    QCoro::Task<int> open(std::function<void()> promptShown) override;
    QCoro::Task<int> replace(QString service, QString account, QByteArray data) override;

private:
    class Bus;
    std::shared_ptr<Bus> m_bus;
};

} // namespace pellory::data
