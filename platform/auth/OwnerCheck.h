#pragma once

// Proving that the person at the keyboard owns the session's account before
// a stored secret is shown. The answer is awaited: the check may show the
// system's authentication dialog (or our password dialog) and wait for the user.

#include <QString>

#include <QCoro/QCoroTask>

namespace pellory::auth {

enum class OwnerCheckAnswer {
    allowed,     // the user proved to be the account's owner
    denied,      // a wrong password, or the system refused
    cancelled,   // the user closed the dialog
    unavailable, // no way to ask on this system
};

class OwnerCheck {
public:
    virtual ~OwnerCheck() = default;
    // Whether this system can ask at all; cheap and never asks the user.
    [[nodiscard]] virtual bool canEvaluate() = 0;
    // Asks the user, showing `reason` ("Reveal the value of API_KEY").
    [[nodiscard]] virtual QCoro::Task<OwnerCheckAnswer> evaluate(QString reason) = 0;
};

} // namespace pellory::auth
