// The morning brief over real parts: tasks in a real SQLite database, GitHub
// on a loopback fake, the stored brief in a real settings file, a pinned
// clock and time zone.
#include "DataTestSupport.h"
#include "GitHubTestWorld.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "data/database/LocalTaskService.h"
#include "support/FakeGitHub.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "tools/brief/MorningBriefService.h"
#include "support/ScratchDir.h"
#include "widgets/shared/SnapshotCodec.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdlib>
#include <ctime>

using namespace pellory;
using namespace pellory::brief;
using namespace pellory::test;
using namespace Qt::StringLiterals;

namespace {

// Local time is UTC here, so "today" is the same everywhere the test runs.
const bool kPinnedZone = [] {
    qputenv("TZ", "UTC");
    tzset();
    return true;
}();

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::UTC);
}

QByteArray githubDate(const QDateTime& moment)
{
    return moment.toUTC().toString(Qt::ISODate).toUtf8();
}

data::HVTask task(const QString& id, const QString& title, const QString& column, std::optional<QDateTime> due,
                  QDateTime updated = at(1, 12))
{
    data::HVTask t;
    t.id = id;
    t.title = title;
    t.columnId = column;
    t.createdAt = at(1, 8);
    t.updatedAt = updated;
    t.dueDate = due;
    return t;
}

QStringList lineIds(const MorningBrief& brief)
{
    QStringList ids;
    for (const auto& section : brief.sections)
        for (const auto& item : section.items)
            ids.append(section.id + u'/' + item.id);
    return ids;
}

const BriefItem* find(const MorningBrief& brief, const QString& id)
{
    for (const auto& section : brief.sections)
        for (const auto& item : section.items)
            if (item.id == id)
                return &item;
    return nullptr;
}

class MorningBriefTest : public ::testing::Test {
protected:
    MorningBriefTest()
    {
        world.appState.setGithubToken({});
    }
    std::unique_ptr<MorningBriefService> makeService()
    {
        MorningBriefService::Sources sources;
        sources.settings = &world.settings;
        sources.tasks = [this] { return tasks.fetchAllTasks(); };
        sources.sessions = [this] { return sessions; };
        sources.appState = &world.appState;
        sources.github = &world.service;
        return std::make_unique<MorningBriefService>(sources);
    }
    void addTask(const data::HVTask& t) { runTask(tasks.createTask(t, data::LocalTaskService::awaited)); }
    MorningBrief generated(MorningBriefService& service)
    {
        runTask(service.generate());
        EXPECT_TRUE(service.currentBrief().has_value());
        return service.currentBrief().value_or(MorningBrief{});
    }

    time::ManualClock clock{at(10, 8)};
    time::ClockOverride pinned{clock};
    GitHubWorld world;
    StateFolder state;
    std::unique_ptr<data::HVDatabase> database = [this] {
        state.createEngineTables();
        return state.open();
    }();
    data::LocalTaskService tasks{*database, &state.defaults()};
    QList<AgentSession> sessions;
};

} // namespace

TEST_F(MorningBriefTest, NothingAtAllGivesTheAllClearLine)
{
    auto service = makeService();
    const MorningBrief brief = generated(*service);
    EXPECT_EQ(lineIds(brief), QStringList{u"positive/all-clear"_s});
    EXPECT_EQ(brief.sections.first().title, u"Looking Good"_s);
    EXPECT_EQ(brief.aiNarrative, u"All clear — nothing needs your attention."_s);
    EXPECT_EQ(brief.criticalCount, 0);
    EXPECT_EQ(brief.generatedAt, at(10, 8));
    EXPECT_FALSE(service->isGenerating());
}

TEST_F(MorningBriefTest, TasksFromTheDatabaseFillTheirLines)
{
    addTask(task(u"o1"_s, u"Ship it"_s, u"todo"_s, at(9, 17)));
    addTask(task(u"x"_s, u"Capital"_s, u"Done"_s, at(10, 18))); // "Done" is not "done": still due
    for (int i = 1; i <= 5; ++i)
        addTask(task(u"d%1"_s.arg(i), u"Due %1"_s.arg(i), u"todo"_s, at(10, 12 + i)));
    addTask(task(u"f"_s, u"Finished"_s, u"done"_s, at(9, 9), at(10, 7)));
    addTask(task(u"late-done"_s, u"Done late"_s, u"done"_s, at(8, 9), at(9, 7)));

    auto service = makeService();
    const MorningBrief brief = generated(*service);
    ASSERT_NE(find(brief, u"overdue"_s), nullptr);
    EXPECT_EQ(find(brief, u"overdue"_s)->text, u"1 task overdue — \"Ship it\""_s);
    EXPECT_EQ(find(brief, u"overdue"_s)->actionSection, u"projectManagement"_s);
    ASSERT_NE(find(brief, u"today-more"_s), nullptr);
    EXPECT_EQ(find(brief, u"today-more"_s)->text, u"…and 3 more tasks due today"_s);
    EXPECT_FALSE(find(brief, u"today-more"_s)->actionLabel.has_value());
    EXPECT_EQ(find(brief, u"done-today"_s)->text, u"1 task completed today"_s);
    EXPECT_EQ(brief.aiNarrative, u"1 overdue · 6 due today"_s);
    EXPECT_EQ(brief.criticalCount, 1);
    EXPECT_EQ(find(brief, u"all-clear"_s), nullptr);
}

