#pragma once

// PLACEHOLDER for the GitHub client: the records and the six requests the
// dashboard makes, behind GitHubSource, and a small HTTP client that serves
// them until the GitHub subsystem's client takes its place.

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace pellory::dashboard {

struct GitHubUser {
    QString login;
};
struct GitHubRepo {
    QString name;
    GitHubUser owner;
};
struct GitHubPR {
    QString state;
};
struct GitHubWorkflowRun {
    QString status;
    std::optional<QString> conclusion;
    QDateTime updatedAt;
};
struct GitHubRelease {
    std::optional<QDateTime> publishedAt;
};
struct GitHubDeployment {
    QDateTime createdAt;
};
struct GitHubNotification {
    struct Subject {
        QString title;
        QString type;
    };
    struct Repository {
        QString fullName;
    };
    QString id;
    QString reason;
    bool unread = false;
    Subject subject;
    Repository repository;
    QDateTime updatedAt;
};

// A failed GitHub request; what() is the message.
struct GitHubError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The GitHub requests the dashboard makes. Each throws GitHubError on failure.
class GitHubSource {
public:
    virtual ~GitHubSource() = default;
    // GET `path` (relative, with query) decoded as a list of repositories / notifications.
    virtual QCoro::Task<QList<GitHubRepo>> requestRepos(QString path) = 0;
    virtual QCoro::Task<QList<GitHubNotification>> requestNotifications(QString path) = 0;
    virtual QCoro::Task<QList<GitHubPR>> listPullRequests(QString owner, QString repo, QString state) = 0;
    virtual QCoro::Task<QList<GitHubWorkflowRun>> listWorkflowRuns(QString owner, QString repo) = 0;
    virtual QCoro::Task<GitHubRelease> latestRelease(QString owner, QString repo) = 0;
    virtual QCoro::Task<QList<GitHubDeployment>> listDeployments(QString owner, QString repo) = 0;
};

namespace placeholder {

// Plain HTTP GitHub client: bearer token, 60 s time-out, ISO 8601 dates.
class GitHubClient final : public GitHubSource {
public:
    // `token` is asked on every request; empty means "no token".
    GitHubClient(QUrl baseUrl, std::function<QString()> token);
    ~GitHubClient() override;

    static QUrl defaultBaseUrl() { return QUrl(QStringLiteral("https://api.github.com/")); }
    // The app's client, with AppState's GitHub token.
    static GitHubClient& shared();

    QCoro::Task<QList<GitHubRepo>> requestRepos(QString path) override;
    QCoro::Task<QList<GitHubNotification>> requestNotifications(QString path) override;
    QCoro::Task<QList<GitHubPR>> listPullRequests(QString owner, QString repo, QString state) override;
    QCoro::Task<QList<GitHubWorkflowRun>> listWorkflowRuns(QString owner, QString repo) override;
    QCoro::Task<GitHubRelease> latestRelease(QString owner, QString repo) override;
    QCoro::Task<QList<GitHubDeployment>> listDeployments(QString owner, QString repo) override;

private:
    QCoro::Task<QByteArray> get(QString path);

    QUrl m_baseUrl;
    std::function<QString()> m_token;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

} // namespace placeholder
} // namespace pellory::dashboard
