// The Sentry dashboard components for pellory-shot, fed by the loopback
// Sentry fake through the real client, connected or not.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/sentry/SentryService.h"
#include "integrations/sentry/cards/SentryCardModel.h"
#include "integrations/stripe/client/StripeService.h"
#include "integrations/stripe/screen/StripeDetailModel.h"
#include "support/FakeSentry.h"
#include "support/FakeStripe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

using pellory::test::FakeSentry;

struct CardWorld {
    CardWorld(const QString& home, bool connected)
        : settings(home + (connected ? QStringLiteral("/sentry-cards-on.ini") : QStringLiteral("/sentry-cards-off.ini")))
        , keychain(pellory::data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"),
                                                           QStringLiteral("app.shot.Former"), &settings,
                                                           [](const QString&) {}})
    {
        fake.scriptEmptyAnswers();
        script();
        pellory::data::IntegrationConnection c;
        c.id = QStringLiteral("0F0F0F0F-0000-0000-0000-000000000066");
        c.type = pellory::data::IntegrationType::sentry;
        c.displayName = pellory::data::displayName(c.type);
        c.label = c.displayName;
        c.isConnected = connected;
        c.status = connected ? pellory::data::IntegrationStatus::connected : pellory::data::IntegrationStatus::disconnected;
        const QString prefix = QStringLiteral("integration.") + c.id + u'.';
        store->put(QStringLiteral("app.shot.Pellory"), prefix + QStringLiteral("authToken"), "sntrys_shot");
        store->put(QStringLiteral("app.shot.Pellory"), prefix + QStringLiteral("org"), "acme");
        store->put(QStringLiteral("app.shot.Pellory"), prefix + QStringLiteral("host"), fake.host().toUtf8());
        settings.setValue(QStringLiteral("integrations.v2"), QJsonArray{c.toJson()});

        pellory::data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        registry = std::make_unique<pellory::data::IntegrationsService>(std::move(options));
        sentry = std::make_unique<pellory::sentry::SentryService>(
            pellory::sentry::SentryService::Options{registry.get(), &errors, {}});
        pellory::sentry::SentryCardModel::setSource(sentry.get());
        if (connected)
            run(sentry->loadAll());
    }

    void script()
    {
        auto rule = [](const char* id, const char* name, const char* aggregate, qint64 window, const QByteArray& labels) {
            QByteArrayList triggers;
            for (const QByteArray& label : labels.split(','))
                if (!label.isEmpty())
                    triggers << R"({"id":"t","label":")" + label + R"(","alertThreshold":10})";
            return R"({"id":")" + QByteArray(id) + R"(","name":")" + QByteArray(name) + R"(","aggregate":")" +
                   QByteArray(aggregate) + R"(","timeWindow":)" + QByteArray::number(window) + R"(,"triggers":[)" +
                   triggers.join(',') + R"(],"projects":["web"],"dateCreated":"2024-05-01T00:00:00Z"})";
        };
        fake.script("alert-rules/", FakeSentry::json('[' +
            rule("r1", "Checkout error spike", "count()", 5, "critical,warning") + ',' +
            rule("r2", "Slow API p95", "p95(transaction.duration)", 60, "warning") + ',' +
            rule("r3", "Crash-free sessions below 99%", "percentage(sessions_crashed, sessions)", 1440, "") + ',' +
            rule("r4", "Failed payments", "count_unique(user)", 15, "Critical") + ',' +
            rule("r5", "Queue backlog", "avg(measurements.queue)", 30, "") + ',' +
            rule("r6", "Login failures", "count()", 10, "warning") + ']'));
        fake.script("monitors/", FakeSentry::json(R"J([
            {"id":"m1","slug":"nightly-billing","name":"Nightly billing","status":"ok"},
            {"id":"m2","slug":"hourly-sync","name":"Hourly sync","status":"missed"},
            {"id":"m3","slug":"cache-warmup","name":"Cache warm-up","status":"error"},
            {"id":"m4","slug":"weekly-report","name":"Weekly report","status":"active"},
            {"id":"m5","slug":"search-reindex","name":"Search re-index of every product catalogue","status":"ok"},
            {"id":"m6","slug":"invoice-reminders","name":"Invoice reminders","status":"disabled"},
            {"id":"m7","slug":"db-backup","name":"Database backup","status":"ok"},
            {"id":"m8","slug":"token-cleanup","name":"Token clean-up","status":"timeout"},
            {"id":"m9","slug":"sitemap","name":"Sitemap","status":"ok"}])J"));
        auto stats = [](std::initializer_list<int> counts) {
            QByteArrayList pairs;
            qint64 at = QDateTime(QDate(2024, 5, 31), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
            for (int count : counts) {
                pairs.append('[' + QByteArray::number(at) + ',' + QByteArray::number(count) + ']');
                at += 3600;
            }
            return R"("stats":{"24h":[)" + pairs.join(',') + "]}";
        };
        fake.script("issues/", FakeSentry::json('[' +
            FakeSentry::issue("101", "error", "unresolved", "\"1240\"", stats({3, 5, 2, 8, 13, 9, 4, 6})) + ',' +
            FakeSentry::issue("102", "warning", "unresolved", "\"87\"", stats({1, 1, 1, 2, 1, 1})) + ',' +
            FakeSentry::issue("103", "error", "unresolved", "\"412\"",
                              stats({0, 2, 6, 3, 1, 0, 4}) + R"(,"assignedTo":{"type":"user","id":"u1","name":"Ada Park"})") + ',' +
            FakeSentry::issue("104", "info", "resolved") + ']'));
        fake.script("stats_v2/", FakeSentry::json(R"J({"groups":[
            {"by":{"category":"error","outcome":"accepted"},"totals":{"sum(quantity)":182400}},
            {"by":{"category":"transaction","outcome":"accepted"},"totals":{"sum(quantity)":96100}},
            {"by":{"category":"replay","outcome":"accepted"},"totals":{"sum(quantity)":2300}},
            {"by":{"category":"profile","outcome":"accepted"},"totals":{"sum(quantity)":41000}},
            {"by":{"category":"attachment","outcome":"accepted"},"totals":{"sum(quantity)":0}},
            {"by":{"category":"error","outcome":"rate_limited"},"totals":{"sum(quantity)":5000}}]})J"));
        QByteArrayList trend;
        const qint64 today = QDateTime(QDate(2024, 6, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        const int counts[] = {42, 38, 51, 47, 130, 96, 61, 55, 49, 72, 88, 64, 58, 61};
        for (int day = 0; day < 14; ++day)
            trend << '[' + QByteArray::number(today - (13 - day) * 86400) + R"(,[{"count":)" +
                         QByteArray::number(counts[day]) + "}]]";
        fake.script("events-timeseries/", FakeSentry::json(R"({"data":[)" + trend.join(',') + "]}"));
        fake.script("events/", FakeSentry::json(R"J({"data":[
            {"transaction":"GET /api/users","count()":12840,"p50(transaction.duration)":85.4,"p95(transaction.duration)":420,"p99(transaction.duration)":1240,"failure_rate()":0.004},
            {"transaction":"POST /api/checkout","count()":1240,"p50(transaction.duration)":310,"p95(transaction.duration)":1850,"p99(transaction.duration)":4200.5,"failure_rate()":0.021},
            {"transaction":"/dashboard","count()":860,"p50(transaction.duration)":640,"p95(transaction.duration)":4200,"p99(transaction.duration)":5900,"failure_rate()":0.0501},
            {"transaction":"db.query","count()":640,"p50(transaction.duration)":12,"p95(transaction.duration)":48,"p99(transaction.duration)":90,"failure_rate()":0},
            {"transaction":"GET /api/projects/{id}/members","count()":512,"p50(transaction.duration)":180,"p95(transaction.duration)":990,"p99(transaction.duration)":1400,"failure_rate()":0.01}]})J"));
        fake.script("releases/", FakeSentry::json('[' +
            FakeSentry::release("web@2.4.1+8f3c2", 3, R"("shortVersion":"2.4.1","dateReleased":"2024-06-01T10:30:00.250Z","lastDeploy":{"id":"d1","environment":"production"})") + ',' +
            FakeSentry::release("web@2.4.0", 0, R"("dateReleased":"2024-05-29T16:00:00Z","lastDeploy":{"id":"d0","environment":"staging"})") + ',' +
            FakeSentry::release("web@2.3.9", 1) + ']'));
        fake.script("sessions/", FakeSentry::json(
            R"J({"groups":[{"totals":{"crash_free_rate(session)":0.99953,"crash_free_rate(user)":0.99812,"sum(session)":48210}}]})J"));
    }

    void run(QCoro::Task<> task)
    {
        bool done = false;
        auto wrapper = [](QCoro::Task<> inner, bool* finished) -> QCoro::Task<> {
            co_await std::move(inner);
            *finished = true;
        }(std::move(task), &done);
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    std::shared_ptr<pellory::data::InMemoryKeychainStore> store = std::make_shared<pellory::data::InMemoryKeychainStore>();
    pellory::Settings settings;
    pellory::data::KeychainService keychain;
    FakeSentry fake;
    pellory::ErrorNotificationService errors;
    std::unique_ptr<pellory::data::IntegrationsService> registry;
    std::unique_ptr<pellory::sentry::SentryService> sentry;
};

