#include "widgets/shared/DeploymentRadarSnapshot.h"

#include "core/json/Json.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::widgets;
using namespace Qt::StringLiterals;
using DeployStatus = DeploymentRadarSnapshot::DeployStatus;

namespace {

const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);

QJsonObject encoded(const DeploymentRadarSnapshot& snapshot)
{
    return json::parse(*encodeSnapshot(snapshot)).toObject();
}

} // namespace

TEST(DeploymentRadarSnapshot, GeneratedAtCountsSecondsSince2001)
{
    EXPECT_EQ(encoded({{}, reference}).value(u"generatedAt"_s).toDouble(), 0.0);
    EXPECT_EQ(encoded({{}, reference.addDays(1)}).value(u"generatedAt"_s).toDouble(), 86400.0);
}

TEST(DeploymentRadarSnapshot, ANotConnectedPlatformCarriesOnlyTheFiveRequiredKeys)
{
    const DeploymentRadarSnapshot snapshot{{{u"render"_s, u"Render"_s, u"cloud.fill"_s, false, DeployStatus::notConnected,
                                             std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
                                           reference};
    const QJsonObject platform = encoded(snapshot).value(u"platforms"_s).toArray().first().toObject();
    EXPECT_EQ(platform.keys(), (QStringList{u"displayName"_s, u"icon"_s, u"id"_s, u"isConnected"_s, u"overallStatus"_s}));
    EXPECT_EQ(platform.value(u"overallStatus"_s).toString(), u"notConnected"_s);
}

TEST(DeploymentRadarSnapshot, ThePlaceholderRoundTrips)
{
    const DeploymentRadarSnapshot placeholder = DeploymentRadarSnapshot::placeholder();
    ASSERT_EQ(placeholder.platforms.size(), 4);
    EXPECT_EQ(placeholder.platforms.at(3).latestDeployStatus, u"Building..."_s);
    const auto read = decodeSnapshot<DeploymentRadarSnapshot>(*encodeSnapshot(placeholder));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->platforms, placeholder.platforms);
    EXPECT_LE(qAbs(read->generatedAt.msecsTo(placeholder.generatedAt)), 1);
}

TEST(DeploymentRadarSnapshot, ANullBranchReadsAsAbsent)
{
    const auto read = decodeSnapshot<DeploymentRadarSnapshot>(
        R"({"generatedAt":0,"platforms":[{"id":"vercel","displayName":"Vercel","icon":"triangle.fill",)"
        R"("isConnected":true,"overallStatus":"healthy","latestDeployBranch":null}]})");
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->platforms.first().latestDeployBranch.has_value());
    EXPECT_EQ(read->generatedAt, reference);
}

TEST(DeploymentRadarSnapshot, BrokenRecordsDoNotDecode)
{
    const char* cases[] = {
        R"({"generatedAt":0,"platforms":[{"id":"v","displayName":"V","icon":"i","isConnected":true,"overallStatus":"fine"}]})",
        R"({"generatedAt":0,"platforms":[{"id":"v","displayName":"V","icon":"i","overallStatus":"healthy"}]})",
        R"({"generatedAt":0,"platforms":[{"id":"v","displayName":"V","icon":"i","isConnected":"yes","overallStatus":"healthy"}]})",
        R"({"platforms":[]})",
        R"({"generatedAt":0})",
    };
    for (const char* text : cases)
        EXPECT_FALSE(decodeSnapshot<DeploymentRadarSnapshot>(QByteArrayView(text)).has_value()) << text;
}

TEST(DeploymentRadarSnapshot, ColoursAndRawValues)
{
    const std::tuple<DeployStatus, const char*, const char*> cases[] = {
        {DeployStatus::healthy, "healthy", "#22C55E"},   {DeployStatus::degraded, "degraded", "#F59E0B"},
        {DeployStatus::failing, "failing", "#EF4444"},   {DeployStatus::building, "building", "#3B82F6"},
        {DeployStatus::notConnected, "notConnected", "#6B7280"},
    };
    for (const auto& [status, raw, hex] : cases) {
        EXPECT_EQ(rawValue(status), QString::fromLatin1(raw));
        EXPECT_EQ(fromRawValue(std::type_identity<DeployStatus>{}, QString::fromLatin1(raw)), status);
        EXPECT_EQ(DeploymentRadarSnapshot::colorHex(status), QString::fromLatin1(hex));
    }
    EXPECT_FALSE(fromRawValue(std::type_identity<DeployStatus>{}, u"Healthy").has_value());
}

TEST(DeploymentRadarBuilder, NothingConnectedGivesThreeBareRows)
{
    const DeploymentRadarSnapshot snapshot = buildDeploymentRadarSnapshot({}, reference);
    ASSERT_EQ(snapshot.platforms.size(), 3);
    EXPECT_EQ(snapshot.platforms.at(0).id, u"vercel"_s);
    EXPECT_EQ(snapshot.platforms.at(1).id, u"railway"_s);
    EXPECT_EQ(snapshot.platforms.at(2).id, u"netlify"_s);
    for (const auto& row : snapshot.platforms) {
        EXPECT_FALSE(row.isConnected);
        EXPECT_EQ(row.overallStatus, DeployStatus::notConnected);
        EXPECT_FALSE(row.latestDeployProject || row.latestDeployStatus || row.latestDeployTimeAgo || row.latestDeployBranch);
    }
    EXPECT_EQ(snapshot.generatedAt, reference);
}

