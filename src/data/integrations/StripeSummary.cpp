// The Stripe summary: eight figures from four read-only requests made at once.

#include "data/integrations/IntegrationsService.h"

#include "core/json/Json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QPointer>

#include <cmath>

namespace pellory::data {

namespace {

std::optional<qint64> integerOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::trunc(number) != number || std::fabs(number) > 9.2e18)
        return std::nullopt;
    return value.toInteger();
}

std::optional<QJsonObject> objectOf(const std::optional<QByteArray>& body)
{
    if (!body)
        return std::nullopt;
    const std::optional<QJsonValue> document = json::tryParse(*body);
    if (!document || !document->isObject())
        return std::nullopt;
    return document->toObject();
}

// An array whose elements are all objects, or none.
std::optional<QJsonArray> objectArray(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    if (!std::all_of(array.cbegin(), array.cend(), [](const QJsonValue& element) { return element.isObject(); }))
        return std::nullopt;
    return array;
}

qint64 firstAmount(const std::optional<QJsonObject>& balance, const char* key)
{
    if (!balance)
        return 0;
    const auto entries = objectArray(balance->value(QLatin1StringView(key)));
    if (!entries || entries->isEmpty())
        return 0;
    return integerOf(entries->first().toObject().value(QStringLiteral("amount"))).value_or(0);
}

qint64 monthly(qint64 amount, const QJsonValue& interval)
{
    const QString text = interval.toString();
    if (text == QLatin1StringView("year"))
        return amount / 12;
    if (text == QLatin1StringView("week"))
        return amount * 4;
    if (text == QLatin1StringView("day"))
        return amount * 30;
    return amount;
}

qint64 monthlyAmountOf(const QJsonObject& subscription)
{
    const QJsonValue plan = subscription.value(QStringLiteral("plan"));
    if (plan.isObject()) {
        const QJsonObject planObject = plan.toObject();
        const auto amount = integerOf(planObject.value(QStringLiteral("amount")));
        const QJsonValue interval = planObject.value(QStringLiteral("interval"));
        if (amount && interval.isString())
            return monthly(*amount, interval);
    }
    const QJsonValue items = subscription.value(QStringLiteral("items"));
    if (!items.isObject())
        return 0;
    const auto data = objectArray(items.toObject().value(QStringLiteral("data")));
    if (!data)
        return 0;
    qint64 sum = 0;
    for (const QJsonValue& element : *data) {
        const QJsonObject item = element.toObject();
        const QJsonValue price = item.value(QStringLiteral("price"));
        if (!price.isObject())
            continue;
        const auto unitAmount = integerOf(price.toObject().value(QStringLiteral("unit_amount")));
        const QJsonValue recurring = price.toObject().value(QStringLiteral("recurring"));
        if (!unitAmount || !recurring.isObject())
            continue;
        const QJsonValue interval = recurring.toObject().value(QStringLiteral("interval"));
        if (!interval.isString())
            continue;
        const qint64 quantity = integerOf(item.value(QStringLiteral("quantity"))).value_or(1);
        sum += monthly(*unitAmount * quantity, interval);
    }
    return sum;
}

} // namespace

QCoro::Task<std::optional<QByteArray>> IntegrationsService::stripeGet(QString address, QString secretKey)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || secretKey.contains(QLatin1Char('\r')) || secretKey.contains(QLatin1Char('\n')))
        co_return std::nullopt;
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + secretKey.toUtf8());
    co_return co_await bodyOf200(request);
}

QCoro::Task<> IntegrationsService::fetchStripeStats()
{
    QPointer<IntegrationsService> self(this);
    setIsLoadingStripe(true);
    const auto found = connection(IntegrationType::stripe);
    const QString secretKey = found ? found->value(QStringLiteral("secretKey")) : QString();
    if (!found || !found->isConnected || found->config.isEmpty() || secretKey.isEmpty()) {
        setIsLoadingStripe(false);
        co_return;
    }
    const QString base = m_endpoints.stripe;
    auto balanceTask = stripeGet(base + QStringLiteral("/v1/balance"), secretKey);
    auto subscriptionsTask = stripeGet(base + QStringLiteral("/v1/subscriptions?status=active&limit=100"), secretKey);
    auto customersTask = stripeGet(base + QStringLiteral("/v1/customers?limit=1"), secretKey);
    auto chargesTask = stripeGet(base + QStringLiteral("/v1/charges?limit=100"), secretKey);
    const auto balance = objectOf(co_await balanceTask);
    const auto subscriptions = objectOf(co_await subscriptionsTask);
    const auto customers = objectOf(co_await customersTask);
    const auto charges = objectOf(co_await chargesTask);
    if (!self)
        co_return;

    StripeStats stats;
    stats.balanceAvailable = firstAmount(balance, "available");
    stats.balancePending = firstAmount(balance, "pending");
    if (subscriptions) {
        if (const auto data = objectArray(subscriptions->value(QStringLiteral("data")))) {
            stats.activeSubscriptions = data->size();
            for (const QJsonValue& subscription : *data)
                stats.mrr += monthlyAmountOf(subscription.toObject());
        }
    }
    stats.arr = stats.mrr * 12;
    if (customers)
        stats.customerCount = integerOf(customers->value(QStringLiteral("total_count"))).value_or(0);
    if (charges) {
        if (const auto data = objectArray(charges->value(QStringLiteral("data")))) {
            stats.failedPayments = std::count_if(data->cbegin(), data->cend(), [](const QJsonValue& charge) {
                const QJsonValue status = charge.toObject().value(QStringLiteral("status"));
                return status.isString() && status.toString() == QLatin1StringView("failed");
            });
        }
    }
    stats.churnRate = 0.0;
    setStripeStats(stats);
    setIsLoadingStripe(false);
}

} // namespace pellory::data
