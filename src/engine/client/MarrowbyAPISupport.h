#pragma once

// Small pieces the endpoint groups share. Functions build their path and
// body before any co_await: GCC 12 miscompiles string literals that live
// inside a co_await expression.

#include "engine/client/EngineConnection.h"
#include "engine/client/EngineEnvelopes.h"

#include <QCoro/QCoroTask>

namespace pellory::engine::MarrowbyAPI::detail {

// A copy of the shared connection's client in use.
[[nodiscard]] inline EngineRESTClient client()
{
    return EngineConnection::shared().rest();
}

// An id or name as one path segment.
[[nodiscard]] inline QString segment(const QString& text)
{
    return EngineRESTClient::pathSegment(text);
}

// The list of a one-member envelope.
template <class Envelope>
QCoro::Task<decltype(Envelope::items)> itemsOf(QCoro::Task<Envelope> task)
{
    Envelope envelope = co_await std::move(task);
    co_return std::move(envelope.items);
}

// Waits for an answer read as any JSON value and drops it.
inline QCoro::Task<> discard(QCoro::Task<AnyCodable> task)
{
    co_await std::move(task);
}

} // namespace pellory::engine::MarrowbyAPI::detail
