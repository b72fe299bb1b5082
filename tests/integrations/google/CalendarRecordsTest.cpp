// The Calendar records: strict decoding, encoding only what is present,
// identity by id, and the derived times, lengths, texts and call links.
#include "GoogleTestWorld.h"

#include "core/json/Json.h"
#include "integrations/google/CalendarRecords.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace Qt::StringLiterals;
using namespace pellory::google;
using pellory::test::GoogleWorld;
namespace json = pellory::json;

namespace {

CalendarEvent event(const QByteArray& body) { return json::decode<CalendarEvent>(body); }

CalendarEvent timed(const QString& start, const QString& end)
{
    CalendarEvent e;
    e.id = u"x"_s;
    e.start.dateTime = start;
    e.end.dateTime = end;
    return e;
}

} // namespace

struct BodyCase {
    const char* name;
    QByteArray body;
    bool decodes;
};

class CalendarEventListBody : public testing::TestWithParam<BodyCase> {};

TEST_P(CalendarEventListBody, DecodesWholeOrNotAtAll)
{
    if (GetParam().decodes)
        EXPECT_NO_THROW((void)json::decode<CalendarEventList>(GetParam().body));
    else
        EXPECT_THROW((void)json::decode<CalendarEventList>(GetParam().body), json::DecodeError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarEventListBody,
    testing::Values(
        BodyCase{"Minimal", R"({"items":[{"id":"a","start":{"date":"2026-03-10"},"end":{"date":"2026-03-11"}}]})", true},
        BodyCase{"NoItems", R"({"kind":"calendar#events"})", true},
        BodyCase{"UnknownKeysAtEveryLevel",
                 R"({"x":1,"items":[{"id":"a","y":[],"start":{"date":"2026-03-10","z":0},"end":{},"creator":{"q":1}}]})", true},
        BodyCase{"NullSummaryIsAbsent", R"({"items":[{"id":"a","summary":null,"start":{},"end":{}}]})", true},
        BodyCase{"MissingStart", R"({"items":[{"id":"a","end":{}}]})", false},
        BodyCase{"NullStart", R"({"items":[{"id":"a","start":null,"end":{}}]})", false},
        BodyCase{"NumberId", R"({"items":[{"id":7,"start":{},"end":{}}]})", false},
        BodyCase{"TextForFlag", R"({"items":[{"id":"a","start":{},"end":{},"creator":{"self":"true"}}]})", false},
        BodyCase{"FractionForInteger",
                 R"({"items":[{"id":"a","start":{},"end":{},"attendees":[{"additionalGuests":1.5}]}]})", false},
        BodyCase{"ObjectForText", R"({"items":[{"id":"a","start":{},"end":{},"hangoutLink":{}}]})", false},
        BodyCase{"OneBadEventOfTwo",
                 R"({"items":[{"id":"a","start":{},"end":{}},{"id":"b","start":{"dateTime":5},"end":{}}]})", false},
        BodyCase{"ItemsNotAList", R"({"items":{}})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarRecords, DecodesTheNestedRecordsAndFreeBusy)
{
    const CalendarEvent e = event(R"({"id":"a","summary":"Standup","start":{"dateTime":"2026-03-10T09:00:00Z","timeZone":"Europe/Berlin"},
        "end":{"dateTime":"2026-03-10T09:15:00Z"},"attendees":[{"email":"a@x.test","responseStatus":"accepted","additionalGuests":2}],
        "conferenceData":{"conferenceId":"c","conferenceSolution":{"key":{"type":"hangoutsMeet"},"name":"Meet"},
        "entryPoints":[{"entryPointType":"video","uri":"https://meet.google.com/abc"}]},
        "reminders":{"useDefault":false,"overrides":[{"method":"popup","minutes":10}]},"recurrence":["RRULE:FREQ=DAILY"]})");
    EXPECT_EQ(e.summary, u"Standup"_s);
    EXPECT_EQ(e.start.timeZone, u"Europe/Berlin"_s);
    ASSERT_TRUE(e.attendees);
    EXPECT_EQ(e.attendees->first().additionalGuests, 2);
    EXPECT_EQ(e.conferenceData->conferenceSolution->key->type, u"hangoutsMeet"_s);
    EXPECT_EQ(e.reminders->overrides->first().minutes, 10);
    EXPECT_EQ(e.recurrence, QStringList{u"RRULE:FREQ=DAILY"_s});

    const auto freeBusy = json::decode<FreebusyResponse>(QByteArrayView(R"({"kind":"calendar#freeBusy","calendars":{"primary":{"busy":[{"start":"2026-03-10T10:00:00Z","end":"2026-03-10T11:00:00Z"}],"errors":[{"reason":"x"}]}}})"));
    ASSERT_TRUE(freeBusy.calendars);
    EXPECT_EQ(freeBusy.calendars->value(u"primary"_s).busy->first().end, u"2026-03-10T11:00:00Z"_s);
    EXPECT_THROW((void)json::decode<FreebusyResponse>(QByteArrayView(R"({"calendars":{"primary":{"busy":[{"start":"a"}]}}})")),
                 json::DecodeError);
    EXPECT_THROW((void)json::decode<CalendarListResponse>(QByteArrayView(R"({"items":[{"summary":"no id"}]})")), json::DecodeError);
    EXPECT_THROW((void)json::decode<CalendarListResponse>(QByteArrayView(R"({"items":[{"id":"a","primary":"yes"}]})")), json::DecodeError);
}

TEST(CalendarRecords, EncodesOnlyWhatIsPresent)
{
    CalendarEvent e;
    e.id = u"a"_s;
    e.start.date = u"2026-03-10"_s;
    e.end.dateTime = u"2026-03-11T00:00:00Z"_s;
    const QJsonObject written = e.toJson();
    EXPECT_EQ(written.keys(), (QStringList{u"end"_s, u"id"_s, u"start"_s}));
    EXPECT_EQ(written.value(u"start"_s).toObject().keys(), QStringList{u"date"_s});
    EXPECT_EQ(written.value(u"end"_s).toObject().keys(), QStringList{u"dateTime"_s});
    // And reads back as it was.
    const CalendarEvent again = json::decode<CalendarEvent>(QJsonValue(written));
    EXPECT_EQ(again.start, e.start);
    EXPECT_EQ(again.end, e.end);
}

TEST(CalendarRecords, EventsAreTheSameByIdAlone)
{
    CalendarEvent a = timed(u"2026-03-10T09:00:00Z"_s, u"2026-03-10T10:00:00Z"_s);
    CalendarEvent b = a;
    b.summary = u"Other"_s;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    CalendarEvent c = a;
    c.id = u"y"_s;
    EXPECT_NE(a, c);
    EXPECT_EQ(QSet<CalendarEvent>({a, b, c}).size(), 2);
}

struct ResolveCase {
    const char* name;
    std::optional<QString> date;
    std::optional<QString> dateTime;
    std::optional<QDateTime> expected;
};

class EventDateTimeResolve : public testing::TestWithParam<ResolveCase> {};

TEST_P(EventDateTimeResolve, GivesTheInstant)
{
    GoogleWorld world;
    const EventDateTime when{GetParam().date, GetParam().dateTime, std::nullopt};
    EXPECT_EQ(when.resolve(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventDateTimeResolve,
    testing::Values(
        ResolveCase{"WithFraction", {}, u"2026-03-10T09:00:00.250Z"_s,
                    QDateTime(QDate(2026, 3, 10), QTime(9, 0, 0, 250), Qt::UTC)},
        ResolveCase{"WithoutFraction", {}, u"2026-03-10T09:00:00+02:00"_s,
                    QDateTime(QDate(2026, 3, 10), QTime(7, 0), Qt::UTC)},
        ResolveCase{"NoZoneDoesNotFallBackToDate", u"2026-03-10"_s, u"2026-03-10T09:00:00"_s, std::nullopt},
        // Berlin is UTC+1 in March before the change.
        ResolveCase{"DayStartsInTheCurrentZone", u"2026-03-10"_s, {}, QDateTime(QDate(2026, 3, 9), QTime(23, 0), Qt::UTC)},
        ResolveCase{"BadDay", u"2026-02-30"_s, {}, std::nullopt},
        ResolveCase{"Neither", {}, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarRecords, ADayDependsOnTheCurrentZone)
{
    const EventDateTime day{u"2026-03-10"_s, std::nullopt, std::nullopt};
    std::optional<QDateTime> inBerlin;
    {
        const pellory::test::ZoneScope zone("Europe/Berlin");
        inBerlin = day.resolve();
    }
    const pellory::test::ZoneScope zone("America/New_York");
    // New York is on summer time from 8 March 2026, Berlin not yet.
    EXPECT_EQ(inBerlin->secsTo(*day.resolve()), 5 * 3600);
}

struct DurationCase {
    qint64 minutes;
    const char* text;
};

class EventDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(EventDuration, ReadsAsText)
{
    const QDateTime start(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);
    const CalendarEvent e = timed(pellory::time::formatInternetDateTime(start),
                                  pellory::time::formatInternetDateTime(start.addSecs(GetParam().minutes * 60)));
    EXPECT_EQ(e.durationMinutes(), GetParam().minutes);
    EXPECT_EQ(e.durationText(), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, EventDuration,
                         testing::Values(DurationCase{0, "0m"}, DurationCase{59, "59m"}, DurationCase{60, "1h"},
                                         DurationCase{61, "1h 1m"}, DurationCase{90, "1h 30m"},
                                         DurationCase{120, "2h"}, DurationCase{-30, "-30m"}));

TEST(CalendarRecords, LengthsWithoutTimesAndOfAllDayEvents)
{
    GoogleWorld world;
    CalendarEvent e = timed(u"2026-03-10T09:00:00Z"_s, u"later"_s);
    EXPECT_FALSE(e.durationMinutes());
    EXPECT_EQ(e.durationText(), QString());
    CalendarEvent day;
    day.start.date = u"2026-03-10"_s;
    day.end.date = u"2026-03-11"_s;
    EXPECT_EQ(day.durationMinutes(), 1440);
    EXPECT_EQ(day.durationText(), u"24h"_s);
}

struct TimeTextCase {
    const char* name;
    std::optional<QString> startDate;
    std::optional<QString> startDateTime;
    std::optional<QString> endDateTime;
    const char* text;
};

class EventTimeText : public testing::TestWithParam<TimeTextCase> {};

TEST_P(EventTimeText, ReadsAsShown)
{
    // Now: Tuesday 2026-03-10, 11:00 in Berlin.
    GoogleWorld world;
    CalendarEvent e;
    e.id = u"x"_s;
    e.start.date = GetParam().startDate;
    e.start.dateTime = GetParam().startDateTime;
    e.end.dateTime = GetParam().endDateTime;
    EXPECT_EQ(e.timeDisplayText(), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventTimeText,
    testing::Values(
        TimeTextCase{"AllDayToday", u"2026-03-10"_s, {}, {}, "All day · Today"},
        TimeTextCase{"AllDayTomorrow", u"2026-03-11"_s, {}, {}, "All day · Tomorrow"},
        TimeTextCase{"AllDayLater", u"2026-03-13"_s, {}, {}, "All day · Fri, Mar 13"},
        TimeTextCase{"AllDayUnreadable", u"13.03.2026"_s, {}, {}, "All day"},
        TimeTextCase{"Timed", {}, u"2026-03-10T13:00:00Z"_s, u"2026-03-10T14:30:00Z"_s, "2:00 PM – 3:30 PM"},
        TimeTextCase{"BothFieldsIsTimed", u"2026-03-10"_s, u"2026-03-10T13:00:00Z"_s, {}, "2:00 PM"},
        TimeTextCase{"EndUnreadable", {}, u"2026-03-10T13:00:00Z"_s, u"soon"_s, "2:00 PM"},
        TimeTextCase{"Neither", {}, {}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    QByteArray extra; // members added to the event
    bool hasCall;
    std::optional<QString> link;
};

class EventVideoCall : public testing::TestWithParam<LinkCase> {};

TEST_P(EventVideoCall, FindsTheLink)
{
    const CalendarEvent e = event(R"({"id":"a","start":{},"end":{})" + GetParam().extra + "}");
    EXPECT_EQ(e.hasVideoCall(), GetParam().hasCall);
    EXPECT_EQ(e.videoCallLink(), GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventVideoCall,
    testing::Values(
        LinkCase{"None", "", false, std::nullopt},
        LinkCase{"HangoutLink", R"(,"hangoutLink":"https://meet.google.com/h")", true, u"https://meet.google.com/h"_s},
        LinkCase{"EmptyHangoutLink", R"(,"hangoutLink":"")", true, u""_s},
        LinkCase{"OnlyPhone", R"(,"conferenceData":{"entryPoints":[{"entryPointType":"phone","uri":"tel:1"}]})", true, std::nullopt},
        LinkCase{"EmptyConference", R"(,"conferenceData":{})", true, std::nullopt},
        LinkCase{"FirstVideoWins",
                 R"(,"conferenceData":{"entryPoints":[{"uri":"x"},{"entryPointType":"video","uri":"v1"},{"entryPointType":"video","uri":"v2"}]})",
                 true, u"v1"_s},
        LinkCase{"FirstVideoWithoutUri",
                 R"(,"conferenceData":{"entryPoints":[{"entryPointType":"video"},{"entryPointType":"video","uri":"v2"}]})",
                 true, std::nullopt},
        LinkCase{"CapitalVideo", R"(,"conferenceData":{"entryPoints":[{"entryPointType":"Video","uri":"v"}]})", true,
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarRecords, ResponseColours)
{
    const auto colour = [](std::optional<QString> status) {
        EventAttendee a;
        a.responseStatus = std::move(status);
        return a.responseColor();
    };
    EXPECT_EQ(colour(u"accepted"_s), u"hvSuccess"_s);
    EXPECT_EQ(colour(u"declined"_s), u"hvDanger"_s);
    EXPECT_EQ(colour(u"tentative"_s), u"hvWarning"_s);
    EXPECT_EQ(colour(u"Accepted"_s), u"secondary"_s);
    EXPECT_EQ(colour(u"needsAction"_s), u"secondary"_s);
    EXPECT_EQ(colour(std::nullopt), u"secondary"_s);
}
