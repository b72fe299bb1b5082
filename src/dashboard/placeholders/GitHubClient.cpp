#include "dashboard/placeholders/GitHubSource.h"

#include "state/AppState.h"
#include "core/async/Wait.h"
#include "core/json/Json.h"
#include "core/time/InternetDateTime.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace pellory::dashboard::placeholder {

namespace {

QJsonValue parse(const QByteArray& body)
{
    try {
        return json::parse(body);
    } catch (const json::DecodeError& error) {
        throw GitHubError("GitHub returned a body that could not be read: " + error.message().toStdString());
    }
}

QJsonArray arrayOf(const QByteArray& body)
{
    const QJsonValue document = parse(body);
    if (!document.isArray())
        throw GitHubError("GitHub returned an unexpected body");
    return document.toArray();
}

QDateTime requiredDate(const QJsonValue& value)
{
    auto date = time::parseInternetDateTime(value.toString());
    if (!date)
        throw GitHubError(time::cannotParseDateMessage(value.toString()).toStdString());
    return *date;
}

std::optional<QDateTime> optionalDate(const QJsonValue& value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return requiredDate(value);
}

std::optional<QString> optionalText(const QJsonValue& value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

GitHubClient::GitHubClient(QUrl baseUrl, std::function<QString()> token)
    : m_baseUrl(std::move(baseUrl))
    , m_token(std::move(token))
    , m_network(std::make_unique<QNetworkAccessManager>())
{
}

GitHubClient::~GitHubClient() = default;

GitHubClient& GitHubClient::shared()
{
    static GitHubClient client(defaultBaseUrl(), [] { return AppState::shared()->githubToken(); });
    return client;
}

QCoro::Task<QByteArray> GitHubClient::get(QString path)
{
    const QString token = m_token ? m_token() : QString();
    if (token.isEmpty())
        throw GitHubError("No GitHub token available");
    QNetworkRequest request(m_baseUrl.resolved(QUrl(path)));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("Accept", "application/vnd.github+json");
    request.setTransferTimeout(60000);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(m_network->get(request),
                                                                    [](QNetworkReply* r) { r->deleteLater(); });
    co_await waitReply(reply.get(), std::stop_token());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0)
        throw GitHubError("GitHub request failed: " + reply->errorString().toStdString());
    if (status < 200 || status > 299)
        throw GitHubError("GitHub API returned HTTP " + std::to_string(status));
    co_return reply->readAll();
}

QCoro::Task<QList<GitHubRepo>> GitHubClient::requestRepos(QString path)
{
    const QJsonArray array = arrayOf(co_await get(path));
    QList<GitHubRepo> repos;
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        repos.append(GitHubRepo{object.value(QStringLiteral("name")).toString(),
                                GitHubUser{object.value(QStringLiteral("owner")).toObject().value(QStringLiteral("login")).toString()}});
    }
    co_return repos;
}

QCoro::Task<QList<GitHubNotification>> GitHubClient::requestNotifications(QString path)
{
    const QJsonArray array = arrayOf(co_await get(path));
    QList<GitHubNotification> notifications;
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        const QJsonObject subject = object.value(QStringLiteral("subject")).toObject();
        GitHubNotification notification;
        notification.id = object.value(QStringLiteral("id")).toString();
        notification.reason = object.value(QStringLiteral("reason")).toString();
        notification.unread = object.value(QStringLiteral("unread")).toBool();
        notification.subject = {subject.value(QStringLiteral("title")).toString(), subject.value(QStringLiteral("type")).toString()};
        notification.repository.fullName = object.value(QStringLiteral("repository")).toObject().value(QStringLiteral("full_name")).toString();
        notification.updatedAt = requiredDate(object.value(QStringLiteral("updated_at")));
        notifications.append(notification);
    }
    co_return notifications;
}

QCoro::Task<QList<GitHubPR>> GitHubClient::listPullRequests(QString owner, QString repo, QString state)
{
    const QJsonArray array = arrayOf(co_await get(QStringLiteral("repos/%1/%2/pulls?state=%3&per_page=100").arg(owner, repo, state)));
    QList<GitHubPR> pulls;
    for (const QJsonValue& value : array)
        pulls.append(GitHubPR{value.toObject().value(QStringLiteral("state")).toString()});
    co_return pulls;
}

QCoro::Task<QList<GitHubWorkflowRun>> GitHubClient::listWorkflowRuns(QString owner, QString repo)
{
    const QJsonValue document = parse(co_await get(QStringLiteral("repos/%1/%2/actions/runs?per_page=30").arg(owner, repo)));
    QList<GitHubWorkflowRun> runs;
    for (const QJsonValue& value : document.toObject().value(QStringLiteral("workflow_runs")).toArray()) {
        const QJsonObject object = value.toObject();
        runs.append(GitHubWorkflowRun{object.value(QStringLiteral("status")).toString(),
                                      optionalText(object.value(QStringLiteral("conclusion"))),
                                      requiredDate(object.value(QStringLiteral("updated_at")))});
    }
    co_return runs;
}

QCoro::Task<GitHubRelease> GitHubClient::latestRelease(QString owner, QString repo)
{
    const QJsonValue document = parse(co_await get(QStringLiteral("repos/%1/%2/releases/latest").arg(owner, repo)));
    co_return GitHubRelease{optionalDate(document.toObject().value(QStringLiteral("published_at")))};
}

QCoro::Task<QList<GitHubDeployment>> GitHubClient::listDeployments(QString owner, QString repo)
{
    const QJsonArray array = arrayOf(co_await get(QStringLiteral("repos/%1/%2/deployments?per_page=5").arg(owner, repo)));
    QList<GitHubDeployment> deployments;
    for (const QJsonValue& value : array)
        deployments.append(GitHubDeployment{requiredDate(value.toObject().value(QStringLiteral("created_at")))});
    co_return deployments;
}

} // namespace pellory::dashboard::placeholder