// "Now" for the relative times: an hour after the issues were last seen.
void pinClock()
{
    static const pellory::time::ManualClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    static const pellory::time::ClockOverride pinned(clock);
}

// One component on the background, `width` wide (its own width when 0).
QObject* card(pellory::shot::ShotContext& ctx, const char* type, bool connected, int width)
{
    pinClock();
    static CardWorld world(ctx.homeDir, connected);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
Rectangle {
    property string file
    property int cardWidth
    color: Theme.hvBackground
    Loader {
        x: 16; y: 16
        width: cardWidth > 0 ? cardWidth : item ? item.implicitWidth : 0
        height: item ? item.implicitHeight : 0
        Component.onCompleted: setSource("qrc:/Pellory/Integrations/Sentry/Cards/" + file + ".qml",
                                         { connectionId: "0F0F0F0F-0000-0000-0000-000000000066" })
    }
}
)qml").toUtf8(), QUrl(QStringLiteral("qrc:/shot/SentryCard.qml")));
    QObject* object = component->createWithInitialProperties(
        {{QStringLiteral("file"), QString::fromLatin1(type)}, {QStringLiteral("cardWidth"), width}});
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

} // namespace

PELLORY_SHOT("sentry-alert-status-card", "The Sentry alert status card: six rules, five rows, a critical header")
{
    return card(ctx, "SentryAlertStatusCard", true, 340);
}