TEST_F(MorningBriefTest, SectionTextsFollowTheirCounts)
{
    MorningBriefService::Inputs in;
    in.overdue = {task(u"a"_s, u"A"_s, u"todo"_s, {}), task(u"b"_s, u"B"_s, u"todo"_s, {})};
    in.dueToday = {task(u"1"_s, u"One"_s, u"todo"_s, {}), task(u"2"_s, u"Two"_s, u"todo"_s, {}),
                   task(u"3"_s, u"Three"_s, u"todo"_s, {}), task(u"4"_s, u"Four"_s, u"todo"_s, {})};
    in.approvals = 1;
    in.overnightSessions = 2;
    in.github = {{u"api"_s}, 1, 1, 3};
    MorningBrief brief;
    brief.sections = MorningBriefService::sections(in);
    EXPECT_EQ(lineIds(brief), (QStringList{u"critical/overdue"_s, u"critical/approvals"_s, u"critical/ci-api"_s,
                                           u"roadmap/today-1"_s, u"roadmap/today-2"_s, u"roadmap/today-3"_s,
                                           u"roadmap/today-more"_s, u"roadmap/stale-prs"_s,
                                           u"overnight/overnight-agents"_s, u"overnight/overnight-github"_s,
                                           u"positive/healthy-repos"_s}));
    EXPECT_EQ(find(brief, u"overdue"_s)->text, u"2 tasks overdue"_s);
    EXPECT_EQ(find(brief, u"approvals"_s)->text, u"1 agent approval waiting — agents are paused"_s);
    EXPECT_EQ(find(brief, u"ci-api"_s)->text, u"api: CI is failing"_s);
    EXPECT_EQ(find(brief, u"today-1"_s)->text, u"\"One\" due today"_s);
    EXPECT_EQ(find(brief, u"today-more"_s)->text, u"…and 1 more task due today"_s);
    EXPECT_EQ(find(brief, u"stale-prs"_s)->text, u"1 open PR without activity for 2+ days"_s);
    EXPECT_EQ(find(brief, u"overnight-agents"_s)->text, u"2 agent sessions completed overnight"_s);
    EXPECT_EQ(find(brief, u"overnight-github"_s)->text, u"3 GitHub notifications since last night"_s);
    EXPECT_EQ(find(brief, u"healthy-repos"_s)->text, u"1 repo with passing CI"_s);
    EXPECT_EQ(MorningBriefService::composeNarrative(2, 1, {u"api"_s, u"web"_s, u"docs"_s}, 3),
              u"2 overdue · 1 approval waiting · CI failing on api · CI failing on web · 3 due today"_s);
}

