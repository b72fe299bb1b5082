// The calendar screen's and the Focus Time card's decisions: the month grid,
// the day's events, the texts, when they load, and their QML offscreen.
#include "GoogleTestWorld.h"

#include "core/json/Json.h"
#include "integrations/google/calendar/CalendarContext.h"
#include "integrations/google/calendar/CalendarDashboardViewModel.h"
#include "integrations/google/calendar/CalendarFocusTimeCardModel.h"
#include "integrations/google/calendar/CalendarScreenText.h"
#include "support/QmlScene.h"
#include "core/async/TaskHandle.h"
#include "support/PollUntil.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <clocale>

using namespace Qt::StringLiterals;
using namespace pellory::google;
using pellory::test::FakeGoogleApi;
using pellory::test::FakeHttpServer;
using pellory::test::GoogleWorld;
namespace text = pellory::google::calendartext;

namespace {

QDateTime utc(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
}

QList<CalendarEvent> events(const QByteArray& items)
{
    return *pellory::json::decode<CalendarEventList>(QByteArrayView("{\"items\":[" + items + "]}")).items;
}

// A world whose views read this calendar client and a settable connection.
struct ScreenWorld {
    explicit ScreenWorld(QDateTime now = utc(3, 10, 10))
        : world("UTC", now)
    {
        calendar = world.makeCalendar();
        auth = world.makeAuth();
        workspace.setConnected(true);
        context = {calendar.get(), auth.get(), nullptr, &workspace, [this] { ++hubRequests; }};
        CalendarContext::use(context);
    }
    ~ScreenWorld() { CalendarContext::reset(); }

    void signIn() { auth->saveTokens(u"ya29.good"_s, std::nullopt, 3600); }

    GoogleWorld world;
    std::unique_ptr<GoogleCalendarService> calendar;
    std::unique_ptr<GoogleAuthService> auth;
    GoogleWorkspaceLink workspace;
    CalendarContext context;
    int hubRequests = 0;
};

} // namespace

// ---- the month grid ----

struct GridCase {
    const char* name;
    QDate month;
    qsizetype cells;
    QDate first;
};

class CalendarMonthGrid : public testing::TestWithParam<GridCase> {};