PELLORY_SHOT("sentry-alert-status-card-not-connected", "The Sentry alert status card without a connection")
{
    return card(ctx, "SentryAlertStatusCard", false, 340);
}

PELLORY_SHOT("sentry-crash-free-badge", "The Sentry crash-free badge: 99.95% crash-free")
{
    return card(ctx, "SentryCrashFreeBadge", true, 0);
}

PELLORY_SHOT("sentry-crash-free-badge-not-connected", "The Sentry crash-free badge under the small overlay outline")
{
    return card(ctx, "SentryCrashFreeBadge", false, 0);
}

PELLORY_SHOT("sentry-crash-free-card", "The Sentry crash-free card: session and user rings and 48.2K sessions")
{
    return card(ctx, "SentryCrashFreeCard", true, 320);
}

PELLORY_SHOT("sentry-crash-free-card-not-connected", "The Sentry crash-free card without a connection")
{
    return card(ctx, "SentryCrashFreeCard", false, 320);
}

PELLORY_SHOT("sentry-cron-badge", "The Sentry cron badge: 5 of 9 monitors healthy")
{
    return card(ctx, "SentryCronBadge", true, 0);
}

PELLORY_SHOT("sentry-cron-badge-not-connected", "The Sentry cron badge under the small overlay outline")
{
    return card(ctx, "SentryCronBadge", false, 0);
}

