#include "data/integrations/IntegrationsService.h"

#include "core/async/Wait.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "data/keychain/KeychainService.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

namespace pellory::data {

namespace {

const QString kStoredListKey = QStringLiteral("integrations.v2");
const QString kOlderStoredListKey = QStringLiteral("integrations.v1");

QString keychainAccount(const QString& connectionId, const QString& key)
{
    return QStringLiteral("integration.") + connectionId + QLatin1Char('.') + key;
}

} // namespace

QString IntegrationsService::storedListKey() { return kStoredListKey; }
QString IntegrationsService::olderStoredListKey() { return kOlderStoredListKey; }

IntegrationsService& IntegrationsService::shared()
{
    // Never destroyed: tearing down its network manager after the application
    // object is gone would crash at exit.
    static IntegrationsService* instance = [] {
        Options options;
        options.keychain = &KeychainService::shared();
        options.defaults = &Settings::app();
        return new IntegrationsService(std::move(options));
    }();
    return *instance;
}

IntegrationsService::IntegrationsService(Options options, QObject* parent)
    : QObject(parent),
      m_keychain(options.keychain ? *options.keychain : KeychainService::shared()),
      m_defaults(options.defaults),
      m_hooks(std::move(options.hooks)),
      m_endpoints(std::move(options.endpoints)),
      m_network(options.network ? options.network : new QNetworkAccessManager(this))
{
    m_hooks.fillDefaults(m_keychain);
    loadConnections();
    restoreCredentials();
    migrateLegacyVercelToken();
}

IntegrationsService::~IntegrationsService() = default;

// ---- change notification ------------------------------------------------------

void IntegrationsService::changeConnections(const std::function<void(QList<IntegrationConnection>&)>& change)
{
    change(m_connections);
    emit connectionsChanged();
}

bool IntegrationsService::changeConnection(const QString& id, const std::function<void(IntegrationConnection&)>& change)
{
    for (IntegrationConnection& candidate : m_connections) {
        if (candidate.id == id) {
            change(candidate);
            emit connectionsChanged();
            return true;
        }
    }
    return false;
}

#define PELLORY_SET_IF_CHANGED(member, value, signal) \
    do {                                              \
        if ((member) == (value))                      \
            return;                                   \
        (member) = (value);                           \
        emit signal();                                \
    } while (false)

void IntegrationsService::setSupabaseProjectName(const QString& name)
{
    PELLORY_SET_IF_CHANGED(m_supabaseProjectName, name, supabaseProjectNameChanged);
}
void IntegrationsService::setIsLoadingSupabaseAuth(bool loading)
{
    PELLORY_SET_IF_CHANGED(m_isLoadingSupabaseAuth, loading, isLoadingSupabaseAuthChanged);
}
void IntegrationsService::setIsLoadingSupabase(bool value)
{
    PELLORY_SET_IF_CHANGED(m_isLoadingSupabase, value, isLoadingSupabaseChanged);
}
void IntegrationsService::setSupabaseSchema(const QList<SupabaseTableSchema>& schema)
{
    PELLORY_SET_IF_CHANGED(m_supabaseSchema, schema, supabaseSchemaChanged);
}
void IntegrationsService::setSupabaseUserCount(qint64 count)
{
    PELLORY_SET_IF_CHANGED(m_supabaseUserCount, count, supabaseUserCountChanged);
}
void IntegrationsService::setIsLoadingSupabaseBuckets(bool value)
{
    PELLORY_SET_IF_CHANGED(m_isLoadingSupabaseBuckets, value, isLoadingSupabaseBucketsChanged);
}
void IntegrationsService::setIsLoadingSupabaseEdgeFunctions(bool value)
{
    PELLORY_SET_IF_CHANGED(m_isLoadingSupabaseEdgeFunctions, value, isLoadingSupabaseEdgeFunctionsChanged);
}
void IntegrationsService::setIsLoadingSupabaseHealth(bool value)
{
    PELLORY_SET_IF_CHANGED(m_isLoadingSupabaseHealth, value, isLoadingSupabaseHealthChanged);
}
void IntegrationsService::setIsLoadingLinear(bool value)
{
    PELLORY_SET_IF_CHANGED(m_isLoadingLinear, value, isLoadingLinearChanged);
}
void IntegrationsService::setIsLoadingStripe(bool value)
{
    PELLORY_SET_IF_CHANGED(m_isLoadingStripe, value, isLoadingStripeChanged);
}
void IntegrationsService::setIsLoadingSlack(bool value)
{
    PELLORY_SET_IF_CHANGED(m_isLoadingSlack, value, isLoadingSlackChanged);
}
void IntegrationsService::setSlackTeamName(const QString& name)
{
    PELLORY_SET_IF_CHANGED(m_slackTeamName, name, slackTeamNameChanged);
}
void IntegrationsService::setLastError(const std::optional<QString>& error)
{
    PELLORY_SET_IF_CHANGED(m_lastError, error, lastErrorChanged);
}
void IntegrationsService::setLinearDataIsSample(bool value)
{
    PELLORY_SET_IF_CHANGED(m_linearDataIsSample, value, linearDataIsSampleChanged);
}
void IntegrationsService::setSlackChannelsAreSample(bool value)
{
    PELLORY_SET_IF_CHANGED(m_slackChannelsAreSample, value, slackChannelsAreSampleChanged);
}

#undef PELLORY_SET_IF_CHANGED

void IntegrationsService::setSupabaseTables(const QList<SupabaseTable>& tables)
{
    m_supabaseTables = tables;
    emit supabaseTablesChanged();
}

void IntegrationsService::setStripeStats(const StripeStats& stats)
{
    m_stripeStats = stats;
    emit stripeStatsChanged();
}

void IntegrationsService::setLinearData(const QList<LinearIssue>& issues, const QList<LinearCycle>& cycles)
{
    m_linearIssues = issues;
    emit linearIssuesChanged();
    m_linearCycles = cycles;
    emit linearCyclesChanged();
    setLinearDataIsSample(false);
}

void IntegrationsService::sendEvent(const QString& event, const QMap<QString, QString>& parameters)
{
    if (m_hooks.analytics->isEnabled())
        m_hooks.analytics->send(event, parameters);
}

// ---- lookups ------------------------------------------------------------------

bool IntegrationsService::isConnected(IntegrationType type) const
{
    return std::any_of(m_connections.cbegin(), m_connections.cend(), [type](const IntegrationConnection& candidate) {
        return candidate.type == type && candidate.isConnected;
    });
}

QList<IntegrationConnection> IntegrationsService::connectionsOfType(IntegrationType type) const
{
    QList<IntegrationConnection> found;
    for (const IntegrationConnection& candidate : m_connections) {
        if (candidate.type == type)
            found.append(candidate);
    }
    return found;
}

std::optional<IntegrationConnection> IntegrationsService::connection(IntegrationType type) const
{
    std::optional<IntegrationConnection> first;
    for (const IntegrationConnection& candidate : m_connections) {
        if (candidate.type != type)
            continue;
        if (candidate.isConnected)
            return candidate;
        if (!first)
            first = candidate;
    }
    return first;
}

int IntegrationsService::connectedServiceCount() const
{
    QSet<IntegrationType> types;
    for (const IntegrationConnection& candidate : m_connections) {
        if (candidate.isConnected)
            types.insert(candidate.type);
    }
    return static_cast<int>(types.size());
}

bool IntegrationsService::hasSupabaseServiceRoleKey() const
{
    const auto found = connection(IntegrationType::supabase);
    return found && found->hasValue(QStringLiteral("serviceRoleKey"));
}

bool IntegrationsService::hasSupabaseManagementToken() const
{
    const auto found = connection(IntegrationType::supabase);
    return found && found->hasValue(QStringLiteral("managementToken"));
}

// ---- stored forms ----------------------------------------------------------------

void IntegrationsService::loadConnections()
{
    if (!m_defaults)
        return;
    const QString key = m_defaults->contains(kStoredListKey) ? kStoredListKey : kOlderStoredListKey;
    if (!m_defaults->contains(key))
        return;
    // Anything that does not decode leaves the list empty until the next save.
    const auto stored = m_defaults->find<QJsonArray>(key);
    if (!stored)
        return;
    try {
        m_connections = json::decode<QList<IntegrationConnection>>(QJsonValue(*stored));
    } catch (const std::exception&) {
        m_connections.clear();
    }
}

void IntegrationsService::restoreCredentials()
{
    for (IntegrationConnection& record : m_connections) {
        QStringList keys;
        const QList<IntegrationSetupField> fields = setupFields(record.type);
        for (const IntegrationSetupField& field : fields)
            keys.append(field.key);
        if (record.type == IntegrationType::googleWorkspace)
            keys.append(QStringLiteral("enabledServices"));
        for (const QString& key : keys) {
            if (const auto value = m_keychain.load(keychainAccount(record.id, key)))
                record.config.insert(key, *value);
        }
        // Items of earlier versions, one per type and key, fill only what is missing.
        for (const IntegrationSetupField& field : fields) {
            if (record.config.contains(field.key))
                continue;
            if (const auto value = m_keychain.load(rawValue(record.type) + QLatin1Char('.') + field.key))
                record.config.insert(field.key, *value);
        }
    }
}

void IntegrationsService::migrateLegacyVercelToken()
{
    const QString token = m_hooks.vercelToken->vercelToken();
    if (token.isEmpty() || isConnected(IntegrationType::vercel))
        return;
    IntegrationConnection record;
    record.id = newConnectionId();
    record.type = IntegrationType::vercel;
    record.displayName = QStringLiteral("Vercel");
    record.label = QStringLiteral("Vercel");
    record.isConnected = true;
    record.connectedAt = QDateTime::currentDateTimeUtc();
    record.config.insert(QStringLiteral("apiToken"), token);
    record.status = IntegrationStatus::connected;
    changeConnections([&record](QList<IntegrationConnection>& list) { list.append(record); });
    try {
        storeCredentials(record.id, record.config);
    } catch (const KeychainError&) {
    }
    saveConnections();
}

void IntegrationsService::saveConnections()
{
    for (const IntegrationConnection& record : m_connections) {
        if (!record.isConnected)
            continue;
        for (auto it = record.config.constBegin(); it != record.config.constEnd(); ++it) {
            if (it.value().isEmpty())
                continue;
            try {
                m_keychain.save(it.value(), keychainAccount(record.id, it.key()));
            } catch (const KeychainError&) {
                // The secret store logged it; the value stays in memory.
            }
        }
    }
    if (!m_defaults)
        return;
    QJsonArray stored;
    for (IntegrationConnection record : m_connections) {
        record.config.clear();
        stored.append(record.toJson());
    }
    m_defaults->setValue(kStoredListKey, stored);
}

void IntegrationsService::storeCredentials(const QString& connectionId, const QMap<QString, QString>& config)
{
    for (auto it = config.constBegin(); it != config.constEnd(); ++it) {
        if (!it.value().isEmpty())
            m_keychain.save(it.value(), keychainAccount(connectionId, it.key()));
    }
}

// ---- HTTP ------------------------------------------------------------------------

QByteArray IntegrationsService::HttpResponse::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QCoro::Task<IntegrationsService::HttpResponse> IntegrationsService::send(QNetworkRequest request, QByteArray method,
                                                                          QByteArray body)
{
    request.setTransferTimeout(60000);
    // The reply belongs to the network manager; it goes away with it.
    QPointer<QNetworkReply> reply;
    if (method == "GET")
        reply = m_network->get(request);
    else if (method == "HEAD")
        reply = m_network->head(request);
    else if (method == "POST")
        reply = m_network->post(request, body);
    else
        reply = m_network->sendCustomRequest(request, method, body);
    const auto cleanup = qScopeGuard([&reply] {
        if (reply)
            reply->deleteLater();
    });
    co_await waitReply(reply.data(), std::stop_token());
    if (!reply)
        throw Cancelled{};
    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw TransportError(static_cast<int>(reply->error()), reply->errorString());
    response.status = status.toInt();
    response.body = reply->readAll();
    response.headers = reply->rawHeaderPairs();
    co_return response;
}

QCoro::Task<> IntegrationsService::expectStatus200(QNetworkRequest request, QByteArray method, QByteArray body)
{
    const HttpResponse response = co_await send(std::move(request), std::move(method), std::move(body));
    if (response.status != 200)
        throw IntegrationError::connectionFailed();
}

QCoro::Task<std::optional<QByteArray>> IntegrationsService::bodyOf200(QNetworkRequest request)
{
    try {
        const HttpResponse response = co_await send(std::move(request), "GET");
        if (response.status == 200)
            co_return response.body;
    } catch (const TransportError&) {
    }
    co_return std::nullopt;
}

} // namespace pellory::data
