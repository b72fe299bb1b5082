// Stripe screens for pellory-shot: the ARR card and the actions widget with
// its sheets and forms. The client's lists come from cache files written into
// the throw-away home, so no screenshot sends a request anywhere.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/stripe/client/StripeCacheFiles.h"
#include "integrations/stripe/client/StripeService.h"
#include "integrations/stripe/dashboard/StripeDashboardModels.h"
#include "integrations/stripe/screen/StripeRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <memory>

using namespace pellory;
using pellory::shot::ShotContext;

namespace {

const QString secretKey = QStringLiteral("sk_test_shot");

QJsonObject charge(const char* id, qint64 amount, const char* status, const char* name, const char* email)
{
    QJsonObject c{{"id", id}, {"amount", amount}, {"amount_refunded", 0}, {"currency", "usd"}, {"status", status},
                  {"created", QDateTime::currentSecsSinceEpoch() - 3600}};
    c.insert("billing_details", QJsonObject{{"name", name}, {"email", email}});
    return c;
}

QJsonObject subscription(const char* id, qint64 unitAmount, const char* interval)
{
    const QJsonObject price{{"id", QStringLiteral("price_") + id}, {"unit_amount", unitAmount}, {"currency", "usd"},
                            {"recurring", QJsonObject{{"interval", interval}, {"interval_count", 1}}},
                            {"product", "prod_pro"}};
    return {{"id", id}, {"status", "active"}, {"customer", "cus_1"}, {"current_period_start", 1'700'000'000},
            {"current_period_end", 1'702'592'000}, {"cancel_at_period_end", false}, {"created", 1'700'000'000},
            {"items", QJsonObject{{"object", "list"}, {"has_more", false}, {"url", "/v1/subscription_items"},
                                  {"data", QJsonArray{QJsonObject{{"id", QStringLiteral("si_") + id}, {"price", price}, {"quantity", 1}}}}}}};
}

// The services of one screenshot, alive until the tool exits.
struct StripeWorld {
    explicit StripeWorld(ShotContext& ctx, bool connected, QUrl baseUrl = {})
        : settings(ctx.homeDir + QStringLiteral("/stripe-shot.ini"))
        , keychain(data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"), QStringLiteral("app.shot.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray list;
        if (connected) {
            data::IntegrationConnection c;
            c.id = QStringLiteral("stripe-shot");
            c.type = data::IntegrationType::stripe;
            c.displayName = c.label = QStringLiteral("Stripe");
            c.isConnected = true;
            c.status = data::IntegrationStatus::connected;
            store->put(QStringLiteral("app.shot.Pellory"), QStringLiteral("integration.stripe-shot.secretKey"), secretKey.toUtf8());
            list.append(c.toJson());
        }
        settings.setValue(QStringLiteral("integrations.v2"), list);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        integrations = std::make_unique<data::IntegrationsService>(std::move(options));
        stripe::StripeService::Options stripeOptions;
        stripeOptions.integrations = integrations.get();
        stripeOptions.baseUrl = baseUrl;
        stripeOptions.homeDirectory = ctx.homeDir;
        service = std::make_unique<stripe::StripeService>(std::move(stripeOptions));
        stripe::StripeService::setShared(service.get());
        stripe::registerDashboardViews();
        home = ctx.homeDir;
    }

    // Cache files as a refresh of an earlier run left them; restored at once.
    // The subscriptions make $1,245 a month: an ARR of $14.9k.
    void seed()
    {
        const QString folder = stripe::stripeCacheRoot(home) + u'/' + stripe::accountFolderFor(secretKey);
        stripe::makePrivateFolders(folder);
        const auto write = [&folder](const char* name, const QJsonValue& value) {
            const QByteArray bytes = value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson();
            stripe::writePrivateFile(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".json"), bytes);
        };
        write("charges", QJsonArray{charge("ch_3PqA1", 4900, "succeeded", "Maren Holt", "maren@northwind.example"),
                                    charge("ch_3PqA2", 129900, "succeeded", "Idris Vane", "idris@vane.example"),
                                    charge("ch_3PqA3", 2900, "failed", "Tova Brandt", "tova@brandt.example"),
                                    charge("ch_3PqA4", 19900, "pending", "Marek Holm", "marek@holm.example")});
        write("subscriptions", QJsonArray{subscription("sub_1", 25500, "month"), subscription("sub_2", 99000, "month")});
        write("customers", QJsonArray{QJsonObject{{"id", "cus_Maren"}, {"name", "Maren Holt"}, {"email", "maren@northwind.example"}, {"created", 1'700'000'000}},
                                      QJsonObject{{"id", "cus_Idris"}, {"email", "idris@vane.example"}, {"created", 1'700'000'000}, {"delinquent", true}}});
        write("invoices", QJsonArray{QJsonObject{{"id", "in_1"}, {"number", "INV-0042"}, {"status", "open"}, {"amount_due", 12900},
                                                 {"amount_paid", 4000}, {"amount_remaining", 8900}, {"currency", "usd"},
                                                 {"customer_name", "Maren Holt"}, {"customer_email", "maren@northwind.example"},
                                                 {"billing_reason", "subscription_cycle"}, {"hosted_invoice_url", "https://invoice.example/i/42"},
                                                 {"attempt_count", 1}, {"created", 1'741'000'000}}});
        write("products", QJsonArray{QJsonObject{{"id", "prod_pro"}, {"name", "Pro"}, {"active", true}, {"created", 1'700'000'000}},
                                     QJsonObject{{"id", "prod_team"}, {"name", "Team"}, {"active", true}, {"created", 1'700'000'000}}});
        stripe::StripeFullStats stats;
        stats.balanceAvailable = 523400;
        write("stats", stats.toJson());
        service->restoreCache();
    }

    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    std::unique_ptr<data::IntegrationsService> integrations;
    std::unique_ptr<stripe::StripeService> service;
    QString home;
};

StripeWorld* world(ShotContext& ctx, bool connected, QUrl baseUrl = {})
{
    // Lives until the tool exits, like the window it feeds.
    return new StripeWorld(ctx, connected, std::move(baseUrl));
}

// Answers each request with the body of the first path prefix that matches
// its request line, so a search has something to find without the network.
QUrl answering(const QList<std::pair<QByteArray, QByteArray>>& bodies)
{
    auto* server = new QTcpServer;
    server->listen(QHostAddress::LocalHost);
    QObject::connect(server, &QTcpServer::newConnection, server, [server, bodies] {
        while (QTcpSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, bodies] {
                const QByteArray head = socket->readAll();
                QByteArray body = "{}";
                for (const auto& [prefix, answer] : bodies)
                    if (head.contains(" " + prefix)) {
                        body = answer;
                        break;
                    }
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        }
    });
    QUrl base(QStringLiteral("http://127.0.0.1/v1"));
    base.setPort(server->serverPort());
    return base;
}

QByteArray envelope(const QJsonArray& data)
{
    return QJsonDocument(QJsonObject{{"object", "list"}, {"data", data}, {"has_more", false}, {"url", "/v1/search"}})
        .toJson(QJsonDocument::Compact);
}

// The card on the app's background at a card's size.
QObject* hosted(ShotContext& ctx, const char* type, int width, int height, const char* extra = "")
{
    const QByteArray source = QByteArray("import QtQuick\nimport Pellory.Design\nimport Pellory.Integrations.Stripe.Dashboard\n"
                                         "Rectangle { color: Theme.hvBackground; property alias card: card\n  ")
        + type + " { id: card; x: 40; y: 40; width: " + QByteArray::number(width) + "; height: "
        + QByteArray::number(height) + extra + " }\n}\n";
    QQmlComponent component(ctx.engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/stripe-shot.qml")));
    QObject* object = component.create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
    return object;
}

QObject* modelOf(QObject* host)
{
    QObject* card = host ? host->property("card").value<QObject*>() : nullptr;
    return card ? card->property("model").value<QObject*>() : nullptr;
}

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

QObject* actionsWith(ShotContext& ctx, const char* form)
{
    StripeWorld* w = world(ctx, true);
    w->seed();
    QObject* host = hosted(ctx, "StripeActionsWidget", 560, 420, "; readOnly: false");
    if (QObject* model = modelOf(host)) {
        if (QByteArray(form) == "refund") {
            model->setProperty("refundChargeId", QStringLiteral("ch_3PqA1"));
            model->setProperty("refundAmount", QStringLiteral("2500"));
        } else if (QByteArray(form) == "price") {
            model->setProperty("priceProductId", QStringLiteral("prod_pro"));
            model->setProperty("priceAmount", QStringLiteral("2999"));
            model->setProperty("priceInterval", QStringLiteral("month"));
        } else if (QByteArray(form) == "product") {
            model->setProperty("productName", QStringLiteral("Enterprise"));
        }
        model->setProperty("openForm", QString::fromLatin1(form));
    }
    settle(300);
    return host;
}

} // namespace

PELLORY_SHOT("stripe-arr-card", "The Stripe ARR card showing $14.9k")
{
    world(ctx, true)->seed();
    return hosted(ctx, "StripeARRStatCard", 180, 110);
}

PELLORY_SHOT("stripe-arr-card-loading", "The Stripe ARR card while a full refresh runs")
{
    // A listener that never answers keeps the refresh running while the picture is taken.
    auto* silent = new QTcpServer;
    silent->listen(QHostAddress::LocalHost);
    QUrl base(QStringLiteral("http://127.0.0.1/v1"));
    base.setPort(silent->serverPort());
    world(ctx, true, base);
    QObject* host = hosted(ctx, "StripeARRStatCard", 180, 110);
    settle(200);
    return host;
}

PELLORY_SHOT("stripe-arr-card-not-connected", "The Stripe ARR card without a Stripe connection")
{
    world(ctx, false);
    return hosted(ctx, "StripeARRStatCard", 180, 110);
}

PELLORY_SHOT("stripe-actions", "The Stripe actions widget before any search, with its six tiles")
{
    world(ctx, true)->seed();
    return hosted(ctx, "StripeActionsWidget", 560, 380, "; readOnly: false");
}

PELLORY_SHOT("stripe-actions-results", "The Stripe actions widget with charges found for \"a\"")
{
    world(ctx, true)->seed();
    QObject* host = hosted(ctx, "StripeActionsWidget", 560, 420, "; readOnly: false");
    if (QObject* model = modelOf(host)) {
        model->setProperty("searchQuery", QStringLiteral("a"));
        QMetaObject::invokeMethod(model, "performSearch");
        pellory::shot::waitForProperty(model, "hasSearched", 5000);
    }
    return host;
}

PELLORY_SHOT("stripe-actions-error", "The Stripe actions widget after a search that failed")
{
    // Nothing listens on port 1: the customer search fails at once.
    world(ctx, true, QUrl(QStringLiteral("http://127.0.0.1:1/v1")))->seed();
    QObject* host = hosted(ctx, "StripeActionsWidget", 560, 380, "; readOnly: false");
    if (QObject* model = modelOf(host)) {
        model->setProperty("searchType", 1);
        model->setProperty("searchQuery", QStringLiteral("maren"));
        QMetaObject::invokeMethod(model, "performSearch");
        QElapsedTimer clock;
        clock.start();
        while (model->property("isSearching").toBool() && clock.elapsed() < 5000)
            settle(20);
    }
    return host;
}

PELLORY_SHOT("stripe-actions-not-connected", "The Stripe actions widget without a Stripe connection")
{
    world(ctx, false);
    return hosted(ctx, "StripeActionsWidget", 560, 260);
}

PELLORY_SHOT("stripe-actions-refund", "The refund form of the Stripe actions widget")
{
    return actionsWith(ctx, "refund");
}

PELLORY_SHOT("stripe-actions-invoice", "The invoice form of the Stripe actions widget")
{
    return actionsWith(ctx, "invoice");
}

PELLORY_SHOT("stripe-actions-product", "The product form of the Stripe actions widget")
{
    return actionsWith(ctx, "product");
}

PELLORY_SHOT("stripe-actions-price", "The price form of the Stripe actions widget")
{
    return actionsWith(ctx, "price");
}

PELLORY_SHOT("stripe-customer-sheet", "A customer found by the Stripe actions widget, in its sheet")
{
    const QJsonArray customers{QJsonObject{{"id", "cus_Idris"}, {"name", "Idris Vane"}, {"email", "idris@vane.example"},
                                           {"created", 1'741'000'000}, {"delinquent", true}}};
    world(ctx, true, answering({{"/v1/customers/search", envelope(customers)}}))->seed();
    QObject* host = hosted(ctx, "StripeActionsWidget", 560, 420, "; readOnly: false");
    if (QObject* model = modelOf(host)) {
        model->setProperty("searchType", 1);
        model->setProperty("searchQuery", QStringLiteral("idris"));
        QMetaObject::invokeMethod(model, "performSearch");
        pellory::shot::waitForProperty(model, "hasSearched", 5000);
        QMetaObject::invokeMethod(model, "selectResult", Q_ARG(int, 0));
    }
    settle(300);
    return host;
}

PELLORY_SHOT("stripe-invoice-sheet", "An invoice found by the Stripe actions widget, in its sheet")
{
    const QJsonArray invoices{QJsonObject{{"id", "in_1"}, {"number", "INV-0042"}, {"status", "open"}, {"amount_due", 12900},
                                          {"amount_paid", 4000}, {"amount_remaining", 8900}, {"currency", "usd"},
                                          {"customer_name", "Maren Holt"}, {"customer_email", "maren@northwind.example"},
                                          {"billing_reason", "subscription_cycle"},
                                          {"hosted_invoice_url", "https://invoice.example/i/42"}, {"attempt_count", 1},
                                          {"created", 1'741'000'000}}};
    world(ctx, true, answering({{"/v1/invoices/search", envelope(invoices)}}))->seed();
    QObject* host = hosted(ctx, "StripeActionsWidget", 560, 420, "; readOnly: false");
    if (QObject* model = modelOf(host)) {
        model->setProperty("searchType", 2);
        model->setProperty("searchQuery", QStringLiteral("INV-0042"));
        QMetaObject::invokeMethod(model, "performSearch");
        pellory::shot::waitForProperty(model, "hasSearched", 5000);
        QMetaObject::invokeMethod(model, "selectResult", Q_ARG(int, 0));
    }
    settle(300);
    return host;
}

namespace {

template <class T>
T record(const QJsonObject& object)
{
    return json::decode<T>(QByteArrayView(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

} // namespace

PELLORY_SHOT("stripe-rows", "The Stripe screen's rows and cards: charges, subscription, invoice, product, event and figure cards")
{
    using namespace pellory::stripe;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonObject paid = charge("ch_1", 4900, "succeeded", "Maren Holt", "maren@northwind.example");
    paid.insert("payment_method_details", QJsonObject{{"type", "card"}, {"card", QJsonObject{{"brand", "visa"}, {"last4", "4242"}}}});
    QJsonObject pending = charge("ch_2", 129900, "pending", "Idris Vane", "idris@vane.example");
    pending.remove("billing_details");
    pending.insert("customer", "cus_Idris");
    QJsonObject failed = charge("ch_3", 2900, "failed", "Tova Brandt", "tova@brandt.example");
    QJsonObject sub = subscription("sub_1", 99000, "month");
    sub.insert("status", "past_due");
    const QJsonObject invoice{{"id", "in_1"}, {"number", "INV-0042"}, {"status", "paid"}, {"amount_due", 12900},
                              {"amount_paid", 12900}, {"amount_remaining", 0}, {"currency", "eur"},
                              {"customer_name", "Maren Holt"}, {"hosted_invoice_url", "https://invoice.example/i/42"},
                              {"attempt_count", 1}, {"created", 1'741'000'000}};
    const QJsonObject product{{"id", "prod_pro"}, {"name", "Pro"}, {"description", "Everything a growing team needs"},
                              {"active", true}, {"created", 1'700'000'000}};
    const QJsonObject monthly{{"id", "price_1"}, {"product", "prod_pro"}, {"active", true}, {"currency", "usd"},
                              {"unit_amount", 2900}, {"type", "recurring"},
                              {"recurring", QJsonObject{{"interval", "month"}, {"interval_count", 1}}}};
    const QJsonObject once{{"id", "price_2"}, {"product", "prod_pro"}, {"active", false}, {"currency", "usd"},
                           {"unit_amount", 49900}, {"type", "one_time"}};
    const QJsonObject event{{"id", "evt_1"}, {"type", "charge.refunded"}, {"created", now.toSecsSinceEpoch() - 7200},
                            {"livemode", false}, {"pending_webhooks", 0}};

    QVariantMap props;
    props.insert("charge1", screen::chargeRowContent(record<StripeCharge>(paid), true, now));
    props.insert("charge2", screen::chargeRowContent(record<StripeCharge>(pending), true, now));
    props.insert("charge3", screen::chargeRowContent(record<StripeCharge>(failed), true, now));
    props.insert("sub", screen::subscriptionRowContent(record<StripeSubscription>(sub), QStringLiteral("Pro")));
    props.insert("invoice", screen::invoiceRowContent(record<StripeInvoice>(invoice)));
    props.insert("product", screen::productCardContent(record<StripeProduct>(product),
                                                       {record<StripePrice>(monthly), record<StripePrice>(once)}));
    props.insert("event", screen::eventRowContent(record<StripeEvent>(event), now));

    const QByteArray source = R"(import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen
Rectangle {
    color: Theme.hvBackground
    property var charge1; property var charge2; property var charge3; property var sub
    property var invoice; property var product; property var event
    ColumnLayout {
        x: 24; y: 24; width: parent.width - 48
        spacing: 10
        ChargeRow { Layout.fillWidth: true; content: charge1 }
        ChargeRow { Layout.fillWidth: true; content: charge2 }
        ChargeRow { Layout.fillWidth: true; content: charge3 }
        SubscriptionRow { Layout.fillWidth: true; content: sub }
        InvoiceRow { Layout.fillWidth: true; content: invoice }
        EventRow { Layout.fillWidth: true; content: event }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ProductCard { Layout.preferredWidth: 300; content: product }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                SmallStatCard { Layout.fillWidth: true; label: "Active"; value: "128"; icon: "person.fill"; color: Theme.hvSuccess }
                RevenueStatCard { Layout.fillWidth: true; label: "MRR"; value: "$12.4k"; icon: "chart.line.uptrend.xyaxis"; color: Theme.hvPrimary }
            }
        }
    }
}
)";
    QQmlComponent component(ctx.engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/stripe-rows-shot.qml")));
    QObject* object = component.createWithInitialProperties(props);
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
    return object;
}
