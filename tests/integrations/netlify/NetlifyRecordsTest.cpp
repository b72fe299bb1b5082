// The Netlify records as the client decodes them: which members are needed,
// which may be missing or null, exact 64-bit amounts and identity by id.
#include "integrations/netlify/NetlifyRecords.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::netlify;

namespace {

template <class T>
std::optional<T> read(const QByteArray& json)
{
    try {
        return json::decode<T>(QByteArrayView(json), netlifyDates());
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

const QByteArray kSiteHead = R"("id":"s","name":"n","url":"https://n.netlify.app","state":"current","created_at":"2024-01-01T00:00:00Z")";

} // namespace

struct DecodeCase {
    const char* name;
    QByteArray json;
    bool reads;
};

class NetlifySiteDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(NetlifySiteDecode, ReadsOrFailsTheWholeAnswer)
{
    EXPECT_EQ(read<QList<NetlifySite>>(GetParam().json).has_value(), GetParam().reads) << GetParam().json.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetlifySiteDecode,
    testing::Values(
        DecodeCase{"Minimal", "[{" + kSiteHead + "}]", true},
        DecodeCase{"NoName", R"([{"id":"s","url":"u","state":"x","created_at":"2024-01-01T00:00:00Z"}])", false},
        DecodeCase{"CreatedAtNull", R"([{"id":"s","name":"n","url":"u","state":"x","created_at":null}])", false},
        DecodeCase{"FractionalDate", R"([{"id":"s","name":"n","url":"u","state":"x","created_at":"2024-01-01T00:00:00.123Z"}])", true},
        DecodeCase{"OptionalsNull", "[{" + kSiteHead + R"(,"custom_domain":null,"published_deploy":null,"build_settings":null,"ssl":null}])", true},
        DecodeCase{"CustomDomainNumber", "[{" + kSiteHead + R"(,"custom_domain":5}])", false},
        DecodeCase{"PublishedDeployWithoutState", "[{" + kSiteHead + R"(,"published_deploy":{"id":"d","created_at":"2024-01-01T00:00:00Z"}}])", false},
        DecodeCase{"PublishedDeployWithoutId", "[{" + kSiteHead + R"(,"published_deploy":{"state":"ready","created_at":"2024-01-01T00:00:00Z"}}])", false},
        DecodeCase{"UnknownMembersIgnored", "[{" + kSiteHead + R"(,"plugins":[{"a":1}]}])", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetlifyRecords, DeployTimeStringFailsNullIsAbsent)
{
    const QByteArray head = R"({"id":"d","state":"ready","created_at":"2024-01-01T00:00:00Z","deploy_time":)";
    EXPECT_FALSE(read<NetlifyDeploy>(head + R"("12"})"));
    const auto absent = read<NetlifyDeploy>(head + "null}");
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->deployTime);
    const auto given = read<NetlifyDeploy>(head + "0}");
    ASSERT_TRUE(given);
    EXPECT_EQ(given->deployTime, 0);
}

TEST(NetlifyRecords, BandwidthBeyond32BitsReadsExactly)
{
    const auto bandwidth = read<NetlifyBandwidth>(R"({"used":9007199254740993,"included":107374182400,"period_start_date":"2024-05-01"})");
    ASSERT_TRUE(bandwidth);
    EXPECT_EQ(bandwidth->used, Q_INT64_C(9007199254740993));
    EXPECT_EQ(bandwidth->periodStartDate, QStringLiteral("2024-05-01"));
    EXPECT_FALSE(bandwidth->periodEndDate);
    EXPECT_FALSE(read<NetlifyBandwidth>(R"({"used":1})"));
}

TEST(NetlifyRecords, BuildStatusNeedsItsCountsButNotMinutes)
{
    const auto status = read<NetlifyBuildStatus>(R"({"active":1,"pending_concurrency":0,"enqueued":2,"build_count":3})");
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->minutes);
    EXPECT_FALSE(read<NetlifyBuildStatus>(R"({"active":1,"pending_concurrency":0,"enqueued":2})"));
    const auto withMinutes = read<NetlifyBuildStatus>(
        R"({"active":0,"pending_concurrency":0,"enqueued":0,"build_count":0,"minutes":{"current":12,"period_end_date":"2024-06-01"}})");
    ASSERT_TRUE(withMinutes && withMinutes->minutes);
    EXPECT_EQ(withMinutes->minutes->current, 12);
}

TEST(NetlifyRecords, FormFieldsMustBeTexts)
{
    EXPECT_TRUE(read<NetlifyForm>(R"({"id":"f","name":"contact","submission_count":4,"fields":["email"]})"));
    EXPECT_FALSE(read<NetlifyForm>(R"({"id":"f","name":"contact","submission_count":4,"fields":[{"name":"email"}]})"));
}

TEST(NetlifyRecords, SitesAndDeploysCompareByIdAlone)
{
    const auto a = read<NetlifySite>("{" + kSiteHead + "}");
    auto b = read<NetlifySite>(R"({"id":"s","name":"other","url":"u2","state":"x","created_at":"2020-01-01T00:00:00Z"})");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    b->id = QStringLiteral("t");
    EXPECT_NE(*a, *b);

    NetlifyDeploy d1;
    d1.id = QStringLiteral("d1");
    NetlifyDeploy d2 = d1;
    d2.id = QStringLiteral("d2");
    EXPECT_NE(d1, d2);
}

TEST(NetlifyRecords, WritingLeavesOutAbsentMembers)
{
    const auto site = read<NetlifySite>("{" + kSiteHead + R"(,"account_slug":"team"})");
    ASSERT_TRUE(site);
    const QJsonObject written = site->toJson();
    EXPECT_EQ(written.value(QStringLiteral("account_slug")).toString(), QStringLiteral("team"));
    EXPECT_FALSE(written.contains(QStringLiteral("custom_domain")));
    EXPECT_EQ(written.value(QStringLiteral("created_at")).toString(), QStringLiteral("2024-01-01T00:00:00Z"));
}
