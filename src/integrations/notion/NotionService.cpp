#include "integrations/notion/NotionService.h"

#include "core/async/TaskHandle.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "engine/supervisor/ErrorNotificationService.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace pellory::notion {

namespace {

// Notion answers slowly under load; a minute covers its slowest searches.
constexpr std::chrono::milliseconds kTimeout = std::chrono::seconds(60);

template<typename T>
bool assign(T& field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

} // namespace

NotionService::NotionService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_integrations(dependencies.integrations)
    , m_errors(dependencies.errors)
    , m_pipeline(dependencies.baseUrl.value_or(defaultBaseUrl()))
{
    m_pipeline.setTimeout(kTimeout);
}

NotionService::~NotionService() = default;

NotionService& NotionService::shared()
{
    static NotionService* instance = new NotionService(Dependencies{});
    return *instance;
}

QUrl NotionService::defaultBaseUrl()
{
    return QUrl(Settings::app().value<QString>(baseUrlSetting, u"https://api.notion.com"_s));
}

data::IntegrationsService* NotionService::integrations() const
{
    return m_integrations ? m_integrations : &data::IntegrationsService::shared();
}

ErrorNotificationService* NotionService::errors() const
{
    return m_errors ? m_errors : ErrorNotificationService::shared();
}

void NotionService::watchConnections()
{
    if (m_watching)
        return;
    m_watching = true;
    // A key removed or changed on the connection is dropped at once; the next
    // request reads the registry again.
    connect(integrations(), &data::IntegrationsService::connectionsChanged, this, [this] {
        if (!m_cachedToken)
            return;
        const auto connection = integrations()->connection(data::IntegrationType::notion);
        if (!connection || connection->value(u"apiKey"_s) != *m_cachedToken)
            m_cachedToken.reset();
    });
}

std::optional<QString> NotionService::apiKey()
{
    watchConnections();
    if (m_cachedToken && !m_cachedToken->isEmpty())
        return m_cachedToken;
    if (const auto connection = integrations()->connection(data::IntegrationType::notion)) {
        const QString key = connection->value(u"apiKey"_s);
        if (!key.isEmpty())
            m_cachedToken = key;
    }
    return m_cachedToken;
}

QList<NotionPage> NotionService::pagesEditedThisWeek() const
{
    const QDateTime now = time::now().toLocalTime();
    QDateTime cutoff = now.addDays(-7);
    if (!cutoff.isValid())
        cutoff = now;
    QList<NotionPage> result;
    for (const NotionPage& page : m_pages) {
        if (!page.archived && page.lastEditedTime >= cutoff)
            result.append(page);
    }
    return result;
}

void NotionService::setLastError(const std::optional<QString>& error)
{
    if (assign(m_lastError, error))
        emit lastErrorChanged();
}

void NotionService::setIsLoading(bool loading)
{
    if (assign(m_isLoading, loading))
        emit isLoadingChanged();
}

void NotionService::setIsLoadingPages(bool loading)
{
    if (assign(m_isLoadingPages, loading))
        emit isLoadingPagesChanged();
}

void NotionService::setIsLoadingDatabases(bool loading)
{
    if (assign(m_isLoadingDatabases, loading))
        emit isLoadingDatabasesChanged();
}

void NotionService::setPages(QList<NotionPage> pages, std::optional<qint64> total)
{
    const qint64 count = total.value_or(pages.size());
    QList<NotionPage> recent = pages.mid(0, recentPageCount);
    const bool pagesDiffer = assign(m_pages, std::move(pages));
    const bool recentDiffer = assign(m_recentPages, std::move(recent));
    if (pagesDiffer || recentDiffer)
        emit pagesChanged();
    if (assign(m_totalPageCount, count))
        emit totalPageCountChanged();
}

void NotionService::setDatabases(QList<NotionDatabase> databases)
{
    if (assign(m_databases, std::move(databases)))
        emit databasesChanged();
}

void NotionService::setUsers(QList<NotionUser> users)
{
    if (assign(m_users, std::move(users)))
        emit usersChanged();
}

QCoro::Task<> NotionService::refreshAll()
{
    if (!apiKey())
        co_return;
    QPointer<NotionService> self(this);
    setIsLoading(true);
    setLastError(std::nullopt);
    // Tasks start at once: the three requests are in flight together.
    QCoro::Task<> pages = fetchPages();
    QCoro::Task<> databases = fetchDatabases();
    QCoro::Task<> users = fetchUsers();
    co_await pages;
    co_await databases;
    co_await users;
    if (self)
        setIsLoading(false);
}

void NotionService::startRefreshAll()
{
    startDetached("notion refresh", refreshAll());
}

std::optional<std::pair<QJsonObject, QList<QJsonObject>>> NotionService::readResults(const QByteArray& bytes)
{
    const std::optional<QJsonValue> parsed = json::tryParse(bytes);
    if (!parsed || !parsed->isObject())
        return std::nullopt;
    const QJsonObject object = parsed->toObject();
    auto results = resultsOf(object);
    if (!results)
        return std::nullopt;
    return std::make_pair(object, std::move(*results));
}

QCoro::Task<> NotionService::fetchPages()
{
    QPointer<NotionService> self(this);
    setIsLoadingPages(true);
    const QJsonObject body{{u"filter"_s, QJsonObject{{u"property"_s, u"object"_s}, {u"value"_s, u"page"_s}}},
                           {u"sort"_s, QJsonObject{{u"direction"_s, u"descending"_s}, {u"timestamp"_s, u"last_edited_time"_s}}},
                           {u"page_size"_s, pageSize}};
    const std::optional<QByteArray> bytes = co_await post(u"/v1/search"_s, body);
    if (!self)
        co_return;
    if (!bytes) {
        setIsLoadingPages(false);
        co_return;
    }
    const auto results = readResults(*bytes);
    if (!results) {
        setLastError(u"Failed to parse Notion pages response."_s);
        setIsLoadingPages(false);
        co_return;
    }
    const QDateTime now = time::now();
    QList<NotionPage> pages;
    for (const QJsonObject& element : results->second) {
        if (auto page = decodePage(element, now))
            pages.append(std::move(*page));
    }
    const QJsonValue total = results->first.value("total"_L1);
    std::optional<qint64> count;
    if (total.isDouble() && total.toDouble() == double(total.toInteger()))
        count = total.toInteger();
    setPages(std::move(pages), count);
    setIsLoadingPages(false);
}

QCoro::Task<> NotionService::fetchDatabases()
{
    QPointer<NotionService> self(this);
    setIsLoadingDatabases(true);
    const QJsonObject body{{u"filter"_s, QJsonObject{{u"property"_s, u"object"_s}, {u"value"_s, u"database"_s}}},
                           {u"page_size"_s, pageSize}};
    const std::optional<QByteArray> bytes = co_await post(u"/v1/search"_s, body);
    if (!self)
        co_return;
    if (!bytes) {
        setIsLoadingDatabases(false);
        co_return;
    }
    const auto results = readResults(*bytes);
    if (!results) {
        setLastError(u"Failed to parse Notion databases response."_s);
        setIsLoadingDatabases(false);
        co_return;
    }
    QList<NotionDatabase> databases;
    for (const QJsonObject& element : results->second) {
        if (auto database = decodeDatabase(element))
            databases.append(std::move(*database));
    }
    setDatabases(std::move(databases));
    setIsLoadingDatabases(false);
}

QCoro::Task<> NotionService::fetchUsers()
{
    QPointer<NotionService> self(this);
    const std::optional<QByteArray> bytes = co_await get(u"/v1/users"_s);
    if (!self || !bytes)
        co_return;
    const auto results = readResults(*bytes);
    if (!results) {
        setLastError(u"Failed to parse Notion users response."_s);
        co_return;
    }
    QList<NotionUser> users;
    for (const QJsonObject& element : results->second) {
        if (auto user = decodeUser(element))
            users.append(std::move(*user));
    }
    setUsers(users);
    if (!m_workspaceName) {
        for (const NotionUser& user : std::as_const(users)) {
            if (user.type == u"bot"_s) {
                if (user.name) {
                    m_workspaceName = user.name;
                    emit workspaceNameChanged();
                }
                break;
            }
        }
    }
}

QCoro::Task<std::optional<QByteArray>> NotionService::post(QString path, QJsonObject body)
{
    return send("POST", std::move(path), QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QCoro::Task<std::optional<QByteArray>> NotionService::get(QString path)
{
    return send("GET", std::move(path), std::nullopt);
}

QCoro::Task<std::optional<QByteArray>> NotionService::send(QByteArray method, QString path, std::optional<QByteArray> body)
{
    QPointer<NotionService> self(this);
    const std::optional<QString> key = apiKey();
    if (!key) {
        setLastError(u"No Notion API key configured."_s);
        co_return std::nullopt;
    }
    try {
        (void)m_pipeline.resolve(QStringView(path).mid(1));
    } catch (const http::TransportError&) {
        setLastError(u"Invalid URL: "_s + path);
        co_return std::nullopt;
    }
    http::Request request(method, path.mid(1), std::move(body),
                          {{"Authorization", "Bearer " + key->toUtf8()},
                           {"Notion-Version", notionVersion},
                           {"Content-Type", "application/json"}});
    request.timeout = kTimeout;
    http::Response answer;
    try {
        answer = co_await m_pipeline.send(std::move(request));
    } catch (const std::exception& failure) {
        if (!self)
            co_return std::nullopt;
        const QString description = [&failure] {
            if (const auto* transport = dynamic_cast<const http::TransportError*>(&failure))
                return transport->description();
            return QString::fromUtf8(failure.what());
        }();
        setLastError(description);
        errors()->report({ErrorNotificationService::Service::notion, ErrorNotificationService::Severity::info,
                          u"Notion "_s + QString::fromLatin1(method) + u" "_s + path + u" failed: "_s + description,
                          description, std::nullopt});
        co_return std::nullopt;
    }
    if (!self)
        co_return std::nullopt;
    if (!answer.isSuccess()) {
        errors()->reportHTTPError(ErrorNotificationService::Service::notion, answer.statusCode,
                                  u"The server answered with a bad response."_s);
        setLastError(u"Notion API returned HTTP "_s + QString::number(answer.statusCode) + u"."_s);
        co_return std::nullopt;
    }
    co_return answer.body;
}

} // namespace pellory::notion
