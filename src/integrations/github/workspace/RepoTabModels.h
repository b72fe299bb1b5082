#pragma once

// The repository tabs of the GitHub screen: pull requests, issues, commits,
// workflow runs and the history timeline. Each loads for one owner and
// repository when shown and again when given another; a newer load cancels
// the older one, whose reply is never shown. A failed load shows as empty.
// Rows go to QML as maps with their texts ready. Main thread only.

#include "core/async/LatestOnly.h"
#include "integrations/github/GitHubRecords.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace pellory {
class ShellState;
}
namespace pellory::projects {
class ProjectStore;
}
namespace pellory::diff {
class DiffMergeService;
}

namespace pellory::github {

class GitHubService;

// Hands pull requests and commits to the Diff & Merge section and finds the
// working copy of a repository among the user's projects.
struct WorkspaceLinks {
    // The project folder of owner/repo, none when there is no project or its folder is empty.
    std::function<std::optional<QString>(const QString& owner, const QString& repo)> localFolder;
    // Opens the commit "<sha>^".."<sha>" as a changeset in `folder`.
    std::function<void(const QString& folder, const QString& sha)> openCommitChangeset;
    // Opens the pull request on the remote repository.
    std::function<void(const QString& owner, const QString& repo, qint64 number, const QString& title)> openPullRequest;

    // Over a project store, a diff service and the state whose section
    // switches to Diff & Merge; all must outlive the links.
    [[nodiscard]] static WorkspaceLinks over(projects::ProjectStore& store, diff::DiffMergeService& diffs,
                                             ShellState* shell);
    // The app's project store, diff service and state.
    [[nodiscard]] static WorkspaceLinks shared();
};

class RepoTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a base")
    Q_PROPERTY(QString owner READ owner NOTIFY repositoryChanged)
    Q_PROPERTY(QString repo READ repo NOTIFY repositoryChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    [[nodiscard]] QString owner() const { return m_owner; }
    [[nodiscard]] QString repo() const { return m_repo; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] virtual QVariantList rows() const = 0;

    // Gives the tab a repository; a shown tab loads it when it differs.
    Q_INVOKABLE void setRepository(const QString& owner, const QString& repo);
    // The tab came on screen: loads its repository.
    Q_INVOKABLE void show();
    // Completes once the latest load has ended (tests).
    [[nodiscard]] QCoro::Task<> join() const { return m_load.join(); }

signals:
    void repositoryChanged();
    void isLoadingChanged();
    void rowsChanged();

protected:
    RepoTabModel(GitHubService& service, QString owner, QString repo, QObject* parent);
    // Fetches for owner/repo and returns what applies the result (an empty
    // list on failure); the applier runs only for the newest load.
    using Applier = std::function<void()>;
    virtual QCoro::Task<Applier> fetch(GitHubService& service, QString owner, QString repo) = 0;

    GitHubService& m_service;

private:
    void setLoading(bool loading);

    QString m_owner;
    QString m_repo;
    bool m_isLoading = false;
    bool m_shown = false;
    LatestOnly<Applier> m_load{"github.repoTab"};
};

// Open pull requests, one page; a row opens the detail sheet.
class GitHubPRListModel : public RepoTabModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the GitHub screen")
public:
    GitHubPRListModel(GitHubService& service, WorkspaceLinks links, QString owner, QString repo,
                      QObject* parent = nullptr);
    [[nodiscard]] const QList<GitHubPR>& prs() const { return m_prs; }
    [[nodiscard]] QVariantList rows() const override;
    // The row's record, for the detail sheet.
    [[nodiscard]] GitHubPR pr(int index) const { return m_prs.value(index); }
    // Replaces the list without a request (screenshots).
    void setPullRequests(QList<GitHubPR> prs);

    // The detail sheet's texts for row `index`: number, title, state badge,
    // facts, labels, body and web address.
    Q_INVOKABLE [[nodiscard]] QVariantMap detail(int index) const;
    // Fresh tab contents for row `index`; the caller's scene owns them.
    Q_INVOKABLE QObject* createHealthModel(int index);
    Q_INVOKABLE QObject* createFilesModel(int index);

protected:
    QCoro::Task<Applier> fetch(GitHubService& service, QString owner, QString repo) override;

private:
    WorkspaceLinks m_links;
    QList<GitHubPR> m_prs;
};

// Open issues, one page; pull requests the service lists among them stay.
class GitHubIssuesModel : public RepoTabModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the GitHub screen")
public:
    GitHubIssuesModel(GitHubService& service, QString owner, QString repo, QObject* parent = nullptr);
    [[nodiscard]] const QList<GitHubIssue>& issues() const { return m_issues; }
    [[nodiscard]] QVariantList rows() const override;
    // Label chips: {name, color}; the colour is "#" and the label's text read as hex.
    [[nodiscard]] static QVariantList labelChips(const QList<GitHubLabel>& labels);

protected:
    QCoro::Task<Applier> fetch(GitHubService& service, QString owner, QString repo) override;

private:
    QList<GitHubIssue> m_issues;
};

// Recent commits of the default branch.
class GitHubCommitsModel : public RepoTabModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the GitHub screen")
    // The commit whose sheet is open; empty for none.
    Q_PROPERTY(QString selectedSha READ selectedSha NOTIFY selectedCommitChanged)
    Q_PROPERTY(QString selectedMessage READ selectedMessage NOTIFY selectedCommitChanged)
public:
    GitHubCommitsModel(GitHubService& service, WorkspaceLinks links, QString owner, QString repo,
                       QObject* parent = nullptr);
    [[nodiscard]] const QList<GitHubCommit>& commits() const { return m_commits; }
    [[nodiscard]] QVariantList rows() const override;
    [[nodiscard]] QString selectedSha() const { return m_selected ? m_selected->sha : QString(); }
    [[nodiscard]] QString selectedMessage() const;

    // A project with a folder opens the changeset in Diff & Merge; otherwise the sheet.
    Q_INVOKABLE void openCommit(int index);
    Q_INVOKABLE void closeSheet();

signals:
    void selectedCommitChanged();

protected:
    QCoro::Task<Applier> fetch(GitHubService& service, QString owner, QString repo) override;

private:
    WorkspaceLinks m_links;
    QList<GitHubCommit> m_commits;
    std::optional<GitHubCommit> m_selected;
};

// Recent workflow runs with their plain explanations.
class GitHubActionsModel : public RepoTabModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the GitHub screen")
public:
    GitHubActionsModel(GitHubService& service, QString owner, QString repo, QObject* parent = nullptr);
    [[nodiscard]] const QList<GitHubWorkflowRun>& runs() const { return m_runs; }
    [[nodiscard]] QVariantList rows() const override;
    // "success", "danger", "secondary" or "warning".
    [[nodiscard]] static QString statusRole(const GitHubWorkflowRun& run);
    // {symbol, message, role}, or an empty map.
    [[nodiscard]] static QVariantMap explanation(const GitHubWorkflowRun& run);

protected:
    QCoro::Task<Applier> fetch(GitHubService& service, QString owner, QString repo) override;

private:
    QList<GitHubWorkflowRun> m_runs;
};

// First line of a commit message: the text before the first line feed.
[[nodiscard]] QString firstLine(const QString& message);

} // namespace pellory::github
