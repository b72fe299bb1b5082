// Stripe dashboard components for pellory-shot: the stat cards and badges,
// connected over a seeded cache and not connected. Nothing is sent anywhere:
// the registry's summary is filled before the cards appear.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/stripe/cards/StripeCardModels.h"
#include "integrations/stripe/client/StripeCacheFiles.h"
#include "integrations/stripe/client/StripeService.h"
#include "integrations/supabase/SupabaseViews.h"
#include "support/supabase/SupabaseWorld.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

using namespace pellory;
using pellory::shot::ShotContext;

namespace {

const QString secretKey = QStringLiteral("sk_test_components");

QJsonObject charge(const char* id, qint64 amount, const char* status)
{
    return {{"id", id}, {"amount", amount}, {"amount_refunded", 0}, {"currency", "usd"}, {"status", status},
            {"created", QDateTime::currentSecsSinceEpoch() - 600}};
}

QJsonObject subscription(const char* id, qint64 unitAmount, const char* status)
{
    const QJsonObject price{{"id", QStringLiteral("price_") + id}, {"unit_amount", unitAmount}, {"currency", "usd"},
                            {"recurring", QJsonObject{{"interval", "month"}, {"interval_count", 1}}}, {"product", "prod_pro"}};
    return {{"id", id}, {"status", status}, {"customer", "cus_1"}, {"current_period_start", 1'700'000'000},
            {"current_period_end", 1'702'592'000}, {"cancel_at_period_end", false},
            {"created", QDateTime::currentSecsSinceEpoch() - 86400},
            {"items", QJsonObject{{"object", "list"}, {"has_more", false}, {"url", "/v1/subscription_items"},
                                  {"data", QJsonArray{QJsonObject{{"id", QStringLiteral("si_") + id}, {"price", price}, {"quantity", 1}}}}}}};
}

// The services of one screenshot, alive until the tool exits.
struct ComponentWorld {
    ComponentWorld(ShotContext& ctx, bool connected)
        : settings(ctx.homeDir + QStringLiteral("/stripe-components.ini"))
        , keychain(data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"), QStringLiteral("app.shot.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray list;
        if (connected) {
            data::IntegrationConnection c;
            c.id = QStringLiteral("stripe-components");
            c.type = data::IntegrationType::stripe;
            c.displayName = c.label = QStringLiteral("Stripe");
            c.isConnected = true;
            c.status = data::IntegrationStatus::connected;
            store->put(QStringLiteral("app.shot.Pellory"), QStringLiteral("integration.stripe-components.secretKey"), secretKey.toUtf8());
            list.append(c.toJson());
        }
        settings.setValue(QStringLiteral("integrations.v2"), list);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.endpoints.stripe = QStringLiteral("http://127.0.0.1:9"); // refused at once, should anything ask
        integrations = std::make_unique<data::IntegrationsService>(std::move(options));
        stripe::StripeService::Options stripeOptions;
        stripeOptions.integrations = integrations.get();
        stripeOptions.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9/v1"));
        stripeOptions.homeDirectory = ctx.homeDir;
        service = std::make_unique<stripe::StripeService>(std::move(stripeOptions));
        stripe::StripeService::setShared(service.get());
        stripe::cards::registerCardViews();
        if (connected)
            seed(ctx.homeDir);
    }

    // Cache files as an earlier refresh left them, and the registry's summary.
    void seed(const QString& home)
    {
        const QString folder = stripe::stripeCacheRoot(home) + u'/' + stripe::accountFolderFor(secretKey);
        stripe::makePrivateFolders(folder);
        const auto write = [&folder](const char* name, const QJsonArray& value) {
            stripe::writePrivateFile(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".json"), QJsonDocument(value).toJson());
        };
        QJsonArray charges{charge("ch_1", 129900, "succeeded"), charge("ch_2", 4900, "succeeded"),
                           charge("ch_3", 2900, "failed"), charge("ch_4", 19900, "pending")};
        const char* names[] = {"Maren Holt", "Idris Vane", "Tova Brandt", "Marek Holm"};
        for (int i = 0; i < 4; ++i) {
            QJsonObject c = charges[i].toObject();
            c.insert("billing_details", QJsonObject{{"name", names[i]}});
            c.insert("payment_method_details", QJsonObject{{"type", "card"}, {"card", QJsonObject{{"brand", i % 2 ? "mastercard" : "visa"}, {"last4", "4242"}}}});
            charges[i] = c;
        }
        for (int i = 4; i < 11; ++i)
            charges.append(charge(qPrintable(QStringLiteral("ch_%1").arg(i + 1)), 1000 + i * 750, "succeeded"));
        write("charges", charges);
        QJsonArray subscriptions;
        for (int i = 0; i < 17; ++i)
            subscriptions.append(subscription(qPrintable(QStringLiteral("sub_%1").arg(i)), 7300, "active"));
        subscriptions.append(subscription("sub_gone", 7300, "canceled"));
        write("subscriptions", subscriptions);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        write("disputes", QJsonArray{QJsonObject{{"id", "dp_1"}, {"amount", 4900}, {"currency", "usd"}, {"charge", "ch_2"},
                                                 {"reason", "fraudulent"}, {"status", "needs_response"}, {"created", 1'741'000'000},
                                                 {"evidence_details", QJsonObject{{"due_by", now + 2 * 86'400 + 600}}}},
                                     QJsonObject{{"id", "dp_2"}, {"amount", 12900}, {"currency", "eur"}, {"charge", "ch_1"},
                                                 {"reason", "product_not_received"}, {"status", "needs_response"}, {"created", 1'741'000'000},
                                                 {"evidence_details", QJsonObject{{"due_by", now + 10 * 86'400 + 600}}}},
                                     QJsonObject{{"id", "dp_3"}, {"amount", 2900}, {"currency", "usd"}, {"charge", "ch_3"},
                                                 {"reason", "duplicate"}, {"status", "won"}, {"created", 1'741'000'000}}});
        QJsonArray payouts;
        const char* statuses[] = {"paid", "paid", "in_transit", "paid", "failed", "paid"};
        for (int i = 0; i < 6; ++i)
            payouts.append(QJsonObject{{"id", QStringLiteral("po_%1").arg(i)}, {"amount", 180'000 - i * 23'100}, {"currency", "usd"},
                                       {"arrival_date", now + 2 * 86'400}, {"status", statuses[i]},
                                       {"method", i == 2 ? "instant" : "standard"}, {"automatic", true},
                                       {"created", now - i * 7 * 86'400}});
        write("payouts", payouts);
        write("products", QJsonArray{QJsonObject{{"id", "prod_pro"}, {"name", "Pro"}, {"active", true}, {"created", 1'700'000'000}}});
        QJsonArray events;
        const char* types[] = {"charge.succeeded", "customer.subscription.created", "charge.dispute.created", "charge.refunded",
                               "invoice.payment_failed", "payout.paid", "account.updated"};
        for (int i = 0; i < 30; ++i)
            events.append(QJsonObject{{"id", QStringLiteral("evt_%1").arg(i)}, {"type", types[i % 7]}, {"created", now - i * 1800},
                                      {"livemode", false}, {"pending_webhooks", 0}});
        write("events", events);
        service->restoreCache();
        data::StripeStats summary;
        summary.mrr = 124'100;
        summary.customerCount = 1234;
        summary.activeSubscriptions = 56;
        summary.balanceAvailable = 523'400;
        summary.balancePending = 81'200;
        summary.failedPayments = 3;
        integrations->setStripeStats(summary);
    }

    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    std::unique_ptr<data::IntegrationsService> integrations;
    std::unique_ptr<stripe::StripeService> service;
};

// The component on the app's background at a dashboard cell's size.
QObject* hosted(ShotContext& ctx, bool connected, const char* type, int width, int height)
{
    new ComponentWorld(ctx, connected); // lives until the tool exits, like the window it feeds
    const QByteArray source = QByteArray("import QtQuick\nimport Pellory.Design\nimport Pellory.Integrations.Stripe.Cards\n"
                                         "Rectangle { color: Theme.hvBackground\n  ")
        + type + " { x: 40; y: 40; width: " + QByteArray::number(width) + "; height: " + QByteArray::number(height) + " }\n}\n";
    QQmlComponent component(ctx.engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/stripe-components-shot.qml")));
    QObject* object = component.create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
    return object;
}

} // namespace

PELLORY_SHOT("stripe-churn-stat", "The Stripe churn stat card, connected")
{
    return hosted(ctx, true, "StripeChurnStatCard", 180, 110);
}

PELLORY_SHOT("stripe-churn-stat-not-connected", "The Stripe churn stat card while Stripe is not connected")
{
    return hosted(ctx, false, "StripeChurnStatCard", 180, 110);
}

PELLORY_SHOT("stripe-customers-stat", "The Stripe customers stat card, connected")
{
    return hosted(ctx, true, "StripeCustomersStatCard", 180, 110);
}

PELLORY_SHOT("stripe-customers-stat-not-connected", "The Stripe customers stat card while Stripe is not connected")
{
    return hosted(ctx, false, "StripeCustomersStatCard", 180, 110);
}

PELLORY_SHOT("stripe-failed-payments-stat", "The Stripe failed payments stat card, connected")
{
    return hosted(ctx, true, "StripeFailedPaymentsStatCard", 180, 110);
}

PELLORY_SHOT("stripe-failed-payments-stat-not-connected", "The Stripe failed payments stat card while Stripe is not connected")
{
    return hosted(ctx, false, "StripeFailedPaymentsStatCard", 180, 110);
}

PELLORY_SHOT("stripe-mrr-stat", "The Stripe MRR stat card, connected")
{
    return hosted(ctx, true, "StripeMRRStatCard", 180, 110);
}

PELLORY_SHOT("stripe-mrr-stat-not-connected", "The Stripe MRR stat card while Stripe is not connected")
{
    return hosted(ctx, false, "StripeMRRStatCard", 180, 110);
}

PELLORY_SHOT("stripe-mrr-badge", "The Stripe MRR badge, connected")
{
    return hosted(ctx, true, "StripeMRRBadge", 120, 24);
}

PELLORY_SHOT("stripe-mrr-badge-not-connected", "The Stripe MRR badge while Stripe is not connected")
{
    return hosted(ctx, false, "StripeMRRBadge", 120, 24);
}

PELLORY_SHOT("stripe-revenue-badge", "The Stripe today's revenue badge, connected")
{
    return hosted(ctx, true, "StripeRevenueBadge", 120, 24);
}

PELLORY_SHOT("stripe-revenue-badge-not-connected", "The Stripe today's revenue badge while Stripe is not connected")
{
    return hosted(ctx, false, "StripeRevenueBadge", 120, 24);
}

PELLORY_SHOT("stripe-dispute-badge", "The Stripe disputes badge, connected")
{
    return hosted(ctx, true, "StripeDisputeBadge", 120, 24);
}

PELLORY_SHOT("stripe-dispute-badge-not-connected", "The Stripe disputes badge while Stripe is not connected")
{
    return hosted(ctx, false, "StripeDisputeBadge", 120, 24);
}

PELLORY_SHOT("stripe-balance-card", "The Stripe balance card, connected")
{
    return hosted(ctx, true, "StripeBalanceCard", 180, 110);
}

PELLORY_SHOT("stripe-balance-card-not-connected", "The Stripe balance card while Stripe is not connected")
{
    return hosted(ctx, false, "StripeBalanceCard", 180, 110);
}

PELLORY_SHOT("stripe-customer-card", "The Stripe customer card, connected")
{
    return hosted(ctx, true, "StripeCustomerCard", 180, 110);
}

PELLORY_SHOT("stripe-customer-card-not-connected", "The Stripe customer card while Stripe is not connected")
{
    return hosted(ctx, false, "StripeCustomerCard", 180, 110);
}

PELLORY_SHOT("stripe-dispute-card", "The Stripe dispute card with an urgent dispute, one due later and one won")
{
    return hosted(ctx, true, "StripeDisputeCard", 340, 170);
}

PELLORY_SHOT("stripe-dispute-card-not-connected", "The Stripe dispute card under the overlay while Stripe is not connected")
{
    return hosted(ctx, false, "StripeDisputeCard", 340, 170);
}

PELLORY_SHOT("stripe-payout-card", "The Stripe payout card with an instant payout in transit and five rows")
{
    return hosted(ctx, true, "StripePayoutCard", 340, 360);
}

PELLORY_SHOT("stripe-payout-card-not-connected", "The Stripe payout card offering to connect Stripe")
{
    return hosted(ctx, false, "StripePayoutCard", 340, 260);
}

PELLORY_SHOT("stripe-product-mix-card", "The Stripe plan distribution card with one product")
{
    return hosted(ctx, true, "StripeProductMixCard", 340, 160);
}

PELLORY_SHOT("stripe-product-mix-card-not-connected", "The Stripe plan distribution card offering to connect Stripe")
{
    return hosted(ctx, false, "StripeProductMixCard", 340, 260);
}

PELLORY_SHOT("stripe-webhook-events-widget", "The Stripe events widget, first of two pages")
{
    return hosted(ctx, true, "StripeWebhookEventsWidget", 440, 720);
}

PELLORY_SHOT("stripe-webhook-events-widget-not-connected", "The Stripe events widget offering to connect Stripe")
{
    return hosted(ctx, false, "StripeWebhookEventsWidget", 440, 280);
}

PELLORY_SHOT("stripe-subscription-widget", "The Stripe subscription widget with counts, the health ring and one plan")
{
    return hosted(ctx, true, "StripeSubscriptionWidget", 440, 250);
}

PELLORY_SHOT("stripe-subscription-widget-not-connected", "The Stripe subscription widget under the large overlay")
{
    return hosted(ctx, false, "StripeSubscriptionWidget", 440, 250);
}

PELLORY_SHOT("stripe-payment-history-widget", "The Stripe payment history widget, first of two pages")
{
    return hosted(ctx, true, "StripePaymentHistoryWidget", 500, 620);
}

PELLORY_SHOT("stripe-payment-history-widget-page2", "The Stripe payment history widget on its second page: one row, no divider")
{
    QObject* host = hosted(ctx, true, "StripePaymentHistoryWidget", 500, 320);
    if (auto* item = qobject_cast<QQuickItem*>(host))
        if (auto* widget = item->childItems().value(0))
            if (auto* model = widget->property("model").value<QObject*>())
                QMetaObject::invokeMethod(model, "nextPage");
    return host;
}

PELLORY_SHOT("stripe-payment-history-widget-not-connected", "The Stripe payment history widget under the large overlay")
{
    return hosted(ctx, false, "StripePaymentHistoryWidget", 500, 260);
}

namespace {

// The database size badge over a Supabase world of its own, its tables loaded.
QObject* sizeBadge(ShotContext& ctx, bool connected)
{
    const QString folder = ctx.homeDir + (connected ? QStringLiteral("/db-size-on") : QStringLiteral("/db-size-off"));
    QDir().mkpath(folder);
    pellory::test::SupabaseWorld::Setup setup;
    setup.connected = connected;
    auto* world = new pellory::test::SupabaseWorld(folder, setup); // lives until the tool exits
    world->serveTables({{"orders", 18240}, {"profiles", 1234}});
    if (connected)
        world->load(QStringLiteral("tables"));
    supabase::SupabaseViews::setRegistry(&world->registry());
    QQmlComponent component(ctx.engine);
    component.setData("import QtQuick\nimport Pellory.Design\nimport Pellory.Integrations.Supabase\n"
                      "Rectangle { color: Theme.hvBackground\n  SupabaseDBSizeBadge { x: 40; y: 40 }\n}\n",
                      QUrl(QStringLiteral("qrc:/db-size-shot.qml")));
    QObject* object = component.create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return object;
}

} // namespace

PELLORY_SHOT("supabase-db-size-badge", "The Supabase database size badge with its tables loaded")
{
    return sizeBadge(ctx, true);
}

PELLORY_SHOT("supabase-db-size-badge-not-connected", "The Supabase database size badge while Supabase is not connected")
{
    return sizeBadge(ctx, false);
}
