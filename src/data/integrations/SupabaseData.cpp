// The connected Supabase project's tables, users, buckets, functions and
// health. Failures change nothing but what the rules say; nothing is shown.

#include "data/integrations/IntegrationsService.h"

#include "core/json/Json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace pellory::data {

namespace {

// Ascending by Unicode scalar values of the NFC form.
bool nameLess(const QString& a, const QString& b)
{
    const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
    return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend());
}

std::optional<QString> defaultText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::fabs(number) < 9.0e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', 17);
    }
    default:
        return std::nullopt;
    }
}

// The digits after the last "/" of a Content-Range ("0-24/3573"); 0 otherwise.
qint64 countFromContentRange(const QByteArray& header)
{
    const QList<QByteArray> pieces = header.split('/');
    QByteArray last;
    for (const QByteArray& piece : pieces) {
        if (!piece.isEmpty())
            last = piece;
    }
    if (last.isEmpty())
        return 0;
    const QByteArray digits = last.startsWith('-') || last.startsWith('+') ? last.mid(1) : last;
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    bool ok = false;
    const qint64 count = last.toLongLong(&ok, 10);
    return ok ? count : 0;
}

std::optional<QUrl> joined(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// Values go into headers; a line break there could forge further headers.
bool safeHeaderValue(const QString& value)
{
    return !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')) && !value.contains(QChar(0));
}

} // namespace

std::optional<QString> IntegrationsService::supabaseProjectRef(const QString& projectUrl)
{
    const QUrl url(projectUrl);
    if (!url.isValid())
        return std::nullopt;
    const QString host = url.host();
    if (host.isEmpty())
        return std::nullopt;
    return host.section(QLatin1Char('.'), 0, 0);
}

