// The Stripe revenue widget: its figures, the chart's marks and scale, and
// the widget loaded offscreen over the loopback fake.
#include "StripeComponentsFixture.h"

#include "core/async/TaskHandle.h"
#include "integrations/stripe/cards/StripeRevenueWidgetModel.h"
#include "state/AppSection.h"
#include "state/AppState.h"
#include "support/PollUntil.h"

#include <QJsonDocument>
#include <QLocale>

#include <algorithm>

using namespace pellory;
using namespace pellory::stripe;
using namespace pellory::stripe::cards;
using namespace pellory::test;

namespace {

QStringList labelsOf(const QVariantList& list, const char* key = "label")
{
    QStringList labels;
    for (const QVariant& entry : list)
        labels.append(entry.toMap()[QString::fromLatin1(key)].toString());
    return labels;
}

// Items made by repeaters hang in the item tree, not under their view's objects.
QList<QQuickItem*> itemsNamed(QQuickItem* item, const char* name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == QLatin1StringView(name))
            found.append(child);
        found.append(itemsNamed(child, name));
    }
    return found;
}

QStringList tickLabels(const QList<ChartTick>& ticks)
{
    QStringList labels;
    for (const ChartTick& tick : ticks)
        labels.append(tick.label);
    return labels;
}

} // namespace

TEST_F(StripeComponents, RevenueMarksFallOnEveryWeeksMidnightAcrossTheClockChange)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Daylight saving time starts in New York on 9 March 2025.
    clock = QDateTime(QDate(2025, 3, 21), QTime(12, 0), zone);
    StripeService& service = startShared();
    fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"))});
    fake.setList("/balance_transactions",
                 {FakeStripe::balanceTransaction(QStringLiteral("txn_1"), 30'000, clock.toSecsSinceEpoch() - 86'400),
                  FakeStripe::balanceTransaction(QStringLiteral("txn_2"), 12'000, clock.toSecsSinceEpoch() - 20 * 86'400)});
    runTask(service.refreshAll());
    ASSERT_EQ(service.revenueHistory().size(), 30);

    StripeRevenueWidgetModel widget;
    const QVariantList ticks = widget.xTicks();
    EXPECT_EQ(labelsOf(ticks), (QStringList{QStringLiteral("Feb 20"), QStringLiteral("Feb 27"), QStringLiteral("Mar 6"),
                                            QStringLiteral("Mar 13"), QStringLiteral("Mar 20")}));
    for (const QVariant& tick : ticks) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(tick.toMap()["value"].toDouble()), zone);
        EXPECT_EQ(at.time(), QTime(0, 0)) << at.toString(Qt::ISODate).toStdString();
    }
    const double across = ticks[3].toMap()["value"].toDouble() - ticks[2].toMap()["value"].toDouble();
    EXPECT_EQ(across, (7 * 24 - 1) * 3'600'000.0) << "the week of the change is an hour short";
    EXPECT_EQ(widget.xMin(), ticks[0].toMap()["value"].toDouble());
    EXPECT_EQ(widget.xMax(), double(QDate(2025, 3, 21).startOfDay(zone).toMSecsSinceEpoch()));

    // 30,000 cents less the fee: the highest day, in dollars.
    const QList<QPointF> points = revenuePoints(service.revenueHistory());
    EXPECT_EQ(std::max_element(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); })->y(), 290.0);
    EXPECT_EQ(widget.yMin(), 0.0);
    EXPECT_EQ(widget.yMax(), 300.0);
    const QVariantList curve = widget.curve();
    EXPECT_EQ(curve.size(), 29 * 12 + 1) << "every day, and eleven samples between two";
    for (int day = 0; day < 30; ++day)
        EXPECT_EQ(curve[day * 12].toMap()["y"].toDouble(), points[day].y()) << "the curve passes through day " << day;
    EXPECT_TRUE(widget.hasChart());
}

struct ScaleRow {
    double low;
    double high;
    double min;
    double max;
    const char* labels;
};

class StripeRevenueScale : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(StripeRevenueScale, TakesInZeroAndEveryValueOnRoundMarks)
{
    const ScaleRow row = GetParam();
    const ValueScale scale = revenueScale(row.low, row.high);
    EXPECT_EQ(scale.min, row.min);
    EXPECT_EQ(scale.max, row.max);
    EXPECT_EQ(tickLabels(scale.ticks).join(u' '), QString::fromUtf8(row.labels));
}

