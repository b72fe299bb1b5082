#include "data/keychain/KeychainStore.h"

namespace pellory::data {

QCoro::Task<int> KeychainStore::open(std::function<void()>)
{
    co_return keychain_status::success;
}

QCoro::Task<int> KeychainStore::replace(QString service, QString account, QByteArray data)
{
    (void)remove(service, account);
    co_return add(service, account, data);
}

} // namespace pellory::data
