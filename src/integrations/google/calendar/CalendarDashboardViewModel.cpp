#include "integrations/google/calendar/CalendarDashboardViewModel.h"

#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "integrations/google/GoogleCalendarService.h"
#include "integrations/google/calendar/CalendarScreenText.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace pellory::google {

CalendarDashboardViewModel::CalendarDashboardViewModel(QObject* parent)
    : CalendarDashboardViewModel(CalendarContext::current(), parent)
{
}

CalendarDashboardViewModel::CalendarDashboardViewModel(CalendarContext context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
{
    const QDate now = today();
    m_displayedMonth = QDate(now.year(), now.month(), 1);
    m_selectedDate = now;
    GoogleCalendarService* calendar = m_context.calendar;
    connect(m_context.workspace, &GoogleWorkspaceLink::connectedChanged, this, &CalendarDashboardViewModel::connectedChanged);
    connect(calendar, &GoogleCalendarService::calendarsChanged, this, &CalendarDashboardViewModel::calendarsChanged);
    connect(calendar, &GoogleCalendarService::isLoadingCalendarsChanged, this, &CalendarDashboardViewModel::calendarsChanged);
    for (auto signal : {&GoogleCalendarService::todayEventsChanged, &GoogleCalendarService::weekEventsChanged}) {
        connect(calendar, signal, this, &CalendarDashboardViewModel::gridChanged);
        connect(calendar, signal, this, &CalendarDashboardViewModel::dayChanged);
    }
    connect(calendar, &GoogleCalendarService::isLoadingEventsChanged, this, &CalendarDashboardViewModel::dayChanged);
    connect(calendar, &GoogleCalendarService::focusBlocksChanged, this, &CalendarDashboardViewModel::focusChanged);
    connect(calendar, &GoogleCalendarService::focusFreeHoursChanged, this, &CalendarDashboardViewModel::focusChanged);
}

QDate CalendarDashboardViewModel::today() const { return time::now().toLocalTime().date(); }

bool CalendarDashboardViewModel::connected() const { return m_context.workspace->connected(); }

QVariantList CalendarDashboardViewModel::calendars() const
{
    QVariantList rows;
    for (const CalendarListEntry& entry : m_context.calendar->calendars()) {
        rows.append(QVariantMap{{u"id"_s, entry.id},
                                {u"name"_s, entry.summary.value_or(entry.id)},
                                {u"color"_s, entry.backgroundColor.value_or(QString())},
                                {u"primary"_s, entry.primary.value_or(false)}});
    }
    return rows;
}

bool CalendarDashboardViewModel::showCalendarsLoading() const
{
    return m_context.calendar->isLoadingCalendars() && m_context.calendar->calendars().isEmpty();
}

QString CalendarDashboardViewModel::monthTitle() const
{
    return QLocale().toString(m_displayedMonth, u"MMMM yyyy"_s);
}

QList<CalendarEvent> CalendarDashboardViewModel::loaded() const
{
    return calendartext::loadedEvents(m_context.calendar->todayEvents(), m_context.calendar->weekEvents());
}

int CalendarDashboardViewModel::eventCount(const QDate& day) const
{
    int count = 0;
    for (const CalendarEvent& event : loaded()) {
        if (calendartext::startDay(event) == day)
            ++count;
    }
    return count;
}

QVariantList CalendarDashboardViewModel::gridDays() const
{
    const QList<CalendarEvent> events = loaded();
    QHash<QDate, int> counts;
    for (const CalendarEvent& event : events) {
        if (const auto day = calendartext::startDay(event))
            ++counts[*day];
    }
    const QDate now = today();
    QVariantList cells;
    for (const QDate& day : calendartext::monthGrid(m_displayedMonth)) {
        cells.append(QVariantMap{{u"date"_s, day},
                                 {u"day"_s, day.day()},
                                 {u"inMonth"_s, day.month() == m_displayedMonth.month() && day.year() == m_displayedMonth.year()},
                                 {u"isToday"_s, day == now},
                                 {u"isSelected"_s, day == m_selectedDate},
                                 {u"eventCount"_s, counts.value(day)}});
    }
    return cells;
}

QString CalendarDashboardViewModel::dayTitle() const { return QLocale().toString(m_selectedDate, u"dddd, MMMM d"_s); }

bool CalendarDashboardViewModel::selectedIsToday() const { return m_selectedDate == today(); }

QVariantMap CalendarDashboardViewModel::rowOf(const CalendarEvent& event)
{
    return {{u"id"_s, event.id},
            {u"title"_s, event.summary.value_or(u"(No title)"_s)},
            {u"hasVideoCall"_s, event.hasVideoCall()},
            {u"attendeeCount"_s, event.attendees ? int(event.attendees->size()) : 0},
            {u"timeText"_s, calendartext::rowTimeText(event)},
            {u"location"_s, event.location.value_or(QString())},
            {u"joinLink"_s, calendartext::joinableLink(event)}};
}

QVariantList CalendarDashboardViewModel::dayEvents() const
{
    QVariantList rows;
    for (const CalendarEvent& event : calendartext::eventsOn(loaded(), m_selectedDate))
        rows.append(rowOf(event));
    return rows;
}

QString CalendarDashboardViewModel::dayState() const
{
    if (m_context.calendar->isLoadingEvents() && m_context.calendar->todayEvents().isEmpty())
        return u"loading"_s;
    return calendartext::eventsOn(loaded(), m_selectedDate).isEmpty() ? u"empty"_s : u"list"_s;
}

bool CalendarDashboardViewModel::isLoadingEvents() const { return m_context.calendar->isLoadingEvents(); }

QString CalendarDashboardViewModel::focusFreeText() const
{
    return calendartext::hoursFreeText(m_context.calendar->focusFreeHours());
}

QString CalendarDashboardViewModel::focusNextText() const
{
    const auto& blocks = m_context.calendar->focusBlocks();
    if (blocks.isEmpty())
        return {};
    return u"Next: "_s + calendartext::shortTime(blocks.first().start);
}

void CalendarDashboardViewModel::changeMonth(int months)
{
    const QDate moved = m_displayedMonth.addMonths(months);
    if (!moved.isValid())
        return;
    m_displayedMonth = moved;
    emit monthChanged();
    emit gridChanged();
}

void CalendarDashboardViewModel::selectDate(const QDate& day)
{
    if (!day.isValid() || day == m_selectedDate)
        return;
    m_selectedDate = day;
    emit selectedDateChanged();
    emit gridChanged();
    emit dayChanged();
}

QVariantMap CalendarDashboardViewModel::detailOf(const CalendarEvent& event)
{
    QString timeRange;
    if (event.isAllDay()) {
        timeRange = u"All day"_s;
    } else if (const auto start = event.start.resolve()) {
        const QLocale locale;
        const QDateTime local = start->toLocalTime();
        // The medium date style: "Mar 10, 2026" in English.
        timeRange = locale.toString(local.date(), u"MMM d, yyyy"_s) + u", "_s + calendartext::shortTime(*start);
        if (const auto end = event.end.resolve())
            timeRange += u" – "_s + calendartext::shortTime(*end);
    }
    QVariantList attendees;
    if (event.attendees) {
        for (const EventAttendee& person : *event.attendees) {
            const QString name = person.displayName && !person.displayName->isEmpty() ? *person.displayName
                : person.email && !person.email->isEmpty()                           ? *person.email
                                                                                      : u"Unknown"_s;
            const QString source = person.displayName.value_or(person.email.value_or(QString()));
            QString badge;
            if (person.responseStatus) {
                const QString& status = *person.responseStatus;
                badge = status == u"accepted"_s ? u"Accepted"_s
                    : status == u"declined"_s   ? u"Declined"_s
                    : status == u"tentative"_s  ? u"Maybe"_s
                                                : u"Invited"_s;
            }
            attendees.append(QVariantMap{{u"name"_s, name},
                                         {u"initial"_s, source.isEmpty() ? u"?"_s : source.left(1).toUpper()},
                                         {u"color"_s, person.responseColor()},
                                         {u"badge"_s, badge}});
        }
    }
    return {{u"id"_s, event.id},
            {u"title"_s, event.summary.value_or(u"(No title)"_s)},
            {u"timeRange"_s, timeRange},
            {u"location"_s, event.location.value_or(QString())},
            {u"joinLink"_s, calendartext::joinableLink(event)},
            {u"notes"_s, event.description.value_or(QString())},
            {u"attendees"_s, attendees},
            {u"attendeesCaption"_s, u"ATTENDEES (%1)"_s.arg(attendees.size())},
            {u"durationText"_s, event.durationText()}};
}

void CalendarDashboardViewModel::openEvent(const QString& id)
{
    for (const CalendarEvent& event : loaded()) {
        if (event.id == id) {
            m_detailEvent = detailOf(event);
            emit detailEventChanged();
            return;
        }
    }
}

void CalendarDashboardViewModel::closeEvent()
{
    if (m_detailEvent.isEmpty())
        return;
    m_detailEvent.clear();
    emit detailEventChanged();
}

void CalendarDashboardViewModel::appeared()
{
    if (!connected())
        return;
    const auto& last = m_context.calendar->lastRefreshed();
    if (last && time::now() <= last->addSecs(3600))
        return;
    refresh();
}

void CalendarDashboardViewModel::refresh()
{
    QPointer<GoogleCalendarService> calendar = m_context.calendar;
    startDetached("calendar refresh", [calendar]() -> QCoro::Task<> {
        if (calendar)
            co_await calendar->refreshAll();
    });
}

void CalendarDashboardViewModel::connectWorkspace()
{
    if (m_context.openIntegrationsHub)
        m_context.openIntegrationsHub();
}

} // namespace pellory::google
