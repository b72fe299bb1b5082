#pragma once

// Waiting inside a test coroutine until something has happened, re-checked on
// each emission of a signal. Safe where QCoro 0.8's qCoro(object, &signal) is
// not: that one crashes when the signal fires twice before the event loop
// delivers the first (its queued call reaches an awaiter already gone).
//
//   co_await waitUntil(&server, &FakeHttpServer::requestReceived,
//                      [&] { return server.requests().size() == 2; });

#include <QCoro/QCoroTask>

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <stdexcept>
#include <string>
#include <utility>

namespace pellory::test {

// Thrown by waitUntil when the condition did not come true in time.
struct WaitTimedOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace detail {

// Wakes a waiting coroutine once per event-loop turn, however often it is poked.
class WakeGate {
public:
    QObject context;
    bool timedOut = false;

    void poke()
    {
        if (!m_handle) {
            m_poked = true;
            return;
        }
        auto handle = std::exchange(m_handle, {});
        QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }

    struct Awaiter {
        WakeGate& gate;
        bool await_ready() const { return gate.m_poked; }
        void await_suspend(std::coroutine_handle<> handle) { gate.m_handle = handle; }
        void await_resume() { gate.m_poked = false; }
    };
    [[nodiscard]] Awaiter wait() { return Awaiter{*this}; }

private:
    std::coroutine_handle<> m_handle;
    bool m_poked = false;
};

} // namespace detail

// Completes once `condition()` holds: checked now and after every `signal` of
// `sender`. Throws WaitTimedOut after `timeout`.
template<typename Sender, typename Signal, typename Condition>
QCoro::Task<> waitUntil(Sender* sender, Signal signal, Condition condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    if (condition())
        co_return;
    detail::WakeGate gate;
    QObject::connect(sender, signal, &gate.context, [&gate] { gate.poke(); });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &gate.context, [&gate] {
        gate.timedOut = true;
        gate.poke();
    });
    timer.start(timeout);
    while (!condition()) {
        if (gate.timedOut)
            throw WaitTimedOut("condition not met within " + std::to_string(timeout.count()) + " ms");
        co_await gate.wait();
    }
}

} // namespace pellory::test