INSTANTIATE_TEST_SUITE_P(Ranges, StripeRevenueScale,
                         ::testing::Values(ScaleRow{0, 0, 0, 1, "$0 $0.25 $0.50 $0.75 $1.00"},
                                           ScaleRow{0, 1234.5, 0, 1500, "$0 $500 $1.0k $1.5k"},
                                           ScaleRow{-120, 800, -250, 1000, "$-250 $0 $250 $500 $750 $1.0k"},
                                           ScaleRow{12, 40, 0, 40, "$0 $10.00 $20.00 $30.00 $40.00"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(StripeRevenueAxis, WritesWholeCentsOfTheAxisValue)
{
    EXPECT_EQ(revenueAxisLabel(12.349), QStringLiteral("$12.34"));
    EXPECT_EQ(revenueAxisLabel(0), QStringLiteral("$0"));
    EXPECT_EQ(revenueAxisLabel(2500), QStringLiteral("$2.5k"));
}

TEST_F(StripeComponents, RevenueTilesWithNothingLoadedReadZero)
{
    startShared();
    StripeRevenueWidgetModel widget;
    EXPECT_EQ(labelsOf(widget.tiles()), (QStringList{QStringLiteral("MRR"), QStringLiteral("ARR"), QStringLiteral("Subscriptions"),
                                                     QStringLiteral("Customers"), QStringLiteral("Churn"), QStringLiteral("Failed")}));
    EXPECT_EQ(labelsOf(widget.tiles(), "value"), (QStringList{QStringLiteral("$0"), QStringLiteral("$0"), QStringLiteral("0"),
                                                              QStringLiteral("0"), QStringLiteral("0.0%"), QStringLiteral("0")}));
    EXPECT_FALSE(widget.hasChart());
    EXPECT_TRUE(widget.syncText().isEmpty());
}

TEST_F(StripeComponents, RevenueWidgetShowsThePlaceholderWhileItsRefreshRunsThenTilesChartAndSyncTime)
{
    startShared();
    fake.setList("/subscriptions", {FakeStripe::subscription(QStringLiteral("sub_1"), QStringLiteral("active"), 129'900)});
    fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"), 1000, QStringLiteral("failed"))});
    fake.setList("/balance_transactions",
                 {FakeStripe::balanceTransaction(QStringLiteral("txn_1"), 30'000, clock.toSecsSinceEpoch() - 86'400)});
    fake.script("/balance", FakeHttpServer::Response(200)
                                .header("Content-Type", "application/json")
                                .pause(std::chrono::milliseconds(300))
                                .body(R"({"object":"balance","livemode":false,"available":[],"pending":[]})"));
    QmlScene scene(QSize(540, 520));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeRevenueWidget"))));
    ASSERT_TRUE(pollUntil([&] { return StripeService::shared().isLoading(); }));
    EXPECT_TRUE(child(scene, "loading")->isVisible());
    EXPECT_FALSE(child(scene, "loaded")->isVisible());
    QQuickItem* sync = child(scene, "syncText");
    EXPECT_TRUE(!sync || !sync->isVisible()) << "not synced yet";
    ASSERT_TRUE(pollUntil([&] { return !StripeService::shared().isLoading(); }));
    EXPECT_FALSE(child(scene, "loading")->isVisible());
    EXPECT_TRUE(child(scene, "loaded")->isVisible());
    EXPECT_TRUE(child(scene, "chart")->isVisible());
    QStringList values;
    for (QQuickItem* value : itemsNamed(scene.rootItem(), "tileValue"))
        values.append(textOf(value));
    EXPECT_EQ(values.size(), 6);
    EXPECT_TRUE(values.contains(QStringLiteral("$1.3k"))) << values.join(u',').toStdString();
    EXPECT_TRUE(values.contains(QStringLiteral("$15.6k")));
    EXPECT_TRUE(textOf(child(scene, "syncText")).startsWith(QStringLiteral("Synced ")));
    EXPECT_EQ(fake.requests("/events").size(), 1);
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, RevenueWidgetWithChargesHeldAndNoHistoryShowsTilesOnlyAndLoadsNothing)
{
    StripeService& service = startShared();
    fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"))});
    runTask(service.fetchCharges());
    ASSERT_TRUE(service.revenueHistory().isEmpty());
    const qsizetype sent = fake.requests().size();
    QmlScene scene(QSize(540, 400));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeRevenueWidget")), {{QStringLiteral("readOnly"), true}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.requests().size(), sent);
    EXPECT_TRUE(child(scene, "loaded")->isVisible());
    EXPECT_FALSE(child(scene, "chart")->isVisible());
    EXPECT_GE(scene.rootItem()->implicitHeight(), 240);
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, RevenueWidgetNotConnectedKeepsItsHeaderAndOffersToConnect)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(540, 400));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeRevenueWidget"))));
    EXPECT_TRUE(child(scene, "notConnected")->isVisible());
    EXPECT_FALSE(child(scene, "loaded")->isVisible());
    EXPECT_EQ(child(scene, "syncText"), nullptr);
    EXPECT_GE(scene.rootItem()->implicitHeight(), 240);
    QMetaObject::invokeMethod(child(scene, "connectStripe"), "activated");
    EXPECT_EQ(AppState::shared()->selectedSection(), appsection::initRawValue(QStringLiteral("stripeDashboard")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.expectNoWarnings();
}
