#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace pellory::data {

// Result codes of the secret store, in the numbering the stored error texts use.
namespace keychain_status {
constexpr int success = 0;
constexpr int param = -50;              // a value that cannot be stored
constexpr int userCanceled = -128;
constexpr int notAvailable = -25291;    // no secret store on this system
constexpr int authFailed = -25293;
constexpr int itemNotFound = -25300;
constexpr int internalComponent = -2070;
} // namespace keychain_status

// One item as a search returns it.
struct KeychainItem {
    std::optional<QString> account;
    std::optional<QByteArray> data;
};

// A per-user secret store of generic-password items keyed by (service,
// account). Every call is synchronous and returns a status (0 on success).
class KeychainStore {
public:
    virtual ~KeychainStore() = default;
    virtual int add(const QString& service, const QString& account, const QByteArray& data) = 0;
    // itemNotFound when there is no item.
    virtual int copy(const QString& service, const QString& account, QByteArray* data) = 0;
    virtual int remove(const QString& service, const QString& account) = 0;
    // Every item of the service, with account and data; itemNotFound when there are none.
    virtual int copyAll(const QString& service, QList<KeychainItem>* items) = 0;
};

// Keeps items in memory only; for tests, with failures that a test can arrange.
class InMemoryKeychainStore final : public KeychainStore {
public:
    int add(const QString& service, const QString& account, const QByteArray& data) override;
    int copy(const QString& service, const QString& account, QByteArray* data) override;
    int remove(const QString& service, const QString& account) override;
    int copyAll(const QString& service, QList<KeychainItem>* items) override;

    // Adds an item as another program would, bytes as given (need not be UTF-8).
    void put(const QString& service, const QString& account, const QByteArray& data);
    [[nodiscard]] std::optional<QByteArray> item(const QString& service, const QString& account) const;
    [[nodiscard]] QList<QString> accounts(const QString& service) const;

    // Makes add fail with `status` for the account (any account when empty).
    void failAdd(int status, const QString& account = {});
    void failCopyAll(int status) { m_copyAllFailure = status; }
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
    int m_adds = 0;
};

// The system secret store over the freedesktop Secret Service (through
// QtKeychain; the service-wide search talks D-Bus directly). Never falls back
// to storing anything in the clear.
class SecretServiceKeychainStore final : public KeychainStore {
public:
    SecretServiceKeychainStore();
    ~SecretServiceKeychainStore() override;
    int add(const QString& service, const QString& account, const QByteArray& data) override;
    int copy(const QString& service, const QString& account, QByteArray* data) override;
    int remove(const QString& service, const QString& account) override;
    int copyAll(const QString& service, QList<KeychainItem>* items) override;

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace pellory::data
