#include "support/FakeStripe.h"

#include <QJsonDocument>

namespace pellory::test {

namespace {

const QByteArray prefix = "/v1";

QByteArray jsonBytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

FakeStripe::FakeStripe()
{
    for (const char* path : {"/balance", "/charges", "/subscriptions", "/invoices", "/invoices/search", "/disputes",
                             "/payouts", "/events", "/products", "/prices", "/customers", "/customers/search",
                             "/balance_transactions", "/refunds"}) {
        m_server.on(prefix + path, [this](const FakeHttpServer::Request& request) { return answer(request); });
    }
}

QUrl FakeStripe::baseUrl() const
{
    QUrl url = m_server.baseUrl();
    url.setPath(QString::fromLatin1(prefix));
    return url;
}

void FakeStripe::setList(const QByteArray& path, QJsonArray records) { m_lists.insert(path, std::move(records)); }
void FakeStripe::setBalance(QJsonObject balance) { m_balance = std::move(balance); }
void FakeStripe::setSearchResult(const QByteArray& path, QJsonArray records) { m_searches.insert(path, std::move(records)); }
void FakeStripe::script(const QByteArray& path, FakeHttpServer::Response response) { m_scripts.insert(path, std::move(response)); }
void FakeStripe::scriptNth(const QByteArray& path, int n, FakeHttpServer::Response response)
{
    m_nthScripts.insert({path, n}, std::move(response));
}

QList<FakeHttpServer::Request> FakeStripe::requests(const QByteArray& path) const
{
    QList<FakeHttpServer::Request> out;
    for (const FakeHttpServer::Request& r : m_server.requests())
        if (path.isEmpty() || r.path() == prefix + path)
            out.append(r);
    return out;
}

QUrlQuery FakeStripe::query(const FakeHttpServer::Request& request)
{
    return QUrlQuery(QString::fromUtf8(request.query()));
}

QList<std::pair<QString, QString>> FakeStripe::form(const FakeHttpServer::Request& request)
{
    QList<std::pair<QString, QString>> fields;
    for (const QByteArray& part : request.body.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        const QByteArray key = eq < 0 ? part : part.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        fields.append({QString::fromUtf8(key), QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return fields;
}

FakeHttpServer::Response FakeStripe::answer(const FakeHttpServer::Request& request)
{
    const QByteArray path = request.path().mid(prefix.size());
    const int n = ++m_counts[path];
    if (const auto it = m_nthScripts.find({path, n}); it != m_nthScripts.end())
        return *it;
    if (const auto it = m_scripts.find(path); it != m_scripts.end())
        return *it;
    if (request.method == "POST") {
        QJsonObject created;
        const auto fields = form(request);
        const auto field = [&fields](const QString& name) {
            for (const auto& [k, v] : fields)
                if (k == name)
                    return v;
            return QString();
        };
        if (path == "/refunds") {
            created = refund(QStringLiteral("re_new"));
            created.insert(QStringLiteral("charge"), field(QStringLiteral("charge")));
        } else if (path == "/invoices") {
            created = invoice(QStringLiteral("in_new"));
        } else if (path == "/products") {
            created = product(QStringLiteral("prod_new"), field(QStringLiteral("name")));
        } else if (path == "/prices") {
            created = price(QStringLiteral("price_new"), field(QStringLiteral("product")));
        } else {
            return FakeHttpServer::Response(404);
        }
        return FakeHttpServer::Response::json(200, jsonBytes(created));
    }
    if (path == "/balance") {
        if (!m_balance)
            return FakeHttpServer::Response::json(200, R"({"available":[],"pending":[],"livemode":false})");
        return FakeHttpServer::Response::json(200, jsonBytes(*m_balance));
    }
    if (path.endsWith("/search"))
        return FakeHttpServer::Response::json(
            200, jsonBytes(envelope(m_searches.value(path), false, QString::fromLatin1(prefix + path))));
    return listPage(path, query(request));
}

FakeHttpServer::Response FakeStripe::listPage(const QByteArray& path, const QUrlQuery& q)
{
    QJsonArray all = m_lists.value(path);
    if (q.hasQueryItem(QStringLiteral("created[gte]"))) {
        const qint64 since = q.queryItemValue(QStringLiteral("created[gte]")).toLongLong();
        QJsonArray kept;
        for (const QJsonValue& v : all)
            if (v.toObject().value(QStringLiteral("created")).toInteger() >= since)
                kept.append(v);
        all = kept;
    }
    if (q.hasQueryItem(QStringLiteral("customer"))) {
        const QString customer = q.queryItemValue(QStringLiteral("customer"), QUrl::FullyDecoded);
        QJsonArray kept;
        for (const QJsonValue& v : all)
            if (v.toObject().value(QStringLiteral("customer")).toString() == customer)
                kept.append(v);
        all = kept;
    }
    qsizetype start = 0;
    if (q.hasQueryItem(QStringLiteral("starting_after"))) {
        const QString after = q.queryItemValue(QStringLiteral("starting_after"));
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all.at(i).toObject().value(QStringLiteral("id")).toString() == after)
                start = i + 1;
    }
    const qsizetype limit = q.hasQueryItem(QStringLiteral("limit")) ? q.queryItemValue(QStringLiteral("limit")).toLongLong() : 10;
    QJsonArray page;
    for (qsizetype i = start; i < all.size() && page.size() < limit; ++i)
        page.append(all.at(i));
    const bool hasMore = m_alwaysHasMore.value(path) || start + page.size() < all.size();
    return FakeHttpServer::Response::json(200, jsonBytes(envelope(page, hasMore, QString::fromLatin1(prefix + path))));
}

QJsonObject FakeStripe::envelope(const QJsonArray& data, bool hasMore, const QString& url)
{
    return {{"object", "list"}, {"data", data}, {"has_more", hasMore}, {"url", url}};
}

QJsonObject FakeStripe::charge(const QString& id, qint64 amount, const QString& status, qint64 created)
{
    return {{"id", id}, {"amount", amount}, {"amount_refunded", 0}, {"currency", "usd"}, {"status", status},
            {"customer", QJsonValue::Null}, {"created", created}};
}

QJsonObject FakeStripe::subscription(const QString& id, const QString& status, qint64 unitAmount,
                                     const QString& interval, qint64 created)
{
    const QJsonObject price{{"id", "price_" + id}, {"unit_amount", unitAmount}, {"currency", "usd"},
                            {"recurring", QJsonObject{{"interval", interval}, {"interval_count", 1}}},
                            {"product", "prod_1"}};
    const QJsonObject item{{"id", "si_" + id}, {"price", price}, {"quantity", 1}};
    return {{"id", id}, {"status", status}, {"customer", "cus_1"}, {"current_period_start", created},
            {"current_period_end", created + 2'592'000}, {"cancel_at_period_end", false}, {"created", created},
            {"items", envelope(QJsonArray{item}, false, "/v1/subscription_items?subscription=" + id)}};
}

QJsonObject FakeStripe::invoice(const QString& id, qint64 amountDue)
{
    return {{"id", id}, {"status", "open"}, {"amount_due", amountDue}, {"amount_paid", 0},
            {"amount_remaining", amountDue}, {"currency", "usd"}, {"attempt_count", 0}, {"created", 1'700'000'000}};
}

QJsonObject FakeStripe::dispute(const QString& id, const QString& status)
{
    return {{"id", id}, {"amount", 2500}, {"currency", "usd"}, {"charge", "ch_1"}, {"status", status},
            {"created", 1'700'000'000}};
}

QJsonObject FakeStripe::payout(const QString& id)
{
    return {{"id", id}, {"amount", 10000}, {"currency", "usd"}, {"arrival_date", 1'700'000'000}, {"status", "paid"},
            {"method", "standard"}, {"automatic", true}, {"created", 1'700'000'000}};
}

QJsonObject FakeStripe::event(const QString& id, const QString& type)
{
    return {{"id", id}, {"type", type}, {"created", 1'700'000'000}, {"livemode", false}, {"pending_webhooks", 0}};
}

QJsonObject FakeStripe::product(const QString& id, const QString& name)
{
    return {{"id", id}, {"name", name}, {"active", true}, {"created", 1'700'000'000}};
}

QJsonObject FakeStripe::price(const QString& id, const QString& product)
{
    return {{"id", id}, {"product", product}, {"active", true}, {"currency", "usd"}, {"unit_amount", 2900},
            {"type", "recurring"}, {"recurring", QJsonObject{{"interval", "month"}, {"interval_count", 1}}}};
}

QJsonObject FakeStripe::customer(const QString& id, const QString& name, const QString& email)
{
    QJsonObject c{{"id", id}, {"created", 1'700'000'000}};
    if (!name.isEmpty())
        c.insert("name", name);
    if (!email.isEmpty())
        c.insert("email", email);
    return c;
}

QJsonObject FakeStripe::balanceTransaction(const QString& id, qint64 amount, qint64 created, const QString& type)
{
    return {{"id", id}, {"amount", amount}, {"fee", amount / 30}, {"net", amount - amount / 30}, {"currency", "usd"},
            {"type", type}, {"available_on", created}, {"created", created}};
}

QJsonObject FakeStripe::refund(const QString& id)
{
    return {{"id", id}, {"amount", 1000}, {"currency", "usd"}, {"status", "succeeded"}, {"created", 1'700'000'000}};
}

} // namespace pellory::test
