#pragma once

// Starting coroutines nobody awaits. QCoro 0.8 tasks cannot be stopped from
// outside and a task nobody awaits drops its exception silently, so every such
// task starts here: with a TaskHandle when it must be cancellable, otherwise
// with startDetached. Both log a failure (qWarning, with a tag) and ignore Cancelled.
//
//   m_events = TaskHandle::start("events", [this](std::stop_token stop) -> QCoro::Task<> {
//       while (true) { co_await sleepFor(1s, stop); ... }
//   });
//   startDetached("refresh", refresh());
//
// Main thread only: cancel from the thread the task runs on.

#include "core/async/Cancelled.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>

namespace pellory {

namespace detail {
void logTaskFailure(const QByteArray& tag, std::exception_ptr error);
} // namespace detail

// Owns a running task and the stop source it was given; destroying it cancels.
class TaskHandle {
public:
    TaskHandle() = default;
    ~TaskHandle();
    TaskHandle(TaskHandle&& other) noexcept = default;
    TaskHandle& operator=(TaskHandle&& other) noexcept; // cancels the task held before
    TaskHandle(const TaskHandle&) = delete;
    TaskHandle& operator=(const TaskHandle&) = delete;

    // Starts `fn(stopToken)` (returning any QCoro::Task); `fn` and its captures
    // live until the task ends. `tag` names the task in the log.
    template<typename Fn>
        requires std::invocable<Fn&, std::stop_token>
    [[nodiscard]] static TaskHandle start(const char* tag, Fn fn);

    // Requests the stop: the task's pending cancellable wait aborts its operation
    // and the task ends silently. Harmless when idle or already cancelled.
    void cancel();
    // True from start until the task has ended (returned, failed or cancelled).
    [[nodiscard]] bool isRunning() const;
    // Completes once the task has ended; never throws.
    [[nodiscard]] QCoro::Task<> join() const;

private:
    struct State {
        std::stop_source source;
        QByteArray tag;
        bool running = true;
        QCoro::Task<> task;
    };

    template<typename Fn>
    static QCoro::Task<> run(Fn fn, std::stop_token stop, std::weak_ptr<State> state, QByteArray tag);

    std::shared_ptr<State> m_state;
};

// Starts `task` without anyone awaiting it; a failure is logged with `tag`, Cancelled ignored.
template<typename T>
void startDetached(const char* tag, QCoro::Task<T> task);
// Same for `fn()`; keeps `fn` and its captures alive until the task ends
// (a temporary coroutine lambda would otherwise leave its captures dangling).
template<typename Fn>
    requires std::invocable<Fn&>
void startDetached(const char* tag, Fn fn);

// ---- implementation -----------------------------------------------------

template<typename Fn>
    requires std::invocable<Fn&, std::stop_token>
TaskHandle TaskHandle::start(const char* tag, Fn fn)
{
    TaskHandle handle;
    handle.m_state = std::make_shared<State>();
    handle.m_state->tag = tag;
    auto task = run(std::move(fn), handle.m_state->source.get_token(), handle.m_state, handle.m_state->tag);
    handle.m_state->task = std::move(task);
    return handle;
}

template<typename Fn>
QCoro::Task<> TaskHandle::run(Fn fn, std::stop_token stop, std::weak_ptr<State> state, QByteArray tag)
{
    try {
        co_await std::invoke(fn, stop);
    } catch (const Cancelled&) {
    } catch (...) {
        detail::logTaskFailure(tag, std::current_exception());
    }
    if (auto alive = state.lock())
        alive->running = false;
}

namespace detail {

template<typename T>
QCoro::Task<> runDetached(QByteArray tag, QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (const Cancelled&) {
    } catch (...) {
        logTaskFailure(tag, std::current_exception());
    }
}

template<typename Fn>
QCoro::Task<> runDetachedFn(QByteArray tag, Fn fn)
{
    try {
        co_await std::invoke(fn);
    } catch (const Cancelled&) {
    } catch (...) {
        logTaskFailure(tag, std::current_exception());
    }
}

} // namespace detail

template<typename T>
void startDetached(const char* tag, QCoro::Task<T> task)
{
    // The wrapper's Task is dropped on purpose: the coroutine runs on by itself.
    auto wrapper = detail::runDetached<T>(QByteArray(tag), std::move(task));
}

template<typename Fn>
    requires std::invocable<Fn&>
void startDetached(const char* tag, Fn fn)
{
    auto wrapper = detail::runDetachedFn(QByteArray(tag), std::move(fn));
}

} // namespace pellory