PELLORY_SHOT("sentry-cron-health-card", "The Sentry cron health card: eight cells of nine monitors and the summary line")
{
    return card(ctx, "SentryCronHealthCard", true, 340);
}

PELLORY_SHOT("sentry-cron-health-card-not-connected", "The Sentry cron health card without a connection")
{
    return card(ctx, "SentryCronHealthCard", false, 340);
}

PELLORY_SHOT("sentry-error-badge", "The Sentry error badge: 3 errors with the orange dot")
{
    return card(ctx, "SentryErrorBadge", true, 0);
}

PELLORY_SHOT("sentry-error-badge-not-connected", "The Sentry error badge under the small overlay outline")
{
    return card(ctx, "SentryErrorBadge", false, 0);
}

PELLORY_SHOT("sentry-errors-stat", "The Sentry errors stat card: 3 unresolved in orange")
{
    return card(ctx, "SentryErrorsStatCard", true, 180);
}

PELLORY_SHOT("sentry-errors-stat-not-connected", "The Sentry errors stat card without a connection: an em dash")
{
    return card(ctx, "SentryErrorsStatCard", false, 180);
}

PELLORY_SHOT("sentry-quota-usage-card", "The Sentry quota usage card: five categories against errors, 321.8K in total")
{
    return card(ctx, "SentryQuotaUsageCard", true, 340);
}

PELLORY_SHOT("sentry-quota-usage-card-not-connected", "The Sentry quota usage card without a connection")
{
    return card(ctx, "SentryQuotaUsageCard", false, 340);
}

PELLORY_SHOT("sentry-error-trend-widget", "The Sentry error trend widget: 14 days, total, peak and average over the curve")
{
    return card(ctx, "SentryErrorTrendWidget", true, 420);
}

PELLORY_SHOT("sentry-error-trend-widget-not-connected", "The Sentry error trend widget without a connection, under the large overlay")
{
    return card(ctx, "SentryErrorTrendWidget", false, 420);
}

PELLORY_SHOT("sentry-issue-list-widget", "The Sentry issue list widget: level chips, frequency order, sparklines and an assignee")
{
    return card(ctx, "SentryIssueListWidget", true, 460);
}

PELLORY_SHOT("sentry-issue-list-widget-not-connected", "The Sentry issue list widget without a connection, under the large overlay")
{
    return card(ctx, "SentryIssueListWidget", false, 460);
}

PELLORY_SHOT("sentry-recent-error-card", "The Sentry recent error card: the unresolved issues seen last")
{
    return card(ctx, "SentryRecentErrorCard", true, 340);
}

PELLORY_SHOT("sentry-recent-error-card-not-connected", "The Sentry recent error card without a connection")
{
    return card(ctx, "SentryRecentErrorCard", false, 340);
}

PELLORY_SHOT("sentry-performance-widget", "The Sentry performance widget: five transactions with p50, p95 and failure rates")
{
    return card(ctx, "SentryPerformanceWidget", true, 460);
}

PELLORY_SHOT("sentry-performance-widget-not-connected", "The Sentry performance widget without a connection, under the large overlay")
{
    return card(ctx, "SentryPerformanceWidget", false, 460);
}

PELLORY_SHOT("sentry-web-vitals-widget", "The Sentry web vitals widget: page loads rated by their median, with the rating counts")
{
    return card(ctx, "SentryWebVitalsWidget", true, 460);
}

