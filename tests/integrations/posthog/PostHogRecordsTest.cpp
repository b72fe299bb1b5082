#include "integrations/posthog/client/PostHogRecords.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

namespace pellory::test {
namespace {

using namespace posthog;

PHFeatureFlag flag(const QByteArray& extra, bool active = true)
{
    return json::decode<PHFeatureFlag>(QByteArray(R"({"id":1,"key":"k","active":)") + (active ? "true" : "false")
                                       + R"(,"deleted":false,"created_at":"x")" + extra + "}");
}

struct Rollout {
    const char* name;
    QByteArray extra;
    QString label;
    bool active = true;
};

class RolloutLabelTest : public ::testing::TestWithParam<Rollout> {};

TEST_P(RolloutLabelTest, label)
{
    EXPECT_EQ(flag(GetParam().extra, GetParam().active).rolloutLabel(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RolloutLabelTest,
    ::testing::Values(
        Rollout{"multivariate", R"(,"rollout_percentage":30,"filters":{"multivariate":{}})", "multivariate"},
        Rollout{"own", R"(,"rollout_percentage":30)", "30%"},
        Rollout{"firstGroup", R"(,"filters":{"groups":[{"rollout_percentage":25},{"rollout_percentage":70}]})", "25%"},
        Rollout{"noGroupsActive", R"(,"filters":{"groups":[]})", "100%"},
        Rollout{"noGroupsInactive", R"(,"filters":{"groups":[]})", "0%", false},
        Rollout{"firstGroupWithout", R"(,"filters":{"groups":[{"rollout_percentage":null},{"rollout_percentage":30}]})",
                "100%"},
        Rollout{"bothSpellingsTakeSnake", R"(,"rolloutPercentage":10,"rollout_percentage":40)", "40%"},
        Rollout{"camelOnly", R"(,"rolloutPercentage":10)", "10%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PostHogRecordsTest, flagsCompareEveryFieldAndTagOrder)
{
    const PHFeatureFlag a = flag(R"(,"tags":["x","y"])");
    EXPECT_EQ(a, flag(R"(,"tags":["x","y"])"));
    EXPECT_EQ(qHash(a), qHash(flag(R"(,"tags":["x","y"])")));
    EXPECT_FALSE(a == flag(R"(,"tags":["y","x"])"));
    EXPECT_FALSE(flag(R"(,"tags":[])") == flag(""));
    // Canonically equivalent names are equal.
    EXPECT_EQ(flag(R"(,"name":"caf\u00e9")"), flag(R"(,"name":"cafe\u0301")"));
    PHVariant one{QStringLiteral("a"), QStringLiteral("One"), 50};
    PHVariant two{QStringLiteral("a"), QStringLiteral("Two"), 50};
    EXPECT_FALSE(one == two);
}

TEST(PostHogRecordsTest, strictRecords)
{
    EXPECT_EQ(flag("").rolloutPercentage, std::nullopt);
    EXPECT_EQ(flag(R"(,"rollout_percentage":50.0)").rolloutPercentage, 50);
    EXPECT_THROW(flag(R"(,"rollout_percentage":50.5)"), json::DecodeError);
    EXPECT_THROW(json::decode<PHSessionRecording>(QByteArrayView(R"({"id":1,"start_time":"x"})")), json::DecodeError);
    EXPECT_THROW(json::decode<PHPaginatedResponse<PHCohort>>(QByteArrayView(R"({"results":[]})")), json::DecodeError);
    EXPECT_TRUE(json::decode<PHPaginatedResponse<PHCohort>>(QByteArrayView(R"({"count":0,"next":null,"results":[]})"))
                    .results.isEmpty());
    EXPECT_THROW(json::decode<PHExperimentResults>(QByteArrayView(R"({"result":{"a":[]}})")), json::DecodeError);
    const auto empty = json::decode<PHExperimentResults>(QByteArrayView("{}"));
    EXPECT_FALSE(empty.result);
    EXPECT_TRUE(empty.sortedVariants().isEmpty());
}

TEST(PostHogRecordsTest, sortedVariantsByProbability)
{
    const auto results = json::decode<PHExperimentResults>(
        QByteArrayView(R"({"result":{"low":{"probability":0.3},"high":{"probability":0.7},"no_prob":{}}})"));
    const auto sorted = results.sortedVariants();
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_EQ(sorted.at(0).first, QStringLiteral("high"));
    EXPECT_EQ(sorted.at(1).first, QStringLiteral("low"));
    EXPECT_EQ(sorted.at(2).first, QStringLiteral("no_prob"));
}

TEST(PostHogRecordsTest, runningAndActive)
{
    PHExperiment e;
    e.startDate = QString();
    EXPECT_TRUE(e.isRunning());
    e.archived = true;
    EXPECT_FALSE(e.isRunning());
    e.archived = false;
    e.endDate = QStringLiteral("2099-01-01");
    EXPECT_FALSE(e.isRunning());
    PHSurvey s;
    EXPECT_FALSE(s.isActive());
    s.startDate = QStringLiteral("2024-01-01");
    EXPECT_TRUE(s.isActive());
}

TEST(PostHogRecordsTest, texts)
{
    PHSessionRecording r;
    EXPECT_EQ(r.durationText(), QStringLiteral("\u2014"));
    r.recordingDuration = 0;
    EXPECT_EQ(r.durationText(), QStringLiteral("\u2014"));
    r.recordingDuration = 59;
    EXPECT_EQ(r.durationText(), QStringLiteral("59s"));
    r.recordingDuration = 60;
    EXPECT_EQ(r.durationText(), QStringLiteral("1m 0s"));
    r.recordingDuration = 125;
    EXPECT_EQ(r.durationText(), QStringLiteral("2m 5s"));

    PHInsightTitle t;
    EXPECT_EQ(t.displayName(), QStringLiteral("Untitled"));
    t.derivedName = QString();
    EXPECT_EQ(t.displayName(), QString());
    t.name = QString();
    t.derivedName = QStringLiteral("Derived");
    EXPECT_EQ(t.displayName(), QStringLiteral("Derived"));
    t.name = QStringLiteral("Named");
    EXPECT_EQ(t.displayName(), QStringLiteral("Named"));
}

TEST(PostHogRecordsTest, formatCountInEveryLocale)
{
    const QList<std::pair<qint64, QString>> cases{{999, "999"},          {1000, "1.0K"},   {1049, "1.0K"},
                                                  {999950, "1000.0K"},   {1000000, "1.0M"}, {-5, "-5"}};
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        std::setlocale(LC_ALL, locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale).section(u'.', 0, 0)));
        for (const auto& [count, text] : cases)
            EXPECT_EQ(formatCount(count), text) << locale << " " << count;
    }
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
}

} // namespace
} // namespace pellory::test
