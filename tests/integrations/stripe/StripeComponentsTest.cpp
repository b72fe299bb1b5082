// The Stripe dashboard components: the appearance table, the figures of the
// stat cards and badges, and the cards themselves loaded offscreen.
#include "StripeComponentsFixture.h"

#include "integrations/stripe/cards/StripeCardModels.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <QLocale>
#include <QQuickItem>

using namespace pellory;
using namespace pellory::stripe;
using namespace pellory::stripe::cards;
using namespace pellory::test;

// ---- appearance table ----

struct AppearanceRow {
    const char* id;
    Loader loader;
};

class StripeAppearance : public StripeComponents, public ::testing::WithParamInterface<AppearanceRow> {};

TEST_P(StripeAppearance, LoadsOnlyWhileConnectedAndItsDataIsMissing)
{
    const AppearanceRow row = GetParam();
    const QString id = QString::fromLatin1(row.id);

    StripeService& service = startShared(testKey(), false);
    EXPECT_EQ(appearanceLoad(id, service, registry()), std::nullopt) << "not connected";

    StripeService& connected = startShared();
    EXPECT_EQ(appearanceLoad(id, connected, registry()), std::optional<Loader>(row.loader)) << "nothing held";

    fillEveryList();
    runTask(connected.refreshAll());
    registry().setStripeStats(summary(1000, 3, 1, 500));
    EXPECT_EQ(appearanceLoad(id, connected, registry()), std::nullopt) << "data held";
}

