#pragma once

// Small helpers of the engine client tests.

#include "engine/client/AsyncStream.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace pellory::test {

// Takes the next value of a stream within the time-out; no value when the
// stream ended. A time-out fails the test.
template <class T>
std::optional<T> nextOf(engine::AsyncStream<T>& stream, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    return runTask([&stream]() -> QCoro::Task<std::optional<T>> { co_return co_await stream.next(); }(), timeout);
}

// Spins the event loop until `condition` holds or the time-out passes.
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeout.count())
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Lets queued work run for a while (for checks that something does NOT happen).
inline void spin(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// Gaps between consecutive moments, in milliseconds.
inline std::vector<qint64> gaps(const std::vector<qint64>& moments)
{
    std::vector<qint64> out;
    for (std::size_t i = 1; i < moments.size(); ++i)
        out.push_back(moments[i] - moments[i - 1]);
    return out;
}

} // namespace pellory::test

// The names every client test reads unqualified.
using namespace pellory;
using namespace pellory::engine;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;
using Response = FakeHttpServer::Response;
using namespace std::chrono_literals;
