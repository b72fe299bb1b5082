#pragma once

// One run of a piece of work shared by everyone who asks while it is in
// flight (a token refresh, a list load that several views want): the first
// caller starts it, later callers await the same run, and all of them get its
// result or its exception. A call after the run has ended starts a new one.
//
//   QCoro::Task<Token> TokenSource::token(std::stop_token stop)
//   {
//       return m_refresh.run([this](std::stop_token s) { return fetchToken(s); }, stop);
//   }
//
// Main thread only.

#include "core/async/Cancelled.h"

#include <QCoro/QCoroTask>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace pellory {

namespace detail {

// A one-time event that any number of coroutines await, each with its own
// stop token. Waiters resume from the event loop, never from inside
// complete() or a stop request.
class Completion {
public:
    Completion() = default;
    ~Completion();
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;

    [[nodiscard]] bool isDone() const { return m_done; }
    // Marks the event done and wakes every waiter; later calls do nothing.
    void complete();
    // Completes once the event is done; throws Cancelled when `stop` fires
    // first. The Completion must outlive the wait.
    [[nodiscard]] QCoro::Task<> wait(std::stop_token stop);

private:
    struct Waiter;
    struct Awaiter;
    void remove(Waiter* waiter);

    bool m_done = false;
    std::vector<Waiter*> m_waiters;
};

} // namespace detail

template<typename T>
class JoinInFlight {
public:
    JoinInFlight() = default;
    ~JoinInFlight() { cancel(); }
    JoinInFlight(const JoinInFlight&) = delete;
    JoinInFlight& operator=(const JoinInFlight&) = delete;

    // The result of the run in flight; when none is, starts `work(runStop)`
    // (returning QCoro::Task<T>) and gives its result. A joining caller's
    // `work` is not used. `stop` ends only this caller's wait, with Cancelled;
    // the run goes on for the others.
    template<typename Work>
        requires std::invocable<Work&, std::stop_token>
    [[nodiscard]] QCoro::Task<T> run(Work work, std::stop_token stop = {});

    // True from the start of a run until it has ended.
    [[nodiscard]] bool isRunning() const { return m_run && !m_run->done.isDone(); }
    // Stops the run in flight: its work's stop token fires and every caller
    // waiting on it gets Cancelled at once. The next call starts a new run.
    void cancel();

private:
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct Run {
        std::stop_source source;
        detail::Completion done;
        std::optional<Stored> value;
        std::exception_ptr error;
    };

    template<typename Work>
    static QCoro::Task<> drive(std::shared_ptr<Run> run, Work work);
    static QCoro::Task<T> outcome(std::shared_ptr<Run> run, std::stop_token stop);

    std::shared_ptr<Run> m_run;
};

// ---- implementation -----------------------------------------------------

template<typename T>
template<typename Work>
    requires std::invocable<Work&, std::stop_token>
QCoro::Task<T> JoinInFlight<T>::run(Work work, std::stop_token stop)
{
    if (stop.stop_requested())
        return outcome(nullptr, std::move(stop));
    if (!isRunning()) {
        m_run = std::make_shared<Run>();
        // Runs on by itself; the Run it holds outlives this object if need be.
        auto driver = drive(m_run, std::move(work));
    }
    return outcome(m_run, std::move(stop));
}

template<typename T>
void JoinInFlight<T>::cancel()
{
    if (!isRunning())
        return;
    const auto run = std::exchange(m_run, nullptr);
    run->error = std::make_exception_ptr(Cancelled{});
    run->done.complete();
    run->source.request_stop();
}

template<typename T>
template<typename Work>
QCoro::Task<> JoinInFlight<T>::drive(std::shared_ptr<Run> run, Work work)
{
    std::optional<Stored> value;
    std::exception_ptr error;
    // Named, not a temporary inside the co_await: GCC 12 can destroy such a
    // temporary twice, and a stop_token destroyed twice frees its stop state early.
    const std::stop_token stop = run->source.get_token();
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::invoke(work, stop);
            value.emplace();
        } else {
            value.emplace(co_await std::invoke(work, stop));
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (run->done.isDone())
        co_return; // cancelled meanwhile: the callers have had their answer
    run->value = std::move(value);
    run->error = error;
    run->done.complete();
}

template<typename T>
QCoro::Task<T> JoinInFlight<T>::outcome(std::shared_ptr<Run> run, std::stop_token stop)
{
    checkCancelled(stop);
    co_await run->done.wait(stop);
    if (run->error)
        std::rethrow_exception(run->error);
    if constexpr (!std::is_void_v<T>)
        co_return *run->value;
}

} // namespace pellory
