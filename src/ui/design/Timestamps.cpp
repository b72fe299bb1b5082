#include "ui/design/Timestamps.h"

#include "core/time/RelativeTime.h"

#include <QLocale>

namespace pellory::hvtimestamp {

namespace {

QString monthDay(const QDateTime& date)
{
    return QLocale().toString(date.toLocalTime().date(), QStringLiteral("MMM d"));
}

} // namespace

QString text(const QDateTime& date, Style style)
{
    switch (style) {
    case Style::relative:
        return time::relativeText(date, time::RelativeVariant::Short);
    case Style::absolute: {
        // The medium date style with the short time style.
        const QLocale locale;
        const QDateTime local = date.toLocalTime();
        return locale.toString(local.date(), QStringLiteral("MMM d, yyyy")) + QStringLiteral(", ")
            + locale.toString(local.time(), QLocale::ShortFormat);
    }
    case Style::shortDate:
        return monthDay(date);
    }
    return {};
}

} // namespace pellory::hvtimestamp
