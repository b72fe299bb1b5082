#include "integrations/google/GooglePlaceholders.h"

namespace pellory::google {

GmailService& GmailService::shared()
{
    static GmailService instance;
    return instance;
}

QCoro::Task<> GmailService::refreshAll() { co_return; }

} // namespace pellory::google
