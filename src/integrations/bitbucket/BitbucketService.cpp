#include "integrations/bitbucket/BitbucketService.h"

#include "core/http/UrlEncoding.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace pellory::bitbucket {

namespace {

constexpr QByteArrayView kUserAgent = "Pellory/1.0";

// Characters a query holds as they are, beside the unreserved ones (RFC 3986).

QByteArray basicAuthorization(const QString& username, const QString& appPassword)
{
    return "Basic " + (username + u':' + appPassword).toUtf8().toBase64();
}

// The rules a listing and a text fetch share: a 401 is a refusal, any other
// status outside 2xx a bad answer whose status and body are dropped.
void checkStatus(const http::Response& answer)
{
    if (answer.statusCode == 401)
        throw BitbucketService::BBError::invalidCredentials();
    if (!answer.isSuccess()) {
        throw BitbucketService::BBError::network(http::TransportError(
            http::TransportError::Kind::MalformedAnswer, u"The server returned a bad response."_s,
            QNetworkReply::UnknownServerError));
    }
}

QString utf8OrEmpty(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    return text;
}

QStringList namesOf(const auto& items)
{
    QStringList names;
    names.reserve(items.size());
    for (const auto& item : items)
        names.append(item.name);
    return names;
}

} // namespace

// ---- BBError ----

BitbucketService::BBError::BBError(Kind kind, QString description, std::optional<http::TransportError> underlying)
    : m_kind(kind)
    , m_description(std::move(description))
    , m_underlying(std::move(underlying))
    , m_what(m_description.toUtf8())
{
}

BitbucketService::BBError BitbucketService::BBError::invalidCredentials()
{
    return BBError(Kind::InvalidCredentials, u"Invalid Bitbucket credentials."_s, std::nullopt);
}

BitbucketService::BBError BitbucketService::BBError::network(http::TransportError underlying)
{
    QString description = underlying.description();
    return BBError(Kind::Network, std::move(description), std::move(underlying));
}

// ---- Response records ----

BitbucketService::BBUserResponse BitbucketService::BBUserResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BBUserResponse r;
    r.displayName = o.optional<QString>("display_name"_L1);
    r.accountId = o.optional<QString>("account_id"_L1);
    return r;
}

QJsonObject BitbucketService::BBUserResponse::toJson() const
{
    json::ObjectWriter w;
    w.put("display_name"_L1, displayName);
    w.put("account_id"_L1, accountId);
    return w.take();
}

BitbucketService::BranchItem BitbucketService::BranchItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1)};
}

QJsonObject BitbucketService::BranchItem::toJson() const
{
    return json::ObjectWriter().put("name"_L1, name).take();
}

BitbucketService::TagItem BitbucketService::TagItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1)};
}

QJsonObject BitbucketService::TagItem::toJson() const
{
    return json::ObjectWriter().put("name"_L1, name).take();
}

// ---- The client ----

QUrl BitbucketService::defaultBaseUrl()
{
    return QUrl(u"https://api.bitbucket.org"_s);
}

BitbucketService& BitbucketService::shared()
{
    static BitbucketService instance;
    return instance;
}

BitbucketService::BitbucketService(QUrl baseUrl)
    : m_credentials(std::make_shared<Credentials>())
    , m_pipeline(std::move(baseUrl))
{
}

QString BitbucketService::repositoryAddress(QStringView workspace, QStringView slug, const QStringList& segments,
                                            const QList<QPair<QString, QString>>& query)
{
    QString address = u"2.0/repositories/"_s + http::encodePathSegment(workspace) + u'/' + http::encodePathSegment(slug);
    for (const QString& segment : segments)
        address += u'/' + http::encodePathSegment(segment);
    QChar separator = u'?';
    for (const auto& [name, value] : query) {
        address += separator + http::encodeQueryValue(name) + u'=' + http::encodeQueryValue(value);
        separator = u'&';
    }
    return address;
}