TEST_F(MorningBriefTest, GitHubAddsFailingPassingStaleAndNewNotifications)
{
    world.appState.setGithubToken(u"t0ken"_s);
    FakeGitHub gh(world.github);
    gh.repos({{"octo", "api"}, {"octo", "web"}, {"octo", "docs"}, {"octo", "app"}, {"octo", "fifth"}});
    gh.runs("octo", "api", FakeGitHub::array({FakeGitHub::runJson(1, "completed", "failure")}));
    gh.runs("octo", "web", FakeGitHub::array({FakeGitHub::runJson(2, "completed", "success")}));
    gh.runs("octo", "docs", FakeGitHub::array({FakeGitHub::runJson(3, "completed", "cancelled")}));
    gh.fail("octo", "app", 500);
    gh.runs("octo", "fifth", FakeGitHub::array({FakeGitHub::runJson(4, "completed", "failure")}));
    // Opened long ago but touched an hour ago, and untouched for three days.
    QByteArray fresh = FakeGitHub::prJson(1, "fresh");
    fresh.replace("\"updated_at\":\"2024-03-01T12:00:00Z\"", "\"updated_at\":\"" + githubDate(at(10, 7)) + "\"");
    QByteArray stale = FakeGitHub::prJson(2, "stale");
    stale.replace("\"updated_at\":\"2024-03-01T12:00:00Z\"", "\"updated_at\":\"" + githubDate(at(7, 8)) + "\"");
    world.github.on("/repos/octo/web/pulls", FakeHttpServer::Response::json(200, FakeGitHub::array({fresh, stale})));
    // Since 00:00: one exactly at the start counts, one before does not.
    QByteArray atSince = FakeGitHub::notificationJson("n1", "octo/api", "x", "Issue");
    atSince.replace("2024-03-01T12:00:00Z", githubDate(at(10, 0)));
    QByteArray before = FakeGitHub::notificationJson("n2", "octo/api", "y", "Issue");
    before.replace("2024-03-01T12:00:00Z", githubDate(at(9, 23, 59)));
    gh.notifications(FakeGitHub::array({atSince, before}));

    auto service = makeService();
    const GitHubDigest digest = runTask(service->fetchGitHubDigest(at(10, 0)));
    EXPECT_EQ(digest.failingRepos, QStringList{u"api"_s}) << "the fifth repository is not looked at";
    EXPECT_EQ(digest.passingCount, 1);
    EXPECT_EQ(digest.staleCount, 1);
    EXPECT_EQ(digest.newNotificationCount, 1);
}

TEST_F(MorningBriefTest, FailingGitHubSourcesAddNothing)
{
    world.appState.setGithubToken(u"t0ken"_s);
    FakeGitHub gh(world.github);
    gh.repos({{"octo", "api"}}, 500);
    auto service = makeService();
    const MorningBrief brief = generated(*service);
    EXPECT_EQ(lineIds(brief), QStringList{u"positive/all-clear"_s});

    gh.repos({{"octo", "api"}});
    gh.runs("octo", "api", FakeGitHub::array({FakeGitHub::runJson(1, "completed", "success")}));
    world.github.on("/notifications", FakeHttpServer::Response::json(502, "{\"message\":\"down\"}"));
    const MorningBrief second = generated(*service);
    EXPECT_EQ(lineIds(second), (QStringList{u"positive/healthy-repos"_s, u"positive/all-clear"_s}));
}

TEST_F(MorningBriefTest, OvernightSessionsCountFromTheWindowStart)
{
    sessions = {{u"a"_s, AgentSession::Status::completed, 0, 0, u"zeus"_s, at(10, 0)},
                {u"b"_s, AgentSession::Status::running, 0, 0, u"zeus"_s, at(10, 1)},
                {u"c"_s, AgentSession::Status::error, 0, 0, u"zeus"_s, at(9, 23, 59)}};
    auto service = makeService();
    EXPECT_EQ(service->overnightWindowStart(at(10, 8)), at(10, 0)) << "8 hours back without a brief of today";
    const MorningBrief brief = generated(*service);
    EXPECT_EQ(find(brief, u"overnight-agents"_s)->text, u"1 agent session completed overnight"_s);

    // A brief of 07:00 today opens the window of an 08:00 generation.
    MorningBrief morning = brief;
    morning.generatedAt = at(10, 7);
    service->save(morning);
    auto reopened = makeService();
    EXPECT_EQ(reopened->overnightWindowStart(at(10, 8)), at(10, 7));
}

TEST_F(MorningBriefTest, StalenessFollowsTheDayAndFiveOClock)
{
    const struct {
        QDateTime made;
        bool stale;
    } rows[] = {{at(9, 23), true}, {at(10, 4, 30), true}, {at(10, 5), false}, {at(10, 7), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.made.toString(Qt::ISODate).toStdString());
        MorningBrief brief;
        brief.id = u"b"_s;
        brief.generatedAt = row.made;
        makeService()->save(brief);
        EXPECT_EQ(makeService()->isStale(), row.stale);
    }
}