PELLORY_SHOT("sentry-web-vitals-widget-not-connected", "The Sentry web vitals widget without a connection, under the large overlay")
{
    return card(ctx, "SentryWebVitalsWidget", false, 460);
}

PELLORY_SHOT("sentry-release-card", "The Sentry release card: the latest release, its figures and where it was deployed")
{
    return card(ctx, "SentryReleaseCard", true, 320);
}

PELLORY_SHOT("sentry-release-card-not-connected", "The Sentry release card without a connection")
{
    return card(ctx, "SentryReleaseCard", false, 320);
}

PELLORY_SHOT("sentry-release-timeline-widget", "The Sentry release timeline: three releases on the rail, the first marked latest")
{
    return card(ctx, "SentryReleaseTimelineWidget", true, 440);
}

PELLORY_SHOT("sentry-release-timeline-widget-not-connected", "The Sentry release timeline without a connection, under the large overlay")
{
    return card(ctx, "SentryReleaseTimelineWidget", false, 440);
}

PELLORY_SHOT("sentry-unresolved-card", "The Sentry unresolved issues card: three unresolved, split by level")
{
    return card(ctx, "SentryUnresolvedCard", true, 320);
}

PELLORY_SHOT("sentry-unresolved-card-not-connected", "The Sentry unresolved issues card without a connection")
{
    return card(ctx, "SentryUnresolvedCard", false, 320);
}

// ---- the Stripe screen's frame ----

namespace {

enum class StripeAnswers { none, hanging, rateLimited, account };

struct StripeFrameWorld {
    StripeFrameWorld(const QString& home, StripeAnswers answers)
        : settings(home + QStringLiteral("/stripe-frame.ini"))
        , keychain(pellory::data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"),
                                                           QStringLiteral("app.shot.Former"), &settings,
                                                           [](const QString&) {}})
    {
        QJsonArray list;
        if (answers != StripeAnswers::none) {
            pellory::data::IntegrationConnection c;
            c.id = QStringLiteral("stripe-frame");
            c.type = pellory::data::IntegrationType::stripe;
            c.displayName = c.label = QStringLiteral("Stripe");
            c.isConnected = true;
            c.status = pellory::data::IntegrationStatus::connected;
            store->put(QStringLiteral("app.shot.Pellory"), QStringLiteral("integration.stripe-frame.secretKey"), "sk_test_frame");
            list.append(c.toJson());
        }
        if (answers == StripeAnswers::hanging)
            fake.script("/balance", pellory::test::FakeHttpServer::Response::never());
        if (answers == StripeAnswers::rateLimited) {
            fake.setList("/charges", {pellory::test::FakeStripe::charge(QStringLiteral("ch_1"))});
            fake.script("/invoices", pellory::test::FakeHttpServer::Response::json(429, "{}"));
        }
        if (answers == StripeAnswers::account)
            scriptAccount();
        settings.setValue(QStringLiteral("integrations.v2"), list);
        pellory::data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        registry = std::make_unique<pellory::data::IntegrationsService>(std::move(options));
        pellory::stripe::StripeService::Options stripeOptions;
        stripeOptions.integrations = registry.get();
        stripeOptions.baseUrl = fake.baseUrl();
        stripeOptions.homeDirectory = home;
        service = std::make_unique<pellory::stripe::StripeService>(std::move(stripeOptions));
        pellory::stripe::StripeService::setShared(service.get());
    }

