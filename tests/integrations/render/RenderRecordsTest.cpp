// Render's wire records: strict decoding of whole list answers, the derived
// duration, commit title and colours, and the metric-series reading.
#include "integrations/render/RenderRecords.h"
#include "support/FakeRender.h"

#include <gtest/gtest.h>

using namespace pellory::render;
using pellory::test::FakeRender;

namespace {

QList<RenderDeploy> oneDeploy(const QByteArray& extra, const QByteArray& createdAt = "2024-01-01T00:00:00Z")
{
    return decodePages<RenderDeployPage>(FakeRender::page("deploy", {FakeRender::deploy("d1", "live", createdAt, extra)}));
}

} // namespace

TEST(RenderRecords, ServicesDecodeInOrderWithOptionalsAbsent)
{
    const auto services = decodePages<RenderServicePage>(FakeRender::page(
        "service", {FakeRender::service("a", "api", "web_service", "not_suspended", R"("url":"https://api.onrender.com","numInstances":2)"),
                    FakeRender::service("b", "job", "cron_job", "suspended")}));
    ASSERT_EQ(services.size(), 2);
    EXPECT_EQ(services[0].url, QStringLiteral("https://api.onrender.com"));
    EXPECT_EQ(services[0].numInstances, 2);
    EXPECT_FALSE(services[1].url);
    EXPECT_EQ(services[1].type, RenderServiceType::cronJob);
    EXPECT_TRUE(services[1].isSuspended());
    EXPECT_EQ(QJsonObject(services[0].toJson()).value("type").toString(), "web_service");
}

struct BadAnswer {
    const char* name;
    QByteArray body;
};

class RenderRecordsBadAnswer : public testing::TestWithParam<BadAnswer> {};

TEST_P(RenderRecordsBadAnswer, FailsTheWholeList)
{
    const QByteArray body = GetParam().body;
    EXPECT_THROW((void)decodePages<RenderServicePage>(body), pellory::json::DecodeError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderRecordsBadAnswer,
    testing::Values(
        BadAnswer{"unknownType", FakeRender::page("service", {FakeRender::service("a", "api"), FakeRender::service("b", "x", "lambda")})},
        BadAnswer{"numberForText", R"([{"cursor":"c","service":{"id":1,"name":"n","type":"web_service","slug":"s","suspended":"x","ownerId":"o","createdAt":"t","updatedAt":"t"}}])"},
        BadAnswer{"missingSlug", R"([{"cursor":"c","service":{"id":"1","name":"n","type":"web_service","suspended":"x","ownerId":"o","createdAt":"t","updatedAt":"t"}}])"},
        BadAnswer{"textForInstances", FakeRender::page("service", {FakeRender::service("a", "api", "web_service", "x", R"("numInstances":"2")")})},
        BadAnswer{"noCursor", R"([{"service":{}}])"},
        BadAnswer{"html", "<html></html>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderRecords, KeyValueStatusIsAnyTextButPostgresStatusIsStrict)
{
    const QByteArray kv = R"({"id":"k","name":"cache","status":"Weird","plan":"p","region":"r","createdAt":"t","updatedAt":"t"})";
    EXPECT_EQ(decodePages<RenderKeyValuePage>(FakeRender::page("keyvalue", {kv})).first().status, "Weird");
    const QByteArray pg = R"({"id":"p","name":"db","status":"melting","plan":"p","region":"r","createdAt":"t","updatedAt":"t"})";
    EXPECT_THROW((void)decodePages<RenderPostgresPage>(FakeRender::page("postgres", {pg})), pellory::json::DecodeError);
}

TEST(RenderRecords, EnvGroupLinksKeepAnyTypeText)
{
    const QByteArray group = R"({"id":"g","name":"shared","ownerId":"o","createdAt":"t","updatedAt":"t","serviceLinks":[{"id":"s","name":"api","type":"anything"}]})";
    const auto groups = decodePages<RenderEnvGroupPage>(FakeRender::page("envGroup", {group}));
    ASSERT_TRUE(groups.first().serviceLinks);
    EXPECT_EQ(groups.first().serviceLinks->first().type, "anything");
    const QByteArray bare = R"({"id":"g","name":"shared","ownerId":"o","createdAt":"t","updatedAt":"t","serviceLinks":null})";
    EXPECT_FALSE(decodePages<RenderEnvGroupPage>(FakeRender::page("envGroup", {bare})).first().serviceLinks);
}

struct DurationCase {
    const char* name;
    QByteArray createdAt;
    QByteArray finishedExtra;
    std::optional<QString> text;
};

class RenderDeployDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(RenderDeployDuration, ReadsBothTimeForms)
{
    const auto deploys = oneDeploy(GetParam().finishedExtra, GetParam().createdAt);
    EXPECT_EQ(deploys.first().durationText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderDeployDuration,
    testing::Values(DurationCase{"twoMinutes", "2024-01-01T00:00:00Z", R"("finishedAt":"2024-01-01T00:02:05.900Z")", QStringLiteral("2m 5s")},
                    DurationCase{"underAMinute", "2024-01-01T00:00:00.000Z", R"("finishedAt":"2024-01-01T00:00:59.900Z")", QStringLiteral("59s")},
                    DurationCase{"zero", "2024-01-01T00:00:00Z", R"("finishedAt":"2024-01-01T00:00:00Z")", QStringLiteral("0s")},
                    DurationCase{"noFinish", "2024-01-01T00:00:00Z", "", std::nullopt},
                    DurationCase{"negative", "2024-01-01T00:01:00Z", R"("finishedAt":"2024-01-01T00:00:00Z")", std::nullopt},
                    DurationCase{"otherFormat", "2024-01-01 00:00:00", R"("finishedAt":"2024-01-01T00:00:09Z")", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderRecords, CommitTitleIsTheFirstLine)
{
    EXPECT_EQ(oneDeploy(R"("commit":{"message":"Fix login\n\nlong text"})").first().commitTitle(), QStringLiteral("Fix login"));
    EXPECT_EQ(oneDeploy(R"("commit":{"message":""})").first().commitTitle(), QString());
    EXPECT_FALSE(oneDeploy(R"("commit":{})").first().commitTitle());
    EXPECT_FALSE(oneDeploy("").first().commitTitle());
}

TEST(RenderRecords, ColoursFollowLowerCasedText)
{
    auto plan = [](std::optional<QString> p) {
        RenderServiceModel s;
        s.plan = std::move(p);
        return s.planColor();
    };
    EXPECT_EQ(plan(QStringLiteral("FREE")), RenderTone::success);
    EXPECT_EQ(plan(QStringLiteral("Starter")), RenderTone::primary);
    EXPECT_EQ(plan(QStringLiteral("standard")), RenderTone::primary);
    EXPECT_EQ(plan(QStringLiteral("pRo")), RenderTone::warning);
    EXPECT_EQ(plan(QStringLiteral("team")), RenderTone::secondary);
    EXPECT_EQ(plan(std::nullopt), RenderTone::secondary);

    auto kv = [](const char* status) {
        RenderKeyValue k;
        k.status = QString::fromLatin1(status);
        return k.statusColor();
    };
    EXPECT_EQ(kv("Available"), RenderTone::success);
    EXPECT_EQ(kv("creating"), RenderTone::warning);
    EXPECT_EQ(kv("SUSPENDED"), RenderTone::secondary);
    EXPECT_EQ(kv(""), RenderTone::danger);
    EXPECT_EQ(kv("unknown"), RenderTone::danger);
}

TEST(RenderRecords, DeployStatusGroupsLeaveCanceledOut)
{
    EXPECT_TRUE(isFailed(RenderDeployStatus::preDeployFailed));
    EXPECT_FALSE(isFailed(RenderDeployStatus::canceled));
    EXPECT_TRUE(isInProgress(RenderDeployStatus::preDeployInProgress));
    EXPECT_FALSE(isInProgress(RenderDeployStatus::created));
    EXPECT_EQ(displayName(RenderDeployStatus::preDeployInProgress), "Pre-Deploy");
}

TEST(RenderMetrics, SeriesSkipsUnreadablePointsAndOddShapes)
{
    const QByteArray body = R"([{"values":[{"timestamp":"2024-01-01T00:00:00Z","value":1.5},{"timestamp":"2024-01-01T00:05:00Z","value":"2"},{"timestamp":"yesterday","value":3},{"value":4},{"timestamp":"2024-01-01T00:10:00.250Z","value":5}]},{"values":[{"timestamp":"2024-01-01T00:00:00Z","value":9}]}])";
    const auto points = metricSeries(body);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].value, 1.5);
    EXPECT_EQ(points[1].value, 5);
    EXPECT_EQ(points[1].date.toMSecsSinceEpoch() % 1000, 250);
    EXPECT_EQ(points[0].id(), "1704067200.0");

    EXPECT_TRUE(metricSeries("[]").isEmpty());
    EXPECT_TRUE(metricSeries(R"([{"values":[]}])").isEmpty());
    EXPECT_TRUE(metricSeries(R"([{"other":1}])").isEmpty());
    EXPECT_TRUE(metricSeries(R"([{"values":[1,2]}])").isEmpty());
    EXPECT_TRUE(metricSeries(R"({"values":[]})").isEmpty());
    EXPECT_TRUE(metricSeries("not json").isEmpty());
    EXPECT_TRUE(metricSeries("").isEmpty());
}