TEST_F(MorningBriefTest, AStoredBriefReadsBackAndBadOnesStay)
{
    MorningBrief brief;
    brief.id = u"id-1"_s;
    brief.generatedAt = at(10, 6);
    brief.aiNarrative = u"n"_s;
    brief.sections = {{u"positive"_s, u"checkmark.seal.fill"_s, u"Looking Good"_s, {{u"all-clear"_s, u"x"_s, {}, {}}},
                       BriefTier::positive}};
    makeService()->save(brief);
    const QJsonObject stored = world.settings.find<QJsonObject>(u"morningBrief.current.v1"_s).value();
    const QJsonObject item = stored["sections"].toArray()[0].toObject()["items"].toArray()[0].toObject();
    EXPECT_EQ(item.keys(), (QStringList{u"id"_s, u"text"_s})) << "absent action keys are left out";
    EXPECT_EQ(makeService()->currentBrief(), brief);

    for (const char* broken : {"tier", "criticalCount"}) {
        SCOPED_TRACE(broken);
        QJsonObject bad = stored;
        if (QByteArray(broken) == "tier") {
            QJsonArray sections = bad["sections"].toArray();
            QJsonObject section = sections[0].toObject();
            section["tier"] = u"urgent"_s;
            sections[0] = section;
            bad["sections"] = sections;
        } else {
            bad.remove(u"criticalCount"_s);
        }
        world.settings.setValue<QJsonObject>(u"morningBrief.current.v1"_s, bad);
        EXPECT_FALSE(makeService()->currentBrief().has_value());
        EXPECT_EQ(world.settings.find<QJsonObject>(u"morningBrief.current.v1"_s), bad) << "left in place";
    }
}

TEST_F(MorningBriefTest, TheScheduledRunRegeneratesOnlyInTheMorning)
{
    engine::EngineEventFrame frame;
    frame.event = u"schedule.run_completed"_s;
    const struct {
        QDateTime now;
        bool generates;
    } rows[] = {{at(10, 9, 59), true}, {at(11, 10, 0), false}, {at(12, 4, 59), false}, {at(13, 5, 0), true}};
    auto service = makeService();
    int generations = 0;
    QObject::connect(service.get(), &MorningBriefService::currentBriefChanged, [&] { ++generations; });
    int expected = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.now.toString(Qt::ISODate).toStdString());
        clock.set(row.now);
        service->handlePush(engine::EnginePush::event(frame));
        engine::EngineEventFrame other = frame;
        other.event = u"schedule.run_started"_s;
        service->handlePush(engine::EnginePush::event(other));
        if (row.generates)
            ++expected;
        if (row.generates)
            ASSERT_TRUE(pollUntil([&] { return generations == expected; }));
        else
            QCoreApplication::processEvents();
        EXPECT_EQ(generations, expected);
    }
    EXPECT_FALSE(service->isGenerating());
}

TEST(MorningBriefingSnapshotBuilder, TakesTheFirstThreeLinesAndTheDay)
{
    MorningBrief brief;
    brief.aiNarrative = u"2 overdue"_s;
    brief.generatedAt = at(10, 4, 30);
    brief.sections = {{u"critical"_s, {}, {}, {{u"a"_s, u"A"_s, {}, {}}, {u"b"_s, u"B"_s, {}, {}}}, BriefTier::critical},
                      {u"roadmap"_s, {}, {}, {{u"c"_s, u"C"_s, {}, {}}, {u"d"_s, u"D"_s, {}, {}},
                                            {u"e"_s, u"E"_s, {}, {}}, {u"f"_s, u"F"_s, {}, {}}}, BriefTier::attention}};
    const auto today = briefingSnapshot(brief, at(10, 12));
    EXPECT_EQ(today.topActionItems, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(today.summary, u"2 overdue"_s);
    EXPECT_FALSE(today.isStale) << "made today, even before five";
    EXPECT_TRUE(briefingSnapshot(brief, at(11, 0, 1)).isStale);
    const auto none = briefingSnapshot(std::nullopt, at(10, 12));
    EXPECT_TRUE(none.isStale);
    EXPECT_TRUE(none.summary.isEmpty());
    EXPECT_TRUE(none.topActionItems.isEmpty());
    EXPECT_EQ(none.generatedAt, at(10, 12));
}

TEST(MorningBriefingSnapshotBuilder, WritesTheStoreKeyWithoutAReload)
{
    ScratchDir dir;
    widgets::WidgetSnapshotStore::setSuiteFilePath(dir.filePath(u"suite.ini"_s));
    QStringList reloads;
    widgets::WidgetSnapshotStore::setTimelineReload([&](const QString& kind) { reloads.append(kind); });
    publishBriefingSnapshot(std::nullopt, at(10, 12));
    const auto stored = widgets::WidgetSnapshotStore::read<widgets::MorningBriefingSnapshot>(u"snapshot.morningBriefing"_s);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->isStale);
    EXPECT_TRUE(stored->topActionItems.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(reloads.isEmpty());
    widgets::WidgetSnapshotStore::setTimelineReload({});
    widgets::WidgetSnapshotStore::setSuiteFilePath({});
}
