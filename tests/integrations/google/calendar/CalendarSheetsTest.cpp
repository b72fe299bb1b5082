// The New Event and New Meeting sheets against the loopback Google API:
// their first times, the entry rules, what they send, and how failures show.
#include "GoogleTestWorld.h"

#include "integrations/google/calendar/CalendarContext.h"
#include "integrations/google/calendar/CreateCalendarEventModel.h"
#include "integrations/google/calendar/CreateMeetingModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace pellory::google;
using pellory::test::FakeGoogleApi;
using pellory::test::FakeHttpServer;
using pellory::test::GoogleWorld;
using pellory::test::pollUntil;

namespace {

QDateTime utc(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second), Qt::UTC);
}

struct SheetWorld {
    explicit SheetWorld(QDateTime now = utc(10, 14, 37))
        : world("UTC", now)
    {
        calendar = world.makeCalendar();
        meet = world.makeMeet();
        CalendarContext::use({calendar.get(), nullptr, meet.get(), &workspace, [] {}});
    }
    ~SheetWorld() { CalendarContext::reset(); }

    GoogleWorld world;
    std::unique_ptr<GoogleCalendarService> calendar;
    std::unique_ptr<GoogleMeetService> meet;
    GoogleWorkspaceLink workspace;
};

QJsonObject bodyOf(const FakeHttpServer::Request& request) { return QJsonDocument::fromJson(request.body).object(); }

} // namespace

struct StartCase {
    const char* name;
    QDateTime now;
    QDate day;
    QDateTime start;
};

class NewEventStart : public testing::TestWithParam<StartCase> {};

