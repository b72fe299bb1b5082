#include "core/time/DateTexts.h"

#include "core/time/Clock.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace pellory::time {

QString monthDayTimeText(const QDateTime& moment)
{
    return monthDayTimeText(moment, QLocale(), QTimeZone::systemTimeZone());
}

QString monthDayTimeText(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone)
{
    return locale.toString(moment.toTimeZone(zone), QStringLiteral("MMM d, h:mm AP"));
}

QString relativeDateTimeText(const QDateTime& moment)
{
    return relativeDateTimeText(moment, now(), QLocale(), QTimeZone::systemTimeZone());
}

QString relativeDateTimeText(const QDateTime& moment, const QDateTime& now, const QLocale& locale,
    const QTimeZone& zone)
{
    const QDateTime local = moment.toTimeZone(zone);
    const QDate today = now.toTimeZone(zone).date();
    QString day;
    if (local.date() == today)
        day = QStringLiteral("Today");
    else if (local.date() == today.addDays(-1))
        day = QStringLiteral("Yesterday");
    else
        day = locale.toString(local.date(), QLocale::ShortFormat);
    return day + QStringLiteral(", ") + locale.toString(local.time(), QLocale::ShortFormat);
}

QString monthDayText(const QDateTime& moment)
{
    return monthDayText(moment, QLocale(), QTimeZone::systemTimeZone());
}

QString monthDayText(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone)
{
    return locale.toString(moment.toTimeZone(zone).date(), QStringLiteral("MMM d"));
}

} // namespace pellory::time
