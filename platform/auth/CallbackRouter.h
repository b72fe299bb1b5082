#pragma once

// Hands the pellory:// addresses the app receives (from its command line and
// from later starts, through platform/instance) to the sign-in that waits for
// them. A sign-in waits on its provider's path, such as
// "/oauth/github/callback" for pellory://oauth/github/callback; at most one
// waits per path. An address is taken only while one waits, only once, and
// only with the exact state the sign-in expects; everything else is ignored.
// Addresses are never logged: they carry codes and tokens.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace pellory::auth {

class CallbackRouter {
public:
    CallbackRouter() = default;
    CallbackRouter(const CallbackRouter&) = delete;
    CallbackRouter& operator=(const CallbackRouter&) = delete;

    // The router the app's addresses go to.
    [[nodiscard]] static CallbackRouter& shared();

    // The path an address routes by: "/oauth/github/callback" for
    // pellory://oauth/github/callback?code=..., and for pellory:/oauth/github/callback.
    // Empty for any other scheme.
    [[nodiscard]] static QString routeOf(const QUrl& url);

    // Hands `url` to the sign-in waiting on its path when its first "state"
    // query item is exactly the one expected; true when taken.
    bool route(const QUrl& url);
    // Routes each address of a list as platform/instance hands them over;
    // texts that do not start with "pellory:" are ignored.
    void routeAll(const QStringList& urls);

    // Waits on `path` for the next address with `state` (any state when none
    // is expected); `deliver` gets it. No value when something waits on the
    // path already; otherwise the ticket for release().
    [[nodiscard]] std::optional<quint64> wait(const QString& path, std::optional<QString> state,
                                              std::function<void(const QUrl&)> deliver);
    // Stops the wait of that ticket, if it still waits.
    void release(const QString& path, quint64 ticket);

    [[nodiscard]] bool isWaiting(const QString& path) const { return m_waiting.contains(path); }

private:
    struct Waiter {
        quint64 ticket = 0;
        std::optional<QString> state;
        std::function<void(const QUrl&)> deliver;
    };
    QHash<QString, Waiter> m_waiting;
    quint64 m_nextTicket = 1;
};

} // namespace pellory::auth