TEST_P(NewEventStart, BeginsAtTheNextFullHourOrOneInTheMorning)
{
    const pellory::test::ZoneScope zone("UTC");
    EXPECT_EQ(CreateCalendarEventModel::initialStart(GetParam().day, GetParam().now), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewEventStart,
    testing::Values(StartCase{"Today", utc(10, 14, 37), QDate(2026, 3, 10), utc(10, 15)},
                    StartCase{"LateToday", utc(10, 23, 20), QDate(2026, 3, 10), utc(11, 0)},
                    StartCase{"AnotherDay", utc(10, 14, 37), QDate(2026, 3, 12), utc(12, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewEventSheet, TheEndFollowsAStartThatPassesIt)
{
    SheetWorld f;
    CreateCalendarEventModel model;
    EXPECT_EQ(model.startDate(), utc(10, 15));
    EXPECT_EQ(model.endDate(), utc(10, 16));
    model.setStartDate(utc(10, 15, 30));
    EXPECT_EQ(model.endDate(), utc(10, 16));
    model.setStartDate(utc(10, 16));
    EXPECT_EQ(model.endDate(), utc(10, 17));
    model.setStartDate(utc(10, 19));
    EXPECT_EQ(model.endDate(), utc(10, 20));
    model.setEndDate(utc(10, 18));
    EXPECT_EQ(model.endDate(), utc(10, 19));
}

TEST(NewEventSheet, ABlankTitleKeepsCreateDisabled)
{
    SheetWorld f;
    CreateCalendarEventModel model;
    model.setTitle(u" \t "_s);
    EXPECT_FALSE(model.canCreate());
    model.create();
    EXPECT_FALSE(model.isCreating());
    model.setTitle(u"  Plan  "_s);
    EXPECT_TRUE(model.canCreate());
}

TEST(NewEventSheet, AFailureShowsItsTextKeepsTheEntriesAndClearsOnRetry)
{
    SheetWorld f;
    f.world.api.script("POST", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(400, R"({"error":"bad time"})"));
    CreateCalendarEventModel model;
    QSignalSpy finished(&model, &CreateCalendarEventModel::finished);
    model.setTitle(u"  Plan  "_s);
    model.setNotes(u"  "_s);
    model.create();
    EXPECT_TRUE(model.isCreating());
    EXPECT_FALSE(model.canCreate());
    ASSERT_TRUE(pollUntil([&] { return !model.isCreating(); }));
    EXPECT_EQ(model.error(), u"Calendar API error 400: {\"error\":\"bad time\"}"_s);
    EXPECT_EQ(model.title(), u"  Plan  "_s);
    EXPECT_EQ(finished.count(), 0);
    const QJsonObject sent = bodyOf(f.world.api.requestsTo("POST", FakeGoogleApi::eventsPath).first());
    EXPECT_EQ(sent.value(u"summary"_s).toString(), u"Plan"_s);
    EXPECT_EQ(sent.value(u"description"_s).toString(), u"  "_s);

    f.world.api.script("POST", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(200, R"({"id":"n","start":{},"end":{}})"));
    model.create();
    EXPECT_EQ(model.error(), QString());
    ASSERT_TRUE(pollUntil([&] { return finished.count() == 1; }));
    // Both lists reloaded before the sheet closes.
    EXPECT_EQ(f.world.api.requestsTo("GET", FakeGoogleApi::eventsPath).size(), 2);
}

TEST(NewEventSheet, AnAllDayEventIsTheChosenDayAlone)
{
    SheetWorld f;
    f.world.api.script("POST", FakeGoogleApi::eventsPath, FakeHttpServer::Response::json(200, R"({"id":"n","start":{},"end":{}})"));
    CreateCalendarEventModel model;
    model.setTitle(u"Offsite"_s);
    model.setIsAllDay(true);
    // Picking a day after the end's day still sends that day and the next.
    model.setStartDate(utc(14, 15));
    model.create();
    ASSERT_TRUE(pollUntil([&] { return !model.isCreating(); }));
    const QJsonObject sent = bodyOf(f.world.api.requestsTo("POST", FakeGoogleApi::eventsPath).first());
    EXPECT_EQ(sent.value(u"start"_s).toObject().value(u"date"_s).toString(), u"2026-03-14"_s);
    EXPECT_EQ(sent.value(u"end"_s).toObject().value(u"date"_s).toString(), u"2026-03-15"_s);
    EXPECT_FALSE(sent.contains(u"description"_s));
}

TEST(NewMeetingSheet, ProposesTheNextQuarterHour)
{
    EXPECT_EQ(CreateMeetingModel::nextQuarterHour(utc(10, 10, 7, 40)), utc(10, 10, 15));
    EXPECT_EQ(CreateMeetingModel::nextQuarterHour(utc(10, 10, 15)), utc(10, 10, 15));
    SheetWorld f(utc(10, 10, 7, 40));
    CreateMeetingModel model;
    EXPECT_EQ(model.startDate(), utc(10, 10, 15));
    EXPECT_EQ(model.selectedTab(), u"Instant"_s);
    EXPECT_EQ(model.duration(), 60);
    EXPECT_EQ(model.durationLabels().at(model.durationIndex()), u"1 hour"_s);
}

TEST(NewMeetingSheet, InviteesAreTrimmedNeedAnAtAndAppearOnce)
{
    SheetWorld f;
    CreateMeetingModel model;
    EXPECT_EQ(model.inviteCaption(), u"INVITE (0)"_s);
    model.setInviteInput(u"  grace@example.com\t"_s);
    model.addInvitee();
    EXPECT_EQ(model.invitees(), QStringList{u"grace@example.com"_s});
    EXPECT_TRUE(model.inviteInput().isEmpty());
    model.setInviteInput(u"no-at-sign"_s);
    model.addInvitee();
    EXPECT_EQ(model.inviteInput(), u"no-at-sign"_s);
    EXPECT_TRUE(model.canAdd());
    model.setInviteInput(u"grace@example.com"_s);
    model.addInvitee();
    EXPECT_EQ(model.invitees().size(), 1);
    EXPECT_EQ(model.inviteInput(), u"grace@example.com"_s);
    model.setInviteInput(u"alan@example.com"_s);
    model.addInvitee();
    EXPECT_EQ(model.inviteCaption(), u"INVITE (2)"_s);
    model.removeInvitee(u"grace@example.com"_s);
    EXPECT_EQ(model.invitees(), QStringList{u"alan@example.com"_s});
}

TEST(NewMeetingSheet, SchedulesWithTheDurationAndRefreshes)
{
    SheetWorld f(utc(10, 23, 20));
    f.world.api.script("POST", FakeGoogleApi::eventsPath,
                       FakeHttpServer::Response::json(200, R"({"id":"m","start":{"dateTime":"2026-03-10T23:30:00Z"},"end":{}})"));
    CreateMeetingModel model;
    EXPECT_FALSE(model.canSchedule());
    model.setMeetingTitle(u"  Late sync "_s);
    model.setDurationIndex(5);
    EXPECT_EQ(model.duration(), 120);
    model.scheduleMeeting();
    ASSERT_TRUE(pollUntil([&] { return !model.isCreatingScheduled(); }));
    EXPECT_EQ(model.scheduledError(), QString());
    EXPECT_EQ(model.scheduledEvent().value(u"title"_s), u"(No title)"_s);
    EXPECT_EQ(model.scheduledEvent().value(u"link"_s), QString());
    const auto sent = f.world.api.requestsTo("POST", FakeGoogleApi::eventsPath);
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = bodyOf(sent.first());
    EXPECT_EQ(body.value(u"summary"_s).toString(), u"Late sync"_s);
    EXPECT_EQ(body.value(u"end"_s).toObject().value(u"dateTime"_s).toString(), u"2026-03-11T01:30:00Z"_s);
    EXPECT_FALSE(body.contains(u"attendees"_s));
    // The calendar reloads in the background.
    EXPECT_TRUE(pollUntil([&] { return f.calendar->lastRefreshed().has_value(); }));
}

TEST(NewMeetingSheet, InstantMeetingsShowTheirLinkOrTheirFailure)
{
    SheetWorld f;
    f.world.api.script("POST", FakeGoogleApi::spacesPath, FakeHttpServer::Response::json(500, "boom"));
    CreateMeetingModel model;
    model.createInstantMeeting();
    ASSERT_TRUE(pollUntil([&] { return !model.isCreatingInstant(); }));
    EXPECT_EQ(model.instantError(), u"Meet API error 500: boom"_s);
    f.world.api.script("POST", FakeGoogleApi::spacesPath,
                       FakeHttpServer::Response::json(200, R"({"name":"spaces/q","meetingUri":"https://meet.google.com/qqq-rrrr-sss"})"));
    model.createInstantMeeting();
    EXPECT_EQ(model.instantError(), QString());
    ASSERT_TRUE(pollUntil([&] { return !model.isCreatingInstant(); }));
    EXPECT_EQ(model.createdSpace().value(u"meetingCode"_s), u"qqq-rrrr-sss"_s);
    model.copyLink(model.createdSpace().value(u"meetingUri"_s).toString());
    EXPECT_TRUE(model.didCopyLink());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"https://meet.google.com/qqq-rrrr-sss"_s);
}

TEST(CalendarSheets, LoadCleanOffscreen)
{
    SheetWorld f;
    for (const char* file : {"CreateCalendarEventSheet", "CreateMeetingSheet"}) {
        pellory::test::QmlScene scene(QSize(460, 600));
        ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/Google/Calendar/%1.qml"_s.arg(QLatin1String(file)))));
        scene.expectNoWarnings();
    }
}
