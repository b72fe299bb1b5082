#include "integrations/google/calendar/CalendarContext.h"

#include "data/integrations/IntegrationsService.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/GoogleCalendarService.h"
#include "integrations/google/GoogleMeetService.h"
#include "state/AppState.h"

#include <optional>

namespace pellory::google {

namespace {
std::optional<CalendarContext>& chosen()
{
    static std::optional<CalendarContext> context;
    return context;
}
} // namespace

void GoogleWorkspaceLink::setConnected(bool connected)
{
    if (connected != m_connected) {
        m_connected = connected;
        emit connectedChanged();
    }
}

GoogleWorkspaceLink* GoogleWorkspaceLink::app()
{
    static GoogleWorkspaceLink* link = [] {
        auto* made = new GoogleWorkspaceLink;
        auto& registry = data::IntegrationsService::shared();
        const auto follow = [made, &registry] {
            made->setConnected(registry.isConnected(data::IntegrationType::googleWorkspace));
        };
        QObject::connect(&registry, &data::IntegrationsService::connectionsChanged, made, follow);
        follow();
        return made;
    }();
    return link;
}

CalendarContext CalendarContext::current()
{
    CalendarContext context = chosen().value_or(CalendarContext{});
    if (!context.calendar)
        context.calendar = &GoogleCalendarService::shared();
    if (!context.auth)
        context.auth = &GoogleAuthService::shared();
    if (!context.meet)
        context.meet = &GoogleMeetService::shared();
    if (!context.workspace)
        context.workspace = GoogleWorkspaceLink::app();
    if (!context.openIntegrationsHub)
        context.openIntegrationsHub = [] {
            if (AppState* state = AppState::shared())
                state->selectSection(QStringLiteral("integrationsHub"));
        };
    return context;
}

void CalendarContext::use(CalendarContext context) { chosen() = std::move(context); }

void CalendarContext::reset() { chosen().reset(); }

} // namespace pellory::google
