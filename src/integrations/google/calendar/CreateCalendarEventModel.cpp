#include "integrations/google/calendar/CreateCalendarEventModel.h"

#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "integrations/google/GoogleCalendarService.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace pellory::google {

QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

CreateCalendarEventModel::CreateCalendarEventModel(QObject* parent)
    : CreateCalendarEventModel(CalendarContext::current(), parent)
{
}

CreateCalendarEventModel::CreateCalendarEventModel(CalendarContext context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
{
    openFor(time::now().toLocalTime().date());
}

QDateTime CreateCalendarEventModel::initialStart(const QDate& day, const QDateTime& now)
{
    const QDateTime localNow = now.toLocalTime();
    const QDateTime base = day == localNow.date() ? localNow : day.startOfDay();
    // The next full hour; hour 24 is the next day's midnight.
    const QDateTime hourStart(base.date(), QTime(base.time().hour(), 0));
    const QDateTime start = hourStart.addSecs(3600);
    return start.isValid() ? start : base;
}

void CreateCalendarEventModel::openFor(const QDate& day)
{
    m_start = initialStart(day.isValid() ? day : time::now().toLocalTime().date(), time::now());
    m_end = m_start.addSecs(3600);
    emit changed();
}

void CreateCalendarEventModel::setTitle(const QString& title)
{
    if (title != m_title) {
        m_title = title;
        emit changed();
    }
}

void CreateCalendarEventModel::setNotes(const QString& notes)
{
    if (notes != m_notes) {
        m_notes = notes;
        emit changed();
    }
}

void CreateCalendarEventModel::setIsAllDay(bool allDay)
{
    if (allDay != m_isAllDay) {
        m_isAllDay = allDay;
        emit changed();
    }
}

void CreateCalendarEventModel::setStartDate(const QDateTime& start)
{
    if (!start.isValid() || start == m_start)
        return;
    m_start = start;
    if (m_end <= m_start)
        m_end = m_start.addSecs(3600);
    emit changed();
}

void CreateCalendarEventModel::setEndDate(const QDateTime& end)
{
    if (!end.isValid() || end == m_end)
        return;
    m_end = end < m_start ? m_start : end;
    emit changed();
}

bool CreateCalendarEventModel::canCreate() const { return !trimBlanks(m_title).isEmpty() && !m_isCreating; }

void CreateCalendarEventModel::create()
{
    const QString title = trimBlanks(m_title);
    if (title.isEmpty() || m_isCreating)
        return;
    m_isCreating = true;
    m_error.clear();
    emit changed();
    const std::optional<QString> description = m_notes.isEmpty() ? std::nullopt : std::optional(m_notes);
    // An all-day event is the chosen day alone: its end follows the start.
    const QDateTime end = m_isAllDay ? m_start : m_end;
    QPointer<CreateCalendarEventModel> self(this);
    QPointer<GoogleCalendarService> calendar = m_context.calendar;
    startDetached("create event", [self, calendar, title, description, start = m_start, end,
                                   allDay = m_isAllDay]() -> QCoro::Task<> {
        if (!calendar)
            co_return;
        try {
            QCoro::Task<CalendarEvent> creating = calendar->createEvent(title, description, start, end, allDay);
            co_await creating;
        } catch (const std::exception&) {
            if (self) {
                self->m_error = describeFailure(std::current_exception());
                self->m_isCreating = false;
                emit self->changed();
            }
            co_return;
        }
        if (calendar)
            co_await calendar->loadTodayEvents();
        if (calendar)
            co_await calendar->loadWeekEvents();
        if (self) {
            emit self->finished();
            self->m_isCreating = false;
            emit self->changed();
        }
    });
}

} // namespace pellory::google
