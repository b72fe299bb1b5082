#include "integrations/netlify/NetlifyService.h"

#include "core/async/Cancelled.h"
#include "core/http/HttpPipeline.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::netlify {

namespace {

using Service = ErrorNotificationService::Service;

QString apiBase(const NetlifyService::Options& options)
{
    if (!options.baseUrl.isEmpty())
        return options.baseUrl;
    QString origin = options.registry ? options.registry->endpoints().netlify : u"https://api.netlify.com"_s;
    while (origin.endsWith(u'/'))
        origin.chop(1);
    return origin + "/api/v1"_L1;
}

} // namespace

NetlifyService::NetlifyService(Options options, QObject* parent)
    : QObject(parent)
    , m_registry(options.registry)
    , m_errors(options.errors)
    , m_baseUrl(apiBase(options))
{
}

NetlifyService::~NetlifyService() = default;

NetlifyService& NetlifyService::shared()
{
    static auto* instance = new NetlifyService({&data::IntegrationsService::shared(), ErrorNotificationService::shared(), {}});
    return *instance;
}

std::optional<QString> NetlifyService::apiToken() const
{
    if (!m_registry)
        return std::nullopt;
    const std::optional<data::IntegrationConnection> connection = m_registry->connection(data::IntegrationType::netlify);
    if (!connection)
        return std::nullopt;
    const QString token = connection->value(u"apiToken"_s);
    if (token.isEmpty())
        return std::nullopt;
    return token;
}

// ---- transport ---------------------------------------------------------------

QCoro::Task<std::optional<QByteArray>> NetlifyService::fetchBody(QString path)
{
    QPointer<NetlifyService> self(this);
    const std::optional<QString> token = apiToken();
    if (!token) {
        setLastError(u"No Netlify API token configured."_s);
        co_return std::nullopt;
    }
    const QString address = m_baseUrl + path;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        setLastError(u"Invalid URL: "_s + path);
        co_return std::nullopt;
    }
    http::Pipeline pipeline(url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment));
    pipeline.setTimeout(requestTimeout);
    http::Request request("GET", address, std::nullopt,
                          {{"Authorization", "Bearer " + token->toUtf8()}, {"Content-Type", "application/json"}});
    QPointer<ErrorNotificationService> errors = m_errors;
    http::Response response;
    try {
        response = co_await pipeline.send(std::move(request));
    } catch (const Cancelled&) {
        co_return std::nullopt;
    } catch (const http::TransportError& error) {
        if (!self)
            co_return std::nullopt;
        if (error.kind() == http::TransportError::Kind::BadURL) {
            setLastError(u"Invalid URL: "_s + path);
            co_return std::nullopt;
        }
        setLastError(error.description());
        if (errors)
            errors->report({Service::netlify, ErrorNotificationService::Severity::info,
                            u"Netlify GET %1 failed: %2"_s.arg(path, error.description()), error.description(),
                            std::nullopt});
        co_return std::nullopt;
    }
    if (!self)
        co_return std::nullopt;
    if (!response.isSuccess()) {
        if (errors)
            errors->reportHTTPError(Service::netlify, response.statusCode, u"The server returned a bad response."_s);
        setLastError(u"Netlify API returned HTTP %1."_s.arg(response.statusCode));
        co_return std::nullopt;
    }
    co_return response.body;
}

void NetlifyService::decodeFailed(const QString& path, const QString& description)
{
    setLastError(description);
    if (m_errors)
        m_errors->report({Service::netlify, ErrorNotificationService::Severity::info,
                          u"Netlify GET %1 failed: %2"_s.arg(path, description), description, std::nullopt});
}

// ---- loads ---------------------------------------------------------------------

QCoro::Task<> NetlifyService::refreshAll()
{
    QPointer<NetlifyService> self(this);
    if (!apiToken())
        co_return;
    setIsLoading(true);
    setLastError(std::nullopt);
    co_await fetchSites();
    if (!self)
        co_return;
    // Tasks start at once: the three run interleaved, each writing its own state.
    QCoro::Task<> status = fetchBuildStatus();
    QCoro::Task<> bandwidth = fetchBandwidth();
    QCoro::Task<> deploys = fetchDeploys();
    co_await status;
    co_await bandwidth;
    co_await deploys;
    if (self)
        setIsLoading(false);
}

