#pragma once

// One HTTP/1.1 exchange on a connection of its own, for requests that must
// not be sent twice: the network access manager re-sends a request by itself
// when a connection closes before the answer, which would repeat a POST the
// engine may already have acted on. Plain http only.

#include "engine/client/EngineErrors.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>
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

} // namespace pellory::engine::detail
