#pragma once

// Waits measured in time that goes on while the machine is suspended. A Qt
// timer counts only the time the machine is awake, so after a night in
// suspend a 60 s poll or a 10-minute deadline would still be waiting; these
// waits end as soon as the machine wakes past their end.

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <stop_token>

namespace pellory::timing {

// Waits `duration` counted on CLOCK_BOOTTIME (a timerfd read through a socket
// notifier), suspend included. Ends with Cancelled when `stop` fires. A
// duration of zero or less ends at once. Main thread only.
QCoro::Task<> sleepCountingSuspend(std::chrono::milliseconds duration, std::stop_token stop);

// A source of waits, so that what waits on one can be tested without waiting.
class SleepClock {
public:
    virtual ~SleepClock() = default;
    // Ends after `duration` of this clock's time, or with Cancelled on stop.
    [[nodiscard]] virtual QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token stop) = 0;

    // The machine's clock, suspend included (sleepCountingSuspend).
    [[nodiscard]] static SleepClock& bootTime();
};

// A clock that stands still until advance() moves it; the sleeps whose end it
// reaches then end, from the event loop.
class ManualSleepClock final : public QObject, public SleepClock {
    Q_OBJECT
public:
    explicit ManualSleepClock(QObject* parent = nullptr);

    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token stop) override;
    void advance(std::chrono::milliseconds step);

    [[nodiscard]] std::chrono::milliseconds now() const { return m_now; }
    // Sleeps begun and not yet ended.
    [[nodiscard]] int sleeping() const { return m_sleeping; }

signals:
    void advanced();

private:
    std::chrono::milliseconds m_now{0};
    int m_sleeping = 0;
};

} // namespace pellory::timing
