#include "core/format/DurationText.h"

#include "core/format/CFormat.h"

namespace pellory::format {

QString minutesSecondsText(qint64 seconds)
{
    if (seconds < 60)
        return integerText(seconds) + u's';
    return integerText(seconds / 60) + QStringLiteral("m ") + integerText(seconds % 60) + u's';
}

} // namespace pellory::format
