#pragma once

// Runs a QCoro task to completion inside a test, with a time-out that fails
// the test instead of hanging. QCoro::waitFor hangs for ever when the task
// throws, so the task is awaited in a wrapper coroutine that records the
// outcome, quits a local event loop and lets the result or error surface here.

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace pellory::test {

// Thrown by runTask when the task did not finish in time (the test is already marked failed).
struct TaskTimedOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace detail {

template<typename T>
struct TaskOutcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template<>
struct TaskOutcome<void> {
    std::exception_ptr error;
    bool done = false;
};

// Outlives runTask when the task times out: it only touches the shared outcome
// and a guarded pointer to the loop.
template<typename T>
QCoro::Task<> driveTask(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome,
                        QPointer<QEventLoop> loop)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            outcome->value.emplace(co_await task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    if (loop)
        loop->quit();
}

} // namespace detail

// Runs `task` in a local event loop until it finishes; returns its value or
// rethrows its exception. On time-out adds a test failure and throws TaskTimedOut.
template<typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    auto outcome = std::make_shared<detail::TaskOutcome<T>>();
    QEventLoop loop;
    auto driver = detail::driveTask<T>(std::move(task), outcome, QPointer<QEventLoop>(&loop));
    if (!outcome->done) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
        timer.start(timeout);
        loop.exec();
    }
    if (!outcome->done) {
        const auto message = "task did not finish within " + std::to_string(timeout.count()) + " ms";
        ADD_FAILURE() << message;
        throw TaskTimedOut(message);
    }
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

} // namespace pellory::test
