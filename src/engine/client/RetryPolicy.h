#pragma once

#include <QList>

#include <chrono>

namespace pellory::engine {

// How often a request is sent and how long to wait between sends.
struct RetryPolicy {
    qint64 maxAttempts = 1;  // total sends, the first included
    QList<double> delays;    // seconds between sends; the last one repeats

    // Raises maxAttempts below 1 to 1; keeps the delays.
    [[nodiscard]] static RetryPolicy init(qint64 maxAttempts, QList<double> delays);
    // 3 sends, waiting 0.25 s and 0.5 s.
    [[nodiscard]] static const RetryPolicy& standard();
    // 1 send.
    [[nodiscard]] static const RetryPolicy& none();

    // The wait after failed attempt `attempt` (counting from 1), fractions of a
    // millisecond cut off; zero when there are no delays.
    [[nodiscard]] std::chrono::milliseconds delayAfter(qint64 attempt) const;

    friend bool operator==(const RetryPolicy&, const RetryPolicy&) = default;
};

} // namespace pellory::engine