QCoro::Task<> IntegrationsService::fetchSupabaseTables()
{
    QPointer<IntegrationsService> self(this);
    setIsLoadingSupabase(true);
    const auto found = connection(IntegrationType::supabase);
    if (!found || !found->isConnected) {
        setIsLoadingSupabase(false);
        co_return;
    }
    const QString projectUrl = found->value(QStringLiteral("projectUrl"));
    const QString anonKey = found->value(QStringLiteral("anonKey"));
    const auto url = joined(projectUrl + QStringLiteral("/rest/v1/"));
    if (!url || !safeHeaderValue(anonKey)) {
        setIsLoadingSupabase(false);
        co_return;
    }
    QNetworkRequest request(*url);
    request.setRawHeader("apikey", anonKey.toUtf8());
    request.setRawHeader("Accept", "application/json");

    std::optional<QJsonObject> definitions;
    try {
        const HttpResponse response = co_await send(request, "GET");
        if (response.status == 200) {
            const QJsonValue value = json::tryParse(response.body).value_or(QJsonValue()).toObject().value(QStringLiteral("definitions"));
            if (value.isObject())
                definitions = value.toObject();
        }
    } catch (const TransportError&) {
    }
    if (!self)
        co_return;
    if (!definitions) {
        setSupabaseTables({});
        setIsLoadingSupabase(false);
        co_return;
    }

    QList<SupabaseTableSchema> schemas;
    for (auto it = definitions->constBegin(); it != definitions->constEnd(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject definition = it.value().toObject();
        QStringList required;
        const QJsonValue requiredValue = definition.value(QStringLiteral("required"));
        if (requiredValue.isArray()) {
            const QJsonArray array = requiredValue.toArray();
            const bool allText = std::all_of(array.cbegin(), array.cend(), [](const QJsonValue& v) { return v.isString(); });
            if (allText) {
                for (const QJsonValue& name : array)
                    required.append(name.toString());
            }
        }
        SupabaseTableSchema schema;
        schema.name = it.key();
        if (definition.value(QStringLiteral("description")).isString())
            schema.description = definition.value(QStringLiteral("description")).toString();
        const QJsonValue properties = definition.value(QStringLiteral("properties"));
        if (properties.isObject()) {
            const QJsonObject columns = properties.toObject();
            for (auto column = columns.constBegin(); column != columns.constEnd(); ++column) {
                if (!column.value().isObject())
                    continue;
                const QJsonObject property = column.value().toObject();
                SupabaseColumn entry;
                entry.name = column.key();
                const QJsonValue type = property.value(QStringLiteral("type"));
                entry.type = type.isString() ? type.toString() : QStringLiteral("string");
                if (property.value(QStringLiteral("format")).isString())
                    entry.format = property.value(QStringLiteral("format")).toString();
                if (property.value(QStringLiteral("description")).isString())
                    entry.description = property.value(QStringLiteral("description")).toString();
                if (property.contains(QStringLiteral("default")))
                    entry.defaultValue = defaultText(property.value(QStringLiteral("default")));
                entry.isRequired = required.contains(entry.name);
                schema.columns.append(entry);
            }
        }
        std::sort(schema.columns.begin(), schema.columns.end(),
                  [](const SupabaseColumn& a, const SupabaseColumn& b) { return nameLess(a.name, b.name); });
        schema.requiredColumns = required;
        schemas.append(schema);
    }
    std::sort(schemas.begin(), schemas.end(),
              [](const SupabaseTableSchema& a, const SupabaseTableSchema& b) { return nameLess(a.name, b.name); });
    setSupabaseSchema(schemas);

    QHash<QString, qint64> previousCounts;
    for (const SupabaseTable& table : m_supabaseTables)
        previousCounts.insert(table.name, table.rowCount);
    QList<SupabaseTable> tables;
    for (const SupabaseTableSchema& schema : schemas) {
        SupabaseTable table;
        table.name = schema.name;
        table.rowCount = previousCounts.value(schema.name, 0);
        table.sizeBytes = 0;
        for (const SupabaseColumn& column : schema.columns)
            table.columns.append(column.name);
        tables.append(table);
    }
    setSupabaseTables(tables);

    co_await fetchSupabaseRowCounts();
    if (!self)
        co_return;
    setIsLoadingSupabase(false);
}

QCoro::Task<> IntegrationsService::fetchSupabaseRowCounts()
{
    QPointer<IntegrationsService> self(this);
    const auto found = connection(IntegrationType::supabase);
    if (!found || !found->isConnected)
        co_return;
    const QString projectUrl = found->value(QStringLiteral("projectUrl"));
    const QString anonKey = found->value(QStringLiteral("anonKey"));
    QStringList names;
    for (const SupabaseTable& table : m_supabaseTables)
        names.append(table.name);

    // Every count request is in flight at once; the answers are taken as they come.
    std::vector<std::optional<QCoro::Task<HttpResponse>>> pending;
    for (const QString& name : names) {
        const auto url = joined(projectUrl + QStringLiteral("/rest/v1/") + name);
        if (!url || !safeHeaderValue(anonKey)) {
            pending.emplace_back(std::nullopt);
            continue;
        }
        QNetworkRequest request(*url);
        request.setRawHeader("apikey", anonKey.toUtf8());
        request.setRawHeader("Authorization", "Bearer " + anonKey.toUtf8());
        request.setRawHeader("Prefer", "count=exact");
        pending.emplace_back(send(request, "HEAD"));
    }
    QHash<QString, qint64> counts;
    for (qsizetype i = 0; i < names.size(); ++i) {
        qint64 count = 0;
        if (pending[static_cast<std::size_t>(i)]) {
            try {
                const HttpResponse response = co_await *pending[static_cast<std::size_t>(i)];
                count = countFromContentRange(response.header("Content-Range"));
            } catch (const TransportError&) {
            }
        }
        counts.insert(names.at(i), count);
    }
    if (!self)
        co_return;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        for (SupabaseTable& table : m_supabaseTables) {
            if (table.name == it.key()) {
                table.rowCount = it.value();
                emit supabaseTablesChanged();
                break;
            }
        }
    }
}

