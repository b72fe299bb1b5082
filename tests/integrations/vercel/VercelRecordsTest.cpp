#include "integrations/vercel/VercelRecords.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::vercel;

namespace {

template <class T>
T decodeText(const char* text)
{
    return json::decode<T>(QByteArrayView(QByteArray(text)));
}

} // namespace

TEST(VercelRecords, DeploymentTakesUidOverIdAndMakesAFreshUuidWithoutEither)
{
    EXPECT_EQ(decodeText<VercelDeployment>(R"({"uid":"u1","id":"i1"})").id, QStringLiteral("u1"));
    EXPECT_EQ(decodeText<VercelDeployment>(R"({"id":"i1"})").id, QStringLiteral("i1"));
    const QString first = decodeText<VercelDeployment>(R"({"name":"x"})").id;
    const QString second = decodeText<VercelDeployment>(R"({"name":"x"})").id;
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toUpper());
    EXPECT_NE(first, second);
}

TEST(VercelRecords, DeploymentDropsABadFieldAlone)
{
    const auto d = decodeText<VercelDeployment>(
        R"({"uid":"d","createdAt":"yesterday","name":"web","meta":{"a":"x","b":1},"creator":{"uid":5},"ready":12})");
    EXPECT_FALSE(d.createdAt.has_value());
    EXPECT_FALSE(d.meta.has_value());
    EXPECT_FALSE(d.creator.has_value());
    EXPECT_EQ(d.name, QStringLiteral("web"));
    EXPECT_EQ(d.ready, 12.0);
    EXPECT_THROW(decodeText<VercelDeployment>("[1]"), json::DecodeError);
}

struct IconCase {
    const char* json;
    const char* icon;
};
class VercelStatusIcon : public ::testing::TestWithParam<IconCase> {};
TEST_P(VercelStatusIcon, FollowsTheShownState)
{
    EXPECT_EQ(decodeText<VercelDeployment>(GetParam().json).statusIcon(), QString::fromLatin1(GetParam().icon));
}
INSTANTIATE_TEST_SUITE_P(States, VercelStatusIcon,
    ::testing::Values(IconCase{R"({"state":"READY"})", "checkmark.circle.fill"},
                      IconCase{R"({"readyState":"ready","state":"READY"})", "questionmark.circle"},
                      IconCase{R"({})", "questionmark.circle"},
                      IconCase{R"({"readyState":"ERROR","state":"READY"})", "xmark.circle.fill"},
                      IconCase{R"({"readyState":"CANCELED"})", "slash.circle"},
                      IconCase{R"({"readyState":"INITIALIZING"})", "arrow.triangle.2.circlepath"},
                      IconCase{R"({"readyState":"QUEUED"})", "clock"}));

TEST(VercelRecords, ProjectListFailsWholeOnOneBadProject)
{
    EXPECT_THROW(decodeText<VercelProjectsResponse>(R"({"projects":[{"id":"a","name":"x"},{"id":"b"}]})"),
                 json::DecodeError);
    EXPECT_THROW(decodeText<VercelProjectsResponse>(
                     R"({"projects":[{"id":"a","name":"x","link":{"repoId":"12"}}]})"),
                 json::DecodeError);
    const auto ok = decodeText<VercelProjectsResponse>(
        R"({"projects":[{"id":"a","name":"x","targets":{"production":{"id":"d1","createdAt":"bad"}},"link":{"repoId":12}}]})");
    ASSERT_EQ(ok.projects.size(), 1);
    ASSERT_TRUE(ok.projects[0].productionDeployment().has_value());
    EXPECT_EQ(ok.projects[0].productionDeployment()->id, QStringLiteral("d1"));
    EXPECT_EQ(ok.projects[0].link->repoId, 12);
}

TEST(VercelRecords, ProjectsAreEqualByIdAlone)
{
    VercelProject a{QStringLiteral("p"), QStringLiteral("one")};
    VercelProject b{QStringLiteral("p"), QStringLiteral("two")};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
}