TEST_P(CalendarMonthGrid, FillsWholeSundayWeeks)
{
    const QList<QDate> grid = text::monthGrid(GetParam().month);
    EXPECT_EQ(grid.size(), GetParam().cells);
    ASSERT_FALSE(grid.isEmpty());
    EXPECT_EQ(grid.first(), GetParam().first);
    EXPECT_EQ(grid.first().dayOfWeek(), 7);
    for (qsizetype i = 1; i < grid.size(); ++i)
        EXPECT_EQ(grid[i - 1].addDays(1), grid[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarMonthGrid,
    testing::Values(GridCase{"FebruaryOfACommonYearFromSunday", QDate(2026, 2, 14), 28, QDate(2026, 2, 1)},
                    GridCase{"ThirtyOneDaysFromSaturday", QDate(2026, 8, 1), 42, QDate(2026, 7, 26)},
                    GridCase{"March2026", QDate(2026, 3, 31), 35, QDate(2026, 3, 1)},
                    GridCase{"LeapFebruaryFromSaturday", QDate(2020, 2, 1), 35, QDate(2020, 1, 26)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- texts ----

TEST(CalendarScreenText, RowTimesAndLinks)
{
    GoogleWorld world("UTC", utc(3, 10, 8));
    const auto list = events(R"(
        {"id":"a","start":{"date":"2026-03-10"},"end":{"date":"2026-03-11"}},
        {"id":"b","start":{"date":"2026-03-10","dateTime":"2026-03-10T09:30:00Z"},"end":{"dateTime":"2026-03-10T10:15:00Z"}},
        {"id":"c","start":{"dateTime":"2026-03-10T09:30:00Z"},"end":{"dateTime":"never"},"hangoutLink":"javascript:void"},
        {"id":"d","start":{},"end":{},"conferenceData":{"entryPoints":[{"entryPointType":"video","uri":"https://meet.google.com/q"}]}})");
    EXPECT_EQ(text::rowTimeText(list[0]), u"All day"_s);
    EXPECT_EQ(text::rowTimeText(list[1]), u"9:30 AM – 10:15 AM"_s);
    EXPECT_EQ(text::rowTimeText(list[2]), u"9:30 AM"_s);
    EXPECT_EQ(text::rowTimeText(list[3]), QString());
    EXPECT_EQ(text::joinableLink(list[2]), QString());
    EXPECT_EQ(text::joinableLink(list[3]), u"https://meet.google.com/q"_s);
}

TEST(CalendarScreenText, FocusFiguresKeepAPointInAGermanLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(text::hoursFreeText(3.46), u"3.5 hrs free"_s);
    EXPECT_EQ(text::hoursFreeText(0), u"0.0 hrs free"_s);
    EXPECT_EQ(text::hoursShortText(3.5), u"3.5h"_s);
    QLocale::setDefault(before);
    std::setlocale(LC_ALL, previous.c_str());
}

struct BlockCase {
    qint64 seconds;
    const char* text;
};

class FocusBlockDuration : public testing::TestWithParam<BlockCase> {};

TEST_P(FocusBlockDuration, ReadsAsTheCardShowsIt)
{
    const QDateTime start = utc(3, 10, 9);
    EXPECT_EQ(text::blockDurationText({start, start.addSecs(GetParam().seconds)}), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusBlockDuration,
                         testing::Values(BlockCase{330, "5m"}, BlockCase{45 * 60, "45m"}, BlockCase{90 * 60, "1h 30m"},
                                         BlockCase{120 * 60, "2h 0m"}));

TEST(CalendarScreenText, DayBarFillsANineHourDay)
{
    EXPECT_DOUBLE_EQ(text::dayFillFraction(3.5), 3.5 / 9);
    EXPECT_DOUBLE_EQ(text::dayFillFraction(10.2), 1.0);
    EXPECT_DOUBLE_EQ(text::dayFillFraction(0), 0.0);
}

// ---- the screen ----

TEST(CalendarScreen, CountsAndListsEachEventOnceOnItsFirstDay)
{
    ScreenWorld f;
    f.calendar->setTodayEvents(events(R"(
        {"id":"late","summary":"Late","start":{"dateTime":"2026-03-10T23:30:00Z"},"end":{"dateTime":"2026-03-11T01:00:00Z"}},
        {"id":"both","summary":"Both","start":{"dateTime":"2026-03-10T09:00:00Z"},"end":{"dateTime":"2026-03-10T10:00:00Z"}})"));
    f.calendar->setWeekEvents(events(R"(
        {"id":"both","summary":"Both","start":{"dateTime":"2026-03-10T09:00:00Z"},"end":{"dateTime":"2026-03-10T10:00:00Z"}},
        {"id":"allday","summary":"Offsite","start":{"date":"2026-03-10"},"end":{"date":"2026-03-11"}},
        {"id":"nostart","start":{},"end":{}})"));
    CalendarDashboardViewModel vm;
    EXPECT_EQ(vm.eventCount(QDate(2026, 3, 10)), 3);
    EXPECT_EQ(vm.eventCount(QDate(2026, 3, 11)), 0);
    const QVariantList rows = vm.dayEvents();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap().value(u"id"_s), u"allday"_s);
    EXPECT_EQ(rows[1].toMap().value(u"id"_s), u"both"_s);
    EXPECT_EQ(rows[2].toMap().value(u"id"_s), u"late"_s);
    EXPECT_EQ(vm.dayState(), u"list"_s);
    vm.openEvent(u"both"_s);
    EXPECT_TRUE(vm.showDetail());
    EXPECT_EQ(vm.detailEvent().value(u"title"_s), u"Both"_s);
    vm.closeEvent();
    EXPECT_FALSE(vm.showDetail());
    vm.selectDate(QDate(2026, 3, 11));
    EXPECT_EQ(vm.dayState(), u"empty"_s);
    EXPECT_EQ(vm.dayTitle(), u"Wednesday, March 11"_s);
    EXPECT_FALSE(vm.selectedIsToday());
}

TEST(CalendarScreen, PagesMonthsWithoutTouchingTheSelection)
{
    ScreenWorld f(utc(12, 15, 10));
    CalendarDashboardViewModel vm;
    EXPECT_EQ(vm.monthTitle(), u"December 2026"_s);
    vm.nextMonth();
    EXPECT_EQ(vm.monthTitle(), u"January 2027"_s);
    vm.previousMonth();
    vm.previousMonth();
    EXPECT_EQ(vm.displayedMonth(), QDate(2026, 11, 1));
    EXPECT_EQ(vm.selectedDate(), QDate(2026, 12, 15));
    // A cell of another month selects that day and keeps the month shown.
    vm.selectDate(QDate(2026, 12, 2));
    EXPECT_EQ(vm.displayedMonth(), QDate(2026, 11, 1));
}

TEST(CalendarScreen, LoadingShowsOnlyWhileTodayIsEmpty)
{
    ScreenWorld f;
    f.world.api.server.on("/calendar/v3/calendars/primary/events", FakeHttpServer::Response::never());
    CalendarDashboardViewModel vm;
    vm.selectDate(QDate(2026, 3, 14));
    pellory::startDetached("today", f.calendar->loadTodayEvents());
    EXPECT_TRUE(f.calendar->isLoadingEvents());
    EXPECT_EQ(vm.dayState(), u"loading"_s);
    f.calendar->setTodayEvents(events(R"({"id":"x","start":{"dateTime":"2026-03-10T09:00:00Z"},"end":{}})"));
    EXPECT_EQ(vm.dayState(), u"empty"_s);
}

struct AppearCase {
    const char* name;
    std::optional<qint64> refreshedSecondsAgo;
    bool connected;
    bool reloads;
};

class CalendarScreenAppearing : public testing::TestWithParam<AppearCase> {};

TEST_P(CalendarScreenAppearing, RefreshesWhenOlderThanAnHour)
{
    ScreenWorld f;
    f.workspace.setConnected(GetParam().connected);
    if (GetParam().refreshedSecondsAgo)
        f.calendar->setLastRefreshed(f.world.clock.now().addSecs(-*GetParam().refreshedSecondsAgo));
    CalendarDashboardViewModel vm;
    vm.appeared();
    if (GetParam().reloads) {
        EXPECT_TRUE(pellory::test::pollUntil([&] { return f.calendar->lastRefreshed() == f.world.clock.now(); }));
        EXPECT_EQ(f.world.api.requestsTo("GET", FakeGoogleApi::calendarListPath).size(), 1);
    } else {
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.world.api.server.requests().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CalendarScreenAppearing,
                         testing::Values(AppearCase{"Never", std::nullopt, true, true},
                                         AppearCase{"ExactlyAnHour", 3600, true, false},
                                         AppearCase{"OverAnHour", 3601, true, true},
                                         AppearCase{"NotConnected", std::nullopt, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarScreen, TheDetailOfAnEvent)
{
    GoogleWorld world("UTC", utc(3, 10, 8));
    const auto list = events(R"({"id":"d","summary":"","start":{"dateTime":"2026-03-10T22:00:00Z"},"end":{"dateTime":"2026-03-11T01:30:00Z"},
        "location":"","description":"","attendees":[{"email":"zed@x.test","responseStatus":"tentative"},{"responseStatus":"weird"},{"displayName":"ada"}]})");
    const QVariantMap detail = CalendarDashboardViewModel::detailOf(list[0]);
    EXPECT_EQ(detail.value(u"title"_s), QString());
    EXPECT_EQ(detail.value(u"timeRange"_s), u"Mar 10, 2026, 10:00 PM – 1:30 AM"_s);
    EXPECT_EQ(detail.value(u"location"_s), QString());
    EXPECT_EQ(detail.value(u"durationText"_s), u"3h 30m"_s);
    EXPECT_EQ(detail.value(u"attendeesCaption"_s), u"ATTENDEES (3)"_s);
    const QVariantList people = detail.value(u"attendees"_s).toList();
    EXPECT_EQ(people[0].toMap().value(u"badge"_s), u"Maybe"_s);
    EXPECT_EQ(people[0].toMap().value(u"initial"_s), u"Z"_s);
    EXPECT_EQ(people[0].toMap().value(u"color"_s), u"hvWarning"_s);
    EXPECT_EQ(people[1].toMap().value(u"name"_s), u"Unknown"_s);
    EXPECT_EQ(people[1].toMap().value(u"initial"_s), u"?"_s);
    EXPECT_EQ(people[1].toMap().value(u"badge"_s), u"Invited"_s);
    EXPECT_EQ(people[2].toMap().value(u"badge"_s), QString());
    EXPECT_EQ(people[2].toMap().value(u"initial"_s), u"A"_s);
}

// ---- the Focus Time card ----

struct CardLoadCase {
    const char* name;
    bool blocks;
    std::optional<qint64> refreshedSecondsAgo;
    bool loads;
};

class FocusCardAppearing : public testing::TestWithParam<CardLoadCase> {};

TEST_P(FocusCardAppearing, LoadsWhenMissingOrStale)
{
    ScreenWorld f;
    f.signIn();
    if (GetParam().blocks)
        f.calendar->setFocus({{utc(3, 10, 11), utc(3, 10, 12)}}, 1);
    if (GetParam().refreshedSecondsAgo)
        f.calendar->setLastRefreshed(f.world.clock.now().addSecs(-*GetParam().refreshedSecondsAgo));
    CalendarFocusTimeCardModel model;
    EXPECT_EQ(model.needsLoad(), GetParam().loads);
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusCardAppearing,
                         testing::Values(CardLoadCase{"BlocksNeverRefreshed", true, std::nullopt, true},
                                         CardLoadCase{"BlocksHalfAnHour", true, 1800, false},
                                         CardLoadCase{"NoBlocksHalfAnHour", false, 1800, true},
                                         CardLoadCase{"BlocksExactlyAnHour", true, 3600, false},
                                         CardLoadCase{"BlocksOverAnHour", true, 3601, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FocusCard, SigningInLoadsAtOnce)
{
    ScreenWorld f;
    CalendarFocusTimeCardModel model;
    EXPECT_FALSE(model.connected());
    model.appeared();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.world.api.server.requests().isEmpty());
    f.signIn();
    EXPECT_TRUE(model.connected());
    EXPECT_TRUE(pellory::test::pollUntil(
        [&] { return f.world.api.requestsTo("POST", FakeGoogleApi::freeBusyPath).size() == 1; }));
}

TEST(FocusCard, Texts)
{
    ScreenWorld f(utc(3, 10, 9));
    f.signIn();
    f.calendar->setFocus({{utc(3, 10, 9), utc(3, 10, 10, 30)}, {utc(3, 10, 11), utc(3, 10, 11, 45)}}, 3.5);
    CalendarFocusTimeCardModel model;
    EXPECT_TRUE(model.showFreeHours());
    EXPECT_EQ(model.freeHoursText(), u"3.5h"_s);
    EXPECT_EQ(model.nextText(), u"Next: 9:00 AM – 10:30 AM"_s);
    EXPECT_EQ(model.longestText(), u"Longest block: 1h 30m"_s);
    EXPECT_DOUBLE_EQ(model.fillFraction(), 3.5 / 9);
    f.calendar->setFocus({}, 0);
    EXPECT_FALSE(model.showFreeHours());
    EXPECT_FALSE(model.hasBlocks());
    EXPECT_EQ(model.longestText(), QString());
}

// ---- QML offscreen ----

TEST(CalendarViews, TheScreenLoadsCleanInBothLayouts)
{
    ScreenWorld f;
    f.calendar->setLastRefreshed(f.world.clock.now());
    f.calendar->setTodayEvents(events(R"({"id":"x","summary":"Standup","start":{"dateTime":"2026-03-10T09:00:00Z"},"end":{"dateTime":"2026-03-10T09:15:00Z"},"hangoutLink":"https://meet.google.com/a"})"));
    pellory::test::QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/Google/Calendar/CalendarDashboardView.qml"_s)));
    auto* connected = scene.rootItem()->findChild<QQuickItem*>(u"connected"_s);
    auto* prompt = scene.rootItem()->findChild<QQuickItem*>(u"notConnected"_s);
    ASSERT_TRUE(connected && prompt);
    EXPECT_TRUE(connected->isVisible());
    EXPECT_FALSE(prompt->isVisible());
    f.workspace.setConnected(false);
    EXPECT_FALSE(connected->isVisible());
    EXPECT_TRUE(prompt->isVisible());
    scene.expectNoWarnings();
}

TEST(CalendarViews, TheCardAndTheSheetLoadClean)
{
    ScreenWorld f;
    f.signIn();
    f.calendar->setLastRefreshed(f.world.clock.now());
    f.calendar->setFocus({{utc(3, 10, 11), utc(3, 10, 12)}}, 1);
    {
        pellory::test::QmlScene scene(QSize(360, 180));
        ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/Google/Calendar/CalendarFocusTimeCard.qml"_s)));
        scene.expectNoWarnings();
    }
    const auto list = events(R"({"id":"d","summary":"Call","start":{"dateTime":"2026-03-10T22:00:00Z"},"end":{},"hangoutLink":"ftp://x"})");
    pellory::test::QmlScene scene(QSize(420, 500));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/Google/Calendar/CalendarEventDetailSheet.qml"_s),
                                {{u"event"_s, CalendarDashboardViewModel::detailOf(list[0])}}));
    // A link the opener would refuse shows no button.
    auto* join = scene.rootItem()->findChild<QQuickItem*>(u"joinVideoCall"_s);
    ASSERT_TRUE(join);
    EXPECT_FALSE(join->isVisible());
    scene.expectNoWarnings();
}