QCoro::Task<QString> BitbucketService::validateCredentials(QString username, QString appPassword, std::stop_token stop)
{
    const std::shared_ptr<Credentials> credentials = m_credentials;
    const http::Pipeline pipeline = m_pipeline;
    http::Request request(QByteArrayLiteral("GET"), u"2.0/user"_s);
    request.headers = {{QByteArrayLiteral("Authorization"), basicAuthorization(username, appPassword)}};
    request.timeout = checkTimeout;

    const http::Response answer = co_await pipeline.send(std::move(request), std::move(stop));
    if (answer.statusCode != 200)
        throw BBError::invalidCredentials();
    const auto user = json::decode<BBUserResponse>(QByteArrayView(answer.body));
    credentials->username = username;
    credentials->appPassword = appPassword;
    co_return user.displayName.value_or(user.accountId.value_or(username));
}

QCoro::Task<QByteArray> BitbucketService::fetchJson(QString path, std::stop_token stop)
{
    const http::Pipeline pipeline = m_pipeline;
    http::Request request(QByteArrayLiteral("GET"), path);
    request.headers = {
        {QByteArrayLiteral("Authorization"), basicAuthorization(m_credentials->username, m_credentials->appPassword)},
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("User-Agent"), kUserAgent.toByteArray()},
    };
    request.timeout = pageTimeout;

    const http::Response answer = co_await pipeline.send(std::move(request), std::move(stop));
    checkStatus(answer);
    co_return answer.body;
}

QCoro::Task<QString> BitbucketService::fetchText(QString path, std::stop_token stop)
{
    const http::Pipeline pipeline = m_pipeline;
    http::Request request(QByteArrayLiteral("GET"), path);
    request.headers = {
        {QByteArrayLiteral("Authorization"), basicAuthorization(m_credentials->username, m_credentials->appPassword)},
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("text/plain")},
        {QByteArrayLiteral("User-Agent"), kUserAgent.toByteArray()},
    };
    request.timeout = textTimeout;

    const http::Response answer = co_await pipeline.send(std::move(request), std::move(stop));
    checkStatus(answer);
    co_return utf8OrEmpty(answer.body);
}

QCoro::Task<QList<BBPullRequest>> BitbucketService::listPullRequests(QString workspace, QString slug,
                                                                     std::stop_token stop)
{
    const QString path = repositoryAddress(workspace, slug, {u"pullrequests"_s}, {{u"state"_s, u"OPEN"_s}});
    BBPage<BBPullRequest> page = co_await fetchPage<BBPullRequest>(path, std::move(stop));
    co_return std::move(page.values);
}

QCoro::Task<QList<BBPipeline>> BitbucketService::listPipelines(QString workspace, QString slug, std::stop_token stop)
{
    const QString path = repositoryAddress(workspace, slug, {u"pipelines"_s, QString()},
                                           {{u"sort"_s, u"-created_on"_s}, {u"pagelen"_s, u"10"_s}});
    BBPage<BBPipeline> page = co_await fetchPage<BBPipeline>(path, std::move(stop));
    co_return std::move(page.values);
}

QCoro::Task<QString> BitbucketService::pullRequestDiff(QString workspace, QString slug, qint64 id, std::stop_token stop)
{
    const QString path = repositoryAddress(workspace, slug, {u"pullrequests"_s, QString::number(id), u"diff"_s});
    co_return co_await fetchText(path, std::move(stop));
}

QCoro::Task<QStringList> BitbucketService::listBranches(QString workspace, QString slug, std::stop_token stop)
{
    const QString path = repositoryAddress(workspace, slug, {u"refs"_s, u"branches"_s}, {{u"pagelen"_s, u"50"_s}});
    const BBPage<BranchItem> page = co_await fetchPage<BranchItem>(path, std::move(stop));
    co_return namesOf(page.values);
}

QCoro::Task<QStringList> BitbucketService::listTags(QString workspace, QString slug, std::stop_token stop)
{
    const QString path = repositoryAddress(workspace, slug, {u"refs"_s, u"tags"_s}, {{u"pagelen"_s, u"50"_s}});
    const BBPage<TagItem> page = co_await fetchPage<TagItem>(path, std::move(stop));
    co_return namesOf(page.values);
}

} // namespace pellory::bitbucket
