// The Stripe screen's frame offscreen over the real client and the loopback
// fake: one refresh per appearance, the not-connected, first-load and data
// states, the header's progress and "Synced" text, and the error banner.
#include "StripeFixture.h"

#include "integrations/stripe/screen/StripeDetailModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QUrlQuery>
#include <QTest>

using namespace pellory;
using namespace pellory::stripe;
using namespace pellory::stripe::screen;
using namespace pellory::test;

namespace {

const QUrl detailView(QStringLiteral("qrc:/Pellory/Integrations/Stripe/Screen/StripeDetailView.qml"));

QQuickItem* child(QmlScene& scene, const char* name)
{
    auto* item = scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
    EXPECT_TRUE(item) << name;
    return item;
}

} // namespace

class StripeScreenFrame : public StripeFixture {
protected:
    ~StripeScreenFrame() override { StripeService::setShared(nullptr); }
    StripeService& startShared()
    {
        StripeService& service = start();
        StripeService::setShared(&service);
        return service;
    }
    int refreshes() const { return int(fake.requests("/balance").size()); }
    // A balance that answers late: a refresh stays loading for a while, and
    // ends before the client goes (a request cut off by its client's end is
    // not something these tests look at).
    void slowBalance()
    {
        fake.script("/balance", FakeHttpServer::Response::json(
                                    200, R"({"object":"balance","livemode":false,"available":[],"pending":[]})")
                                    .pause(std::chrono::milliseconds(700)));
    }
};

TEST_F(StripeScreenFrame, EachAppearanceSendsOneRefresh)
{
    storeConnection(testKey());
    fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"))});
    StripeService& service = startShared();
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(detailView));
    ASSERT_TRUE(pollUntil([&] { return refreshes() == 1 && !service.isLoading(); }));
    EXPECT_TRUE(child(scene, "data")->isVisible());
    EXPECT_TRUE(child(scene, "synced")->isVisible());
    EXPECT_TRUE(child(scene, "synced")->property("text").toString().startsWith(QStringLiteral("Synced ")));
    // Held data or not, every appearance refreshes once more.
    scene.rootItem()->setVisible(false);
    scene.rootItem()->setVisible(true);
    ASSERT_TRUE(pollUntil([&] { return refreshes() == 2 && !service.isLoading(); }));
    QTest::qWait(50);
    EXPECT_EQ(refreshes(), 2);
    scene.expectNoWarnings();
}

TEST_F(StripeScreenFrame, NotConnectedShowsItsTextsAndSendsNothing)
{
    storeConnection(testKey(), false);
    startShared();
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(detailView));
    QTest::qWait(50);
    EXPECT_TRUE(child(scene, "notConnected")->isVisible());
    EXPECT_EQ(child(scene, "notConnected")->property("title").toString(), QStringLiteral("Stripe Not Connected"));
    EXPECT_EQ(child(scene, "notConnected")->property("subtitle").toString(),
              QStringLiteral("Connect your Stripe account in Integrations Hub to view live data."));
    EXPECT_FALSE(child(scene, "data")->isVisible());
    EXPECT_FALSE(child(scene, "banner")->isVisible());
    EXPECT_TRUE(child(scene, "sync")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(StripeScreenFrame, LoadingWithChargesHeldShowsTheDataAndProgress)
{
    storeConnection(testKey());
    fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"))});
    StripeService& service = startShared();
    runTask(service.refreshAll());
    // A later refresh is slow: with charges held the data state stays, with progress.
    slowBalance();
    {
        QmlScene scene(QSize(900, 600));
        ASSERT_TRUE(scene.loadClean(detailView));
        ASSERT_TRUE(pollUntil([&] { return service.isLoading(); }));
        EXPECT_TRUE(child(scene, "data")->isVisible());
        EXPECT_TRUE(child(scene, "progress")->isVisible());
        EXPECT_FALSE(child(scene, "firstLoad")->isVisible());
        scene.expectNoWarnings();
    }
    ASSERT_TRUE(pollUntil([&] { return !service.isLoading(); }));
}

TEST_F(StripeScreenFrame, FirstLoadWithoutCharges)
{
    storeConnection(testKey());
    slowBalance();
    StripeService& service = startShared();
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(detailView));
    ASSERT_TRUE(pollUntil([&] { return service.isLoading(); }));
    EXPECT_TRUE(child(scene, "firstLoad")->isVisible());
    EXPECT_FALSE(child(scene, "data")->isVisible());
    EXPECT_FALSE(child(scene, "synced")->isVisible());
    scene.expectNoWarnings();
    ASSERT_TRUE(pollUntil([&] { return !service.isLoading(); }));
}

