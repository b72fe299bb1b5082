#include "core/format/PercentText.h"

#include "core/format/CFormat.h"

#include <cmath>
#include <limits>

namespace pellory::format {

namespace {

constexpr qint64 lowest = std::numeric_limits<qint64>::min();
constexpr qint64 highest = std::numeric_limits<qint64>::max();

} // namespace

qint64 truncatedPercent(double ratio)
{
    const double percent = std::trunc(ratio * 100.0);
    if (std::isnan(percent))
        return 0;
    // ±2^63 are exact doubles; comparing against them keeps the cast defined.
    if (percent >= 9223372036854775808.0)
        return highest;
    if (percent < -9223372036854775808.0)
        return lowest;
    return qint64(percent);
}

qint64 truncatedPercent(qint64 part, qint64 whole)
{
    if (whole <= 0)
        return 0;
    const __int128 percent = __int128(part) * 100 / whole;
    if (percent > highest)
        return highest;
    if (percent < lowest)
        return lowest;
    return qint64(percent);
}

QString truncatedPercentText(double ratio)
{
    return integerText(truncatedPercent(ratio)) + u'%';
}

} // namespace pellory::format