TEST(DeploymentRadarBuilder, ConnectedWithoutDeploymentsIsHealthyWithNoLatestFields)
{
    DeploymentRadarSources sources;
    sources.vercelConnected = true;
    sources.railway = DeploymentRadarSources::RailwayLatest{u"FAILED"_s, u"api"_s, {}}; // not connected: ignored
    const auto snapshot = buildDeploymentRadarSnapshot(sources, reference);
    EXPECT_EQ(snapshot.platforms.at(0).overallStatus, DeployStatus::healthy);
    EXPECT_FALSE(snapshot.platforms.at(0).latestDeployStatus.has_value());
    EXPECT_EQ(snapshot.platforms.at(1).overallStatus, DeployStatus::notConnected);
}

TEST(DeploymentRadarBuilder, FillsEachConnectedPlatformFromItsLatestDeployment)
{
    const QDateTime now(QDate(2024, 6, 10), QTime(12, 0), Qt::UTC);
    DeploymentRadarSources sources;
    sources.vercelConnected = sources.railwayConnected = sources.netlifyConnected = true;
    sources.vercel = DeploymentRadarSources::VercelLatest{u"web"_s, std::nullopt, u"ready"_s,
                                                          double(now.addSecs(-300).toMSecsSinceEpoch()), u"feature/x"_s,
                                                          u"alias"_s};
    sources.railway = DeploymentRadarSources::RailwayLatest{u"SUCCESS"_s, u"api"_s, u"2024-06-10T10:00:00.250Z"_s};
    sources.netlify = DeploymentRadarSources::NetlifyLatest{u"enqueued"_s, std::nullopt, now.addDays(-2)};
    sources.firstNetlifySiteName = u"landing"_s;
    const auto rows = buildDeploymentRadarSnapshot(sources, now).platforms;

    EXPECT_EQ(rows.at(0).overallStatus, DeployStatus::healthy);
    EXPECT_EQ(rows.at(0).latestDeployStatus, u"Deployed"_s);
    EXPECT_EQ(rows.at(0).latestDeployProject, u"web"_s);
    EXPECT_EQ(rows.at(0).latestDeployTimeAgo, u"5m ago"_s);
    EXPECT_EQ(rows.at(0).latestDeployBranch, u"feature/x"_s);

    EXPECT_EQ(rows.at(1).overallStatus, DeployStatus::healthy);
    EXPECT_EQ(rows.at(1).latestDeployStatus, u"Success"_s);
    EXPECT_EQ(rows.at(1).latestDeployProject, u"api"_s);
    EXPECT_EQ(rows.at(1).latestDeployTimeAgo, u"1h ago"_s);
    EXPECT_FALSE(rows.at(1).latestDeployBranch.has_value());

    EXPECT_EQ(rows.at(2).overallStatus, DeployStatus::healthy);
    EXPECT_EQ(rows.at(2).latestDeployStatus, u"Enqueued"_s);
    EXPECT_EQ(rows.at(2).latestDeployProject, u"landing"_s);
    EXPECT_EQ(rows.at(2).latestDeployTimeAgo, u"2d ago"_s);
}

TEST(DeploymentRadarBuilder, AVercelDeploymentWithoutStateIsHealthyAndUnknown)
{
    DeploymentRadarSources sources;
    sources.vercelConnected = true;
    sources.vercel = DeploymentRadarSources::VercelLatest{};
    const auto row = buildDeploymentRadarSnapshot(sources, reference).platforms.at(0);
    EXPECT_EQ(row.overallStatus, DeployStatus::healthy);
    EXPECT_EQ(row.latestDeployStatus, u"UNKNOWN"_s);
    EXPECT_FALSE(row.latestDeployTimeAgo.has_value());
    EXPECT_FALSE(row.latestDeployProject.has_value());
}

TEST(DeploymentRadarBuilder, StateMappings)
{
    EXPECT_EQ(vercelDeployStatus(u"CANCELED"_s), DeployStatus::degraded);
    EXPECT_EQ(vercelDeployStatus(u"error"_s), DeployStatus::failing);
    EXPECT_EQ(vercelDeployStatus(u"QUEUED"_s), DeployStatus::building);
    EXPECT_EQ(vercelStateText(u"initializing"_s), u"Starting"_s);
    EXPECT_EQ(vercelStateText(u"odd"_s), u"odd"_s);
    EXPECT_EQ(netlifyDeployStatus(u"Building"_s), DeployStatus::building);
    EXPECT_EQ(netlifyDeployStatus(u"error"_s), DeployStatus::failing);

    DeploymentRadarSources sources;
    sources.railwayConnected = true;
    const std::pair<const char*, DeployStatus> railway[] = {
        {"CRASHED", DeployStatus::failing}, {"WAITING", DeployStatus::building},
        {"SLEEPING", DeployStatus::healthy}, {"failed", DeployStatus::healthy}};
    for (const auto& [status, expected] : railway) {
        sources.railway = DeploymentRadarSources::RailwayLatest{QString::fromLatin1(status), u"api"_s, u"not a date"_s};
        const auto row = buildDeploymentRadarSnapshot(sources, reference).platforms.at(1);
        EXPECT_EQ(row.overallStatus, expected) << status;
        EXPECT_FALSE(row.latestDeployTimeAgo.has_value());
    }
}

TEST(DeploymentRadarBuilder, TimeAgoText)
{
    const QDateTime now(QDate(2024, 6, 10), QTime(12, 0), Qt::UTC);
    const std::pair<qint64, const char*> cases[] = {
        {-30, "just now"}, {59, "just now"}, {119, "1m ago"}, {3600, "1h ago"}, {86400, "1d ago"}, {86400 * 400, "400d ago"}};
    for (const auto& [age, text] : cases)
        EXPECT_EQ(timeAgoText(now.addSecs(-age), now), QString::fromLatin1(text)) << age;
}
