#include "core/async/Wait.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <functional>
#include <optional>

namespace pellory {

namespace {

// Suspends a coroutine until finish() or vanish() is called or the stop token
// fires. On stop it runs `abort` first. Lives in the waiting coroutine's frame;
// connect the completion signals with context() so they die with it.
class StopGate {
public:
    StopGate(std::stop_token stop, std::function<void()> abort)
        : m_stop(std::move(stop))
        , m_abort(std::move(abort))
    {
    }

    StopGate(const StopGate&) = delete;
    StopGate& operator=(const StopGate&) = delete;

    [[nodiscard]] QObject* context() { return &m_context; }

    // The operation completed.
    void finish() { settle(false); }
    // The awaited object went away under us: nothing left to wait for.
    void vanish() { settle(true); }

    // What a coroutine co_awaits (QCoro's promise would copy the gate itself).
    struct Awaiter {
        StopGate& gate;
        bool await_ready() { return gate.ready(); }
        void await_suspend(std::coroutine_handle<> handle) { gate.suspend(handle); }
        void await_resume() { gate.resume(); }
    };
    [[nodiscard]] Awaiter wait() { return Awaiter{*this}; }

private:
    bool ready()
    {
        if (m_stop.stop_requested()) {
            m_cancelled = true;
            m_abort();
            return true;
        }
        return m_settled;
    }

    void suspend(std::coroutine_handle<> handle)
    {
        m_handle = handle;
        // Runs at once if the stop came in between; settle() copes with that.
        m_onStop.emplace(m_stop, [this] { onStop(); });
    }

    void resume()
    {
        if (m_cancelled || m_stop.stop_requested())
            throw Cancelled{};
    }

    void onStop()
    {
        if (m_settled)
            return;
        m_settled = true;
        m_cancelled = true;
        m_abort(); // a completion signal it raises finds the gate settled already
        resumeLater();
    }

    void settle(bool cancelled)
    {
        if (m_settled)
            return;
        m_settled = true;
        m_cancelled = cancelled;
        m_onStop.reset();
        if (m_handle)
            resumeLater();
    }

    void resumeLater()
    {
        // Posted to the application object, not to m_context: resuming may end
        // the coroutine and destroy this gate.
        auto handle = std::exchange(m_handle, {});
        if (!handle || !QCoreApplication::instance())
            return; // shutting down: the coroutine is left suspended
        QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }

    std::stop_token m_stop;
    std::function<void()> m_abort;
    QObject m_context;
    std::coroutine_handle<> m_handle;
    bool m_settled = false;
    bool m_cancelled = false;
    std::optional<std::stop_callback<std::function<void()>>> m_onStop; // last: goes first
};

} // namespace

QCoro::Task<> waitReply(QNetworkReply* reply, std::stop_token stop)
{
    Q_ASSERT(reply);
    QPointer<QNetworkReply> guard(reply);
    if (stop.stop_requested()) {
        if (!reply->isFinished())
            reply->abort();
        throw Cancelled{};
    }
    if (reply->isFinished())
        co_return;

    StopGate gate(stop, [guard] {
        if (guard)
            guard->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, gate.context(), [&gate] { gate.finish(); });
    QObject::connect(reply, &QObject::destroyed, gate.context(), [&gate] { gate.vanish(); });
    co_await gate.wait();
}

QCoro::Task<ProcessResult> waitProcess(QProcess* process, std::stop_token stop)
{
    Q_ASSERT(process);
    QPointer<QProcess> guard(process);
    auto startFailure = [&guard] {
        return ProcessStartFailed(QStringLiteral("Could not start %1: %2")
                                      .arg(guard->program(), guard->errorString())
                                      .toStdString());
    };
    if (stop.stop_requested()) {
        if (process->state() != QProcess::NotRunning)
            process->kill();
        throw Cancelled{};
    }
    if (process->state() == QProcess::NotRunning) {
        if (process->error() == QProcess::FailedToStart)
            throw startFailure();
        co_return ProcessResult{process->exitCode(), process->exitStatus()};
    }

    bool failedToStart = false;
    StopGate gate(stop, [guard] {
        if (guard && guard->state() != QProcess::NotRunning)
            guard->kill();
    });
    QObject::connect(process, &QProcess::finished, gate.context(), [&gate] { gate.finish(); });
    QObject::connect(process, &QProcess::errorOccurred, gate.context(), [&gate, &failedToStart](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            gate.finish();
        }
    });
    QObject::connect(process, &QObject::destroyed, gate.context(), [&gate] { gate.vanish(); });
    co_await gate.wait();

    if (failedToStart)
        throw startFailure();
    co_return ProcessResult{process->exitCode(), process->exitStatus()};
}

QCoro::Task<> sleepFor(std::chrono::milliseconds delay, std::stop_token stop)
{
    checkCancelled(stop);
    QTimer timer;
    timer.setSingleShot(true);
    StopGate gate(stop, [&timer] { timer.stop(); });
    QObject::connect(&timer, &QTimer::timeout, gate.context(), [&gate] { gate.finish(); });
    timer.start(delay);
    co_await gate.wait();
}

} // namespace pellory
