#pragma once

// The Gmail client as far as the Google sign-in needs it: its full load,
// which the sign-in awaits after storing new tokens. It loads nothing yet;
// the real client replaces it.

#include <QCoro/QCoroTask>

namespace pellory::google {

class GmailService final {
public:
    [[nodiscard]] static GmailService& shared();
    // Reloads the Gmail data; never fails.
    [[nodiscard]] QCoro::Task<> refreshAll();
};

} // namespace pellory::google
