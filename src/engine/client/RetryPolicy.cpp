#include "engine/client/RetryPolicy.h"

#include <algorithm>

namespace pellory::engine {

RetryPolicy RetryPolicy::init(qint64 maxAttempts, QList<double> delays)
{
    return RetryPolicy{std::max<qint64>(1, maxAttempts), std::move(delays)};
}

const RetryPolicy& RetryPolicy::standard()
{
    static const RetryPolicy policy = init(3, {0.25, 0.5});
    return policy;
}

const RetryPolicy& RetryPolicy::none()
{
    static const RetryPolicy policy = init(1, {});
    return policy;
}

std::chrono::milliseconds RetryPolicy::delayAfter(qint64 attempt) const
{
    if (delays.isEmpty() || attempt < 1)
        return std::chrono::milliseconds(0);
    const double seconds = delays.at(std::min<qsizetype>(attempt, delays.size()) - 1);
    if (!(seconds > 0))
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(static_cast<qint64>(seconds * 1000.0));
}

} // namespace pellory::engine
