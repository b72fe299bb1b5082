#pragma once

// One provider's sign-in through the user's default browser: opens the
// provider's page there and waits until the provider sends the browser back
// to a pellory:// address on the provider's callback path, which reaches us
// through the CallbackRouter. One sign-in waits per provider; Cancel and a
// time-out of 10 minutes (counting suspend) end the wait.
//
//   auth::BrowserSignIn signIn({.callbackPath = "/oauth/github/callback"});
//   const QUrl callback = co_await signIn.start(authorizeAddress, state, stop);

#include "platform/auth/CallbackRouter.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace pellory::timing {
class SleepClock;
}

namespace pellory::auth {

namespace detail {
class SignInWait;
}

// How a sign-in failed; what() is the text users see.
class SignInError : public std::exception {
public:
    enum class Kind {
        Cancelled,          // "Sign-in cancelled."
        TimedOut,           // no callback within the time-out
        AlreadyWaiting,     // a sign-in of this provider waits already; nothing was opened
        BrowserUnavailable, // no browser took the address
    };

    explicit SignInError(Kind kind);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_message;
    QByteArray m_what;
};

class BrowserSignIn {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{std::chrono::minutes(10)};

    struct Options {
        // The path the provider's callback arrives on, such as "/oauth/github/callback".
        QString callbackPath;
        // Opens an address in a browser; the user's default browser when empty.
        std::function<bool(const QUrl&)> opener = {};
        // Where the time-out is measured; the machine's clock, suspend
        // included, when null. Must outlive the sign-ins.
        timing::SleepClock* clock = nullptr;
        // Where callbacks come from; the shared router when null. Must outlive the sign-ins.
        CallbackRouter* router = nullptr;
        std::chrono::milliseconds timeout = defaultTimeout;
    };

    explicit BrowserSignIn(Options options);
    // A sign-in still waiting ends as cancelled.
    ~BrowserSignIn();
    BrowserSignIn(const BrowserSignIn&) = delete;
    BrowserSignIn& operator=(const BrowserSignIn&) = delete;

    // Opens `address` and returns the callback address whose first "state"
    // query item is exactly `state` (any callback on the path when there is no
    // state to match). Fails with SignInError; a stop ends it with Cancelled,
    // silently. Callbacks with another state are ignored and the wait goes on.
    [[nodiscard]] QCoro::Task<QUrl> start(QUrl address, std::optional<QString> state, std::stop_token stop = {});

    // Ends the waiting sign-in with "Sign-in cancelled."; nothing when none waits.
    void cancel();
    [[nodiscard]] bool isWaiting() const;

private:
    Options m_options;
    std::shared_ptr<detail::SignInWait> m_current;
};

} // namespace pellory::auth
