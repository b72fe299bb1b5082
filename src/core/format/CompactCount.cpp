#include "core/format/CompactCount.h"

#include "core/format/CFormat.h"

namespace pellory::format {

namespace {

constexpr qint64 thousand = 1000;
constexpr qint64 million = 1000 * 1000;

// True when the figure's whole part has four or more digits.
bool readsAThousandOrMore(const QString& figure)
{
    qsizetype digits = 0;
    for (const QChar c : figure) {
        if (c == u'.')
            break;
        if (c.isDigit())
            ++digits;
    }
    return digits >= 4;
}

} // namespace

QString compactCount(qint64 count, const CompactCountStyle& style)
{
    if (reachesUnit(count, million, style.start))
        return style.millions.text(count, million) + QChar(style.millionsLetter);
    if (!reachesUnit(count, thousand, style.start))
        return integerText(count);
    const QString figure = style.thousands.text(count, thousand);
    if (style.rollOver && readsAThousandOrMore(figure))
        return style.millions.text(count, million) + QChar(style.millionsLetter);
    return figure + QChar(style.thousandsLetter);
}

} // namespace pellory::format
