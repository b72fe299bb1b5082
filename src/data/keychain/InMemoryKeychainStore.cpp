#include "data/keychain/KeychainStore.h"

namespace pellory::data {

int InMemoryKeychainStore::add(const QString& service, const QString& account, const QByteArray& data)
{
    ++m_adds;
    if (m_addFailure && (m_addFailureAccount.isEmpty() || m_addFailureAccount == account))
        return *m_addFailure;
    const Key key{service, account};
    if (m_items.contains(key))
        return -25299; // duplicate item, as the real stores answer
    m_items.insert(key, data);
    m_order.append(key);
    return keychain_status::success;
}

int InMemoryKeychainStore::copy(const QString& service, const QString& account, QByteArray* data)
{
    const auto found = m_items.constFind(Key{service, account});
    if (found == m_items.constEnd())
        return keychain_status::itemNotFound;
    if (data)
        *data = found.value();
    return keychain_status::success;
}

int InMemoryKeychainStore::set(const QString& service, const QString& account, const QByteArray& data)
{
    ++m_adds;
    if (m_addFailure && (m_addFailureAccount.isEmpty() || m_addFailureAccount == account))
        return *m_addFailure;
    if (m_replaceFailure && (m_replaceFailureAccount.isEmpty() || m_replaceFailureAccount == account))
        return *m_replaceFailure;
    put(service, account, data);
    return keychain_status::success;
}

int InMemoryKeychainStore::remove(const QString& service, const QString& account)
{
    if (m_removeFailure)
        return *m_removeFailure;
    const Key key{service, account};
    if (!m_items.remove(key))
        return keychain_status::itemNotFound;
    m_order.removeAll(key);
    return keychain_status::success;
}

int InMemoryKeychainStore::copyAll(const QString& service, QList<KeychainItem>* items)
{
    if (m_copyAllFailure)
        return *m_copyAllFailure;
    QList<KeychainItem> found;
    for (const Key& key : m_order) {
        if (key.service == service)
            found.append(KeychainItem{key.account, m_items.value(key)});
    }
    if (found.isEmpty())
        return keychain_status::itemNotFound;
    if (items)
        *items = found;
    return keychain_status::success;
}

void InMemoryKeychainStore::put(const QString& service, const QString& account, const QByteArray& data)
{
    const Key key{service, account};
    if (!m_items.contains(key))
        m_order.append(key);
    m_items.insert(key, data);
}

std::optional<QByteArray> InMemoryKeychainStore::item(const QString& service, const QString& account) const
{
    const auto found = m_items.constFind(Key{service, account});
    if (found == m_items.constEnd())
        return std::nullopt;
    return found.value();
}

QList<QString> InMemoryKeychainStore::accounts(const QString& service) const
{
    QList<QString> result;
    for (const Key& key : m_order) {
        if (key.service == service)
            result.append(key.account);
    }
    return result;
}

QCoro::Task<int> InMemoryKeychainStore::open(std::function<void()> promptShown)
{
    if (m_openPrompts && promptShown)
        promptShown();
    co_return m_openStatus;
}

void InMemoryKeychainStore::failAdd(int status, const QString& account)
{
    m_addFailure = status;
    m_addFailureAccount = account;
}

} // namespace pellory::data
