// Stripe dashboard cards with record sheets and the revenue widget, for
// pellory-shot. The client loads a small account from the loopback Stripe
// fake before the card appears, so nothing leaves the machine.
#include "../ShotRegistry.h"

#include "core/async/TaskHandle.h"
#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/stripe/cards/StripeCardModels.h"
#include "integrations/stripe/cards/StripeRecordCards.h"
#include "integrations/stripe/client/StripeService.h"
#include "support/FakeStripe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <memory>

using namespace pellory;
using pellory::shot::ShotContext;
using pellory::test::FakeStripe;

namespace {

const QString secretKey = QStringLiteral("sk_test_cards");

QJsonObject invoice(const char* id, const char* number, qint64 due, const char* status, const char* customer)
{
    QJsonObject i = FakeStripe::invoice(QString::fromLatin1(id), due);
    if (number)
        i.insert("number", number);
    if (status)
        i.insert("status", status);
    else
        i.remove("status");
    if (customer) {
        i.insert("customer_name", customer);
        i.insert("customer_email", QString::fromLatin1(customer).toLower().replace(u' ', u'.') + QStringLiteral("@example.test"));
    }
    if (QByteArray(status ? status : "") == "paid") {
        i.insert("amount_paid", due);
        i.insert("amount_remaining", 0);
    }
    i.insert("billing_reason", "subscription_cycle");
    i.insert("subscription", "sub_1QaB2cD3eF4gH5");
    i.insert("attempt_count", 1);
    i.insert("hosted_invoice_url", QStringLiteral("https://invoice.stripe.test/i/") + QString::fromLatin1(id));
    i.insert("created", QDateTime::currentSecsSinceEpoch() - 3 * 86'400);
    return i;
}

QJsonObject charge(const char* id, qint64 amount, const char* status, const char* name, qint64 ago)
{
    QJsonObject c = FakeStripe::charge(QString::fromLatin1(id), amount, QString::fromLatin1(status),
                                       QDateTime::currentSecsSinceEpoch() - ago);
    if (name)
        c.insert("billing_details", QJsonObject{{"name", name},
                                                {"email", QString::fromLatin1(name).toLower().replace(u' ', u'.') + QStringLiteral("@example.test")}});
    c.insert("receipt_url", QStringLiteral("https://pay.stripe.test/receipts/") + QString::fromLatin1(id));
    return c;
}

// The services of one screenshot, alive until the tool exits.
struct CardWorld {
    CardWorld(ShotContext& ctx, bool connected)
        : settings(ctx.homeDir + QStringLiteral("/stripe-cards.ini"))
        , keychain(data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"), QStringLiteral("app.shot.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray list;
        if (connected) {
            data::IntegrationConnection c;
            c.id = QStringLiteral("stripe-cards");
            c.type = data::IntegrationType::stripe;
            c.displayName = c.label = QStringLiteral("Stripe");
            c.isConnected = true;
            c.status = data::IntegrationStatus::connected;
            store->put(QStringLiteral("app.shot.Pellory"), QStringLiteral("integration.stripe-cards.secretKey"), secretKey.toUtf8());
            list.append(c.toJson());
            account();
        }
        settings.setValue(QStringLiteral("integrations.v2"), list);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        QUrl base = fake.baseUrl();
        base.setPath(QString());
        options.endpoints.stripe = base.toString();
        integrations = std::make_unique<data::IntegrationsService>(std::move(options));
        stripe::StripeService::Options stripeOptions;
        stripeOptions.integrations = integrations.get();
        stripeOptions.baseUrl = fake.baseUrl();
        stripeOptions.homeDirectory = ctx.homeDir;
        service = std::make_unique<stripe::StripeService>(std::move(stripeOptions));
        stripe::StripeService::setShared(service.get());
        stripe::cards::registerCardViews();
        if (connected)
            load();
    }

    // A small account: invoices of every status, a month of payments.
    void account()
    {
        fake.setList("/invoices", {invoice("in_1QzX8aLkd02", "A1B2C3-0012", 129'900, "open", "Maren Holt"),
                                   invoice("in_1QzX8aLkd03", "A1B2C3-0011", 4900, "paid", "Idris Vane"),
                                   invoice("in_1QzX8aLkd04", nullptr, 29'900, nullptr, nullptr),
                                   invoice("in_1QzX8aLkd05", "A1B2C3-0009", 19'900, "void", "Tova Brandt"),
                                   invoice("in_1QzX8aLkd06", "A1B2C3-0008", 7300, "uncollectible", "Marek Holm"),
                                   invoice("in_1QzX8aLkd07", "A1B2C3-0007", 7300, "paid", "Maren Holt")});
        QJsonObject first = charge("ch_3QzX8aLkd0aB", 129'900, "succeeded", "Maren Holt", 300);
        first.insert("amount_refunded", 30'000);
        first.insert("description", "Pro plan, annual");
        first.insert("payment_method_details", QJsonObject{{"type", "card"}, {"card", QJsonObject{{"brand", "visa"}, {"last4", "4242"}}}});
        first.insert("outcome", QJsonObject{{"risk_level", "normal"}, {"type", "authorized"}});
        QJsonObject failed = charge("ch_3QzX8aLkd0aC", 4900, "failed", "Idris Vane", 3 * 3600);
        failed.insert("failure_code", "card_declined");
        failed.insert("failure_message", "Your card was declined.");
        fake.setList("/charges", {first, failed, charge("ch_3QzX8aLkd0aD", 2900, "pending", "Tova Brandt", 86'400),
                                  charge("ch_3QzX8aLkd0aE", 19'900, "succeeded", nullptr, 2 * 86'400),
                                  charge("ch_3QzX8aLkd0aF", 7300, "succeeded", "Marek Holm", 3 * 86'400),
                                  charge("ch_3QzX8aLkd0aG", 7300, "succeeded", "Ines Ward", 4 * 86'400)});
        // A month of payments with a weekly rhythm, and a few plans.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QJsonArray transactions;
        for (int day = 0; day < 30; ++day) {
            const qint64 amount = 42'000 + (day % 7 == 2 ? -18'000 : 0) + (day * 7919) % 31'000;
            transactions.append(FakeStripe::balanceTransaction(QStringLiteral("txn_%1").arg(day), amount, now - day * 86'400 - 600));
        }
        fake.setList("/balance_transactions", transactions);
        QJsonArray subscriptions;
        for (int i = 0; i < 17; ++i)
            subscriptions.append(FakeStripe::subscription(QStringLiteral("sub_%1").arg(i), QStringLiteral("active"), 7300));
        subscriptions.append(FakeStripe::subscription(QStringLiteral("sub_big"), QStringLiteral("active"), 99'000));
        fake.setList("/subscriptions", subscriptions);
        fake.setList("/customers", {FakeStripe::customer(QStringLiteral("cus_1"), QStringLiteral("Maren Holt")),
                                    FakeStripe::customer(QStringLiteral("cus_2"), QStringLiteral("Idris Vane"))});
    }

    // Runs the one full refresh the cards would start, to its end.
    void load()
    {
        startDetached("shotStripeRefresh", service->refreshAll());
        QElapsedTimer timer;
        timer.start();
        while (!service->lastSyncDate() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    FakeStripe fake;
    std::unique_ptr<data::IntegrationsService> integrations;
    std::unique_ptr<stripe::StripeService> service;
};

// The component on the app's background at a dashboard cell's size.
QObject* hosted(ShotContext& ctx, bool connected, const char* type, int width, int height)
{
    new CardWorld(ctx, connected); // lives until the tool exits, like the window it feeds
    const QByteArray source = QByteArray("import QtQuick\nimport Pellory.Design\nimport Pellory.Integrations.Stripe.Cards\n"
                                         "Rectangle { color: Theme.hvBackground\n  ")
        + type + " { objectName: \"component\"; x: 40; y: 40; width: " + QByteArray::number(width)
        + "; height: " + QByteArray::number(height) + " }\n}\n";
    QQmlComponent component(ctx.engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/stripe-cards-shot.qml")));
    QObject* object = component.create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
    return object;
}

// The component's own model, as its view holds it.
template <class Model>
Model* modelIn(QObject* root)
{
    QObject* component = root ? root->findChild<QObject*>(QStringLiteral("component")) : nullptr;
    return component ? qobject_cast<Model*>(component->property("model").value<QObject*>()) : nullptr;
}

} // namespace

PELLORY_SHOT("stripe-invoice-card", "The Stripe invoice card: open count and the five latest invoices")
{
    return hosted(ctx, true, "StripeInvoiceCard", 380, 230);
}

PELLORY_SHOT("stripe-invoice-card-not-connected", "The Stripe invoice card while Stripe is not connected")
{
    return hosted(ctx, false, "StripeInvoiceCard", 380, 230);
}

PELLORY_SHOT("stripe-card-invoice-sheet", "The invoice card's sheet of one invoice: amounts, particulars, Open in Browser")
{
    QObject* root = hosted(ctx, true, "StripeInvoiceCard", 380, 230);
    // Chosen once the card sits in its window, as a click would find it.
    if (auto* model = modelIn<stripe::cards::StripeInvoiceCardModel>(root))
        QTimer::singleShot(0, model, [model] { model->select(QStringLiteral("in_1QzX8aLkd02")); });
    return root;
}

PELLORY_SHOT("stripe-recent-charges-card", "The Stripe recent charges card: the five latest charges")
{
    return hosted(ctx, true, "StripeRecentChargesCard", 380, 230);
}

PELLORY_SHOT("stripe-recent-charges-card-not-connected", "The Stripe recent charges card while Stripe is not connected")
{
    return hosted(ctx, false, "StripeRecentChargesCard", 380, 230);
}

PELLORY_SHOT("stripe-charge-sheet", "The recent charges card's sheet of one charge: amounts, particulars, View Receipt")
{
    QObject* root = hosted(ctx, true, "StripeRecentChargesCard", 380, 230);
    if (auto* model = modelIn<stripe::cards::StripeRecentChargesModel>(root))
        QTimer::singleShot(0, model, [model] { model->select(QStringLiteral("ch_3QzX8aLkd0aB")); });
    return root;
}

PELLORY_SHOT("stripe-revenue-widget", "The Stripe revenue widget: six figures and 30 days of net revenue")
{
    return hosted(ctx, true, "StripeRevenueWidget", 560, 380);
}

PELLORY_SHOT("stripe-revenue-widget-not-connected", "The Stripe revenue widget while Stripe is not connected")
{
    return hosted(ctx, false, "StripeRevenueWidget", 560, 300);
}