QCoro::Task<std::optional<QByteArray>> IntegrationsService::supabaseGet(SupabaseKey kind, QString path)
{
    const auto found = connection(IntegrationType::supabase);
    if (!found || !found->isConnected)
        co_return std::nullopt;
    const QString projectUrl = found->value(QStringLiteral("projectUrl"));
    QString key;
    std::optional<QUrl> url;
    if (kind == SupabaseKey::serviceRole) {
        key = found->value(QStringLiteral("serviceRoleKey"));
        url = joined(projectUrl + path);
    } else {
        key = found->value(QStringLiteral("managementToken"));
        if (const auto reference = supabaseProjectRef(projectUrl))
            url = joined(m_endpoints.supabaseManagement + QStringLiteral("/v1/projects/") + *reference + path);
    }
    if (key.isEmpty() || !safeHeaderValue(key) || !url)
        co_return std::nullopt;
    QNetworkRequest request(*url);
    // The project's own endpoints want the key as "apikey" as well.
    if (kind == SupabaseKey::serviceRole)
        request.setRawHeader("apikey", key.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + key.toUtf8());
    co_return co_await bodyOf200(request);
}

QCoro::Task<> IntegrationsService::fetchSupabaseUserCount()
{
    QPointer<IntegrationsService> self(this);
    const auto body = co_await supabaseGet(SupabaseKey::serviceRole, QStringLiteral("/auth/v1/admin/users?per_page=1&page=1"));
    if (!self || !body)
        co_return;
    const std::optional<QJsonValue> document = json::tryParse(*body);
    if (!document || !document->isObject())
        co_return;
    const QJsonValue total = document->toObject().value(QStringLiteral("total"));
    if (total.isDouble() && std::trunc(total.toDouble()) == total.toDouble())
        setSupabaseUserCount(total.toInteger());
}

QCoro::Task<> IntegrationsService::fetchSupabaseAuthUsers()
{
    QPointer<IntegrationsService> self(this);
    setIsLoadingSupabaseAuth(true);
    const auto body = co_await supabaseGet(SupabaseKey::serviceRole, QStringLiteral("/auth/v1/admin/users?per_page=1000&page=1"));
    if (!self)
        co_return;
    if (body) {
        try {
            const auto list = json::decode<SupabaseUserListResponse>(*body);
            m_supabaseAuthUsers = list.users;
            emit supabaseAuthUsersChanged();
            if (list.total)
                setSupabaseUserCount(*list.total);
        } catch (const json::DecodeError&) {
        }
    }
    setIsLoadingSupabaseAuth(false);
}

QCoro::Task<> IntegrationsService::fetchSupabaseBuckets()
{
    QPointer<IntegrationsService> self(this);
    setIsLoadingSupabaseBuckets(true);
    const auto body = co_await supabaseGet(SupabaseKey::serviceRole, QStringLiteral("/storage/v1/bucket"));
    if (!self)
        co_return;
    if (body) {
        try {
            m_supabaseBuckets = json::decode<QList<SupabaseBucket>>(*body);
            emit supabaseBucketsChanged();
        } catch (const json::DecodeError&) {
        }
    }
    setIsLoadingSupabaseBuckets(false);
}

QCoro::Task<> IntegrationsService::fetchSupabaseEdgeFunctions()
{
    QPointer<IntegrationsService> self(this);
    setIsLoadingSupabaseEdgeFunctions(true);
    const auto body = co_await supabaseGet(SupabaseKey::management, QStringLiteral("/functions"));
    if (!self)
        co_return;
    if (body) {
        try {
            m_supabaseEdgeFunctions = json::decode<QList<SupabaseEdgeFunction>>(*body);
            emit supabaseEdgeFunctionsChanged();
        } catch (const json::DecodeError&) {
        }
    }
    setIsLoadingSupabaseEdgeFunctions(false);
}

QCoro::Task<> IntegrationsService::fetchSupabaseHealth()
{
    QPointer<IntegrationsService> self(this);
    setIsLoadingSupabaseHealth(true);
    const auto body = co_await supabaseGet(SupabaseKey::management, QStringLiteral("/health?services=auth,rest,realtime,storage"));
    if (!self)
        co_return;
    if (body) {
        try {
            m_supabaseServiceHealth = json::decode<QList<SupabaseServiceHealth>>(*body);
            emit supabaseServiceHealthChanged();
        } catch (const json::DecodeError&) {
        }
    }
    setIsLoadingSupabaseHealth(false);
}

} // namespace pellory::data