    // A small account: subscriptions, customers, a failed charge and a month of payments.
    void scriptAccount()
    {
        using pellory::test::FakeStripe;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QJsonArray charges, transactions;
        for (int day = 0; day < 30; ++day) {
            const qint64 amount = 40000 + (day * 7919) % 52000;
            QJsonObject charge = FakeStripe::charge(QStringLiteral("ch_%1").arg(day), amount, day == 3 ? QStringLiteral("failed")
                                                                                                       : QStringLiteral("succeeded"),
                                                    now - day * 86400);
            charge.insert(QStringLiteral("customer"), QStringLiteral("cus_%1").arg(day % 3 + 1));
            charges.append(charge);
            transactions.append(FakeStripe::balanceTransaction(QStringLiteral("txn_%1").arg(day), amount, now - day * 86400));
        }
        fake.setList("/charges", charges);
        fake.setList("/balance_transactions", transactions);
        const auto on = [](QJsonObject sub, const char* product) {
            QJsonObject items = sub.value(QStringLiteral("items")).toObject();
            QJsonObject item = items.value(QStringLiteral("data")).toArray().first().toObject();
            QJsonObject price = item.value(QStringLiteral("price")).toObject();
            price.insert(QStringLiteral("product"), QString::fromLatin1(product));
            item.insert(QStringLiteral("price"), price);
            items.insert(QStringLiteral("data"), QJsonArray{item});
            sub.insert(QStringLiteral("items"), items);
            return sub;
        };
        fake.setList("/subscriptions", {on(FakeStripe::subscription(QStringLiteral("sub_1"), QStringLiteral("active"), 99000), "prod_team"),
                                        on(FakeStripe::subscription(QStringLiteral("sub_2"), QStringLiteral("active"), 25500), "prod_pro"),
                                        on(FakeStripe::subscription(QStringLiteral("sub_4"), QStringLiteral("active"), 25500), "prod_pro"),
                                        on(FakeStripe::subscription(QStringLiteral("sub_5"), QStringLiteral("trialing"), 4900), "prod_starter"),
                                        on(FakeStripe::subscription(QStringLiteral("sub_3"), QStringLiteral("past_due"), 4900), "prod_starter")});
        QJsonObject team = FakeStripe::product(QStringLiteral("prod_team"), QStringLiteral("Team"));
        team.insert(QStringLiteral("description"), QStringLiteral("Shared workspaces for up to 25 seats"));
        fake.setList("/products", {team, FakeStripe::product(QStringLiteral("prod_pro"), QStringLiteral("Pro")),
                                   FakeStripe::product(QStringLiteral("prod_starter"), QStringLiteral("Starter"))});
        QJsonObject teamYearly = FakeStripe::price(QStringLiteral("price_team_y"), QStringLiteral("prod_team"));
        teamYearly.insert(QStringLiteral("unit_amount"), 990000);
        teamYearly.insert(QStringLiteral("recurring"), QJsonObject{{"interval", "year"}, {"interval_count", 1}});
        QJsonObject teamMonthly = FakeStripe::price(QStringLiteral("price_team_m"), QStringLiteral("prod_team"));
        teamMonthly.insert(QStringLiteral("unit_amount"), 99000);
        QJsonObject pro = FakeStripe::price(QStringLiteral("price_pro"), QStringLiteral("prod_pro"));
        pro.insert(QStringLiteral("unit_amount"), 25500);
        QJsonObject starter = FakeStripe::price(QStringLiteral("price_starter"), QStringLiteral("prod_starter"));
        starter.insert(QStringLiteral("unit_amount"), 4900);
        fake.setList("/prices", {teamMonthly, teamYearly, pro, starter});
        QJsonArray events;
        const char* types[] = {"charge.succeeded", "invoice.paid", "customer.subscription.updated", "charge.refunded",
                               "payout.paid", "charge.dispute.created"};
        for (int i = 0; i < 6; ++i) {
            QJsonObject event = FakeStripe::event(QStringLiteral("evt_%1").arg(i + 1), QString::fromLatin1(types[i]));
            event.insert(QStringLiteral("created"), now - 420 - i * 2700);
            events.append(event);
        }
        fake.setList("/events", events);
        fake.setList("/customers", {FakeStripe::customer(QStringLiteral("cus_1"), QStringLiteral("Maren Holt")),
                                    FakeStripe::customer(QStringLiteral("cus_2"), QStringLiteral("Idris Vane")),
                                    FakeStripe::customer(QStringLiteral("cus_3"), QStringLiteral("Tova Brandt"))});
        QJsonArray invoices;
        const char* statuses[] = {"open", "paid", "paid", "uncollectible", "draft"};
        for (int i = 0; i < 5; ++i) {
            QJsonObject invoice = FakeStripe::invoice(QStringLiteral("in_%1").arg(i + 1), 4900 + i * 20600);
            invoice.insert(QStringLiteral("number"), QStringLiteral("A1B2C3-00%1").arg(i + 1));
            invoice.insert(QStringLiteral("customer_name"), QStringList{"Maren Holt", "Idris Vane", "Tova Brandt", "Maren Holt", "Idris Vane"}[i]);
            if (i == 4)
                invoice.remove(QStringLiteral("status"));
            else
                invoice.insert(QStringLiteral("status"), QString::fromLatin1(statuses[i]));
            invoices.append(invoice);
        }
        fake.setList("/invoices", invoices);
        fake.setBalance(QJsonObject{{"object", "balance"}, {"livemode", false}, {"available", QJsonArray{QJsonObject{{"amount", 1284050}, {"currency", "usd"}}}},
                                    {"pending", QJsonArray{QJsonObject{{"amount", 84500}, {"currency", "usd"}}}}});
    }

