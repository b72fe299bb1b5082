#include "platform/auth/BrowserSignIn.h"

#include "core/async/Cancelled.h"
#include "core/async/ConditionWait.h"
#include "platform/appshell/ExternalBrowser.h"
#include "platform/timing/SleepClock.h"

#include <QObject>

namespace pellory::auth {

namespace {

QString messageFor(SignInError::Kind kind)
{
    switch (kind) {
    case SignInError::Kind::Cancelled:
        return QStringLiteral("Sign-in cancelled.");
    case SignInError::Kind::TimedOut:
        return QStringLiteral("Sign-in cancelled: no answer from the browser within 10 minutes.");
    case SignInError::Kind::AlreadyWaiting:
        return QStringLiteral("A sign-in is already waiting for the browser.");
    case SignInError::Kind::BrowserUnavailable:
        return QStringLiteral("The browser could not be opened for the sign-in.");
    }
    return {};
}

} // namespace

SignInError::SignInError(Kind kind)
    : m_kind(kind)
    , m_message(messageFor(kind))
    , m_what(m_message.toUtf8())
{
}

namespace detail {

// What one waiting sign-in shares with its BrowserSignIn, the router and its
// time-out, so that none of them has to outlive the others.
class SignInWait final : public QObject {
    Q_OBJECT
public:
    std::optional<QUrl> callback;
    std::optional<SignInError::Kind> failure;

    [[nodiscard]] bool settled() const { return callback.has_value() || failure.has_value(); }

    void settle(std::optional<QUrl> url, std::optional<SignInError::Kind> why)
    {
        if (settled())
            return;
        callback = std::move(url);
        failure = why;
        emit changed();
    }

signals:
    void changed();
};

} // namespace detail

using detail::SignInWait;

namespace {

// Ends the wait as timed out once the clock has run `timeout`, unless stopped first.
QCoro::Task<> timeOut(timing::SleepClock* clock, std::chrono::milliseconds timeout, std::stop_token stop,
                      std::shared_ptr<SignInWait> wait)
{
    try {
        co_await clock->sleep(timeout, std::move(stop));
    } catch (const Cancelled&) {
        co_return;
    }
    wait->settle(std::nullopt, SignInError::Kind::TimedOut);
}

} // namespace

BrowserSignIn::BrowserSignIn(Options options)
    : m_options(std::move(options))
{
}

BrowserSignIn::~BrowserSignIn()
{
    cancel();
}

bool BrowserSignIn::isWaiting() const
{
    return m_current && !m_current->settled();
}

void BrowserSignIn::cancel()
{
    if (m_current)
        m_current->settle(std::nullopt, SignInError::Kind::Cancelled);
}

QCoro::Task<QUrl> BrowserSignIn::start(QUrl address, std::optional<QString> state, std::stop_token stop)
{
    // Everything this sign-in needs is copied now: the object may be gone by
    // the time the browser answers.
    checkCancelled(stop);
    CallbackRouter* router = m_options.router ? m_options.router : &CallbackRouter::shared();
    timing::SleepClock* clock = m_options.clock ? m_options.clock : &timing::SleepClock::bootTime();
    const QString path = m_options.callbackPath;
    const std::chrono::milliseconds timeout = m_options.timeout;
    const std::function<bool(const QUrl&)> opener = m_options.opener;

    auto wait = std::make_shared<SignInWait>();
    const std::weak_ptr<SignInWait> weak = wait;
    const std::optional<quint64> ticket = router->wait(path, std::move(state), [weak](const QUrl& url) {
        if (const auto alive = weak.lock())
            alive->settle(url, std::nullopt);
    });
    if (!ticket)
        throw SignInError(SignInError::Kind::AlreadyWaiting);
    m_current = wait;
    const bool opened = opener ? opener(address) : platform::openInDefaultBrowser(address);
    if (!opened) {
        router->release(path, *ticket);
        wait->settle(std::nullopt, SignInError::Kind::BrowserUnavailable);
        throw SignInError(SignInError::Kind::BrowserUnavailable);
    }

    std::stop_source endTimeOut;
    QCoro::Task<> timer = timeOut(clock, timeout, endTimeOut.get_token(), wait);
    std::exception_ptr stopped;
    try {
        ConditionWait answered([wait] { return wait->settled(); }, stop);
        answered.on(wait.get(), &SignInWait::changed);
        co_await answered;
    } catch (const Cancelled&) {
        stopped = std::current_exception();
    }
    router->release(path, *ticket);
    endTimeOut.request_stop();
    co_await timer;
    if (stopped) {
        wait->settle(std::nullopt, SignInError::Kind::Cancelled);
        std::rethrow_exception(stopped);
    }
    if (wait->failure)
        throw SignInError(*wait->failure);
    co_return *wait->callback;
}

} // namespace pellory::auth

#include "BrowserSignIn.moc"
