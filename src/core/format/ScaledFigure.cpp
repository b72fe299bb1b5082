#include "core/format/ScaledFigure.h"

#include "core/format/CFormat.h"

namespace pellory::format {

QString UnitFigure::text(qint64 value, qint64 unit) const
{
    if (dropRemainder)
        return integerText(value / unit);
    return fixedText(double(value) / double(unit), decimals);
}

} // namespace pellory::format