TEST_F(StripeScreenFrame, TheBannerShowsTheLastErrorInTheDataStateOnly)
{
    storeConnection(testKey());
    fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"))});
    fake.script("/invoices", FakeHttpServer::Response::json(429, "{}"));
    StripeService& service = startShared();
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(detailView));
    ASSERT_TRUE(pollUntil([&] { return refreshes() == 1 && !service.isLoading(); }));
    ASSERT_TRUE(service.lastError().has_value());
    EXPECT_TRUE(child(scene, "banner")->isVisible());
    EXPECT_EQ(child(scene, "bannerText")->property("text").toString(), *service.lastError());
    registry().disconnect(QStringLiteral("conn-stripe"));
    QTest::qWait(50);
    EXPECT_FALSE(child(scene, "banner")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(StripeScreenFrame, TabsKeepTheirRawValues)
{
    storeConnection(std::nullopt);
    StripeService& service = start();
    StripeDetailModel model(service);
    QStringList tabs;
    for (const QVariant& tab : StripeDetailModel::tabs())
        tabs << tab.toMap().value(QStringLiteral("label")).toString();
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Overview"), QStringLiteral("Charges"), QStringLiteral("Subscriptions"),
                                 QStringLiteral("Invoices"), QStringLiteral("Products"), QStringLiteral("Events")}));
    EXPECT_EQ(model.selectedTab(), QStringLiteral("Overview"));
    model.setSelectedTab(QStringLiteral("Products"));
    model.setSelectedTab(QStringLiteral("products")); // no such tab: nothing changes
    EXPECT_EQ(model.selectedTab(), QStringLiteral("Products"));
    EXPECT_EQ(model.contentState(), QStringLiteral("notConnected"));
    model.setActive(true);
    QTest::qWait(50);
    EXPECT_TRUE(fake.requests().isEmpty());
}

// ---- overview tab ----

TEST(StripeOverviewFigures, HealthLabelsAndMoney)
{
    const std::tuple<int, const char*, const char*> health[] = {
        {80, "Healthy", "hvSuccess"}, {50, "Needs Attention", "hvWarning"}, {49, "At Risk", "hvDanger"}, {0, "At Risk", "hvDanger"}};
    for (const auto& [overall, label, tone] : health) {
        EXPECT_EQ(StripeDetailModel::healthLabelOf(overall), QString::fromLatin1(label)) << overall;
        EXPECT_EQ(StripeDetailModel::healthToneOf(overall), QString::fromLatin1(tone)) << overall;
    }
    const std::pair<qint64, const char*> money[] = {{0, "$0"}, {-1500, "$-15.00"}, {9999, "$99.99"}, {10000, "$100"},
                                                    {999999, "$10.0k"}, {12345678, "$123.5k"}};
    for (const auto& [amount, text] : money)
        EXPECT_EQ(StripeDetailModel::money(amount), QString::fromUtf8(text)) << amount;
}

