#pragma once

// Waiting inside a coroutine until a condition becomes true, re-tested when
// one of the given signals fires, with a stop token and an optional time-out.
// The coroutine resumes from the event loop. Main thread only.

#include "core/async/Cancelled.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <functional>
#include <optional>
#include <stop_token>

namespace pellory {

class ConditionWait {
public:
    ConditionWait(std::function<bool()> condition, std::stop_token stop,
                  std::optional<std::chrono::milliseconds> timeout = std::nullopt)
        : m_condition(std::move(condition)), m_stop(std::move(stop)), m_timeout(timeout)
    {
    }
    ConditionWait(const ConditionWait&) = delete;
    ConditionWait& operator=(const ConditionWait&) = delete;

    // Re-test the condition whenever `signal` of `sender` fires.
    template <class Sender, class Signal>
    void on(Sender* sender, Signal signal)
    {
        m_connections.append(QObject::connect(sender, signal, &m_context, [this] { poke(); }));
        m_connections.append(QObject::connect(sender, &QObject::destroyed, &m_context, [this] { m_gone = true; poke(); }));
    }

    // Result of the wait: the condition held, the time-out passed, or the
    // watched object went away. Throws Cancelled on stop.
    enum class Outcome { Met, TimedOut, Gone };

    struct Awaiter {
        ConditionWait& wait;
        bool await_ready() { return wait.m_stop.stop_requested() || wait.m_condition(); }
        void await_suspend(std::coroutine_handle<> handle) { wait.suspend(handle); }
        Outcome await_resume()
        {
            wait.m_onStop.reset();
            wait.m_timer.stop();
            if (wait.m_stop.stop_requested())
                throw Cancelled{};
            if (wait.m_condition())
                return Outcome::Met;
            return wait.m_gone ? Outcome::Gone : Outcome::TimedOut;
        }
    };
    [[nodiscard]] Awaiter operator co_await() { return Awaiter{*this}; }

private:
    void suspend(std::coroutine_handle<> handle)
    {
        m_handle = handle;
        if (m_timeout) {
            m_timer.setSingleShot(true);
            m_connections.append(QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { m_timedOut = true; resumeLater(); }));
            m_timer.start(*m_timeout);
        }
        m_onStop.emplace(m_stop, std::function<void()>([this] { resumeLater(); }));
    }

    void poke()
    {
        if (m_handle && (m_gone || m_condition()))
            resumeLater();
    }

    void resumeLater()
    {
        auto handle = std::exchange(m_handle, {});
        if (!handle)
            return;
        for (const QMetaObject::Connection& connection : std::as_const(m_connections))
            QObject::disconnect(connection);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }

    std::function<bool()> m_condition;
    std::stop_token m_stop;
    std::optional<std::chrono::milliseconds> m_timeout;
    QObject m_context;
    QList<QMetaObject::Connection> m_connections;
    QTimer m_timer;
    std::coroutine_handle<> m_handle;
    bool m_gone = false;
    bool m_timedOut = false;
    std::optional<std::stop_callback<std::function<void()>>> m_onStop;
};

} // namespace pellory
