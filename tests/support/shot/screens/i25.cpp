// Google Calendar screens for pellory-shot: the calendar screen, its sheets
// and the Focus Time card, over a Calendar client filled with a fixed day
// (Tuesday 10 March 2026, 10:00 in the screenshot's zone) and no network.
#include "../ShotRegistry.h"

#include "core/json/Json.h"
#include "core/time/Clock.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/GoogleCalendarService.h"
#include "integrations/google/GoogleMeetService.h"
#include "integrations/google/calendar/CalendarContext.h"
#include "integrations/google/calendar/CalendarDashboardViewModel.h"
#include "integrations/google/calendar/CalendarFocusTimeCardModel.h"

#include <QLocale>
#include <QTimeZone>

using namespace pellory;
using namespace pellory::google;
using namespace Qt::StringLiterals;
using shot::ShotContext;

namespace {

QDateTime local(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
}

QString at(int day, int hour, int minute = 0) { return time::formatInternetDateTime(local(day, hour, minute)); }

struct CalendarShotWorld {
    CalendarShotWorld()
        : clock(local(10, 10).toUTC())
        , pinned(clock)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        GoogleAuthService::Dependencies authDeps;
        authDeps.keychain = &keychain;
        authDeps.baseUrl = QUrl(u"http://127.0.0.1:9"_s);
        auth = std::make_unique<GoogleAuthService>(std::move(authDeps));
        auth->saveTokens(u"shot-token"_s, std::nullopt, 3600);
        auth->setUserEmail(u"ada@example.com"_s);
        auth->setUserDisplayName(u"Ada Lovelace"_s);
        GoogleCalendarService::Dependencies deps;
        // No network here: every load fails before it sends anything.
        deps.accessToken = []() -> QCoro::Task<QString> {
            throw GoogleAuthError(GoogleAuthError::Kind::notAuthenticated);
            co_return QString();
        };
        deps.baseUrl = QUrl(u"http://127.0.0.1:9"_s);
        calendar = std::make_unique<GoogleCalendarService>(std::move(deps));
        GoogleMeetService::Dependencies meetDeps;
        meetDeps.accessToken = []() -> QCoro::Task<QString> { co_return QString(); };
        meetDeps.baseUrl = QUrl(u"http://127.0.0.1:9"_s);
        meet = std::make_unique<GoogleMeetService>(std::move(meetDeps));
        workspace.setConnected(true);
        CalendarContext::use({calendar.get(), auth.get(), meet.get(), &workspace, [] {}});
    }

    void fill()
    {
        const auto page = [](const QString& items) {
            return *json::decode<CalendarEventList>(QByteArray(("{\"items\":[" + items + "]}").toUtf8())).items;
        };
        const QString today = uR"(
            {"id":"standup","summary":"Team standup","start":{"dateTime":"%1"},"end":{"dateTime":"%2"},
             "hangoutLink":"https://meet.google.com/abc-defg-hij","attendees":[{"email":"a@x.test"},{"email":"b@x.test"},{"email":"c@x.test"},{"email":"d@x.test"}]},
            {"id":"review","summary":"Design review","location":"Room 4.12","start":{"dateTime":"%3"},"end":{"dateTime":"%4"},
             "conferenceData":{"entryPoints":[{"entryPointType":"video","uri":"https://meet.google.com/xyz"}]}},
            {"id":"lunch","summary":"Lunch with Grace","start":{"dateTime":"%5"},"end":{"dateTime":"%6"}},
            {"id":"offsite","summary":"Quarter planning","start":{"date":"2026-03-10"},"end":{"date":"2026-03-11"}})"_s
                                  .arg(at(10, 9, 30), at(10, 9, 45), at(10, 11), at(10, 12), at(10, 12, 30), at(10, 13, 30));
        const QString week = uR"(
            {"id":"standup","summary":"Team standup","start":{"dateTime":"%1"},"end":{"dateTime":"%2"}},
            {"id":"oneone","summary":"1:1 with Alan","start":{"dateTime":"%3"},"end":{"dateTime":"%4"}},
            {"id":"demo","summary":"Sprint demo","start":{"dateTime":"%5"},"end":{"dateTime":"%6"}},
            {"id":"retro","summary":"Retro","start":{"dateTime":"%7"},"end":{"dateTime":"%8"}})"_s
                                 .arg(at(10, 9, 30), at(10, 9, 45), at(11, 14), at(11, 14, 30), at(12, 16), at(12, 17))
                                 .arg(at(13, 15), at(13, 16));
        calendar->setTodayEvents(page(today));
        calendar->setWeekEvents(page(week));
        calendar->setCalendars(json::decode<CalendarListResponse>(QByteArrayView(
            R"({"items":[{"id":"ada@example.com","summary":"Ada Lovelace","primary":true,"backgroundColor":"#4285f4"},
                         {"id":"team@example.com","summary":"Engineering","backgroundColor":"#0b8043"},
                         {"id":"holidays","backgroundColor":"#f4511e"}]})")).items.value());
        calendar->setFocus({{local(10, 13, 30), local(10, 15)}, {local(10, 15, 45), local(10, 16, 30)},
                            {local(10, 17), local(11, 0)}}, 10.25);
        calendar->setLastRefreshed(clock.now());
    }

    time::ManualClock clock;
    time::ClockOverride pinned;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain{{.store = store, .serviceName = u"app.pellory.Shot"_s, .log = [](const QString&) {}}};
    std::unique_ptr<GoogleAuthService> auth;
    std::unique_ptr<GoogleCalendarService> calendar;
    std::unique_ptr<GoogleMeetService> meet;
    GoogleWorkspaceLink workspace;
};