TEST_F(StripeScreenFrame, OverviewOfAnEmptyAccount)
{
    storeConnection(testKey());
    StripeService& service = startShared();
    QmlScene scene(QSize(1000, 900));
    ASSERT_TRUE(scene.loadClean(detailView));
    ASSERT_TRUE(pollUntil([&] { return refreshes() == 1 && !service.isLoading(); }));
    QTest::qWait(50);
    StripeDetailModel model(service);
    QStringList values;
    for (const QVariant& c : model.headlineCards())
        values << c.toMap().value(QStringLiteral("value")).toString();
    EXPECT_EQ(values, (QStringList{QStringLiteral("$0"), QStringLiteral("$0"), QStringLiteral("0"), QStringLiteral("0")}));
    const QVariantList counters = model.riskCounters();
    EXPECT_EQ(counters.at(0).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("0.0%"));
    for (const QVariant& c : counters)
        EXPECT_EQ(c.toMap().value(QStringLiteral("tone")).toString(), QStringLiteral("hvSuccess"));
    EXPECT_EQ(child(scene, "healthLabel")->property("text").toString(), QStringLiteral("At Risk"));
    EXPECT_EQ(child(scene, "healthScore")->property("text").toString(), QStringLiteral("0"));
    // A connected account without transactions still has 30 points: a flat line, not the empty text.
    EXPECT_EQ(model.revenuePoints().size(), 30);
    QQuickItem* chart = child(scene, "revenueChart");
    EXPECT_TRUE(chart->isVisible());
    // Four whole-dollar steps, so the axis reads $0 … $4 rather than repeating "$0" and "$1".
    EXPECT_EQ(chart->property("low").toDouble(), 0.0);
    EXPECT_EQ(chart->property("high").toDouble(), 4.0);
    scene.expectNoWarnings();
}

// ---- charges tab ----

TEST_F(StripeScreenFrame, ChargeSearchByCustomerIdAndBlank)
{
    storeConnection(testKey());
    QJsonObject hit = FakeStripe::charge(QStringLiteral("ch_hit"));
    hit.insert(QStringLiteral("customer"), QStringLiteral("cus_ABC"));
    fake.setList("/charges", {hit});
    StripeService& service = start();
    StripeDetailModel model(service);
    model.setChargeSearchQuery(QStringLiteral("cus_ABC"));
    model.submitSearch();
    ASSERT_TRUE(pollUntil([&] { return model.searchActive(); }));
    ASSERT_EQ(fake.requests("/charges").size(), 1);
    const QUrlQuery query = FakeStripe::query(fake.requests("/charges").first());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("customer")), QStringLiteral("cus_ABC"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("20"));
    ASSERT_EQ(model.chargeRows().size(), 1);
    EXPECT_EQ(model.chargeRows().first().toMap().value(QStringLiteral("id")).toString(), QStringLiteral("ch_hit"));

    model.setChargeSearchQuery(QStringLiteral("   "));
    model.submitSearch();
    ASSERT_TRUE(pollUntil([&] { return model.chargeRows().isEmpty(); }));
    EXPECT_TRUE(model.searchActive());
    model.clearSearch();
    EXPECT_FALSE(model.searchActive());
    EXPECT_EQ(model.chargeSearchQuery(), QString());
}

TEST_F(StripeScreenFrame, AnOvertakenOrClearedSearchNeverShows)
{
    storeConnection(testKey());
    QJsonObject slow = FakeStripe::charge(QStringLiteral("ch_slow"));
    fake.scriptNth("/charges", 1, FakeHttpServer::Response::json(200, QJsonDocument(FakeStripe::envelope(
        {slow}, false, QStringLiteral("/v1/charges"))).toJson()).pause(std::chrono::milliseconds(400)));
    StripeService& service = start();
    StripeDetailModel model(service);
    model.setChargeSearchQuery(QStringLiteral("cus_SLOW"));
    model.submitSearch();
    ASSERT_TRUE(pollUntil([&] { return fake.requests("/charges").size() == 1; }));
    model.setChargeSearchQuery(QStringLiteral("   "));
    model.submitSearch(); // blank: answers at once with nothing
    ASSERT_TRUE(pollUntil([&] { return model.searchActive(); }));
    QTest::qWait(600);
    EXPECT_TRUE(model.chargeRows().isEmpty()); // the slow one came back later and was dropped

    model.setChargeSearchQuery(QStringLiteral("cus_SLOW"));
    model.clearSearch();
    model.setChargeSearchQuery(QStringLiteral("cus_SLOW"));
    model.submitSearch();
    model.clearSearch();
    QTest::qWait(600);
    EXPECT_FALSE(model.searchActive());
}

