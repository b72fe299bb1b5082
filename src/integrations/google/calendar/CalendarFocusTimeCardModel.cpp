#include "integrations/google/calendar/CalendarFocusTimeCardModel.h"

#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/GoogleCalendarService.h"
#include "integrations/google/calendar/CalendarScreenText.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace pellory::google {

CalendarFocusTimeCardModel::CalendarFocusTimeCardModel(QObject* parent)
    : CalendarFocusTimeCardModel(CalendarContext::current(), parent)
{
}

CalendarFocusTimeCardModel::CalendarFocusTimeCardModel(CalendarContext context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
{
    GoogleCalendarService* calendar = m_context.calendar;
    for (auto signal : {&GoogleCalendarService::focusBlocksChanged, &GoogleCalendarService::focusFreeHoursChanged,
                        &GoogleCalendarService::isLoadingFocusChanged, &GoogleCalendarService::lastRefreshedChanged})
        connect(calendar, signal, this, &CalendarFocusTimeCardModel::changed);
    // Connecting shows the card anew, which loads at once.
    m_wasConnected = connected();
    const auto follow = [this] {
        const bool now = connected();
        const bool appearedAnew = now && !m_wasConnected;
        m_wasConnected = now;
        emit changed();
        if (appearedAnew)
            appeared();
    };
    connect(m_context.workspace, &GoogleWorkspaceLink::connectedChanged, this, follow);
    connect(m_context.auth, &GoogleAuthService::isAuthenticatedChanged, this, follow);
}

bool CalendarFocusTimeCardModel::connected() const
{
    return m_context.workspace->connected() && m_context.auth->isAuthenticated();
}

bool CalendarFocusTimeCardModel::isLoading() const { return m_context.calendar->isLoadingFocus(); }

bool CalendarFocusTimeCardModel::showFreeHours() const
{
    return !isLoading() && connected() && m_context.calendar->focusFreeHours() > 0;
}

QString CalendarFocusTimeCardModel::freeHoursText() const
{
    return calendartext::hoursShortText(m_context.calendar->focusFreeHours());
}

bool CalendarFocusTimeCardModel::hasBlocks() const { return !m_context.calendar->focusBlocks().isEmpty(); }

double CalendarFocusTimeCardModel::fillFraction() const
{
    return calendartext::dayFillFraction(m_context.calendar->focusFreeHours());
}

QString CalendarFocusTimeCardModel::nextText() const
{
    const auto& blocks = m_context.calendar->focusBlocks();
    if (blocks.isEmpty())
        return {};
    return u"Next: "_s + calendartext::shortTime(blocks.first().start) + u" – "_s
        + calendartext::shortTime(blocks.first().end);
}

QString CalendarFocusTimeCardModel::longestText() const
{
    const auto longest = m_context.calendar->longestFocusBlock();
    if (!longest)
        return {};
    return u"Longest block: "_s + calendartext::blockDurationText(*longest);
}

bool CalendarFocusTimeCardModel::needsLoad() const
{
    if (!connected())
        return false;
    const auto& last = m_context.calendar->lastRefreshed();
    return !(hasBlocks() && last && time::now() <= last->addSecs(3600));
}

void CalendarFocusTimeCardModel::appeared()
{
    if (!needsLoad())
        return;
    QPointer<GoogleCalendarService> calendar = m_context.calendar;
    startDetached("focus blocks", [calendar]() -> QCoro::Task<> {
        if (calendar)
            co_await calendar->loadFocusBlocks();
    });
}

} // namespace pellory::google
