#include "platform/timing/SleepClock.h"

#include "core/async/Cancelled.h"
#include "core/async/ConditionWait.h"
#include "core/async/Wait.h"

#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

namespace pellory::timing {

namespace {

struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// True once the timer has expired (and takes the expiry off the descriptor).
bool expired(int fd)
{
    std::uint64_t expirations = 0;
    return ::read(fd, &expirations, sizeof expirations) == ssize_t(sizeof expirations) && expirations > 0;
}

class BootTimeClock final : public SleepClock {
public:
    QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token stop) override
    {
        return sleepCountingSuspend(duration, std::move(stop));
    }
};

} // namespace

QCoro::Task<> sleepCountingSuspend(std::chrono::milliseconds duration, std::stop_token stop)
{
    checkCancelled(stop);
    if (duration.count() <= 0)
        co_return;
    FileDescriptor timer{::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC)};
    if (timer.fd < 0) {
        // A kernel without the boot-time clock: awake time is the best there is.
        co_await sleepFor(duration, std::move(stop));
        co_return;
    }
    itimerspec spec{};
    spec.it_value.tv_sec = time_t(duration.count() / 1000);
    spec.it_value.tv_nsec = long(duration.count() % 1000) * 1000000L;
    if (::timerfd_settime(timer.fd, 0, &spec, nullptr) != 0) {
        co_await sleepFor(duration, std::move(stop));
        co_return;
    }
    QSocketNotifier notifier(timer.fd, QSocketNotifier::Read);
    const int fd = timer.fd;
    ConditionWait done([fd] { return expired(fd); }, std::move(stop));
    done.on(&notifier, &QSocketNotifier::activated);
    co_await done;
}

SleepClock& SleepClock::bootTime()
{
    static BootTimeClock clock;
    return clock;
}

ManualSleepClock::ManualSleepClock(QObject* parent)
    : QObject(parent)
{
}

QCoro::Task<> ManualSleepClock::sleep(std::chrono::milliseconds duration, std::stop_token stop)
{
    checkCancelled(stop);
    const std::chrono::milliseconds end = m_now + duration;
    const QPointer<ManualSleepClock> self(this);
    ++m_sleeping;
    struct Count {
        QPointer<ManualSleepClock> clock;
        ~Count()
        {
            if (clock)
                --clock->m_sleeping;
        }
    } count{self};
    ConditionWait reached([self, end] { return !self || self->m_now >= end; }, std::move(stop));
    reached.on(this, &ManualSleepClock::advanced);
    co_await reached;
    // A clock that went away ends its sleeps as stopped.
    if (!self)
        throw Cancelled{};
}

void ManualSleepClock::advance(std::chrono::milliseconds step)
{
    m_now += step;
    emit advanced();
}

} // namespace pellory::timing
