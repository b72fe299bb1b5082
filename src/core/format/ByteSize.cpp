#include "core/format/ByteSize.h"

#include "core/format/CFormat.h"

namespace pellory::format {

namespace {

const char* const unitNames[] = {"B", "KB", "MB", "GB", "TB"};

qint64 unitAmount(qint64 base, int unit)
{
    qint64 amount = 1;
    for (int i = 0; i < unit; ++i)
        amount *= base;
    return amount;
}

} // namespace

QString byteSizeText(qint64 bytes, const ByteSizeStyle& style)
{
    const int smallest = int(style.smallest);
    const int largest = std::max(smallest, int(style.largest));
    int unit = smallest;
    for (int candidate = largest; candidate > smallest; --candidate) {
        if (reachesUnit(bytes, unitAmount(style.base, candidate), style.start)) {
            unit = candidate;
            break;
        }
    }
    const QString figure = unit == 0 ? integerText(bytes)
                                     : style.figures[size_t(unit - 1)].text(bytes, unitAmount(style.base, unit));
    return figure + u' ' + QLatin1StringView(unitNames[unit]);
}

} // namespace pellory::format
