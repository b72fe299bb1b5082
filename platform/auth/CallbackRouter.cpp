#include "platform/auth/CallbackRouter.h"

#include <QUrlQuery>

namespace pellory::auth {

namespace {

constexpr QLatin1StringView kScheme("pellory");

// The value of the first query item named `name`, decoded; no value when the
// address has none.
std::optional<QString> firstQueryItem(const QUrl& url, const QString& name)
{
    if (!url.hasQuery())
        return std::nullopt;
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

} // namespace

CallbackRouter& CallbackRouter::shared()
{
    static CallbackRouter router;
    return router;
}

QString CallbackRouter::routeOf(const QUrl& url)
{
    if (!url.isValid() || url.scheme() != kScheme)
        return {};
    // pellory://oauth/github/callback holds "oauth" as its host.
    if (url.host().isEmpty())
        return url.path();
    return u'/' + url.host() + url.path();
}

bool CallbackRouter::route(const QUrl& url)
{
    const QString path = routeOf(url);
    if (path.isEmpty())
        return false;
    const auto found = m_waiting.find(path);
    if (found == m_waiting.end())
        return false;
    if (found->state && firstQueryItem(url, QStringLiteral("state")) != *found->state)
        return false;
    // Taken once: the waiter leaves before it hears of the address.
    const std::function<void(const QUrl&)> deliver = std::move(found->deliver);
    m_waiting.erase(found);
    deliver(url);
    return true;
}

void CallbackRouter::routeAll(const QStringList& urls)
{
    for (const QString& text : urls) {
        // A scheme in other letter case is another scheme; QUrl would lower it.
        if (text.startsWith(QLatin1StringView("pellory:")))
            route(QUrl(text));
    }
}

std::optional<quint64> CallbackRouter::wait(const QString& path, std::optional<QString> state,
                                            std::function<void(const QUrl&)> deliver)
{
    if (path.isEmpty() || m_waiting.contains(path))
        return std::nullopt;
    const quint64 ticket = m_nextTicket++;
    m_waiting.insert(path, Waiter{ticket, std::move(state), std::move(deliver)});
    return ticket;
}

void CallbackRouter::release(const QString& path, quint64 ticket)
{
    const auto found = m_waiting.find(path);
    if (found != m_waiting.end() && found->ticket == ticket)
        m_waiting.erase(found);
}

} // namespace pellory::auth
