#pragma once

// Cancellable waits for coroutines: each takes a std::stop_token and, when a
// stop is requested while it waits, aborts its operation (aborts the reply,
// kills the process, stops the timer) and throws Cancelled. If the awaited
// object is destroyed while waited on, the wait throws Cancelled as well.
// The waiting coroutine always resumes from the event loop, never from inside
// a signal of the awaited object or from inside the stop request.
// Main thread only.

#include "core/async/Cancelled.h"

#include <QCoro/QCoroTask>
#include <QProcess>

#include <chrono>
#include <stdexcept>
#include <stop_token>

class QNetworkReply;

namespace pellory {

// How a child process ended.
struct ProcessResult {
    int exitCode = 0;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;

    [[nodiscard]] bool succeeded() const { return exitStatus == QProcess::NormalExit && exitCode == 0; }
};

// Thrown by waitProcess when the program could not be started; what() says why.
struct ProcessStartFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Waits until `reply` has finished (successfully or not: check reply->error()).
// The caller keeps ownership of the reply.
QCoro::Task<> waitReply(QNetworkReply* reply, std::stop_token stop);

// Waits until the already started `process` has ended; kills it on stop.
// The caller keeps ownership of the process and reads its output afterwards.
QCoro::Task<ProcessResult> waitProcess(QProcess* process, std::stop_token stop);

// Waits for `delay`.
QCoro::Task<> sleepFor(std::chrono::milliseconds delay, std::stop_token stop);

} // namespace pellory
