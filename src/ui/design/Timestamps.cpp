#include "ui/design/Timestamps.h"

#include <QLocale>

#include <cmath>

namespace pellory::hvtimestamp {

namespace {

QString monthDay(const QDateTime& date)
{
    return QLocale().toString(date.toLocalTime().date(), QStringLiteral("MMM d"));
}

QString count(double interval, double unit, const char* suffix)
{
    return QString::number(static_cast<qint64>(std::trunc(interval / unit))) + QLatin1String(suffix);
}

} // namespace

QString relativeText(const QDateTime& date, const QDateTime& now)
{
    const double interval = static_cast<double>(date.msecsTo(now)) / 1000.0;
    if (interval < 60)
        return QStringLiteral("just now");
    if (interval < 3600)
        return count(interval, 60, "m ago");
    if (interval < 86400)
        return count(interval, 3600, "h ago");
    if (interval < 604800)
        return count(interval, 86400, "d ago");
    return monthDay(date);
}

QString relativeText(const QDateTime& date)
{
    return relativeText(date, QDateTime::currentDateTime());
}

QString text(const QDateTime& date, Style style)
{
    switch (style) {
    case Style::relative:
        return relativeText(date);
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
