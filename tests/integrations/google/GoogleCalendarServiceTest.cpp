// The Calendar client against the loopback Google API: what each load sends
// and keeps, failures, the DST day, focus blocks from free/busy, the next
// event, creating events and meetings, and the Meet space.
#include "GoogleTestWorld.h"

#include "core/json/Json.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using pellory::google::CalendarEvent;
using pellory::google::FocusBlock;
using pellory::google::GoogleCalendarService;
using pellory::test::FakeGoogleApi;
using pellory::test::FakeHttpServer;
using pellory::test::GoogleWorld;
using pellory::test::runTask;

namespace {

QDateTime utc(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second), Qt::UTC);
}

QJsonObject bodyOf(const FakeHttpServer::Request& request) { return QJsonDocument::fromJson(request.body).object(); }

template <class T>
QString failureOf(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return u"(no failure)"_s;
}

QList<CalendarEvent> events(const QByteArray& page) { return *pellory::json::decode<pellory::google::CalendarEventList>(page).items; }

} // namespace

TEST(GoogleCalendar, LoadsTodayWithTheWindowQueryAndBearerToken)
{
    // 10:00 UTC is 11:00 in Berlin: today runs from 23:00 UTC the day before.
    GoogleWorld world;
    auto calendar = world.makeCalendar();
    world.api.script("GET", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(200, FakeGoogleApi::eventPage(2)));
    runTask(calendar->loadTodayEvents());
    const auto sent = world.api.requestsTo("GET", FakeGoogleApi::eventsPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().header("Authorization"), "Bearer ya29.good");
    const auto items = FakeGoogleApi::queryItems(sent.first());
    using Item = std::pair<QByteArray, QByteArray>;
    EXPECT_EQ(items, (QList<Item>{{"timeMin", "2026-03-09T23:00:00Z"}, {"timeMax", "2026-03-10T23:00:00Z"},
                                  {"singleEvents", "true"}, {"orderBy", "startTime"}, {"maxResults", "50"}}));
    ASSERT_EQ(calendar->todayEvents().size(), 2);
    EXPECT_EQ(calendar->todayEvents().first().summary, u"Event 0"_s);
    EXPECT_FALSE(calendar->isLoadingEvents());
    EXPECT_FALSE(calendar->lastError());
}

struct DstCase {
    const char* name;
    QDateTime now;
    const char* timeMin;
    const char* timeMax;
};

class GoogleCalendarDstDay : public testing::TestWithParam<DstCase> {};

