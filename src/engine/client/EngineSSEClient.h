#pragma once

// Keeps the engine's event stream open for as long as someone listens:
// reads it, turns each event into a frame and reconnects after a back-off
// when the connection cannot be made or ends. Never reports a failure; the
// frame stream only ends when its consumer drops it.

#include "engine/client/AsyncStream.h"
#include "engine/client/EngineEvents.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace pellory::engine {

class EngineSSEClient {
public:
    struct Config {
        QUrl url;                       // full URL of the stream
        std::optional<QString> token;   // no Authorization header when absent or empty
        QList<double> backoffIntervals; // seconds between connection attempts
        QNetworkAccessManager* session = nullptr; // when null: own connection for http, the shared manager for https
        std::chrono::milliseconds timeout{60000}; // idle time-out of one connection
    };

    explicit EngineSSEClient(Config config);

    [[nodiscard]] const Config& config() const { return m_config; }

    // Starts one reading task and returns its frames. Dropping the stream
    // stops the task and closes its connection.
    [[nodiscard]] AsyncStream<EngineEventFrame> events() const;

    // The wait before attempt number `attempt` (counted from 0) and the next
    // attempt number.
    [[nodiscard]] static std::pair<std::chrono::milliseconds, int> backoff(const QList<double>& intervals, int attempt);

private:
    Config m_config;
};

} // namespace pellory::engine
