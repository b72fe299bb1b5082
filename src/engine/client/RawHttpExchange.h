#pragma once

// One HTTP/1.1 exchange on a connection of its own, for requests that must
// not be sent twice: the network access manager re-sends a request by itself
// when a connection closes before the answer, which would repeat a POST the
// engine may already have acted on. Also reads the event stream, where the
// manager may report a body cut off mid-chunk as complete. Plain http only.

#include "engine/client/EngineErrors.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>
#include <functional>
#include <stop_token>

namespace pellory::engine::detail {

struct RawHttpAnswer {
    int statusCode = 0;
    QByteArray body;
};

// Sends once. Throws EngineTransportError: CannotConnect when no connection
// was made (the request never left), TimedOut or ConnectionLost after it was
// sent. Throws Cancelled on stop.
[[nodiscard]] QCoro::Task<RawHttpAnswer> exchangeOnce(QUrl url, QByteArray method,
                                                      QList<QPair<QByteArray, QByteArray>> headers, QByteArray body,
                                                      std::chrono::milliseconds timeout, std::stop_token stop);

struct RawStreamEnd {
    int statusCode = 0;  // 0: no answer (no connection, or it closed or timed out before the head)
    bool ended = false;  // the body ended as its framing says; false when it broke off or timed out
};

// Sends one GET and hands each piece of the decoded body to `onBody` as it
// arrives. `timeout` is the longest silence. Throws only Cancelled (on stop).
[[nodiscard]] QCoro::Task<RawStreamEnd> streamOnce(QUrl url, QList<QPair<QByteArray, QByteArray>> headers,
                                                   std::function<void(const QByteArray&)> onBody,
                                                   std::chrono::milliseconds timeout, std::stop_token stop);

} // namespace pellory::engine::detail
