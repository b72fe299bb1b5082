#pragma once

// The project brain's own requests to GitHub's REST interface: the top of a
// repository's tree, one folder, the README, the ten latest commits, up to
// five open pull requests and one file's content for its explanation. They
// build their requests themselves (two headers, 60 s, any status) rather than
// going through GitHubService, whose status handling they must not have.

#include "integrations/github/GitHubRecords.h"
#include "projects/GitHubTreeNode.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

namespace pellory {
class AppState;
}

namespace pellory::projects {

class RepositoryReaders {
public:
    struct Dependencies {
        AppState* appState = nullptr; // the token
        QUrl baseUrl;                 // GitHub's REST base when empty
    };

    explicit RepositoryReaders(Dependencies dependencies);

    // The stored token; none when it is empty.
    [[nodiscard]] std::optional<QString> githubToken() const;

    // Every reader but fetchReadme throws GitHubError (userAuthenticationRequired)
    // without a token, before anything is sent; transport errors pass through;
    // an answer that does not decode throws json::DecodeError naming GitHub's
    // status and "message" when the body carries one.
    [[nodiscard]] QCoro::Task<QList<GitHubTreeNode>> fetchRootTree(QString owner, QString repo, QString branch) const;
    [[nodiscard]] QCoro::Task<QList<GitHubTreeNode>> fetchDirectoryContents(QString owner, QString repo,
                                                                          QString path) const;
    // None without a token, for a status other than 200 or a body that is no UTF-8.
    [[nodiscard]] QCoro::Task<std::optional<QString>> fetchReadme(QString owner, QString repo) const;
    [[nodiscard]] QCoro::Task<QList<github::GitHubCommit>> fetchRecentCommits(QString owner, QString repo) const;
    [[nodiscard]] QCoro::Task<QList<github::GitHubPR>> fetchOpenPullRequests(QString owner, QString repo) const;

    // One plain line about a file, from its name and first 3000 characters.
    // Without a token a fixed hint; content that is missing or no Base64 gives
    // "Could not decode file content.".
    [[nodiscard]] QCoro::Task<QString> explainFile(QString owner, QString repo, QString path) const;

    // A folder path for a "/contents/" address, with the characters a URL
    // path may hold left as they are.
    [[nodiscard]] static QString encodeContentsPath(const QString& path);

private:
    [[nodiscard]] QCoro::Task<QByteArray> get(QString token, QString owner, QString repo, QString suffix,
                                              QByteArray accept, int* status = nullptr) const;
    [[nodiscard]] QString requireToken() const;

    QPointer<AppState> m_appState;
    QUrl m_baseUrl;
};

} // namespace pellory::projects