struct ValueCase {
    const char* json;
    const char* shown;
};
class VercelEdgeItemValue : public ::testing::TestWithParam<ValueCase> {};
TEST_P(VercelEdgeItemValue, ShowsTheValueAsText)
{
    EXPECT_EQ(decodeText<VercelEdgeConfigItem>(GetParam().json).valueDisplay, QString::fromUtf8(GetParam().shown));
}
INSTANTIATE_TEST_SUITE_P(Values, VercelEdgeItemValue,
    ::testing::Values(ValueCase{R"({"key":"k","value":true})", "true"}, ValueCase{R"({"key":"k","value":3})", "3.0"},
                      ValueCase{R"({"key":"k","value":2.5})", "2.5"}, ValueCase{R"({"key":"k","value":"hi"})", "hi"},
                      ValueCase{R"({"key":"k","value":{"a":1}})", "(complex)"},
                      ValueCase{R"({"key":"k","value":[1]})", "(complex)"},
                      ValueCase{R"({"key":"k","value":null})", "(complex)"}, ValueCase{R"({"key":"k"})", "(complex)"}));

TEST(VercelRecords, EdgeItemWithoutKeyHasTheEmptyIdentity)
{
    EXPECT_EQ(decodeText<VercelEdgeConfigItem>(R"({"value":1})").id(), QString());
}

struct RatingCase {
    const char* metric;
    double value;
    std::optional<WebVitalRating> rating;
};
class VercelRating : public ::testing::TestWithParam<RatingCase> {};
TEST_P(VercelRating, BandsByThreshold)
{
    const RatingCase& c = GetParam();
    VercelWebVitals vitals;
    vitals.lcp = vitals.fcp = vitals.cls = vitals.tbt = c.value;
    EXPECT_EQ(vitals.rating(QString::fromLatin1(c.metric)), c.rating);
}
INSTANTIATE_TEST_SUITE_P(Thresholds, VercelRating,
    ::testing::Values(RatingCase{"lcp", 2499.9, WebVitalRating::good},
                      RatingCase{"lcp", 2500, WebVitalRating::needsImprovement},
                      RatingCase{"lcp", 3999.9, WebVitalRating::needsImprovement},
                      RatingCase{"lcp", 4000, WebVitalRating::poor},
                      RatingCase{"cls", 0.1, WebVitalRating::needsImprovement},
                      RatingCase{"cls", 0.25, WebVitalRating::poor}, RatingCase{"LCP", 1, std::nullopt},
                      RatingCase{"inp", 1, std::nullopt}, RatingCase{"ttfb", 1, std::nullopt}));

TEST(VercelRecords, CronJobsPreferJobsThenCrons)
{
    const char* both = R"({"jobs":[{"path":"/a","schedule":"* * * * *"}],"crons":[{"path":"/b","schedule":"0 * * * *"}]})";
    EXPECT_EQ(decodeText<VercelCronJobsResponse>(both).jobList().at(0).path, QStringLiteral("/a"));
    const char* crons = R"({"crons":[{"path":"/b","schedule":"0 * * * *"}]})";
    EXPECT_EQ(decodeText<VercelCronJobsResponse>(crons).jobList().at(0).id(), QStringLiteral("/b"));
    EXPECT_TRUE(decodeText<VercelCronJobsResponse>("{}").jobList().isEmpty());
    EXPECT_EQ(decodeText<VercelAnalyticsResponse>(R"({"data":[{"date":3}]})").series().at(0).id(), QStringLiteral("3.0"));
}

TEST(VercelRecords, TargetSummaryCapitalisesEachEnvironment)
{
    auto env = decodeText<VercelEnvVar>(R"({"id":"e","key":"K","type":"plain","target":["production","preview"]})");
    EXPECT_EQ(env.targetSummary(), QStringLiteral("Production, Preview"));
    env.target.reset();
    EXPECT_EQ(env.targetSummary(), QString());
}

TEST(VercelRecords, BuildLogIdentityIsTimeAndPayloadStart)
{
    const auto log = decodeText<VercelBuildLog>(R"({"created":1700000000000,"payload":"Installing dependencies now..."})");
    EXPECT_EQ(log.id(), QStringLiteral("1700000000000.0-Installing dependenc"));
    EXPECT_THROW(decodeText<VercelBuildLog>(R"({"payload":"x"})"), json::DecodeError);
}

TEST(VercelRecords, ErrorBodyNeedsAMessage)
{
    EXPECT_EQ(decodeText<VercelErrorResponse>(R"({"error":{"message":"nope"}})").error.message, QStringLiteral("nope"));
    EXPECT_THROW(decodeText<VercelErrorResponse>(R"({"error":{"code":"x"}})"), json::DecodeError);
}
