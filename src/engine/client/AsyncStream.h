#pragma once

// A stream of values from one producer to one consumer, buffered without
// limit, so the producer never waits and nothing is dropped.
//
//   auto [stream, writer] = AsyncStream<int>::make();
//   writer.yield(1); writer.finish();
//   while (auto value = co_await stream.next(stop)) { ... }
//
// Dropping the consumer's stream, or finishing it, runs the writer's
// termination action once, from the event loop. A consumer waiting in next()
// resumes from the event loop too, never inside yield(). Main thread only.

#include "core/async/Cancelled.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace pellory::engine {

template <class T>
class AsyncStream {
    struct State {
        std::deque<T> buffer;
        bool finished = false;
        bool consumerGone = false;
        bool terminated = false;
        std::function<void()> onTermination;
        std::coroutine_handle<> waiter;
        bool resumePosted = false;

        void wake()
        {
            if (!waiter || resumePosted)
                return;
            resumePosted = true;
            // Keep the state alive until the posted resume ran.
            auto self = selfRef.lock();
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self] {
                self->resumePosted = false;
                if (auto handle = std::exchange(self->waiter, {}))
                    handle.resume();
            }, Qt::QueuedConnection);
        }

        void terminate()
        {
            if (terminated)
                return;
            terminated = true;
            if (auto action = std::move(onTermination)) {
                onTermination = nullptr;
                QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
            }
        }

        std::weak_ptr<State> selfRef;
    };

public:
    // The producing end; copies share the one stream.
    class Writer {
    public:
        Writer() = default;

        // Appends a value; false when the stream has ended or nobody reads it any more.
        bool yield(T value) const
        {
            if (!m_state || m_state->finished || m_state->consumerGone)
                return false;
            m_state->buffer.push_back(std::move(value));
            m_state->wake();
            return true;
        }
        // Ends the stream: the consumer gets the buffered values, then the end.
        void finish() const
        {
            if (!m_state || m_state->finished)
                return;
            m_state->finished = true;
            m_state->wake();
            m_state->terminate();
        }
        // Runs once, from the event loop, when the stream ends for any reason.
        void setOnTermination(std::function<void()> action) const
        {
            if (!m_state)
                return;
            if (m_state->terminated) {
                QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
                return;
            }
            m_state->onTermination = std::move(action);
        }
        [[nodiscard]] bool isTerminated() const { return !m_state || m_state->terminated; }

    private:
        friend class AsyncStream;
        explicit Writer(std::shared_ptr<State> state) : m_state(std::move(state)) { }
        std::shared_ptr<State> m_state;
    };

    AsyncStream() = default;
    AsyncStream(AsyncStream&& other) noexcept = default;
    AsyncStream& operator=(AsyncStream&& other) noexcept
    {
        if (this != &other) {
            release();
            m_state = std::move(other.m_state);
        }
        return *this;
    }
    AsyncStream(const AsyncStream&) = delete;
    AsyncStream& operator=(const AsyncStream&) = delete;
    ~AsyncStream() { release(); }

    [[nodiscard]] static std::pair<AsyncStream, Writer> make()
    {
        auto state = std::make_shared<State>();
        state->selfRef = state;
        return {AsyncStream(state), Writer(state)};
    }

    // Awaits the next value; no value once the stream has finished. Throws
    // Cancelled when `stop` fires while waiting (a value already buffered is
    // still handed out first only if no stop was requested).
    struct NextAwaiter {
        std::shared_ptr<State> state;
        std::stop_token stop;
        std::unique_ptr<std::stop_callback<std::function<void()>>> onStop;

        bool await_ready() const
        {
            return !state || stop.stop_requested() || !state->buffer.empty() || state->finished;
        }
        void await_suspend(std::coroutine_handle<> handle)
        {
            state->waiter = handle;
            if (stop.stop_possible()) {
                auto weak = std::weak_ptr<State>(state);
                onStop = std::make_unique<std::stop_callback<std::function<void()>>>(stop, std::function<void()>([weak] {
                    if (auto alive = weak.lock())
                        alive->wake();
                }));
            }
        }
        std::optional<T> await_resume()
        {
            onStop.reset();
            if (stop.stop_requested())
                throw Cancelled{};
            if (!state || state->buffer.empty())
                return std::nullopt;
            T value = std::move(state->buffer.front());
            state->buffer.pop_front();
            return value;
        }
    };
    [[nodiscard]] NextAwaiter next(std::stop_token stop = {}) const { return NextAwaiter{m_state, std::move(stop), {}}; }

    // Values buffered and not yet taken.
    [[nodiscard]] std::size_t pending() const { return m_state ? m_state->buffer.size() : 0; }
    [[nodiscard]] bool isFinished() const { return !m_state || (m_state->finished && m_state->buffer.empty()); }

private:
    explicit AsyncStream(std::shared_ptr<State> state) : m_state(std::move(state)) { }

    void release()
    {
        if (!m_state)
            return;
        m_state->consumerGone = true;
        m_state->buffer.clear();
        m_state->terminate();
        m_state.reset();
    }

    std::shared_ptr<State> m_state;
};

} // namespace pellory::engine