CalendarShotWorld& world()
{
    static CalendarShotWorld* made = new CalendarShotWorld;
    return *made;
}

QObject* view(ShotContext& ctx, const char* name, const QVariantMap& properties = {})
{
    return shot::createQml(ctx, u"qrc:/Pellory/Integrations/Google/Calendar/%1.qml"_s.arg(QLatin1String(name)), properties);
}

} // namespace

PELLORY_SHOT("calendar", "The Google Calendar screen with a month grid, a busy day and focus time")
{
    world().fill();
    return view(ctx, "CalendarDashboardView");
}

PELLORY_SHOT("calendar-not-connected", "The Google Calendar screen without a Google Workspace connection")
{
    world().workspace.setConnected(false);
    return view(ctx, "CalendarDashboardView");
}

PELLORY_SHOT("calendar-event-detail", "An event's detail sheet with location, call, notes and attendees")
{
    world();
    const CalendarEvent event = json::decode<CalendarEvent>(QByteArrayView(uR"({"id":"review","summary":"Design review",
        "location":"Room 4.12, Analytical Engine House","description":"Walk through the new onboarding flow.\nBring the latest mocks.",
        "start":{"dateTime":"%1"},"end":{"dateTime":"%2"},"hangoutLink":"https://meet.google.com/abc-defg-hij",
        "attendees":[{"email":"grace@example.com","displayName":"Grace Hopper","responseStatus":"accepted"},
                     {"email":"alan@example.com","responseStatus":"tentative"},
                     {"email":"edsger@example.com","displayName":"Edsger Dijkstra","responseStatus":"declined"},
                     {"email":"barbara@example.com","responseStatus":"needsAction"}]})"_s
                                                                                .arg(at(10, 11), at(10, 12, 30))
                                                                                .toUtf8()));
    return view(ctx, "CalendarEventDetailSheet", {{u"event"_s, CalendarDashboardViewModel::detailOf(event)}});
}

PELLORY_SHOT("card-calendar-focus-time", "The Focus Time card with free blocks left today")
{
    world().fill();
    return view(ctx, "CalendarFocusTimeCard");
}

PELLORY_SHOT("card-calendar-focus-time-wrapped-up", "The Focus Time card when no free block is left")
{
    world().calendar->setFocus({}, 0);
    world().calendar->setLastRefreshed(world().clock.now());
    return view(ctx, "CalendarFocusTimeCard");
}

PELLORY_SHOT("card-calendar-focus-time-not-connected", "The Focus Time card without a Google Workspace connection")
{
    world().workspace.setConnected(false);
    return view(ctx, "CalendarFocusTimeCard");
}

#include "integrations/google/calendar/CreateCalendarEventModel.h"
#include "integrations/google/calendar/CreateMeetingModel.h"

PELLORY_SHOT("calendar-new-event", "The New Event sheet with a title, start and end and notes")
{
    world();
    auto* model = new CreateCalendarEventModel;
    model->openFor(QDate(2026, 3, 10));
    model->setTitle(u"Architecture sync"_s);
    model->setNotes(u"Agenda: storage layer, release plan."_s);
    return view(ctx, "CreateCalendarEventSheet", {{u"model"_s, QVariant::fromValue(model)}});
}

PELLORY_SHOT("calendar-new-event-all-day", "The New Event sheet in all-day mode with its month grid")
{
    world();
    auto* model = new CreateCalendarEventModel;
    model->openFor(QDate(2026, 3, 12));
    model->setTitle(u"Team offsite"_s);
    model->setIsAllDay(true);
    return view(ctx, "CreateCalendarEventSheet", {{u"model"_s, QVariant::fromValue(model)}});
}

PELLORY_SHOT("calendar-new-meeting-instant", "The New Meeting sheet on its Instant tab")
{
    world();
    return view(ctx, "CreateMeetingSheet");
}

PELLORY_SHOT("calendar-new-meeting-scheduled", "The New Meeting sheet's Schedule tab with a title and two invitees")
{
    world();
    auto* model = new CreateMeetingModel;
    model->setSelectedTab(u"Schedule"_s);
    model->setMeetingTitle(u"Roadmap review"_s);
    for (const QString& address : {u"grace@example.com"_s, u"alan@example.com"_s}) {
        model->setInviteInput(address);
        model->addInvitee();
    }
    model->setDurationIndex(4);
    return view(ctx, "CreateMeetingSheet", {{u"model"_s, QVariant::fromValue(model)}});
}

#include "integrations/google/calendar/GoogleWorkspacePanelModel.h"

PELLORY_SHOT("google-workspace-panel", "The Google Workspace connection panel of the integrations hub")
{
    world();
    auto* model = new GoogleWorkspacePanelModel;
    data::IntegrationConnection connection;
    connection.type = data::IntegrationType::googleWorkspace;
    connection.displayName = u"Google Workspace"_s;
    connection.label = u"Work Google"_s;
    connection.isConnected = true;
    connection.lastSyncDate = world().clock.now().addDays(-1);
    connection.config = {{u"email"_s, u"ada.lovelace@analytical-engine.example.com"_s},
                         {u"enabledServices"_s, u"calendar,gmail,drive"_s}};
    model->setConnection(connection);
    return view(ctx, "GoogleWorkspaceConnectionInfoView", {{u"model"_s, QVariant::fromValue(model)}});
}
