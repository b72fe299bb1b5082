#include "integrations/google/calendar/CreateMeetingModel.h"

#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "integrations/google/GoogleCalendarService.h"
#include "integrations/google/GoogleMeetService.h"
#include "integrations/google/calendar/CalendarScreenText.h"
#include "integrations/google/calendar/CreateCalendarEventModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

struct DurationChoice {
    const char* label;
    int minutes;
};
constexpr DurationChoice kDurations[] = {{"15 min", 15}, {"30 min", 30}, {"45 min", 45},
                                         {"1 hour", 60}, {"90 min", 90}, {"2 hours", 120}};

// Spaces of every kind and tabs off both ends; line breaks stay.
QString trimSpaces(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace

CreateMeetingModel::CreateMeetingModel(QObject* parent)
    : CreateMeetingModel(CalendarContext::current(), parent)
{
}

CreateMeetingModel::CreateMeetingModel(CalendarContext context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_startDate(nextQuarterHour(time::now()))
{
}

QDateTime CreateMeetingModel::nextQuarterHour(const QDateTime& now)
{
    // Seconds since 2001-01-01 UTC, as the quarter hours of UTC count them.
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    const qint64 ms = reference.msecsTo(now);
    const qint64 quarter = 900 * 1000;
    const qint64 rest = ((ms % quarter) + quarter) % quarter;
    return rest > 0 ? now.addMSecs(quarter - rest) : now;
}

void CreateMeetingModel::setSelectedTab(const QString& tab)
{
    if (tab != m_selectedTab && (tab == u"Instant"_s || tab == u"Schedule"_s)) {
        m_selectedTab = tab;
        emit changed();
    }
}

void CreateMeetingModel::setMeetingTitle(const QString& title)
{
    if (title != m_meetingTitle) {
        m_meetingTitle = title;
        emit changed();
    }
}

void CreateMeetingModel::setStartDate(const QDateTime& start)
{
    if (start.isValid() && start != m_startDate) {
        m_startDate = start;
        emit changed();
    }
}

void CreateMeetingModel::setDuration(int minutes)
{
    if (minutes != m_duration) {
        m_duration = minutes;
        emit changed();
    }
}

QStringList CreateMeetingModel::durationLabels() const
{
    QStringList labels;
    for (const DurationChoice& choice : kDurations)
        labels.append(QString::fromLatin1(choice.label));
    return labels;
}

int CreateMeetingModel::durationIndex() const
{
    for (int i = 0; i < int(std::size(kDurations)); ++i) {
        if (kDurations[i].minutes == m_duration)
            return i;
    }
    return -1;
}

void CreateMeetingModel::setDurationIndex(int index)
{
    if (index >= 0 && index < int(std::size(kDurations)))
        setDuration(kDurations[index].minutes);
}

void CreateMeetingModel::setInviteInput(const QString& text)
{
    if (text != m_inviteInput) {
        m_inviteInput = text;
        emit changed();
    }
}

QString CreateMeetingModel::inviteCaption() const { return u"INVITE (%1)"_s.arg(m_invitees.size()); }

bool CreateMeetingModel::canAdd() const { return !trimSpaces(m_inviteInput).isEmpty(); }

bool CreateMeetingModel::canSchedule() const { return !trimSpaces(m_meetingTitle).isEmpty(); }

void CreateMeetingModel::addInvitee()
{
    const QString address = trimSpaces(m_inviteInput);
    if (address.isEmpty() || !address.contains(u'@') || m_invitees.contains(address))
        return;
    m_invitees.append(address);
    m_inviteInput.clear();
    emit changed();
}

void CreateMeetingModel::removeInvitee(const QString& address)
{
    if (m_invitees.removeAll(address) > 0)
        emit changed();
}

void CreateMeetingModel::copyLink(const QString& link)
{
    if (auto* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(link);
    }
    if (!m_didCopyLink) {
        m_didCopyLink = true;
        emit changed();
    }
}

void CreateMeetingModel::createInstantMeeting()
{
    m_instantError.clear();
    m_isCreatingInstant = true;
    emit changed();
    QPointer<CreateMeetingModel> self(this);
    QPointer<GoogleMeetService> meet = m_context.meet;
    startDetached("instant meeting", [self, meet]() -> QCoro::Task<> {
        if (!meet)
            co_return;
        std::optional<GoogleMeetService::MeetingSpace> space;
        QString failure;
        try {
            QCoro::Task<GoogleMeetService::MeetingSpace> creating = meet->createSpace();
            space = co_await creating;
        } catch (...) {
            failure = describeFailure(std::current_exception());
        }
        if (!self)
            co_return;
        if (space)
            self->m_createdSpace = {{u"meetingUri"_s, space->meetingUri}, {u"meetingCode"_s, space->meetingCode}};
        else
            self->m_instantError = failure;
        self->m_isCreatingInstant = false;
        emit self->changed();
    });
}

void CreateMeetingModel::scheduleMeeting()
{
    m_scheduledError.clear();
    m_isCreatingScheduled = true;
    emit changed();
    const QDateTime start = m_startDate;
    const QDateTime end = start.addSecs(qint64(m_duration) * 60);
    QPointer<CreateMeetingModel> self(this);
    QPointer<GoogleCalendarService> calendar = m_context.calendar;
    startDetached("schedule meeting", [self, calendar, title = trimSpaces(m_meetingTitle), start, end,
                                       invitees = m_invitees]() -> QCoro::Task<> {
        if (!calendar)
            co_return;
        std::optional<CalendarEvent> event;
        QString failure;
        try {
            QCoro::Task<CalendarEvent> creating = calendar->createMeetingEvent(title, std::nullopt, start, end, invitees);
            event = co_await creating;
        } catch (...) {
            failure = describeFailure(std::current_exception());
        }
        if (!self)
            co_return;
        if (event) {
            self->m_scheduledEvent = {{u"title"_s, event->summary.value_or(u"(No title)"_s)},
                                      {u"timeText"_s, event->timeDisplayText()},
                                      {u"link"_s, event->videoCallLink().value_or(QString())}};
            startDetached("calendar refresh", calendar->refreshAll());
        } else {
            self->m_scheduledError = failure;
        }
        self->m_isCreatingScheduled = false;
        emit self->changed();
    });
}

} // namespace pellory::google