QCoro::Task<> NetlifyService::fetchSites()
{
    QPointer<NetlifyService> self(this);
    setIsLoadingSites(true);
    std::optional<QList<NetlifySite>> sites = co_await get<QList<NetlifySite>>(u"/sites"_s);
    if (!self)
        co_return;
    if (sites) {
        setSites(std::move(*sites));
        if (!m_accountSlug && !m_sites.isEmpty() && m_sites.first().accountSlug) {
            m_accountSlug = m_sites.first().accountSlug;
            emit accountSlugChanged();
        }
    }
    setIsLoadingSites(false);
}

QCoro::Task<> NetlifyService::fetchBuildStatus()
{
    QPointer<NetlifyService> self(this);
    if (!m_accountSlug)
        co_return;
    const QString path = u"/"_s + *m_accountSlug + "/builds/status"_L1;
    std::optional<NetlifyBuildStatus> status = co_await get<NetlifyBuildStatus>(path);
    if (self)
        setBuildStatus(std::move(status));
}

QCoro::Task<> NetlifyService::fetchBandwidth()
{
    QPointer<NetlifyService> self(this);
    if (!m_accountSlug)
        co_return;
    const QString path = u"/accounts/"_s + *m_accountSlug + "/bandwidth"_L1;
    std::optional<NetlifyBandwidth> bandwidth = co_await get<NetlifyBandwidth>(path);
    if (self)
        setBandwidth(std::move(bandwidth));
}

QCoro::Task<> NetlifyService::fetchDeploys()
{
    QPointer<NetlifyService> self(this);
    setIsLoadingDeploys(true);
    const QList<NetlifySite> sites = m_sites.mid(0, deploySites);
    QList<NetlifyDeploy> collected;
    for (const NetlifySite& site : sites) {
        const QString path = u"/sites/"_s + site.id + "/deploys?per_page=5"_L1;
        std::optional<QList<NetlifyDeploy>> deploys = co_await get<QList<NetlifyDeploy>>(path);
        if (!self)
            co_return;
        if (deploys)
            collected.append(std::move(*deploys));
    }
    std::stable_sort(collected.begin(), collected.end(),
                     [](const NetlifyDeploy& a, const NetlifyDeploy& b) { return a.createdAt > b.createdAt; });
    setDeploys(std::move(collected));
    setIsLoadingDeploys(false);
}

// ---- setters ---------------------------------------------------------------------

void NetlifyService::setSites(QList<NetlifySite> value)
{
    // Equal lists (same ids in order) are stored without telling anyone.
    const bool changed = m_sites != value;
    m_sites = std::move(value);
    if (changed)
        emit sitesChanged();
}

void NetlifyService::setDeploys(QList<NetlifyDeploy> value)
{
    const bool changed = m_deploys != value;
    m_deploys = std::move(value);
    if (changed)
        emit deploysChanged();
}

void NetlifyService::setBuildStatus(std::optional<NetlifyBuildStatus> value)
{
    m_buildStatus = std::move(value);
    emit buildStatusChanged();
}

void NetlifyService::setBandwidth(std::optional<NetlifyBandwidth> value)
{
    m_bandwidth = std::move(value);
    emit bandwidthChanged();
}

void NetlifyService::setFormsForTest(QList<NetlifyForm> forms)
{
    m_forms = std::move(forms);
    emit formsChanged();
}

void NetlifyService::setFunctionsForTest(QList<NetlifyFunction> functions)
{
    m_functions = std::move(functions);
    emit functionsChanged();
}

void NetlifyService::setIsLoading(bool value)
{
    if (m_isLoading != value) {
        m_isLoading = value;
        emit isLoadingChanged();
    }
}

void NetlifyService::setIsLoadingSites(bool value)
{
    if (m_isLoadingSites != value) {
        m_isLoadingSites = value;
        emit isLoadingSitesChanged();
    }
}

void NetlifyService::setIsLoadingDeploys(bool value)
{
    if (m_isLoadingDeploys != value) {
        m_isLoadingDeploys = value;
        emit isLoadingDeploysChanged();
    }
}

void NetlifyService::setLastError(std::optional<QString> value)
{
    if (m_lastError != value) {
        m_lastError = std::move(value);
        emit lastErrorChanged();
    }
}

} // namespace pellory::netlify