TEST_P(GoogleCalendarDstDay, TodaySpansTheCalendarDay)
{
    GoogleWorld world("Europe/Berlin", GetParam().now);
    auto calendar = world.makeCalendar();
    runTask(calendar->loadTodayEvents());
    const auto sent = world.api.requestsTo("GET", FakeGoogleApi::eventsPath);
    ASSERT_EQ(sent.size(), 1);
    const auto items = FakeGoogleApi::queryItems(sent.first());
    EXPECT_EQ(items.at(0).second, GetParam().timeMin);
    EXPECT_EQ(items.at(1).second, GetParam().timeMax);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoogleCalendarDstDay,
    testing::Values(DstCase{"SpringForward23Hours", utc(29, 12), "2026-03-28T23:00:00Z", "2026-03-29T22:00:00Z"},
                    DstCase{"FallBack25Hours", QDateTime(QDate(2026, 10, 25), QTime(12, 0), Qt::UTC),
                            "2026-10-24T22:00:00Z", "2026-10-25T23:00:00Z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoogleCalendar, WeekAndMonthAskForTheirSpans)
{
    GoogleWorld world;
    auto calendar = world.makeCalendar();
    runTask(calendar->loadWeekEvents());
    runTask(calendar->loadMonthEvents());
    const auto sent = world.api.requestsTo("GET", FakeGoogleApi::eventsPath);
    ASSERT_EQ(sent.size(), 2);
    const auto week = FakeGoogleApi::queryItems(sent[0]);
    EXPECT_EQ(week[1].second, "2026-03-16T23:00:00Z");
    EXPECT_EQ(week[4].second, "100");
    const auto month = FakeGoogleApi::queryItems(sent[1]);
    // 30 calendar days later, past the change to summer time.
    EXPECT_EQ(month[1].second, "2026-04-08T22:00:00Z");
    EXPECT_EQ(month[4].second, "200");
}

TEST(GoogleCalendar, SixtyEventsTodayKeepTheFirstFifty)
{
    GoogleWorld world;
    auto calendar = world.makeCalendar();
    world.api.script("GET", FakeGoogleApi::eventsPath, [](const FakeHttpServer::Request& request) {
        const int max = QUrlQuery(QString::fromUtf8(request.query())).queryItemValue(u"maxResults"_s).toInt();
        return FakeHttpServer::Response::json(200, FakeGoogleApi::eventPage(std::min(60, max)));
    });
    runTask(calendar->loadTodayEvents());
    ASSERT_EQ(calendar->todayEvents().size(), 50);
    EXPECT_EQ(calendar->todayEvents().last().id, u"e49"_s);
}

TEST(GoogleCalendar, AReloadWithTheSameIdsStoresButDoesNotNotify)
{
    GoogleWorld world;
    auto calendar = world.makeCalendar();
    world.api.script("GET", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(200, FakeGoogleApi::eventPage(3)));
    runTask(calendar->loadTodayEvents());
    QSignalSpy changed(calendar.get(), &GoogleCalendarService::todayEventsChanged);
    world.api.script("GET", FakeGoogleApi::eventsPath,
                     FakeHttpServer::Response::json(200, FakeGoogleApi::eventPage(3).replace("Event 1", "Renamed")));
    runTask(calendar->loadTodayEvents());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(calendar->todayEvents().at(1).summary, u"Renamed"_s);
    world.api.script("GET", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(200, FakeGoogleApi::eventPage(2)));
    runTask(calendar->loadTodayEvents());
    EXPECT_EQ(changed.count(), 1);
    // No items at all empties the list.
    world.api.script("GET", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(200, "{}"));
    runTask(calendar->loadTodayEvents());
    EXPECT_TRUE(calendar->todayEvents().isEmpty());
}

struct LoadFailureCase {
    const char* name;
    int status;
    QByteArray body;
    QByteArray lastError;
};

class GoogleCalendarTodayFailure : public testing::TestWithParam<LoadFailureCase> {};

TEST_P(GoogleCalendarTodayFailure, KeepsTheListAndRecordsTheError)
{
    GoogleWorld world;
    auto calendar = world.makeCalendar();
    world.api.script("GET", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(200, FakeGoogleApi::eventPage(2)));
    runTask(calendar->loadTodayEvents());
    world.api.script("GET", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(GetParam().status, GetParam().body));
    runTask(calendar->loadTodayEvents());
    EXPECT_EQ(calendar->todayEvents().size(), 2);
    QString expected = QString::fromUtf8(GetParam().lastError);
    if (expected.isEmpty()) {
        try {
            (void)pellory::json::decode<pellory::google::CalendarEventList>(GetParam().body);
        } catch (const pellory::json::DecodeError& error) {
            expected = error.text();
            EXPECT_TRUE(expected.contains(u"items[1].colorId"_s)) << expected.toStdString();
        }
    }
    EXPECT_EQ(calendar->lastError(), expected);
    EXPECT_FALSE(calendar->isLoadingEvents());
}

const QByteArray kLong = QByteArray(199, 'x') + "\xC3\xA9" + "tail";

INSTANTIATE_TEST_SUITE_P(
    Cases, GoogleCalendarTodayFailure,
    testing::Values(
        LoadFailureCase{"Forbidden", 403, "quota", "Calendar API error 403: quota"},
        LoadFailureCase{"Created", 201, FakeGoogleApi::eventPage(1), "Calendar API error 201: " + FakeGoogleApi::eventPage(1)},
        LoadFailureCase{"NoContent", 204, "", "Calendar API error 204: "},
        LoadFailureCase{"LongBodyCutAt200", 500, QByteArray(250, 'y'), "Calendar API error 500: " + QByteArray(200, 'y')},
        LoadFailureCase{"CutInsideACharacter", 500, kLong, "Calendar API error 500: Unknown error"},
        LoadFailureCase{"WrongTypeAnywhere", 200, R"({"items":[{"id":"a","start":{},"end":{}},{"id":"b","start":{},"end":{},"colorId":3}]})",
                    "" /* the decoder's own message */}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoogleCalendar, AWeekFailureKeepsTheListAndRecordsNothing)
{
    GoogleWorld world;
    auto calendar = world.makeCalendar();
    world.api.script("GET", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(200, FakeGoogleApi::eventPage(2)));
    runTask(calendar->loadWeekEvents());
    world.api.script("GET", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(500, "down"));
    runTask(calendar->loadWeekEvents());
    EXPECT_EQ(calendar->weekEvents().size(), 2);
    EXPECT_FALSE(calendar->lastError());
    EXPECT_EQ(world.reports.size(), 1);
}

TEST(GoogleCalendar, ARefreshWhereEveryRequestIsRefused)
{
    GoogleWorld world;
    auto calendar = world.makeCalendar();
    calendar->setTodayEvents(events(FakeGoogleApi::eventPage(1)));
    calendar->setWeekEvents(events(FakeGoogleApi::eventPage(2)));
    world.api.setToken("someone-else");
    runTask(calendar->refreshAll());
    EXPECT_EQ(calendar->todayEvents().size(), 1);
    EXPECT_EQ(calendar->weekEvents().size(), 2);
    EXPECT_TRUE(calendar->monthEvents().isEmpty());
    EXPECT_TRUE(calendar->calendars().isEmpty());
    EXPECT_FALSE(calendar->lastError());
    EXPECT_EQ(calendar->lastRefreshed(), world.clock.now());
    // calendar list, three windows and free/busy: one report each.
    ASSERT_EQ(world.reports.size(), 5);
    for (const auto& [status, message] : world.reports) {
        EXPECT_EQ(status, 401);
        EXPECT_TRUE(message.startsWith(u"Calendar API error 401: "_s));
    }
    EXPECT_FALSE(calendar->isLoadingCalendars() || calendar->isLoadingEvents() || calendar->isLoadingFocus());
}

TEST(GoogleCalendar, ATokenFailureSendsNothing)
{
    GoogleWorld world;
    auto calendar = world.makeCalendar([]() -> QCoro::Task<QString> {
        throw pellory::google::GoogleAuthError(pellory::google::GoogleAuthError::Kind::notAuthenticated);
        co_return QString();
    });
    runTask(calendar->loadCalendars());
    EXPECT_EQ(calendar->lastError(), u"Not signed in to Google. Connect via Integrations → Google Workspace."_s);
    EXPECT_TRUE(world.api.server.requests().isEmpty());
    EXPECT_TRUE(world.reports.isEmpty());
}

TEST(GoogleCalendar, LoadsTheCalendarList)
{
    GoogleWorld world;
    auto calendar = world.makeCalendar();
    world.api.script("GET", FakeGoogleApi::calendarListPath,
                     FakeHttpServer::Response::json(200, R"({"items":[{"id":"primary","summary":"Ada","primary":true,"backgroundColor":"#9fe1e7"},{"id":"b"}],"nextPageToken":"p2"})"));
    runTask(calendar->loadCalendars());
    ASSERT_EQ(calendar->calendars().size(), 2);
    EXPECT_EQ(calendar->calendars().first().backgroundColor, u"#9fe1e7"_s);
    EXPECT_TRUE(FakeGoogleApi::queryItems(world.api.requestsTo("GET", FakeGoogleApi::calendarListPath).first()).isEmpty());
}

// ---- focus ----

struct FocusCase {
    const char* name;
    QDateTime now;
    QByteArray busy;           // the "busy" list of "primary"
    QList<FocusBlock> blocks;
    double hours;
};

class GoogleCalendarFocus : public testing::TestWithParam<FocusCase> {};

TEST_P(GoogleCalendarFocus, FindsTheFreeBlocks)
{
    GoogleWorld world("UTC", GetParam().now);
    auto calendar = world.makeCalendar();
    world.api.script("POST", FakeGoogleApi::freeBusyPath,
                     FakeHttpServer::Response::json(200, R"({"calendars":{"primary":{"busy":)" + GetParam().busy + "}}}"));
    runTask(calendar->loadFocusBlocks());
    EXPECT_EQ(calendar->focusBlocks(), GetParam().blocks);
    EXPECT_NEAR(calendar->focusFreeHours(), GetParam().hours, 1e-9);
    EXPECT_FALSE(calendar->isLoadingFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoogleCalendarFocus,
    testing::Values(
        FocusCase{"NothingBusy", utc(10, 10), "[]", {{utc(10, 10), utc(11, 0)}}, 14.0},
        FocusCase{"BeforeEightStartsAtEight", utc(10, 6), "[]", {{utc(10, 8), utc(11, 0)}}, 16.0},
        FocusCase{"OverlapsMerge", utc(10, 9),
                  R"([{"start":"2026-03-10T10:30:00Z","end":"2026-03-10T12:00:00Z"},{"start":"2026-03-10T10:00:00Z","end":"2026-03-10T11:00:00Z"},{"start":"2026-03-10T10:15:00Z","end":"2026-03-10T10:45:00Z"}])",
                  {{utc(10, 9), utc(10, 10)}, {utc(10, 12), utc(11, 0)}}, 13.0},
        FocusCase{"BackToBackLeaveNoGap", utc(10, 9),
                  R"([{"start":"2026-03-10T09:00:00Z","end":"2026-03-10T10:00:00Z"},{"start":"2026-03-10T10:00:00.000Z","end":"2026-03-10T23:00:00Z"}])",
                  {{utc(10, 23), utc(11, 0)}}, 1.0},
        FocusCase{"StartedBeforeTheWindow", utc(10, 9),
                  R"([{"start":"2026-03-10T07:00:00Z","end":"2026-03-10T09:30:00Z"}])", {{utc(10, 9, 30), utc(11, 0)}}, 14.5},
        FocusCase{"Gap300IsNoBlockButFree", utc(10, 9),
                  R"([{"start":"2026-03-10T09:05:00Z","end":"2026-03-11T00:00:00Z"}])", {}, 300.0 / 3600},
        FocusCase{"Gap301IsABlock", utc(10, 9),
                  R"([{"start":"2026-03-10T09:05:01Z","end":"2026-03-11T00:00:00Z"}])", {{utc(10, 9), utc(10, 9, 5, 1)}},
                  301.0 / 3600},
        FocusCase{"UnreadableEndIsFree", utc(10, 22),
                  R"([{"start":"2026-03-10T22:10:00Z","end":"later"}])", {{utc(10, 22), utc(11, 0)}}, 2.0},
        FocusCase{"ThreeMinutesLeft", utc(10, 23, 57), "[]", {}, 0.05}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoogleCalendarFocusLoad, SendsTheWindowAndKeepsOldValuesOnFailure)
{
    GoogleWorld world("UTC", utc(10, 9));
    auto calendar = world.makeCalendar();
    runTask(calendar->loadFocusBlocks());
    const auto sent = world.api.requestsTo("POST", FakeGoogleApi::freeBusyPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().header("Content-Type"), "application/json");
    EXPECT_EQ(bodyOf(sent.first()),
              (QJsonObject{{u"timeMin"_s, u"2026-03-10T09:00:00Z"_s}, {u"timeMax"_s, u"2026-03-11T00:00:00Z"_s},
                           {u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"primary"_s}}}}}));
    EXPECT_EQ(calendar->focusFreeHours(), 15.0);
    world.api.script("POST", FakeGoogleApi::freeBusyPath, FakeHttpServer::Response::json(500, "busy"));
    runTask(calendar->loadFocusBlocks());
    EXPECT_EQ(calendar->focusFreeHours(), 15.0);
    EXPECT_EQ(calendar->focusBlocks().size(), 1);
    EXPECT_EQ(calendar->lastError(), u"Calendar API error 500: busy"_s);
    // No primary calendar in the answer: the whole window is free.
    world.api.script("POST", FakeGoogleApi::freeBusyPath, FakeHttpServer::Response::json(200, R"({"calendars":{}})"));
    runTask(calendar->loadFocusBlocks());
    EXPECT_EQ(calendar->focusFreeHours(), 15.0);
}

TEST(GoogleCalendarFocusLoad, TheLongestBlockIsTheEarlierOfEquals)
{
    GoogleWorld world("UTC", utc(10, 9));
    auto calendar = world.makeCalendar();
    EXPECT_FALSE(calendar->longestFocusBlock());
    calendar->setFocus({{utc(10, 9), utc(10, 10)}, {utc(10, 11), utc(10, 12, 30)}, {utc(10, 13), utc(10, 14, 30)}}, 4);
    EXPECT_EQ(calendar->longestFocusBlock(), (FocusBlock{utc(10, 11), utc(10, 12, 30)}));
}

// ---- the next event ----

TEST(GoogleCalendarNext, PicksTheEarliestThatHasNotStarted)
{
    GoogleWorld world("UTC", utc(10, 10));
    auto calendar = world.makeCalendar();
    EXPECT_FALSE(calendar->nextEvent());
    calendar->setTodayEvents(events(R"({"items":[
        {"id":"running","start":{"dateTime":"2026-03-10T09:30:00Z"},"end":{}},
        {"id":"now","start":{"dateTime":"2026-03-10T10:00:00Z"},"end":{}},
        {"id":"allDayToday","start":{"date":"2026-03-10"},"end":{}},
        {"id":"unreadable","start":{"dateTime":"soon","date":"2026-03-10"},"end":{}}]})"));
    EXPECT_FALSE(calendar->nextEvent());
    calendar->setWeekEvents(events(R"({"items":[
        {"id":"tomorrowTimed","start":{"dateTime":"2026-03-11T09:00:00+01:00"},"end":{}},
        {"id":"tomorrowAllDay","start":{"date":"2026-03-11"},"end":{}}]})"));
    EXPECT_EQ(calendar->nextEvent()->id, u"tomorrowAllDay"_s);
    // On equal starts today's list wins.
    calendar->setTodayEvents(events(R"({"items":[{"id":"todaysCopy","start":{"dateTime":"2026-03-11T00:00:00.000Z"},"end":{}}]})"));
    EXPECT_EQ(calendar->nextEvent()->id, u"todaysCopy"_s);
}

// ---- creating ----

TEST(GoogleCalendarCreate, ATimedEventIsSentInUtcWithTheZone)
{
    GoogleWorld world("Asia/Tokyo", utc(10, 1));
    auto calendar = world.makeCalendar();
    world.api.script("POST", FakeGoogleApi::eventsPath,
                     FakeHttpServer::Response::json(200, R"({"id":"new","summary":"Plan","start":{},"end":{}})"));
    // 00:30 in Tokyo is 15:30 UTC the day before.
    const QDateTime start(QDate(2026, 3, 11), QTime(0, 30), QTimeZone("Asia/Tokyo"));
    const CalendarEvent created = runTask(calendar->createEvent(u"Plan"_s, u""_s, start, start.addSecs(3600), false));
    EXPECT_EQ(created.id, u"new"_s);
    const auto sent = world.api.requestsTo("POST", FakeGoogleApi::eventsPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().query().isEmpty());
    EXPECT_EQ(sent.first().header("Authorization"), "Bearer ya29.good");
    EXPECT_EQ(bodyOf(sent.first()),
              (QJsonObject{{u"summary"_s, u"Plan"_s},
                           {u"start"_s, QJsonObject{{u"dateTime"_s, u"2026-03-10T15:30:00Z"_s}, {u"timeZone"_s, u"Asia/Tokyo"_s}}},
                           {u"end"_s, QJsonObject{{u"dateTime"_s, u"2026-03-10T16:30:00Z"_s}, {u"timeZone"_s, u"Asia/Tokyo"_s}}}}));
}

TEST(GoogleCalendarCreate, AnAllDayEventSendsLocalDaysWithTheNextDayAsEnd)
{
    GoogleWorld world("Europe/Berlin", utc(10, 10));
    auto calendar = world.makeCalendar();
    world.api.script("POST", FakeGoogleApi::eventsPath,
                     FakeHttpServer::Response::json(200, R"({"id":"d","start":{},"end":{}})"));
    // 23:30 in Berlin is still the 12th there, though the 12th's 22:30 in UTC.
    const QDateTime lateEvening(QDate(2026, 3, 12), QTime(23, 30), QTimeZone("Europe/Berlin"));
    runTask(calendar->createEvent(u"Offsite"_s, u"Bring laptops"_s, lateEvening, lateEvening, true));
    const QJsonObject body = bodyOf(world.api.requestsTo("POST", FakeGoogleApi::eventsPath).first());
    EXPECT_EQ(body.value(u"start"_s).toObject(), (QJsonObject{{u"date"_s, u"2026-03-12"_s}}));
    EXPECT_EQ(body.value(u"end"_s).toObject(), (QJsonObject{{u"date"_s, u"2026-03-13"_s}}));
    EXPECT_EQ(body.value(u"description"_s).toString(), u"Bring laptops"_s);
}

TEST(GoogleCalendarCreate, FailuresAreThrownAndReported)
{
    GoogleWorld world;
    auto calendar = world.makeCalendar();
    for (const int status : {400, 201}) {
        world.api.script("POST", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(status, R"({"error":"bad"})"));
        EXPECT_EQ(failureOf(calendar->createEvent(u"x"_s, std::nullopt, utc(10, 12), utc(10, 13), false)),
                  u"Calendar API error %1: {\"error\":\"bad\"}"_s.arg(status));
    }
    EXPECT_EQ(world.reports.size(), 2);
    EXPECT_FALSE(calendar->lastError());
}

TEST(GoogleCalendarCreate, AMeetingAsksForAConferenceWithInvitees)
{
    GoogleWorld world("UTC", utc(10, 10));
    auto calendar = world.makeCalendar();
    world.api.script("POST", FakeGoogleApi::eventsPath,
                     FakeHttpServer::Response::json(200, R"({"id":"m","start":{},"end":{},"hangoutLink":"https://meet.google.com/x"})"));
    const CalendarEvent first = runTask(calendar->createMeetingEvent(u"Sync"_s, std::nullopt, utc(10, 11), utc(10, 12),
                                                                      {u"b@x.test"_s, u" a@x.test"_s, u"b@x.test"_s}));
    EXPECT_EQ(first.videoCallLink(), u"https://meet.google.com/x"_s);
    runTask(calendar->createMeetingEvent(u"Solo"_s, u""_s, utc(10, 11), utc(10, 12), {}));
    const auto sent = world.api.requestsTo("POST", FakeGoogleApi::eventsPath);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].query(), "conferenceDataVersion=1");
    const QJsonObject a = bodyOf(sent[0]);
    const QJsonObject b = bodyOf(sent[1]);
    EXPECT_EQ(a.value(u"attendees"_s).toArray(),
              (QJsonArray{QJsonObject{{u"email"_s, u"b@x.test"_s}}, QJsonObject{{u"email"_s, u" a@x.test"_s}},
                          QJsonObject{{u"email"_s, u"b@x.test"_s}}}));
    EXPECT_FALSE(b.contains(u"attendees"_s));
    EXPECT_FALSE(b.contains(u"description"_s));
    const QJsonObject request = a.value(u"conferenceData"_s).toObject().value(u"createRequest"_s).toObject();
    EXPECT_EQ(request.value(u"conferenceSolutionKey"_s).toObject(), (QJsonObject{{u"type"_s, u"hangoutsMeet"_s}}));
    const QString idA = request.value(u"requestId"_s).toString();
    const QString idB = b.value(u"conferenceData"_s).toObject().value(u"createRequest"_s).toObject().value(u"requestId"_s).toString();
    EXPECT_EQ(idA.size(), 36);
    EXPECT_NE(idA, idB);
    EXPECT_EQ(a.value(u"start"_s).toObject().value(u"timeZone"_s).toString(), u"UTC"_s);
}

// ---- Meet ----

TEST(GoogleMeet, CreatesASpace)
{
    GoogleWorld world;
    auto meet = world.makeMeet();
    const auto space = runTask(meet->createSpace());
    EXPECT_EQ(space.meetingCode, u"abc-defg-hij"_s);
    const auto sent = world.api.requestsTo("POST", FakeGoogleApi::spacesPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().body, "{}");
    EXPECT_EQ(sent.first().header("Content-Type"), "application/json");
    EXPECT_FALSE(meet->isCreating());

    world.api.script("POST", FakeGoogleApi::spacesPath,
                     FakeHttpServer::Response::json(200, R"({"name":"spaces/q","meetingUri":"https://meet.google.com/qqq-rrrr-sss"})"));
    EXPECT_EQ(runTask(meet->createSpace()).meetingCode, u"qqq-rrrr-sss"_s);
}

struct MeetFailure {
    const char* name;
    FakeHttpServer::Response response;
    const char* message;
};

class GoogleMeetFailure : public testing::TestWithParam<MeetFailure> {};

TEST_P(GoogleMeetFailure, Throws)
{
    GoogleWorld world;
    auto meet = world.makeMeet();
    world.api.script("POST", FakeGoogleApi::spacesPath, GetParam().response);
    EXPECT_EQ(failureOf(meet->createSpace()), QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(meet->isCreating());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoogleMeetFailure,
    testing::Values(
        MeetFailure{"Status", FakeHttpServer::Response::json(403, "no"), "Meet API error 403: no"},
        MeetFailure{"NoUri", FakeHttpServer::Response::json(200, R"({"name":"spaces/a"})"), "Unexpected response from Google Meet API"},
        MeetFailure{"NotAnObject", FakeHttpServer::Response::json(200, "[]"), "Unexpected response from Google Meet API"}),
    [](const auto& info) { return std::string(info.param.name); });