// The rows are rebuilt on every search and clear, also while the screen is
// being arranged again, and every row comes back.
TEST_F(StripeScreenFrame, RepeatedSearchesRebuildTheRowsSafely)
{
    storeConnection(testKey());
    QJsonArray charges;
    for (int i = 0; i < 24; ++i) {
        QJsonObject charge = FakeStripe::charge(QStringLiteral("ch_%1").arg(i), 100 + i);
        charge.insert(QStringLiteral("customer"), QStringLiteral("cus_%1").arg(i % 3));
        charges.append(charge);
    }
    fake.setList("/charges", charges);
    StripeService& service = startShared();
    QmlScene scene(QSize(1280, 800));
    ASSERT_TRUE(scene.loadClean(detailView));
    ASSERT_TRUE(pollUntil([&] { return refreshes() == 1 && !service.isLoading(); }));
    auto* model = scene.rootItem()->findChild<StripeDetailModel*>();
    ASSERT_TRUE(model);
    model->setSelectedTab(QStringLiteral("Charges"));
    QTest::qWait(20);
    // Arrange the screen again right after each rebuild, before events run.
    int width = 1280;
    QObject::connect(model, &StripeDetailModel::chargesViewChanged, scene.rootItem(), [&] {
        width = width == 1280 ? 1100 : 1280;
        scene.rootItem()->setSize(QSizeF(width, 800));
    });
    for (int round = 0; round < 6; ++round) {
        model->setChargeSearchQuery(QStringLiteral("cus_%1").arg(round % 3));
        model->submitSearch();
        ASSERT_TRUE(pollUntil([&] { return model->searchActive() && !model->isLoadingCharges(); }));
        QTest::qWait(20);
        EXPECT_TRUE(child(scene, "chargeList")->isVisible()) << round;
        model->clearSearch();
        QTest::qWait(20);
    }
    qsizetype rows = 0;
    for (QQuickItem* item : child(scene, "chargeList")->childItems())
        rows += item->objectName() == QStringLiteral("chargeRow");
    EXPECT_EQ(rows, model->chargeRows().size());
    EXPECT_EQ(rows, 24);
    scene.expectNoWarnings();
}

TEST_F(StripeScreenFrame, ChargesTabTextsAndRefundStart)
{
    storeConnection(testKey());
    fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"), 4999),
                              FakeStripe::charge(QStringLiteral("ch_2"), 100, QStringLiteral("failed"))});
    StripeService& service = startShared();
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(scene.loadClean(detailView));
    ASSERT_TRUE(pollUntil([&] { return refreshes() == 1 && !service.isLoading(); }));
    auto* model = scene.rootItem()->findChild<StripeDetailModel*>();
    ASSERT_TRUE(model);
    model->setSelectedTab(QStringLiteral("Charges"));
    QTest::qWait(50);
    EXPECT_TRUE(child(scene, "chargeList")->isVisible());
    EXPECT_FALSE(child(scene, "resultCount")->isVisible());
    model->setChargeSearchQuery(QStringLiteral("ch_1"));
    model->submitSearch();
    ASSERT_TRUE(pollUntil([&] { return model->searchActive(); }));
    QTest::qWait(50);
    EXPECT_EQ(child(scene, "resultCount")->property("text").toString(), QStringLiteral("1 result(s)"));

    model->state()->refundAmount = QStringLiteral("12");
    model->startRefund(QStringLiteral("ch_1"));
    EXPECT_TRUE(model->showRefundSheet());
    EXPECT_EQ(model->state()->refundTarget->id, QStringLiteral("ch_1"));
    EXPECT_EQ(model->state()->refundAmount, QString());
    EXPECT_EQ(model->state()->refundReason, RefundReason::requestedByCustomer);

    model->setChargeSearchQuery(QStringLiteral("   "));
    model->submitSearch();
    ASSERT_TRUE(pollUntil([&] { return model->chargeRows().isEmpty(); }));
    QTest::qWait(50);
    EXPECT_EQ(child(scene, "noCharges")->property("subtitle").toString(), QStringLiteral("Try a different search query."));
    scene.expectNoWarnings();
}
