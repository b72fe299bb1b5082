// Costs, periods, token texts, period figures, merging, orders and the day series.
#include "tools/claudepanel/ClaudeAggregates.h"
#include "tools/claudepanel/ClaudeHomeDashboardModel.h"
#include "tools/claudepanel/ClaudePanelService.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::claude;
using namespace pellory::test;

namespace {

ClaudeProjectData withModel(const QString& model, qint64 each)
{
    ClaudeProjectData p;
    p.modelTokens.insert(model, {each, each, each, each});
    return p;
}

QDateTime local(int y, int mo, int d, int h = 12, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

ClaudeSessionSummary session(const QString& id, std::optional<QDateTime> start, qint64 in, qint64 out,
                             std::optional<QString> model = std::nullopt, std::optional<QDateTime> last = std::nullopt)
{
    ClaudeSessionSummary s;
    s.sessionId = id;
    s.timestamp = start;
    s.lastMessageAt = last;
    s.inputTokens = in;
    s.outputTokens = out;
    s.model = model;
    return s;
}

} // namespace

TEST(ClaudeFigures, EstimatedCostPerFamily)
{
    ClaudeProjectData plain;
    plain.totalInputTokens = 1'000'000;
    plain.totalOutputTokens = 1'000'000;
    plain.totalCacheReadTokens = 9'000'000;
    EXPECT_DOUBLE_EQ(plain.estimatedCost(), 18.00);
    EXPECT_DOUBLE_EQ(withModel(u"claude-opus-4-6"_qs, 1'000'000).estimatedCost(), 110.25);
    EXPECT_DOUBLE_EQ(withModel(u"CLAUDE-OPUS-4-6"_qs, 1'000'000).estimatedCost(), 110.25);
    EXPECT_DOUBLE_EQ(withModel(u"claude-haiku-4-5"_qs, 1'000'000).estimatedCost(), 5.88);
    EXPECT_DOUBLE_EQ(withModel(u"claude-sonnet-4-6"_qs, 1'000'000).estimatedCost(), 22.05);
    EXPECT_DOUBLE_EQ(withModel(u""_qs, 1'000'000).estimatedCost(), 22.05);
    EXPECT_DOUBLE_EQ(withModel(u"gpt-5"_qs, 1'000'000).estimatedCost(), 22.05);
    EXPECT_EQ(modelFamily(u"opus-haiku"_qs), ModelFamily::opus);
}

TEST(ClaudeFigures, PeriodStartDates)
{
    const QDateTime midnight = local(2026, 3, 31, 0, 0);
    EXPECT_EQ(startDate(ClaudeTimePeriod::today, midnight.toUTC()), midnight.toUTC());
    const QDateTime endOfMarch = local(2026, 3, 31, 15, 30);
    EXPECT_EQ(startDate(ClaudeTimePeriod::thisMonth, endOfMarch.toUTC()), local(2026, 2, 28, 15, 30).toUTC());
    EXPECT_EQ(startDate(ClaudeTimePeriod::thisWeek, endOfMarch.toUTC()), local(2026, 3, 24, 15, 30).toUTC());
    EXPECT_FALSE(startDate(ClaudeTimePeriod::allTime, endOfMarch.toUTC()));
    EXPECT_FALSE(periodFromRawValue(u"this week"));
    EXPECT_EQ(periodFromRawValue(u"All Time"), ClaudeTimePeriod::allTime);
}

TEST(ClaudeFigures, RawValuesBuildOnlyTheirOwnCases)
{
    QStringList periodLabels;
    for (const ClaudeTimePeriod period : allPeriods())
        periodLabels.append(rawValue(period));
    EXPECT_EQ(periodLabels, (QStringList{u"Today"_qs, u"This Week"_qs, u"This Month"_qs, u"All Time"_qs}));
    EXPECT_EQ(messageTypeFromRawValue(u"toolUse"), ClaudeMessage::MessageType::toolUse);
    EXPECT_FALSE(messageTypeFromRawValue(u"tool_use"));
    EXPECT_FALSE(messageTypeFromRawValue(u"User"));
    EXPECT_NE(ClaudeMessage{}.id, ClaudeMessage{}.id);
}

TEST(ClaudeFigures, FormatTokens)
{
    using M = ClaudeHomeDashboardModel;
    EXPECT_EQ(M::formatTokens(0), u"0"_qs);
    EXPECT_EQ(M::formatTokens(999), u"999"_qs);
    EXPECT_EQ(M::formatTokens(-5), u"-5"_qs);
    EXPECT_EQ(M::formatTokens(1000), u"1K"_qs);
    EXPECT_EQ(M::formatTokens(999'999), u"1000K"_qs);
    EXPECT_EQ(M::formatTokens(1'000'000), u"1.0M"_qs);
    EXPECT_EQ(M::formatTokens(12'345'678), u"12.3M"_qs);
    EXPECT_EQ(M::formatCost(0), u"$0.00"_qs);
}

class ClaudeServiceFigures : public ::testing::Test {
protected:
    ScratchDir dir;
    Settings settings{dir.filePath(u"settings.ini"_qs)};
    time::ManualClock clock{local(2026, 3, 31, 15, 0).toUTC()};
    time::ClockOverride pin{clock};

    std::unique_ptr<ClaudePanelService> makeService()
    {
        return std::make_unique<ClaudePanelService>(ClaudePanelService::Options{
            dir.path(), dir.filePath(u"cache/claude-panel-cache.json"_qs), &settings, {}});
    }
};

TEST_F(ClaudeServiceFigures, PeriodStatsAndTopProjects)
{
    auto service = makeService();
    const QDateTime today = local(2026, 3, 31, 9);
    const QDateTime yesterday = local(2026, 3, 30, 9);
    ClaudeProjectData a{.folderName = u"-a"_qs, .displayName = u"Alpha"_qs};
    a.sessions = {session(u"a1"_qs, yesterday, 100, 10, u"claude-opus-4-6"_qs, today),
                  session(u"a2"_qs, yesterday, 1000, 1000, std::nullopt, yesterday),
                  session(u"a3"_qs, std::nullopt, 5, 5)};
    ClaudeProjectData b{.folderName = u"-b"_qs, .displayName = u"Beta"_qs};
    b.sessions = {session(u"b1"_qs, today, 0, 0)};
    ClaudeProjectData c{.folderName = u"-c"_qs, .displayName = u"Gamma"_qs};
    c.sessions = {session(u"c1"_qs, today, 500, 500)};
    ClaudeProjectData hidden{.folderName = u"-h"_qs, .displayName = u"Hidden"_qs};
    hidden.sessions = {session(u"h1"_qs, today, 9000, 9000)};

    ScanCache cache{{a, b, c, hidden}, {}, std::nullopt};
    {
        QFile file(service->cacheFilePath());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cache.encode());
    }
    service = makeService();
    ASSERT_EQ(service->projects().size(), 4);
    service->hideProject(hidden);
    service->setCustomName(c, u"My Gamma"_qs);

    const PeriodStats today_ = service->periodStats(ClaudeTimePeriod::today);
    EXPECT_EQ(today_.sessions, 3);
    EXPECT_EQ(today_.tokens, 110 + 1000);
    EXPECT_DOUBLE_EQ(today_.cost, 100 * 15e-6 + 10 * 75e-6 + 500 * 3e-6 + 500 * 15e-6);
    EXPECT_EQ(service->periodStats(ClaudeTimePeriod::allTime).sessions, 4) << "a session without dates never counts";

    const QList<TopProject> top = service->topProjects(ClaudeTimePeriod::thisWeek, 5);
    ASSERT_EQ(top.size(), 2) << "Beta has a session but no tokens";
    EXPECT_EQ(top[0].name, u"Alpha"_qs);
    EXPECT_EQ(top[0].tokens, 2110);
    EXPECT_EQ(top[1].name, u"My Gamma"_qs);
    EXPECT_TRUE(service->topProjects(ClaudeTimePeriod::thisWeek, 0).isEmpty());

    service->setCustomName(c, u" "_qs);
    EXPECT_EQ(service->customNames().value(u"-c"_qs), u" "_qs);
    service->setCustomName(c, u""_qs);
    EXPECT_FALSE(service->customNames().contains(u"-c"_qs));

    // Names and hidden projects come back from the defaults store.
    settings.setValue(u"pellory.claudePanel.customNames"_qs, QJsonObject{{u"-a"_qs, u"Renamed"_qs}});
    auto reopened = makeService();
    EXPECT_EQ(reopened->hiddenProjects(), QSet<QString>{u"-h"_qs});
    EXPECT_EQ(reopened->shownName(a), u"Renamed"_qs);
    EXPECT_EQ(reopened->visibleProjects().size(), 3);
}

TEST_F(ClaudeServiceFigures, HomeFiguresListFiveTopProjectsAndSixRecentSessions)
{
    QList<ClaudeProjectData> projects;
    for (int i = 0; i < 7; ++i) {
        ClaudeProjectData p{.folderName = u"-p%1"_qs.arg(i), .displayName = u"P%1"_qs.arg(i)};
        p.sessions = {session(u"abcdefgh-%1"_qs.arg(i), local(2026, 3, 31, 8 + i), 100 * (i + 1), 0)};
        projects.append(p);
    }
    projects[0].sessions.append(session(u"undated-session"_qs, std::nullopt, 5, 5));
    projects[1].sessions.first().slug = u"named"_qs;
    {
        QFile file(dir.filePath(u"cache/claude-panel-cache.json"_qs));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ScanCache{projects, {}, std::nullopt}.encode());
    }
    auto service = makeService();
    ClaudeHomeDashboardModel model;
    model.setService(service.get());
    EXPECT_EQ(model.period(), u"This Week"_qs);
    const QVariantList top = model.topProjects();
    ASSERT_EQ(top.size(), 5);
    EXPECT_EQ(top.first().toMap().value(u"name"_qs), u"P6"_qs);
    EXPECT_EQ(top.first().toMap().value(u"rank"_qs), 1);
    EXPECT_EQ(top.last().toMap().value(u"name"_qs), u"P2"_qs);

    const QVariantList recent = model.recentSessions();
    ASSERT_EQ(recent.size(), 6);
    EXPECT_EQ(recent.first().toMap().value(u"title"_qs), u"abcdefgh"_qs) << "the first 8 characters of the id";
    EXPECT_EQ(recent.first().toMap().value(u"projectName"_qs), u"P6"_qs);
    EXPECT_EQ(recent.at(5).toMap().value(u"title"_qs), u"named"_qs);
    EXPECT_FALSE(recent.first().toMap().value(u"dateText"_qs).toString().isEmpty());

    model.setPeriod(u"this week"_qs);
    EXPECT_EQ(model.period(), u"This Week"_qs) << "an unknown raw value changes nothing";
    model.setPeriod(u"Today"_qs);
    EXPECT_EQ(model.sessionsText(), u"7"_qs);
}

TEST_F(ClaudeServiceFigures, CustomNamesOfAnotherFormAreIgnored)
{
    settings.setValue(u"pellory.claudePanel.customNames"_qs, QJsonObject{{u"-a"_qs, u"A"_qs}, {u"-b"_qs, 3}});
    EXPECT_TRUE(makeService()->customNames().isEmpty());
}

TEST(ClaudeAggregates, MergeAddsAndReorders)
{
    ClaudeProjectData target{.folderName = u"-t"_qs, .displayName = u"T"_qs, .matchedHVProjectId = u"p1"_qs};
    target.sessionCount = 3;
    target.totalInputTokens = 10;
    target.modelTokens = {{u"m1"_qs, {1, 2, 3, 4}}};
    target.toolFrequency = {{u"Bash"_qs, 2}};
    target.sessions = {session(u"t1"_qs, local(2026, 1, 3), 0, 0), session(u"t2"_qs, std::nullopt, 0, 0),
                       session(u"t3"_qs, local(2026, 1, 1), 0, 0)};
    ClaudeProjectData source{.folderName = u"-t--claude-worktrees-x"_qs, .displayName = u"X"_qs};
    source.sessionCount = 7; // counts are added whatever the number of summaries
    source.totalInputTokens = 5;
    source.modelTokens = {{u"m1"_qs, {1, 1, 1, 1}}, {u"m2"_qs, {9, 9, 0, 0}}};
    source.toolFrequency = {{u"Bash"_qs, 1}, {u"Read"_qs, 4}};
    source.firstActivity = local(2025, 12, 1);
    source.sessions = {session(u"s1"_qs, local(2026, 1, 2), 0, 0), session(u"s2"_qs, local(2026, 1, 4), 0, 0)};

    mergeProject(source, target);
    EXPECT_EQ(target.sessionCount, 10);
    EXPECT_EQ(target.totalInputTokens, 15);
    EXPECT_EQ(target.modelTokens.value(u"m1"_qs), (ModelTokenPair{2, 3, 4, 5}));
    EXPECT_EQ(target.modelTokens.value(u"m2"_qs), (ModelTokenPair{9, 9, 0, 0}));
    EXPECT_EQ(target.toolFrequency, (Counts{{u"Bash"_qs, 3}, {u"Read"_qs, 4}}));
    EXPECT_EQ(target.firstActivity, local(2025, 12, 1));
    EXPECT_FALSE(target.lastActivity);
    EXPECT_EQ(target.folderName, u"-t"_qs);
    EXPECT_EQ(target.matchedHVProjectId, u"p1"_qs);
    QStringList order;
    for (const auto& s : target.sessions)
        order.append(s.sessionId);
    EXPECT_EQ(order, (QStringList{u"s2"_qs, u"t1"_qs, u"s1"_qs, u"t3"_qs, u"t2"_qs}));
}

TEST(ClaudeAggregates, MatchedProjectsComeFirst)
{
    QList<ClaudeProjectData> projects{
        {.folderName = u"unmatched-new"_qs, .lastActivity = local(2026, 3, 1)},
        {.folderName = u"matched-old"_qs, .matchedHVProjectId = u"1"_qs, .lastActivity = local(2026, 1, 1)},
        {.folderName = u"unmatched-none"_qs},
        {.folderName = u"matched-new"_qs, .matchedHVProjectId = u"2"_qs, .lastActivity = local(2026, 2, 1)},
    };
    sortProjects(projects);
    QStringList order;
    for (const auto& p : projects)
        order.append(p.folderName);
    EXPECT_EQ(order, (QStringList{u"matched-new"_qs, u"matched-old"_qs, u"unmatched-new"_qs, u"unmatched-none"_qs}));
}

TEST(ClaudeAggregates, DailyActivityEndsWithToday)
{
    const QDateTime now = local(2026, 3, 31, 15);
    ClaudeProjectData p;
    p.sessions = {session(u"a"_qs, local(2026, 3, 31, 8), 100, 50), session(u"b"_qs, local(2026, 3, 31, 10), 10, 5),
                  session(u"c"_qs, local(2026, 3, 29, 23, 30), 1, 1), session(u"old"_qs, local(2026, 1, 1), 7, 7),
                  session(u"none"_qs, std::nullopt, 3, 3)};
    const QList<ClaudeActivityPoint> points = dailyActivity(p, 30, now.toUTC());
    ASSERT_EQ(points.size(), 30);
    EXPECT_EQ(points.first().date, QDate(2026, 3, 2).startOfDay());
    EXPECT_EQ(points.last().date, QDate(2026, 3, 31).startOfDay());
    EXPECT_EQ(points.last().sessionCount, 2);
    EXPECT_EQ(points.last().tokenCount, 165);
    EXPECT_EQ(points.at(27).sessionCount, 1);
    EXPECT_NE(points.at(0).id, points.at(1).id);
    qint64 total = 0;
    for (const auto& point : points)
        total += point.sessionCount;
    EXPECT_EQ(total, 3);
    EXPECT_TRUE(dailyActivity(p, 0, now.toUTC()).isEmpty());

    ClaudeProjectData stale;
    stale.sessions = {session(u"old"_qs, local(2025, 1, 1), 7, 7)};
    for (const auto& point : dailyActivity(stale, 30, now.toUTC()))
        EXPECT_EQ(point.sessionCount, 0);
}

TEST(ClaudeCacheFile, RequiredKeysDecideTheWholeDocument)
{
    ClaudeProjectData p{.folderName = u"-a"_qs, .displayName = u"A"_qs, .firstActivity = local(2026, 1, 1)};
    p.sessions = {session(u"s"_qs, local(2026, 1, 1), 1, 2, u"m"_qs)};
    ScanCache cache{{p}, {{u"-a/s"_qs, CachedSession{p.sessions.first(), {{u"Explore"_qs, 1}}, {{std::nullopt, 3, 4, {}}}, 42}}},
                    local(2026, 1, 2)};
    const QByteArray bytes = cache.encode();
    const ScanCache back = ScanCache::decode(bytes);
    EXPECT_EQ(back.projects, cache.projects);
    EXPECT_EQ(back.sessionCache, cache.sessionCache);
    EXPECT_EQ(back.lastScanDate, cache.lastScanDate);
    EXPECT_FALSE(bytes.contains("matchedHVProjectId"));
    EXPECT_FALSE(bytes.contains('\n'));

    QJsonObject noDate = QJsonDocument::fromJson(bytes).object();
    noDate.remove(u"lastScanDate"_qs);
    EXPECT_FALSE(ScanCache::decode(QJsonDocument(noDate).toJson()).lastScanDate);

    QJsonObject noMemoryFlag = QJsonDocument::fromJson(bytes).object();
    QJsonArray projects = noMemoryFlag.value(u"projects"_qs).toArray();
    QJsonObject first = projects.at(0).toObject();
    first.remove(u"hasMemory"_qs);
    projects[0] = first;
    noMemoryFlag[u"projects"_qs] = projects;
    EXPECT_THROW((void)ScanCache::decode(QJsonDocument(noMemoryFlag).toJson()), std::exception);

    QJsonObject noSessions = QJsonDocument::fromJson(bytes).object();
    noSessions.remove(u"sessionCache"_qs);
    EXPECT_THROW((void)ScanCache::decode(QJsonDocument(noSessions).toJson()), std::exception);
}
