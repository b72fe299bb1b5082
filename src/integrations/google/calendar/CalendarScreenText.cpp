#include "integrations/google/calendar/CalendarScreenText.h"

#include <QLocale>
#include <QSet>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::google::calendartext {

QList<QDate> monthGrid(const QDate& month)
{
    if (!month.isValid())
        return {};
    const QDate first(month.year(), month.month(), 1);
    const int leading = first.dayOfWeek() % 7; // Sunday 0, Saturday 6
    QList<QDate> days;
    for (int k = leading; k >= 1; --k)
        days.append(first.addDays(-k));
    for (int d = 0; d < first.daysInMonth(); ++d)
        days.append(first.addDays(d));
    const int rest = int(days.size() % 7);
    if (rest != 0) {
        const QDate last = days.last();
        for (int j = 1; j <= 7 - rest; ++j)
            days.append(last.addDays(j));
    }
    return days;
}

QList<CalendarEvent> loadedEvents(const QList<CalendarEvent>& today, const QList<CalendarEvent>& week)
{
    QList<CalendarEvent> all;
    QSet<QString> seen;
    for (const QList<CalendarEvent>* list : {&today, &week}) {
        for (const CalendarEvent& event : *list) {
            if (!seen.contains(event.id)) {
                seen.insert(event.id);
                all.append(event);
            }
        }
    }
    return all;
}

std::optional<QDate> startDay(const CalendarEvent& event)
{
    const auto start = event.start.resolve();
    if (!start)
        return std::nullopt;
    return start->toLocalTime().date();
}

QList<CalendarEvent> eventsOn(const QList<CalendarEvent>& events, const QDate& day)
{
    QList<std::pair<QDateTime, CalendarEvent>> found;
    for (const CalendarEvent& event : events) {
        const auto start = event.start.resolve();
        if (start && start->toLocalTime().date() == day)
            found.append({*start, event});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<CalendarEvent> out;
    for (const auto& [start, event] : found)
        out.append(event);
    return out;
}

QString shortTime(const QDateTime& moment) { return QLocale().toString(moment.toLocalTime().time(), QLocale::ShortFormat); }

QString rowTimeText(const CalendarEvent& event)
{
    if (event.isAllDay())
        return u"All day"_s;
    const auto start = event.start.resolve();
    if (!start)
        return {};
    const auto end = event.end.resolve();
    if (!end)
        return shortTime(*start);
    return shortTime(*start) + u" – "_s + shortTime(*end);
}

QString joinableLink(const CalendarEvent& event)
{
    const auto link = event.videoCallLink();
    if (!link)
        return {};
    const QUrl url(*link, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s) || url.host().isEmpty())
        return {};
    return *link;
}

QString hoursFreeText(double hours) { return QString::number(hours, 'f', 1) + u" hrs free"_s; }

QString hoursShortText(double hours) { return QString::number(hours, 'f', 1) + u'h'; }

QString blockDurationText(const FocusBlock& block)
{
    const qint64 minutes = block.seconds() / 60;
    if (minutes < 60)
        return QString::number(minutes) + u'm';
    return QString::number(minutes / 60) + u"h "_s + QString::number(minutes % 60) + u'm';
}

double dayFillFraction(double hours) { return std::clamp(hours * 3600.0 / 32400.0, 0.0, 1.0); }

} // namespace pellory::google::calendartext
