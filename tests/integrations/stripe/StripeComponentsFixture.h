#pragma once

// The Stripe dashboard components' fixture: the shared client and registry
// over the loopback fake, with or without a Stripe connection.

#include "StripeFixture.h"
#include "support/QmlScene.h"

#include <QQuickItem>

namespace pellory::test {

inline QUrl cardUrl(const QString& type)
{
    return QUrl(QStringLiteral("qrc:/Pellory/Integrations/Stripe/Cards/") + type + QStringLiteral(".qml"));
}

inline QQuickItem* child(QmlScene& scene, const char* name)
{
    return scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
}

inline QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

class StripeComponents : public StripeFixture {
protected:
    ~StripeComponents() override { stripe::StripeService::setShared(nullptr); }

    // The registry's own Stripe summary asks the same fake.
    stripe::StripeService& startShared(const std::optional<QString>& key = testKey(), bool connected = true)
    {
        stripe::StripeService::setShared(nullptr);
        m_service.reset();
        storeConnection(key, connected);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        QUrl base = fake.baseUrl();
        base.setPath(QString());
        options.endpoints.stripe = base.toString();
        m_registry = std::make_unique<data::IntegrationsService>(std::move(options));
        stripe::StripeService& service = start();
        stripe::StripeService::setShared(&service);
        return service;
    }

    // Every list the components look at holds one record.
    void fillEveryList()
    {
        fake.setList("/charges", {FakeStripe::charge(QStringLiteral("ch_1"))});
        fake.setList("/subscriptions", {FakeStripe::subscription(QStringLiteral("sub_1"))});
        fake.setList("/invoices", {FakeStripe::invoice(QStringLiteral("in_1"))});
        fake.setList("/disputes", {FakeStripe::dispute(QStringLiteral("dp_1"), QStringLiteral("won"))});
        fake.setList("/payouts", {FakeStripe::payout(QStringLiteral("po_1"))});
        fake.setList("/events", {FakeStripe::event(QStringLiteral("evt_1"))});
        fake.setList("/customers", {FakeStripe::customer(QStringLiteral("cus_1"))});
    }

    static data::StripeStats summary(qint64 mrr, qint64 customers, qint64 active, qint64 available)
    {
        data::StripeStats stats;
        stats.mrr = mrr;
        stats.customerCount = customers;
        stats.activeSubscriptions = active;
        stats.balanceAvailable = available;
        return stats;
    }
};

} // namespace pellory::test