    std::shared_ptr<pellory::data::InMemoryKeychainStore> store = std::make_shared<pellory::data::InMemoryKeychainStore>();
    pellory::Settings settings;
    pellory::data::KeychainService keychain;
    pellory::test::FakeStripe fake;
    std::unique_ptr<pellory::data::IntegrationsService> registry;
    std::unique_ptr<pellory::stripe::StripeService> service;
};

QObject* stripeFrame(pellory::shot::ShotContext& ctx, StripeAnswers answers, const char* tab = "Overview")
{
    static StripeFrameWorld world(ctx.homeDir, answers);
    QObject* view = pellory::shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Integrations/Stripe/Screen/StripeDetailView.qml"));
    // Let the appearance's refresh reach its end (or hang, for the first load).
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (view)
        if (auto* model = view->findChild<pellory::stripe::screen::StripeDetailModel*>())
            model->setSelectedTab(QString::fromLatin1(tab));
    return view;
}

} // namespace

PELLORY_SHOT("stripe-detail-not-connected", "The Stripe screen without a Stripe connection")
{
    return stripeFrame(ctx, StripeAnswers::none);
}

PELLORY_SHOT("stripe-detail-first-load", "The Stripe screen while its first refresh waits for Stripe")
{
    return stripeFrame(ctx, StripeAnswers::hanging);
}

PELLORY_SHOT("stripe-detail-error", "The Stripe screen after a refresh Stripe rate-limited: the error banner")
{
    return stripeFrame(ctx, StripeAnswers::rateLimited);
}

PELLORY_SHOT("stripe-detail-overview", "The Stripe screen's overview: headline figures, 30 days of revenue, health and balances")
{
    return stripeFrame(ctx, StripeAnswers::account);
}

PELLORY_SHOT("stripe-detail-charges", "The Stripe screen's charges tab: the search bar and a month of charges")
{
    return stripeFrame(ctx, StripeAnswers::account, "Charges");
}

PELLORY_SHOT("stripe-detail-charges-search", "The Stripe screen's charges tab after a search for one customer's charges")
{
    QObject* view = stripeFrame(ctx, StripeAnswers::account, "Charges");
    if (auto* model = view ? view->findChild<pellory::stripe::screen::StripeDetailModel*>() : nullptr) {
        model->setChargeSearchQuery(QStringLiteral("cus_2"));
        model->submitSearch();
        pellory::shot::waitForProperty(model, "searchActive", 5000);
    }
    return view;
}

