#pragma once

// Proving that the person at the keyboard owns the session's account before
// a stored secret is shown. The answer is awaited: the check may show the
// system's authentication dialog (or our password dialog) and wait for the user.

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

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

// Asks for the account's password (through the app's own dialog) and checks
// it with PAM on a worker thread: the fallback where no authentication agent
// runs. The typed password is dropped as soon as it was checked.
class PasswordOwnerCheck final : public OwnerCheck {
public:
    // Shows `reason` and waits; none when the user cancelled.
    using AskPassword = std::function<QCoro::Task<std::optional<QString>>(QString reason)>;
    // Whether `password` is the account's; blocking, run off the main thread.
    using Verify = std::function<bool(const QString& user, const QString& password)>;

    // `user` empty: the account running the app; `verify` empty: PAM.
    explicit PasswordOwnerCheck(AskPassword ask, QString user = {}, Verify verify = {});

    [[nodiscard]] bool canEvaluate() override;
    [[nodiscard]] QCoro::Task<OwnerCheckAnswer> evaluate(QString reason) override;

private:
    AskPassword m_ask;
    QString m_user;
    Verify m_verify;
};

// The login name of the account running the process.
[[nodiscard]] QString currentLoginName();
// Checks the password through PAM's "login"-style stack for `user`; blocking.
[[nodiscard]] bool verifyPasswordWithPam(const QString& user, const QString& password);

} // namespace pellory::auth
