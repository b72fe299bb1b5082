#pragma once

#include <QDateTime>

#include <atomic>
#include <chrono>

// The one source of "now" for the date helpers and everything that shows or
// compares against the current time. The process-wide clock is the system
// clock unless something replaces it, which is how tests pin "now".
namespace pellory::time {

class Clock {
public:
    virtual ~Clock() = default;
    // The current moment, in UTC.
    [[nodiscard]] virtual QDateTime now() const = 0;
};

// The wall clock of the machine.
class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override;
};

// A clock that stands still until it is set or advanced. Safe to read from
// any thread while a test moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(const QDateTime& start);

    [[nodiscard]] QDateTime now() const override;
    void set(const QDateTime& moment);
    void advance(std::chrono::milliseconds step);

private:
    std::atomic<qint64> m_msecsSinceEpoch;
};

// The process-wide clock.
[[nodiscard]] const Clock& clock();
// Shorthand for clock().now().
[[nodiscard]] QDateTime now();

// Makes `replacement` the process-wide clock for its own lifetime and puts
// the previous one back when it ends. `replacement` must outlive it. Nest
// them in strict order (last made, first ended).
class ClockOverride {
public:
    explicit ClockOverride(const Clock& replacement);
    ~ClockOverride();
    ClockOverride(const ClockOverride&) = delete;
    ClockOverride& operator=(const ClockOverride&) = delete;

private:
    const Clock* m_previous;
};

} // namespace pellory::time
