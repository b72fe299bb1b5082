#pragma once

// The application's one client of GitHub's REST interface. Every call goes
// through request(): the token of AppState, GitHub's header fields, a 60 s
// time-out, the remaining rate limit written back to AppState, and every
// status outside 200 to 299 reported once to the error notification service
// and thrown as a worded GitHubError. The token only ever goes to the base
// address's origin.
//
//   auto pulls = co_await GitHubService::shared().listPullRequests(u"octo"_s, u"app"_s, u"open"_s);

#include "core/http/HttpPipeline.h"
#include "core/json/Json.h"
#include "integrations/github/GitHubError.h"
#include "integrations/github/GitHubRecords.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace pellory {
class AppState;
class ErrorNotificationService;
}

namespace pellory::github {

class GitHubService {
public:
    // Small records that only unwrap an answer.
    struct Response {
        QList<GitHubWorkflowRun> workflowRuns;
        [[nodiscard]] static Response fromJson(const json::Value& value);
    };
    struct IssueResponse {
        QList<GitHubLabel> labels;
        [[nodiscard]] static IssueResponse fromJson(const json::Value& value);
    };
    struct CommitResponse {
        std::optional<QList<GitHubPRFile>> files;
        [[nodiscard]] static CommitResponse fromJson(const json::Value& value);
    };
    struct CompareResponse {
        std::optional<QList<GitHubPRFile>> files;
        [[nodiscard]] static CompareResponse fromJson(const json::Value& value);
    };
    struct ContentResponse {
        QString content;
        QString encoding;
        [[nodiscard]] static ContentResponse fromJson(const json::Value& value);
    };
    struct Tag {
        QString name;
        [[nodiscard]] static Tag fromJson(const json::Value& value);
    };
    struct MergeResponse {
        std::optional<QString> sha;
        [[nodiscard]] static MergeResponse fromJson(const json::Value& value);
    };

    struct Dependencies {
        AppState* appState = nullptr;             // the token and the rate limit
        ErrorNotificationService* errors = nullptr; // where failed statuses are reported; none: nowhere
        QUrl baseUrl = defaultBaseUrl();
    };

    explicit GitHubService(Dependencies dependencies);
    GitHubService(const GitHubService&) = delete;
    GitHubService& operator=(const GitHubService&) = delete;

    // The app's client: the shared AppState and error notification service.
    [[nodiscard]] static GitHubService& shared();
    [[nodiscard]] static QUrl defaultBaseUrl();
    // Dates as GitHub writes them: internet date-times without fractions.
    [[nodiscard]] static json::DateRule dateRule();

    [[nodiscard]] QUrl baseUrl() const { return m_pipeline.baseUrl(); }
    // The current token; none when it is empty.
    [[nodiscard]] std::optional<QString> token() const;

    // Sends `path` (relative to the base, query included, already encoded)
    // and decodes a 2xx body as T. Throws GitHubError, http::TransportError,
    // json::DecodeError or Cancelled.
    template <class T>
    [[nodiscard]] QCoro::Task<T> request(QString path, QByteArray method = "GET",
                                         std::optional<QByteArray> body = std::nullopt)
    {
        const QByteArray bytes = co_await send(std::move(path), std::move(method), std::move(body));
        co_return json::decode<T>(bytes, dateRule());
    }
    // The same, for callers that discard the answer's body.
    [[nodiscard]] QCoro::Task<QByteArray> send(QString path, QByteArray method = "GET",
                                               std::optional<QByteArray> body = std::nullopt);

    // Makes `token` current and proves it by fetching the user; any failure
    // puts the previous token back.
    [[nodiscard]] QCoro::Task<GitHubUser> authenticate(QString token);