PELLORY_SHOT("stripe-detail-subscriptions", "The Stripe screen's subscriptions tab: the health summary, the chips and five subscriptions")
{
    return stripeFrame(ctx, StripeAnswers::account, "Subscriptions");
}

PELLORY_SHOT("stripe-detail-invoices", "The Stripe screen's invoices tab: the status chips, \"Create Invoice\" and five invoices")
{
    return stripeFrame(ctx, StripeAnswers::account, "Invoices");
}

PELLORY_SHOT("stripe-detail-products", "The Stripe screen's products tab: the plan distribution and three products with their prices")
{
    return stripeFrame(ctx, StripeAnswers::account, "Products");
}

PELLORY_SHOT("stripe-detail-events", "The Stripe screen's events tab: the type chips and six events")
{
    return stripeFrame(ctx, StripeAnswers::account, "Events");
}

namespace {

pellory::stripe::screen::StripeDetailModel* detailOf(QObject* view)
{
    return view ? view->findChild<pellory::stripe::screen::StripeDetailModel*>() : nullptr;
}

void settleShot(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

PELLORY_SHOT("stripe-refund-sheet", "The refund sheet over the charges tab: a $25.00 partial refund of a charge, a reason picked")
{
    QObject* view = stripeFrame(ctx, StripeAnswers::account, "Charges");
    if (auto* model = detailOf(view)) {
        model->startRefund(QStringLiteral("ch_1"));
        model->setRefundAmount(QStringLiteral("2500"));
        model->setRefundReason(QStringLiteral("duplicate"));
        settleShot(300);
    }
    return view;
}

PELLORY_SHOT("stripe-refund-confirm", "The question asked before a refund goes to Stripe")
{
    QObject* view = stripeFrame(ctx, StripeAnswers::account, "Charges");
    if (auto* model = detailOf(view)) {
        model->startRefund(QStringLiteral("ch_1"));
        model->setRefundAmount(QStringLiteral("2500"));
        // The question opens once the screen is in the tool's window.
        if (QObject* confirm = view->findChild<QObject*>(QStringLiteral("refundConfirm")))
            QTimer::singleShot(100, confirm, [confirm] { QMetaObject::invokeMethod(confirm, "open"); });
    }
    return view;
}

PELLORY_SHOT("stripe-create-invoice-sheet", "The create-invoice sheet over the invoices tab, after a customer id Stripe refused")
{
    QObject* view = stripeFrame(ctx, StripeAnswers::account, "Invoices");
    if (auto* model = detailOf(view)) {
        model->newInvoice(true);
        model->setNewInvoiceCustomerId(QStringLiteral("cus_1"));
        model->state()->createInvoiceResult = QStringLiteral("Error -- Stripe POST failed (400)");
        emit model->sheetsChanged();
        settleShot(300);
    }
    return view;
}

PELLORY_SHOT("stripe-create-product-sheet", "The new-product sheet over the products tab, name and description typed")
{
    QObject* view = stripeFrame(ctx, StripeAnswers::account, "Products");
    if (auto* model = detailOf(view)) {
        model->newProduct(true);
        model->setNewProductName(QStringLiteral("Enterprise"));
        model->setNewProductDescription(QStringLiteral("Single sign-on and audit logs"));
        settleShot(300);
    }
    return view;
}

PELLORY_SHOT("stripe-create-price-sheet", "The new-price sheet for the Team product after a price was created")
{
    QObject* view = stripeFrame(ctx, StripeAnswers::account, "Products");
    if (auto* model = detailOf(view)) {
        model->addPrice(QStringLiteral("prod_team"));
        model->setNewPriceAmount(QStringLiteral("1999"));
        model->setNewPriceInterval(QStringLiteral("year"));
        model->state()->createPriceResult = QStringLiteral("Success -- Price created.");
        emit model->sheetsChanged();
        settleShot(300);
    }
    return view;
}
