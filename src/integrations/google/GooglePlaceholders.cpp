#include "integrations/google/GooglePlaceholders.h"

namespace pellory::google {

GmailService& GmailService::shared()
{
    static GmailService instance;
    return instance;
}

QCoro::Task<> GmailService::refreshAll() { co_return; }

GoogleDriveService& GoogleDriveService::shared()
{
    static GoogleDriveService instance;
    return instance;
}

QCoro::Task<> GoogleDriveService::syncAll()
{
    co_await loadStorageQuota();
}

QCoro::Task<> GoogleDriveService::loadStorageQuota() { co_return; }

} // namespace pellory::google