    // ---- Endpoints. Owner, repository, file paths and refs are
    // percent-encoded, so each stays what it is in the address. ----
    [[nodiscard]] QCoro::Task<QList<GitHubPR>> listPullRequests(QString owner, QString repo, QString state);
    [[nodiscard]] QCoro::Task<QList<GitHubIssue>> listIssues(QString owner, QString repo, QString state);
    [[nodiscard]] QCoro::Task<QList<GitHubCommit>> listCommits(QString owner, QString repo,
                                                               std::optional<QString> sha = std::nullopt);
    [[nodiscard]] QCoro::Task<QList<GitHubWorkflowRun>> listWorkflowRuns(QString owner, QString repo);
    [[nodiscard]] QCoro::Task<GitHubRelease> latestRelease(QString owner, QString repo);
    [[nodiscard]] QCoro::Task<QList<GitHubDeployment>> listDeployments(QString owner, QString repo);
    // Reads the issue's labels, drops those in `remove`, appends `add` (also
    // when present) and writes the list back.
    [[nodiscard]] QCoro::Task<> updateIssueLabels(QString owner, QString repo, qint64 number, QString add,
                                                  QStringList remove);
    // Answers other than 401 count as success.
    [[nodiscard]] QCoro::Task<> markNotificationRead(QString threadId);
    [[nodiscard]] QCoro::Task<> markAllNotificationsRead();
    [[nodiscard]] QCoro::Task<QList<GitHubBranch>> listBranches(QString owner, QString repo);
    [[nodiscard]] QCoro::Task<QMap<QString, qint64>> listLanguages(QString owner, QString repo);
    [[nodiscard]] QCoro::Task<QList<GitHubContributor>> listContributors(QString owner, QString repo);
    [[nodiscard]] QCoro::Task<QList<GitHubSecurityAlert>> listSecurityAlerts(QString owner, QString repo);
    [[nodiscard]] QCoro::Task<QList<GitHubPRFile>> listPullRequestFiles(QString owner, QString repo, qint64 number);
    [[nodiscard]] QCoro::Task<QList<GitHubPRFile>> commitDetail(QString owner, QString repo, QString sha);
    // The file's text: Base64 decoded as UTF-8 when it reads so, else the
    // content as received.
    [[nodiscard]] QCoro::Task<QString> fileContent(QString owner, QString repo, QString path, QString ref);
    [[nodiscard]] QCoro::Task<QStringList> listBranchNames(QString owner, QString repo);
    [[nodiscard]] QCoro::Task<QStringList> listTags(QString owner, QString repo);
    [[nodiscard]] QCoro::Task<GitHubUser> currentUser();
    [[nodiscard]] QCoro::Task<QList<GitHubRepo>> listRepositories();
    [[nodiscard]] QCoro::Task<QList<GitHubNotification>> listNotifications();
    [[nodiscard]] QCoro::Task<GitHubRepoDetail> repositoryDetail(QString owner, QString repo);
    [[nodiscard]] QCoro::Task<QList<GitHubCommit>> listFileCommits(QString owner, QString repo, QString path, int count);
    [[nodiscard]] QCoro::Task<QList<GitHubPRFile>> compareFiles(QString owner, QString repo, QString base, QString head);
    [[nodiscard]] QCoro::Task<GitHubComparison> compareRefs(QString owner, QString repo, QString base, QString head);
    [[nodiscard]] QCoro::Task<GitHubIssue> createIssue(QString owner, QString repo, QString title,
                                                       std::optional<QString> body, QStringList labels);
    [[nodiscard]] QCoro::Task<GitHubRef> createBranch(QString owner, QString repo, QString name, QString sha);
    [[nodiscard]] QCoro::Task<GitHubPR> createPullRequest(QString owner, QString repo, QString title, QString head,
                                                          QString base, std::optional<QString> body, bool draft);
    [[nodiscard]] QCoro::Task<> mergePullRequest(QString owner, QString repo, qint64 number);

    // "repos/<owner>/<repo>" with both encoded as one segment each.
    [[nodiscard]] static QString repoPath(const QString& owner, const QString& repo);
    // Base64 with line feeds removed, read as UTF-8; none when either fails.
    [[nodiscard]] static std::optional<QString> decodeBase64Text(const QString& content);

private:
    [[nodiscard]] QCoro::Task<> plainRequest(QString path, QByteArray method, std::optional<QByteArray> body);
    [[nodiscard]] http::HeaderList credentials() const;

    QPointer<AppState> m_appState;
    QPointer<ErrorNotificationService> m_errors;
    http::Pipeline m_pipeline;
    http::Pipeline m_plainPipeline;
};

} // namespace pellory::github
