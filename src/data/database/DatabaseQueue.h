#pragma once

#include "data/database/DatabaseConnection.h"
#include "data/database/DatabaseError.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace pellory::data {

// How a queue opens its connection.
struct DatabaseConfiguration {
    QString path;                       // empty: a private in-memory database
    std::optional<int> busyTimeoutMs;   // none: a lock fails a statement at once
    bool foreignKeys = true;
};

// The serial database worker: one SQLite connection on a thread of its own that
// runs submitted blocks one at a time, first in first out. A read runs with the
// connection in query-only mode; a write runs inside a transaction that commits
// when the block returns and rolls back when it throws, so it is all or nothing.
// Each comes synchronous (blocks the caller) and awaitable (suspends the calling
// coroutine, which resumes on its own thread's event loop).
class DatabaseQueue {
public:
    enum class Mode { Read, Write, Raw };
    using Job = std::function<void(DatabaseConnection&)>;

    // Opens the connection: busy timeout, foreign keys, then one read of the
    // schema so that a file that is not a database fails here. Throws DatabaseError.
    [[nodiscard]] static std::unique_ptr<DatabaseQueue> open(const DatabaseConfiguration& configuration);

    ~DatabaseQueue(); // runs what is queued, then closes the connection
    DatabaseQueue(const DatabaseQueue&) = delete;
    DatabaseQueue& operator=(const DatabaseQueue&) = delete;

    [[nodiscard]] const DatabaseConfiguration& configuration() const { return m_configuration; }
    [[nodiscard]] bool isInMemory() const { return m_configuration.path.isEmpty(); }

    template<typename F>
    auto read(F&& block) { return runSync(Mode::Read, std::forward<F>(block)); }
    template<typename F>
    auto write(F&& block) { return runSync(Mode::Write, std::forward<F>(block)); }

    template<typename F, typename R = std::invoke_result_t<F, DatabaseConnection&>>
    QCoro::Task<R> readAsync(F block) { co_return co_await Awaiter<R>(this, Mode::Read, std::move(block)); }
    template<typename F, typename R = std::invoke_result_t<F, DatabaseConnection&>>
    QCoro::Task<R> writeAsync(F block) { co_return co_await Awaiter<R>(this, Mode::Write, std::move(block)); }

    // Submits a block with no transaction and no mode and returns at once.
    void post(Job job);
    // Submits a block to run in `mode` and returns at once; `finished` runs on
    // the queue thread afterwards with the block's failure, or null.
    void postInMode(Mode mode, Job block, std::function<void(std::exception_ptr)> finished);

    // True on the queue's own thread (where blocks run).
    [[nodiscard]] bool isQueueThread() const;

private:
    explicit DatabaseQueue(DatabaseConfiguration configuration);

    void loop();
    void openConnection(); // on the queue thread
    void runInMode(Mode mode, DatabaseConnection& connection, const std::function<void()>& body);

    template<typename F>
    auto runSync(Mode mode, F&& block) -> std::invoke_result_t<F, DatabaseConnection&>
    {
        using R = std::invoke_result_t<F, DatabaseConnection&>;
        if (isQueueThread())
            throw DatabaseError(QStringLiteral("a database block must not use its own queue"));
        std::promise<std::conditional_t<std::is_void_v<R>, void, R>> promise;
        auto future = promise.get_future();
        post([this, mode, &block, &promise](DatabaseConnection& connection) {
            try {
                if constexpr (std::is_void_v<R>) {
                    runInMode(mode, connection, [&] { block(connection); });
                    promise.set_value();
                } else {
                    std::optional<R> result;
                    runInMode(mode, connection, [&] { result.emplace(block(connection)); });
                    promise.set_value(std::move(*result));
                }
            } catch (...) {
                promise.set_exception(std::current_exception());
            }
        });
        return future.get();
    }

    // Suspends a coroutine until the queue has run its block; resumes it on the
    // thread it was suspended on, through that thread's event loop.
    template<typename R>
    class Awaiter {
    public:
        Awaiter(DatabaseQueue* queue, Mode mode, std::function<R(DatabaseConnection&)> block)
            : m_queue(queue), m_mode(mode), m_block(std::move(block)), m_state(std::make_shared<State>()) {}

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            auto* resumer = new QObject; // lives on the awaiting thread
            m_queue->post([mode = m_mode, block = std::move(m_block), state = m_state, queue = m_queue,
                           resumer, handle](DatabaseConnection& connection) mutable {
                try {
                    if constexpr (std::is_void_v<R>) {
                        queue->runInMode(mode, connection, [&] { block(connection); });
                    } else {
                        queue->runInMode(mode, connection, [&] { state->value.emplace(block(connection)); });
                    }
                } catch (...) {
                    state->error = std::current_exception();
                }
                QMetaObject::invokeMethod(resumer, [resumer, handle] {
                    resumer->deleteLater();
                    handle.resume();
                }, Qt::QueuedConnection);
            });
        }
        R await_resume()
        {
            if (m_state->error)
                std::rethrow_exception(m_state->error);
            if constexpr (!std::is_void_v<R>)
                return std::move(*m_state->value);
        }

    private:
        struct State {
            std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value{};
            std::exception_ptr error;
        };
        DatabaseQueue* m_queue;
        Mode m_mode;
        std::function<R(DatabaseConnection&)> m_block;
        std::shared_ptr<State> m_state;
    };

    DatabaseConfiguration m_configuration;
    QString m_connectionName;
    std::unique_ptr<DatabaseConnection> m_connection; // used on the queue thread only
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
    std::thread::id m_threadId;
};

} // namespace pellory::data