INSTANTIATE_TEST_SUITE_P(
    Components, StripeAppearance,
    ::testing::Values(AppearanceRow{"stripe-churn-stat", Loader::refreshAll},
                      AppearanceRow{"stripe-customers-stat", Loader::fetchStripeStats},
                      AppearanceRow{"stripe-failed-payments-stat", Loader::refreshAll},
                      AppearanceRow{"stripe-mrr-stat", Loader::fetchStripeStats},
                      AppearanceRow{"stripe-dispute-badge", Loader::refreshAll},
                      AppearanceRow{"stripe-mrr-badge", Loader::refreshAll},
                      AppearanceRow{"stripe-revenue-badge", Loader::refreshAll},
                      AppearanceRow{"stripe-balance-card", Loader::fetchStripeStats},
                      AppearanceRow{"stripe-customer-card", Loader::fetchStripeStats},
                      AppearanceRow{"stripe-dispute-card", Loader::refreshAll},
                      AppearanceRow{"stripe-invoice-card", Loader::refreshAll},
                      AppearanceRow{"stripe-product-mix-card", Loader::refreshAll},
                      AppearanceRow{"stripe-recent-charges-card", Loader::refreshAll},
                      AppearanceRow{"stripe-payout-card", Loader::refreshAll},
                      AppearanceRow{"stripe-payment-history-widget", Loader::refreshAll},
                      AppearanceRow{"stripe-webhook-events-widget", Loader::refreshAll},
                      AppearanceRow{"stripe-revenue-widget", Loader::refreshAll},
                      AppearanceRow{"stripe-subscription-widget", Loader::refreshAll}),
    [](const auto& info) {
        std::string name = info.param.id;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(StripeComponents, TheTableCoversEighteenComponents)
{
    EXPECT_EQ(componentIds().size(), 18);
}

TEST_F(StripeComponents, TheDisputeCardWantsNoDisputesAndNoActiveOnes)
{
    StripeService& service = startShared();
    fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"))});
    fake.setList("/disputes", {FakeStripe::dispute(QStringLiteral("dp_1"))});
    runTask(service.refreshAll());
    ASSERT_EQ(service.stats().activeDisputes, 1);
    EXPECT_EQ(appearanceLoad(QStringLiteral("stripe-dispute-card"), service, registry()), std::nullopt);
    EXPECT_EQ(appearanceLoad(QStringLiteral("stripe-dispute-badge"), service, registry()), std::nullopt);
}

// ---- figures ----

struct ChurnRow {
    double rate;
    const char* text;
    const char* tone;
};

class StripeChurnFigures : public ::testing::TestWithParam<ChurnRow> {};

TEST_P(StripeChurnFigures, TextAndToneFollowTheFigureUnderEveryLocale)
{
    const ChurnRow row = GetParam();
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        EXPECT_EQ(percentText(row.rate), QString::fromLatin1(row.text)) << locale.name().toStdString();
        EXPECT_EQ(churnTone(row.rate), QString::fromLatin1(row.tone));
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

INSTANTIATE_TEST_SUITE_P(Rates, StripeChurnFigures,
                         ::testing::Values(ChurnRow{0.0, "0.0%", "hvSuccess"}, ChurnRow{4.99, "5.0%", "hvSuccess"},
                                           ChurnRow{5.0, "5.0%", "hvWarning"}, ChurnRow{10.0, "10.0%", "hvWarning"},
                                           ChurnRow{10.01, "10.0%", "hvDanger"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(StripeComponents, StatCardsWriteTheRegistrySummary)
{
    startShared();
    StripeFigureModel mrr;
    mrr.setComponent(QStringLiteral("stripe-mrr-stat"));
    StripeFigureModel customers;
    customers.setComponent(QStringLiteral("stripe-customers-stat"));

    registry().setStripeStats(summary(99'999, 1234, 56, 0));
    EXPECT_EQ(mrr.valueText(), QStringLiteral("$1000"));
    EXPECT_EQ(customers.valueText(), QStringLiteral("1234"));
    EXPECT_EQ(customers.caption(), QStringLiteral("56 active subs"));

    registry().setStripeStats(summary(100'000, 0, 0, 0));
    EXPECT_EQ(mrr.valueText(), QStringLiteral("$1.0k"));
    registry().setStripeStats(summary(0, 0, 0, 0));
    EXPECT_EQ(mrr.valueText(), QStringLiteral("$0"));
    EXPECT_EQ(mrr.caption(), QStringLiteral("monthly recurring"));
}

struct BadgeRow {
    qint64 monthly;
    const char* text;
};

class StripeMrrBadgeFigures : public StripeComponents, public ::testing::WithParamInterface<BadgeRow> {};

TEST_P(StripeMrrBadgeFigures, WritesTheCompactDollarAmount)
{
    StripeService& service = startShared();
    fake.setList("/subscriptions", {FakeStripe::subscription(QStringLiteral("sub_1"), QStringLiteral("active"), GetParam().monthly)});
    runTask(service.refreshAll());
    StripeFigureModel badge;
    badge.setComponent(QStringLiteral("stripe-mrr-badge"));
    EXPECT_EQ(badge.valueText(), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Amounts, StripeMrrBadgeFigures,
                         ::testing::Values(BadgeRow{1'234'567, "$12.3k"}, BadgeRow{5000, "$50.00"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(StripeComponents, DisputeBadgeAndFailureCardTurnWithTheirCounts)
{
    StripeService& service = startShared();
    StripeFigureModel disputes;
    disputes.setComponent(QStringLiteral("stripe-dispute-badge"));
    StripeFigureModel failures;
    failures.setComponent(QStringLiteral("stripe-failed-payments-stat"));
    EXPECT_EQ(disputes.valueText(), QStringLiteral("0"));
    EXPECT_EQ(disputes.tone(), QStringLiteral("hvSuccess"));
    EXPECT_EQ(failures.tone(), QStringLiteral("hvSuccess"));

    fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"), 1000, QStringLiteral("failed"))});
    fake.setList("/disputes", {FakeStripe::dispute(QStringLiteral("dp_1"))});
    runTask(service.refreshAll());
    EXPECT_EQ(disputes.valueText(), QStringLiteral("1"));
    EXPECT_EQ(disputes.tone(), QStringLiteral("hvDanger"));
    EXPECT_EQ(failures.valueText(), QStringLiteral("1"));
    EXPECT_EQ(failures.tone(), QStringLiteral("hvWarning"));
}

// ---- views ----

struct ViewRow {
    const char* type;
};

class StripeStatViews : public StripeComponents, public ::testing::WithParamInterface<ViewRow> {};

TEST_P(StripeStatViews, NotConnectedShowsTheDashAndSendsNothing)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(200, 120));
    ASSERT_TRUE(scene.loadClean(cardUrl(QString::fromLatin1(GetParam().type))));
    EXPECT_TRUE(child(scene, "dash")->isVisible());
    EXPECT_EQ(textOf(child(scene, "dash")), QStringLiteral("\u2014"));
    EXPECT_EQ(textOf(child(scene, "notConnected")), QStringLiteral("Not connected"));
    EXPECT_FALSE(child(scene, "value")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Cards, StripeStatViews,
                         ::testing::Values(ViewRow{"StripeChurnStatCard"}, ViewRow{"StripeCustomersStatCard"},
                                           ViewRow{"StripeFailedPaymentsStatCard"}, ViewRow{"StripeMRRStatCard"},
                                           ViewRow{"StripeBalanceCard"}, ViewRow{"StripeCustomerCard"}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(StripeComponents, MrrStatCardAsksForTheSummaryOnEveryAppearanceWhileItIsZero)
{
    startShared();
    for (int shown = 1; shown <= 2; ++shown) {
        QmlScene scene(QSize(200, 120));
        ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeMRRStatCard"))));
        ASSERT_TRUE(pollUntil([&] { return fake.requests("/balance").size() == shown && !registry().isLoadingStripe(); }));
        EXPECT_EQ(textOf(child(scene, "value")), QStringLiteral("$0"));
        scene.expectNoWarnings();
    }
    EXPECT_TRUE(fake.requests("/events").isEmpty()) << "the summary, not a full refresh";
}

TEST_F(StripeComponents, ChurnCardWithSubscriptionsHeldLoadsNothing)
{
    StripeService& service = startShared();
    fake.setList("/subscriptions", {FakeStripe::subscription(QStringLiteral("sub_1"))});
    runTask(service.refreshAll());
    const qsizetype sent = fake.requests().size();
    QmlScene scene(QSize(200, 120));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeChurnStatCard"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.requests().size(), sent);
    EXPECT_EQ(textOf(child(scene, "value")), QStringLiteral("0.0%"));
    EXPECT_EQ(textOf(child(scene, "caption")), QStringLiteral("monthly churn"));
}

TEST_F(StripeComponents, ConnectingWhileShownSwitchesFormWithoutLoading)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(200, 120));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeCustomersStatCard"))));
    ASSERT_TRUE(child(scene, "dash")->isVisible());

    ASSERT_TRUE(runTask(registry().connect(data::IntegrationType::stripe, QStringLiteral("Stripe"),
                                           {{QStringLiteral("secretKey"), testKey()}})));
    const qsizetype sent = fake.requests().size(); // the key's own check
    EXPECT_TRUE(child(scene, "value")->isVisible());
    EXPECT_FALSE(child(scene, "dash")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.requests().size(), sent);
}

struct BalanceRow {
    qint64 available;
    qint64 pending;
    const char* value;
    const char* pendingText;
};

class StripeBalanceFigures : public StripeComponents, public ::testing::WithParamInterface<BalanceRow> {};

TEST_P(StripeBalanceFigures, ShowsTheSummaryInDollars)
{
    const BalanceRow row = GetParam();
    startShared();
    data::StripeStats stats = summary(0, 0, 0, row.available);
    stats.balancePending = row.pending;
    registry().setStripeStats(stats);
    QmlScene scene(QSize(200, 120));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeBalanceCard"))));
    EXPECT_EQ(textOf(child(scene, "value")), QString::fromLatin1(row.value));
    EXPECT_EQ(textOf(child(scene, "pending")), QString::fromLatin1(row.pendingText));
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Amounts, StripeBalanceFigures,
                         ::testing::Values(BalanceRow{123'456, 5000, "$1.2k", "$50"}, BalanceRow{99'999, 0, "$1000", "$0"},
                                           BalanceRow{-250'000, 0, "$-2500", "$0"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(StripeComponents, CustomerCardShowsFailuresOnlyWhenThereAreAny)
{
    startShared();
    data::StripeStats stats = summary(0, 1520, 310, 0);
    registry().setStripeStats(stats);
    QmlScene scene(QSize(220, 120));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeCustomerCard"))));
    EXPECT_EQ(textOf(child(scene, "value")), QStringLiteral("1520"));
    EXPECT_EQ(textOf(child(scene, "active")), QStringLiteral("310 active"));
    EXPECT_FALSE(child(scene, "failedPart")->isVisible());

    stats.failedPayments = 3;
    registry().setStripeStats(stats);
    EXPECT_TRUE(child(scene, "failedPart")->isVisible());
    EXPECT_EQ(textOf(child(scene, "failed")), QStringLiteral("3 failed"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty()) << "figures held: no load";
    scene.expectNoWarnings();
}

struct BadgeViewRow {
    const char* type;
    const char* label;
};

class StripeBadgeViews : public StripeComponents, public ::testing::WithParamInterface<BadgeViewRow> {};

TEST_P(StripeBadgeViews, NotConnectedShowsDashesUnderTheOutline)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(160, 40));
    ASSERT_TRUE(scene.loadClean(cardUrl(QString::fromLatin1(GetParam().type))));
    QQuickItem* overlay = child(scene, "overlay");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(textOf(overlay->findChild<QQuickItem*>(QStringLiteral("value"))), QStringLiteral("--"));
    EXPECT_EQ(textOf(overlay->findChild<QQuickItem*>(QStringLiteral("label"))), QString::fromLatin1(GetParam().label));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Badges, StripeBadgeViews,
                         ::testing::Values(BadgeViewRow{"StripeMRRBadge", "MRR"}, BadgeViewRow{"StripeRevenueBadge", "Today"},
                                           BadgeViewRow{"StripeDisputeBadge", "Disputes"}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(StripeComponents, MrrBadgeRefreshesEveryAppearanceWhileTheMrrIsZero)
{
    startShared();
    for (int shown = 1; shown <= 2; ++shown) {
        QmlScene scene(QSize(160, 40));
        ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeMRRBadge"))));
        ASSERT_TRUE(pollUntil([&] { return fake.requests("/events").size() == shown && !StripeService::shared().isLoading(); }));
        scene.expectNoWarnings();
    }
}

// ---- dispute card ----

namespace {

QJsonObject disputeDue(const QString& id, const QDateTime& now, std::optional<qint64> dueInSeconds,
                       const char* status = "needs_response")
{
    QJsonObject d = FakeStripe::dispute(id, QString::fromLatin1(status));
    if (dueInSeconds)
        d.insert("evidence_details", QJsonObject{{"due_by", now.toSecsSinceEpoch() + *dueInSeconds}});
    return d;
}

} // namespace

TEST_F(StripeComponents, DisputeRowsShowUrgencyDeadlineReasonAndOwnCurrency)
{
    StripeService& service = startShared();
    constexpr qint64 day = 86'400;
    QJsonObject soon = disputeDue(QStringLiteral("dp_soon"), clock, 2 * day);
    soon.insert("reason", "fraudulent");
    soon.insert("amount", 4999);
    soon.insert("currency", "eur");
    QJsonObject later = disputeDue(QStringLiteral("dp_later"), clock, 10 * day);
    later.insert("reason", "product_not_received");
    const QJsonObject past = disputeDue(QStringLiteral("dp_past"), clock, -2 * day);
    const QJsonObject reviewed = disputeDue(QStringLiteral("dp_review"), clock, day, "under_review");
    fake.setList("/disputes", {soon, later, past, reviewed});
    runTask(service.refreshAll());

    StripeDisputeCardModel card;
    const QVariantList rows = card.rows();
    ASSERT_EQ(rows.size(), 4);
    const QVariantMap first = rows[0].toMap();
    EXPECT_TRUE(first["urgent"].toBool());
    EXPECT_EQ(first["reason"].toString(), QStringLiteral("Fraudulent"));
    EXPECT_EQ(first["evidence"].toString(), QStringLiteral("Evidence due in 2 days"));
    EXPECT_EQ(first["evidenceTone"].toString(), QStringLiteral("hvDanger"));
    EXPECT_EQ(first["amount"].toString(), QStringLiteral("\u20AC49.99"));
    EXPECT_EQ(first["status"].toString(), QStringLiteral("needs response"));
    EXPECT_EQ(first["statusTone"].toString(), QStringLiteral("hvWarning"));

    const QVariantMap second = rows[1].toMap();
    EXPECT_FALSE(second["urgent"].toBool());
    EXPECT_EQ(second["reason"].toString(), QStringLiteral("Product Not Received"));
    EXPECT_EQ(second["evidenceTone"].toString(), QStringLiteral("secondary"));

    const QVariantMap third = rows[2].toMap();
    EXPECT_TRUE(third["urgent"].toBool());
    EXPECT_EQ(third["evidence"].toString(), QStringLiteral("Evidence due 2 days ago"));
    EXPECT_EQ(third["reason"].toString(), QStringLiteral("Unknown"));

    const QVariantMap fourth = rows[3].toMap();
    EXPECT_FALSE(fourth["urgent"].toBool());
    EXPECT_EQ(fourth["statusTone"].toString(), QStringLiteral("secondary"));
    EXPECT_EQ(card.pillText(), QStringLiteral("3 active"));
    EXPECT_EQ(card.pillTone(), QStringLiteral("hvWarning"));
}

TEST_F(StripeComponents, DisputeCardListsEveryHeldDisputeAndLoadsNothingMore)
{
    StripeService& service = startShared();
    QJsonArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append(FakeStripe::dispute(QStringLiteral("dp_%1").arg(i), QStringLiteral("won")));
    fake.setList("/disputes", twenty);
    runTask(service.refreshAll());
    const qsizetype sent = fake.requests().size();

    QmlScene scene(QSize(360, 900));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeDisputeCard"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.requests().size(), sent);
    int rows = 0;
    for (QQuickItem* item : child(scene, "rows")->childItems())
        rows += item->objectName() == QStringLiteral("row") && item->isVisible() ? 1 : 0;
    EXPECT_EQ(rows, 20);
    EXPECT_EQ(textOf(child(scene, "pillText")), QStringLiteral("0 active"));
    EXPECT_FALSE(child(scene, "overlay")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, DisputeCardNotConnectedShowsTheOverlayAndNoBody)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(360, 200));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeDisputeCard"))));
    EXPECT_TRUE(child(scene, "overlay")->isVisible());
    EXPECT_FALSE(child(scene, "countPill")->isVisible());
    EXPECT_FALSE(child(scene, "empty")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, DisputeCardAfterAnEmptyLoadSaysNoDisputes)
{
    startShared();
    QmlScene scene(QSize(360, 200));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeDisputeCard"))));
    ASSERT_TRUE(pollUntil([&] { return fake.requests("/disputes").size() == 1 && !StripeService::shared().isLoading(); }));
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    scene.expectNoWarnings();
}

// ---- payout card ----

namespace {

QJsonObject payoutWith(int n, const char* status, const char* method = "standard")
{
    QJsonObject p = FakeStripe::payout(QStringLiteral("po_%1").arg(n));
    p.insert("status", status);
    p.insert("method", method);
    p.insert("amount", 1000 * n);
    return p;
}

} // namespace

TEST_F(StripeComponents, PayoutBoxSearchesTheWholeListWhileRowsShowFive)
{
    StripeService& service = startShared();
    QJsonArray payouts;
    for (int n = 1; n <= 8; ++n)
        payouts.append(n == 7 ? payoutWith(n, "in_transit", "instant") : payoutWith(n, "paid"));
    fake.setList("/payouts", payouts);
    runTask(service.refreshAll());

    StripePayoutCardModel card;
    EXPECT_EQ(card.nextPayout().value(QStringLiteral("id")).toString(), QStringLiteral("po_7"));
    EXPECT_EQ(card.nextPayout().value(QStringLiteral("speed")).toString(), QStringLiteral("Instant"));
    const QVariantList rows = card.rows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].toMap()["status"].toString(), QStringLiteral("Paid"));
    EXPECT_EQ(rows[0].toMap()["tone"].toString(), QStringLiteral("hvSuccess"));
    EXPECT_EQ(rows[0].toMap()["speed"].toString(), QStringLiteral("Standard"));

    QmlScene scene(QSize(360, 520));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripePayoutCard"))));
    EXPECT_TRUE(child(scene, "nextPayout")->isVisible());
    EXPECT_EQ(textOf(child(scene, "nextAmount")), QStringLiteral("$70.00"));
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, PayoutBoxTakesTheFirstUnderWayAndNoneWhenAllPaid)
{
    StripeService& service = startShared();
    fake.setList("/payouts", {payoutWith(1, "pending"), payoutWith(2, "in_transit"), payoutWith(3, "canceled")});
    runTask(service.refreshAll());
    StripePayoutCardModel card;
    EXPECT_EQ(card.nextPayout().value(QStringLiteral("id")).toString(), QStringLiteral("po_1"));
    EXPECT_EQ(card.rows()[1].toMap()["status"].toString(), QStringLiteral("In Transit"));
    EXPECT_EQ(card.rows()[2].toMap()["tone"].toString(), QStringLiteral("hvDanger"));

    fake.setList("/payouts", {payoutWith(4, "paid")});
    runTask(service.refreshAll());
    EXPECT_TRUE(card.nextPayout().isEmpty());
}

TEST_F(StripeComponents, PayoutCardNotConnectedOffersToConnectAndLoadsNothing)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(360, 300));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripePayoutCard"))));
    EXPECT_TRUE(child(scene, "notConnected")->isVisible());
    EXPECT_TRUE(child(scene, "connectStripe")->isVisible());
    EXPECT_FALSE(child(scene, "empty")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, PayoutCardWithNothingLoadedSaysNoPayouts)
{
    startShared();
    QmlScene scene(QSize(360, 300));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripePayoutCard"))));
    ASSERT_TRUE(pollUntil([&] { return fake.requests("/payouts").size() == 1 && !StripeService::shared().isLoading(); }));
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    EXPECT_FALSE(child(scene, "nextPayout")->isVisible());
    scene.expectNoWarnings();
}

// ---- product mix card ----

namespace {

QJsonObject subscriptionOn(const QString& id, const QString& product, qint64 unitAmount,
                           const QString& interval = QStringLiteral("month"), const QString& status = QStringLiteral("active"))
{
    QJsonObject sub = FakeStripe::subscription(id, status, unitAmount, interval);
    QJsonObject items = sub["items"].toObject();
    QJsonArray data = items["data"].toArray();
    QJsonObject item = data[0].toObject();
    QJsonObject price = item["price"].toObject();
    if (product.isEmpty())
        price.remove("product");
    else
        price.insert("product", product);
    item.insert("price", price);
    data[0] = item;
    items.insert("data", data);
    sub.insert("items", items);
    return sub;
}

} // namespace

TEST_F(StripeComponents, ProductMixOrdersByRevenueAndNamesUnknownProducts)
{
    StripeService& service = startShared();
    fake.setList("/products", {FakeStripe::product(QStringLiteral("prod_a"), QStringLiteral("Starter")),
                               FakeStripe::product(QStringLiteral("prod_b"), QStringLiteral("Scale"))});
    fake.setList("/subscriptions", {subscriptionOn(QStringLiteral("s1"), QStringLiteral("prod_a"), 500),
                                    subscriptionOn(QStringLiteral("s2"), QStringLiteral("prod_a"), 500),
                                    subscriptionOn(QStringLiteral("s3"), QStringLiteral("prod_b"), 250'000),
                                    subscriptionOn(QStringLiteral("s4"), QString(), 100)});
    runTask(service.refreshAll());
    StripeProductMixModel card;
    const QVariantList rows = card.rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap()["name"].toString(), QStringLiteral("Scale"));
    EXPECT_EQ(rows[0].toMap()["subscribers"].toString(), QStringLiteral("1 subscriber"));
    EXPECT_EQ(rows[0].toMap()["revenue"].toString(), QStringLiteral("$2.5k"));
    EXPECT_EQ(rows[1].toMap()["name"].toString(), QStringLiteral("Starter"));
    EXPECT_EQ(rows[1].toMap()["subscribers"].toString(), QStringLiteral("2 subscribers"));
    EXPECT_EQ(rows[2].toMap()["name"].toString(), QStringLiteral("unknown"));
}

struct IntervalRow {
    const char* interval;
    qint64 unitAmount;
    const char* revenue;
};

class StripeProductMixIntervals : public StripeComponents, public ::testing::WithParamInterface<IntervalRow> {};

TEST_P(StripeProductMixIntervals, BringsEachPriceToAMonth)
{
    StripeService& service = startShared();
    fake.setList("/subscriptions", {subscriptionOn(QStringLiteral("s1"), QStringLiteral("prod_1"), GetParam().unitAmount,
                                                   QString::fromLatin1(GetParam().interval))});
    runTask(service.refreshAll());
    StripeProductMixModel card;
    ASSERT_EQ(card.rows().size(), 1);
    EXPECT_EQ(card.rows()[0].toMap()["revenue"].toString(), QString::fromLatin1(GetParam().revenue));
}

INSTANTIATE_TEST_SUITE_P(Intervals, StripeProductMixIntervals,
                         ::testing::Values(IntervalRow{"year", 12'000, "$10.00"}, IntervalRow{"week", 1000, "$40.00"},
                                           IntervalRow{"day", 100, "$30.00"}),
                         [](const auto& info) { return std::string(info.param.interval); });

TEST_F(StripeComponents, ProductMixWithOnlyTrialingSubscriptionsSaysNoPlansAndLoadsNoMore)
{
    StripeService& service = startShared();
    fake.setList("/subscriptions", {subscriptionOn(QStringLiteral("s1"), QStringLiteral("prod_1"), 500, QStringLiteral("month"),
                                                   QStringLiteral("trialing"))});
    runTask(service.refreshAll());
    const qsizetype sent = fake.requests().size();
    QmlScene scene(QSize(360, 300));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeProductMixCard"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.requests().size(), sent);
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    EXPECT_FALSE(child(scene, "notConnected")->isVisible());
    scene.expectNoWarnings();
}

// ---- paging and events ----

struct PagingRow {
    qsizetype count;
    qsizetype pageSize;
    qsizetype pages;
    qsizetype lastPageRows;
};

class StripePaging : public ::testing::TestWithParam<PagingRow> {};

TEST_P(StripePaging, CountsWholePagesAndFillsTheLastOne)
{
    const PagingRow row = GetParam();
    Pager pager{row.pageSize, 0};
    EXPECT_EQ(pager.totalPages(row.count), row.pages);
    while (pager.next(row.count)) {
    }
    EXPECT_EQ(pager.currentPage, row.pages - 1);
    const auto [first, end] = pager.range(row.count);
    EXPECT_EQ(end - first, row.lastPageRows);
}

INSTANTIATE_TEST_SUITE_P(Lists, StripePaging,
                         ::testing::Values(PagingRow{0, 10, 1, 0}, PagingRow{10, 10, 1, 10}, PagingRow{11, 10, 2, 1},
                                           PagingRow{26, 25, 2, 1}, PagingRow{50, 25, 2, 25}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(StripePager, AShrunkenListShowsItsLastPage)
{
    Pager pager{10, 4}; // page 5 of 50
    pager.clamp(5);
    EXPECT_EQ(pager.currentPage, 0);
    const auto [first, end] = pager.range(5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 5);
    EXPECT_FALSE(pager.previous());
}

TEST_F(StripeComponents, EventsWidgetPagesAndColoursEachType)
{
    StripeService& service = startShared();
    QJsonArray events{FakeStripe::event(QStringLiteral("evt_sub"), QStringLiteral("customer.subscription.created")),
                      FakeStripe::event(QStringLiteral("evt_dp"), QStringLiteral("charge.dispute.created")),
                      FakeStripe::event(QStringLiteral("evt_rf"), QStringLiteral("charge.refunded")),
                      FakeStripe::event(QStringLiteral("evt_acct"), QStringLiteral("account.updated"))};
    for (int i = 0; i < 22; ++i)
        events.append(FakeStripe::event(QStringLiteral("evt_%1").arg(i)));
    fake.setList("/events", events);
    runTask(service.refreshAll());

    StripeWebhookEventsModel widget;
    ASSERT_EQ(widget.totalPages(), 2);
    QVariantList rows = widget.rows();
    ASSERT_EQ(rows.size(), 25);
    const auto expectRow = [&rows](int i, const char* icon, const char* tone) {
        EXPECT_EQ(rows[i].toMap()["icon"].toString(), QString::fromLatin1(icon)) << i;
        EXPECT_EQ(rows[i].toMap()["tone"].toString(), QString::fromLatin1(tone)) << i;
    };
    expectRow(0, "arrow.triangle.2.circlepath", "hvSuccess");
    expectRow(1, "exclamationmark.triangle.fill", "hvSuccess");
    expectRow(2, "arrow.uturn.left.circle.fill", "hvWarning");
    expectRow(3, "bolt.fill", "hvPrimary");
    EXPECT_EQ(widget.pageText(), QStringLiteral("Page 1 of 2"));
    widget.nextPage();
    EXPECT_EQ(widget.rows().size(), 1);
    EXPECT_EQ(widget.pageText(), QStringLiteral("Page 2 of 2"));
    widget.nextPage();
    EXPECT_EQ(widget.currentPage(), 1);

    fake.setList("/events", {FakeStripe::event(QStringLiteral("evt_only"))});
    runTask(service.fetchEvents());
    EXPECT_EQ(widget.currentPage(), 0) << "a shrunken list shows its last page";
    EXPECT_EQ(widget.rows().size(), 1);
}

TEST_F(StripeComponents, EventsWidgetShowsThePageBarOnlyForTwoPages)
{
    StripeService& service = startShared();
    QJsonArray events;
    for (int i = 0; i < 26; ++i)
        events.append(FakeStripe::event(QStringLiteral("evt_%1").arg(i)));
    fake.setList("/events", events);
    runTask(service.refreshAll());
    QmlScene scene(QSize(460, 900));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeWebhookEventsWidget"))));
    EXPECT_TRUE(child(scene, "pageBar")->isVisible());
    EXPECT_EQ(textOf(child(scene, "pageText")), QStringLiteral("Page 1 of 2"));
    EXPECT_FALSE(child(scene, "empty")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, EventsWidgetNotConnectedKeepsItsHeaderAndLoadsNothing)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(460, 400));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeWebhookEventsWidget"))));
    EXPECT_TRUE(child(scene, "notConnected")->isVisible());
    EXPECT_EQ(child(scene, "refresh"), nullptr);
    EXPECT_GE(scene.rootItem()->height(), 240);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.expectNoWarnings();
}

// ---- subscription widget ----

struct VerdictRow {
    int overall;
    const char* verdict;
    const char* tone;
};

class StripeHealthVerdicts : public ::testing::TestWithParam<VerdictRow> {};

TEST_P(StripeHealthVerdicts, FollowTheOverallScore)
{
    const auto [verdict, tone] = healthVerdict(GetParam().overall);
    EXPECT_EQ(verdict, QString::fromLatin1(GetParam().verdict));
    EXPECT_EQ(tone, QString::fromLatin1(GetParam().tone));
}

INSTANTIATE_TEST_SUITE_P(Scores, StripeHealthVerdicts,
                         ::testing::Values(VerdictRow{100, "Healthy", "hvSuccess"}, VerdictRow{80, "Healthy", "hvSuccess"},
                                           VerdictRow{79, "Needs Attention", "hvWarning"},
                                           VerdictRow{50, "Needs Attention", "hvWarning"}, VerdictRow{49, "At Risk", "hvDanger"},
                                           VerdictRow{0, "At Risk", "hvDanger"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(StripeComponents, SubscriptionWidgetWithNothingHeldShowsZerosAndLoadsTheAccount)
{
    startShared();
    QmlScene scene(QSize(460, 400));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeSubscriptionWidget"))));
    EXPECT_TRUE(child(scene, "health")->isVisible()) << "a full refresh does not set the subscriptions flag";
    EXPECT_EQ(textOf(child(scene, "verdict")), QStringLiteral("At Risk"));
    EXPECT_EQ(textOf(child(scene, "churn")), QStringLiteral("Churn 0.0%"));
    EXPECT_TRUE(child(scene, "refresh")->isEnabled());
    ASSERT_TRUE(pollUntil([&] { return fake.requests("/events").size() == 1 && !StripeService::shared().isLoading(); }));
    EXPECT_FALSE(child(scene, "plans")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, SubscriptionWidgetRefreshDisablesWhileSubscriptionsLoad)
{
    StripeService& service = startShared();
    fake.setList("/subscriptions", {FakeStripe::subscription(QStringLiteral("sub_1"))});
    runTask(service.refreshAll());
    fake.script("/subscriptions", FakeHttpServer::Response(200)
                                      .header("Content-Type", "application/json")
                                      .pause(std::chrono::milliseconds(300))
                                      .body(R"({"object":"list","data":[],"has_more":false,"url":"/v1/subscriptions"})"));
    QmlScene scene(QSize(460, 400));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeSubscriptionWidget"))));
    EXPECT_TRUE(child(scene, "plans")->isVisible());
    QMetaObject::invokeMethod(child(scene, "refresh"), "activated");
    ASSERT_TRUE(pollUntil([&] { return service.isLoadingSubscriptions(); }));
    EXPECT_FALSE(child(scene, "refresh")->isEnabled());
    EXPECT_TRUE(child(scene, "pills")->isVisible()) << "the held list stays shown";
    ASSERT_TRUE(pollUntil([&] { return !service.isLoadingSubscriptions(); }));
    EXPECT_TRUE(child(scene, "refresh")->isEnabled());
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, SubscriptionWidgetNotConnectedShowsTheOverlayOnly)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(460, 300));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripeSubscriptionWidget"))));
    EXPECT_TRUE(child(scene, "overlay")->isVisible());
    EXPECT_FALSE(child(scene, "refresh")->isVisible());
    EXPECT_FALSE(child(scene, "health")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.expectNoWarnings();
}

// ---- payment history ----

namespace {

void holdCharges(FakeStripe& fake, int count)
{
    QJsonArray charges;
    for (int i = 0; i < count; ++i)
        charges.append(FakeStripe::charge(QStringLiteral("ch_%1").arg(i)));
    fake.setList("/charges", charges);
}

int visibleRows(QQuickItem* rows)
{
    int n = 0;
    for (QQuickItem* item : rows->childItems())
        n += item->objectName() == QStringLiteral("row") && item->isVisible() ? 1 : 0;
    return n;
}

} // namespace

TEST_F(StripeComponents, PaymentHistoryTenChargesNeedNoPageBarElevenNeedTwoPages)
{
    StripeService& service = startShared();
    holdCharges(fake, 10);
    runTask(service.refreshAll());
    {
        QmlScene scene(QSize(540, 700));
        ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripePaymentHistoryWidget"))));
        EXPECT_EQ(visibleRows(child(scene, "rows")), 10);
        EXPECT_FALSE(child(scene, "pageBar")->isVisible());
    }
    holdCharges(fake, 11);
    runTask(service.fetchCharges());
    QmlScene scene(QSize(540, 700));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripePaymentHistoryWidget"))));
    EXPECT_TRUE(child(scene, "pageBar")->isVisible());
    EXPECT_EQ(textOf(child(scene, "pageText")), QStringLiteral("Page 1 of 2"));
    QMetaObject::invokeMethod(child(scene, "next"), "activated");
    EXPECT_EQ(textOf(child(scene, "pageText")), QStringLiteral("Page 2 of 2"));
    EXPECT_EQ(visibleRows(child(scene, "rows")), 1);
    StripePaymentHistoryModel model;
    model.nextPage();
    ASSERT_EQ(model.rows().size(), 1);
    EXPECT_FALSE(model.rows()[0].toMap()["divider"].toBool()) << "no divider under the page's last row";
    scene.expectNoWarnings();
}

TEST_F(StripeComponents, PaymentHistoryShrinkingFromFiftyToFiveShowsThoseFive)
{
    StripeService& service = startShared();
    holdCharges(fake, 50);
    runTask(service.refreshAll());
    StripePaymentHistoryModel model;
    for (int i = 0; i < 4; ++i)
        model.nextPage();
    ASSERT_EQ(model.currentPage(), 4);
    holdCharges(fake, 5);
    runTask(service.fetchCharges());
    EXPECT_EQ(model.currentPage(), 0);
    EXPECT_EQ(model.rows().size(), 5);
    EXPECT_EQ(model.totalPages(), 1);
}

TEST_F(StripeComponents, PaymentHistoryRowShowsTheCardOnlyWhenComplete)
{
    StripeService& service = startShared();
    QJsonObject withCard = FakeStripe::charge(QStringLiteral("ch_card"), 2000, QStringLiteral("failed"));
    withCard.insert("payment_method_details",
                    QJsonObject{{"type", "card"}, {"card", QJsonObject{{"brand", "visa"}, {"last4", "4242"}}}});
    fake.setList("/charges", {withCard, FakeStripe::charge(QStringLiteral("ch_plain"), 1000, QStringLiteral("pending"))});
    runTask(service.refreshAll());
    StripePaymentHistoryModel model;
    const QVariantList rows = model.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()["card"].toString(), QStringLiteral("Visa \u2022\u2022\u2022\u2022 4242"));
    EXPECT_EQ(rows[0].toMap()["tone"].toString(), QStringLiteral("hvDanger"));
    EXPECT_TRUE(rows[1].toMap()["card"].toString().isEmpty());
    EXPECT_EQ(rows[1].toMap()["tone"].toString(), QStringLiteral("hvWarning"));
}

TEST_F(StripeComponents, PaymentHistoryNotConnectedShowsTheOverlayAndLoadsNothing)
{
    startShared(std::nullopt);
    QmlScene scene(QSize(540, 300));
    ASSERT_TRUE(scene.loadClean(cardUrl(QStringLiteral("StripePaymentHistoryWidget"))));
    EXPECT_TRUE(child(scene, "overlay")->isVisible());
    EXPECT_FALSE(child(scene, "refresh")->isVisible());
    EXPECT_FALSE(child(scene, "empty")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.expectNoWarnings();
}
