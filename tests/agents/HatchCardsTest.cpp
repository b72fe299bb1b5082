// What The Nest's cards show, worked out from the records.

#include "agents/hatch/HatchCards.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTimeZone>

namespace pellory::agents {
namespace {

using namespace hatchcards;

struct ColourCase {
    const char* input;
    const char* expected;
};

class CategoryColour : public ::testing::TestWithParam<ColourCase> {};
TEST_P(CategoryColour, IgnoresCase)
{
    EXPECT_EQ(categoryColor(QString::fromUtf8(GetParam().input)).toStdString(), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, CategoryColour,
                         ::testing::Values(ColourCase{"Security", "red"}, ColourCase{"SECURITY", "red"}, ColourCase{"productivity", "blue"},
                                           ColourCase{"Content", "purple"}, ColourCase{"data", "orange"},
                                           ColourCase{"communication", "success"}, ColourCase{"development", "cyan"},
                                           ColourCase{"unknown", "secondary"}));

class StatusColour : public ::testing::TestWithParam<ColourCase> {};
TEST_P(StatusColour, IgnoresCase)
{
    EXPECT_EQ(statusColor(QString::fromUtf8(GetParam().input)).toStdString(), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, StatusColour,
                         ::testing::Values(ColourCase{"Active", "success"}, ColourCase{"active", "success"}, ColourCase{"Paused", "warning"},
                                           ColourCase{"ERROR: crashed", "danger"}, ColourCase{"Errored", "danger"},
                                           ColourCase{"Unknown", "secondary"}));

engine::HatchPackage packageWith(bool met, QList<bool> satisfied)
{
    engine::HatchPackage package;
    package.id = QStringLiteral("clip");
    package.name = QStringLiteral("Clip");
    package.requirementsMet = met;
    for (bool s : satisfied) {
        engine::HatchRequirement requirement;
        requirement.key = QStringLiteral("k");
        requirement.satisfied = s;
        package.requirements.append(requirement);
    }
    return package;
}

QStringList countTexts(const QVariantMap& card)
{
    QStringList texts;
    for (const QVariant& count : card.value("counts").toList())
        texts << count.toMap().value("icon").toString() + " " + count.toMap().value("text").toString();
    return texts;
}

TEST(MarketplaceCard, CountsFollowThePackage)
{
    EXPECT_EQ(countTexts(marketplaceCard(packageWith(false, {false, false, false}), false)),
              QStringList{"exclamationmark.circle.fill 0/3 deps"});
    EXPECT_EQ(countTexts(marketplaceCard(packageWith(true, {true, true, false}), false)), QStringList{"checkmark.circle.fill 2/3 deps"});
    engine::HatchPackage bare = packageWith(true, {});
    EXPECT_TRUE(countTexts(marketplaceCard(bare, false)).isEmpty());
    bare.settingsCount = 1;
    bare.tools = {QStringLiteral("a")};
    bare.dashboardMetrics = 2;
    EXPECT_EQ(countTexts(marketplaceCard(bare, false)), (QStringList{"wrench 1 tools", "gearshape 1 settings", "chart.bar 2 metrics"}));
}

TEST(MarketplaceCard, BadgesAndMode)
{
    engine::HatchPackage package = packageWith(true, {});
    QVariantMap card = marketplaceCard(package, true);
    EXPECT_EQ(card.value("modeText"), "REACTIVE");
    EXPECT_EQ(card.value("modeColor"), "blue");
    EXPECT_EQ(card.value("categoryText"), "UNKNOWN");
    EXPECT_EQ(card.value("categoryColor"), "secondary");
    EXPECT_TRUE(card.value("isActivating").toBool());
    package.id = QStringLiteral("scribe");
    card = marketplaceCard(package, false);
    EXPECT_EQ(card.value("modeText"), "AUTONOMOUS");
    EXPECT_EQ(card.value("modeColor"), "orange");
}

TEST(InstanceCard, ControlsFollowTheExactStatus)
{
    engine::HatchInstance instance;
    instance.instanceId = QStringLiteral("i1");
    instance.hatchId = QStringLiteral("gone");
    const QDateTime now = QDateTime(QDate(2025, 3, 1), QTime(12, 0), QTimeZone::utc());
    const auto cardFor = [&](const QString& status) {
        instance.status = status;
        return instanceCard(instance, std::nullopt, std::nullopt, now);
    };
    EXPECT_TRUE(cardFor("Active").value("showPause").toBool());
    EXPECT_FALSE(cardFor("active").value("showPause").toBool());
    EXPECT_EQ(cardFor("active").value("statusColor"), "success");
    EXPECT_TRUE(cardFor("Paused").value("showResume").toBool());
    const QVariantMap unknown = cardFor("Unknown");
    EXPECT_FALSE(unknown.value("showPause").toBool());
    EXPECT_FALSE(unknown.value("showResume").toBool());
    EXPECT_EQ(unknown.value("title"), "gone") << "no package: the hatch id";
    EXPECT_EQ(unknown.value("icon"), QStringLiteral("📦"));

    instance.activatedAt = QStringLiteral("2025-03-01T11:00:00Z");
    EXPECT_EQ(instanceCard(instance, std::nullopt, std::nullopt, now).value("timeAgo"), "") << "no fraction, no age";
    instance.activatedAt = QStringLiteral("2025-03-01T10:59:59.500Z");
    EXPECT_EQ(instanceCard(instance, std::nullopt, std::nullopt, now).value("timeAgo"), "1h ago");
}

TEST(InstanceCard, FiveSmallestMetricsWithLabels)
{
    engine::HatchInstance instance;
    instance.instanceId = QStringLiteral("i1");
    engine::HatchStats stats;
    for (const char* key : {"zeta", "alpha", "last_run_at", "tasks_done", "beta", "gamma", "omega"}) {
        engine::HatchMetricValue metric;
        metric.value = engine::AnyCodable::fromJson(QJsonValue(3));
        stats.metrics.insert(QString::fromLatin1(key), metric);
    }
    const QVariantList tiles = instanceCard(instance, std::nullopt, stats, QDateTime::currentDateTimeUtc()).value("metrics").toList();
    QStringList labels;
    for (const QVariant& tile : tiles)
        labels << tile.toMap().value("label").toString();
    EXPECT_EQ(labels, (QStringList{"Alpha", "Beta", "Gamma", "Last Run At", "Omega"}));
    EXPECT_EQ(tiles.first().toMap().value("value"), "3");
    EXPECT_EQ(metricLabel("tasks_done"), "Tasks Done");
}

} // namespace
} // namespace pellory::agents
