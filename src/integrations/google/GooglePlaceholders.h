#pragma once

// The Gmail and Drive clients as far as the Google sign-in needs them: their
// full loads, which the sign-in awaits after storing new tokens. They load
// nothing yet; the real clients replace these.

#include <QCoro/QCoroTask>

namespace pellory::google {

class GmailService final {
public:
    [[nodiscard]] static GmailService& shared();
    // Reloads the Gmail data; never fails.
    [[nodiscard]] QCoro::Task<> refreshAll();
};

class GoogleDriveService final {
public:
    [[nodiscard]] static GoogleDriveService& shared();
    // Reloads the Drive data; never fails.
    [[nodiscard]] QCoro::Task<> syncAll();
    // Fills in the account's name and e-mail on the sign-in; never fails.
    [[nodiscard]] QCoro::Task<> loadStorageQuota();
};

} // namespace pellory::google
