#include "core/time/Clock.h"

namespace pellory::time {

namespace {

const SystemClock systemClock;

// Read on any thread (stored dates fall back to "now"), replaced only by tests.
std::atomic<const Clock*> current{&systemClock};

} // namespace

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

ManualClock::ManualClock(const QDateTime& start)
    : m_msecsSinceEpoch(start.toMSecsSinceEpoch())
{
}

QDateTime ManualClock::now() const
{
    return QDateTime::fromMSecsSinceEpoch(m_msecsSinceEpoch.load(), Qt::UTC);
}

void ManualClock::set(const QDateTime& moment)
{
    m_msecsSinceEpoch.store(moment.toMSecsSinceEpoch());
}

void ManualClock::advance(std::chrono::milliseconds step)
{
    m_msecsSinceEpoch.fetch_add(step.count());
}

const Clock& clock()
{
    return *current.load();
}

QDateTime now()
{
    return clock().now();
}

ClockOverride::ClockOverride(const Clock& replacement)
    : m_previous(current.exchange(&replacement))
{
}

ClockOverride::~ClockOverride()
{
    current.store(m_previous);
}

} // namespace pellory::time
