#include "data/keychain/KeychainStore.h"

namespace pellory::data {

QCoro::Task<int> KeychainStore::open(std::function<void()>)
{
    co_return keychain_status::success;
}

int KeychainStore::set(const QString& service, const QString& account, const QByteArray& data)
{
    (void)remove(service, account);
    return add(service, account, data);
}

QCoro::Task<int> KeychainStore::replace(QString service, QString account, QByteArray data)
{
    co_return set(service, account, data);
}

} // namespace pellory::data
