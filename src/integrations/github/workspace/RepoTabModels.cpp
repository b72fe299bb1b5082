#include "integrations/github/workspace/RepoTabModels.h"

#include "core/async/Cancelled.h"
#include "core/text/WordCase.h"
#include "core/time/RelativeTime.h"
#include "data/projects/ProjectStore.h"
#include "integrations/github/GitHubService.h"
#include "integrations/github/workspace/PRFilesModel.h"
#include "integrations/github/workspace/PRHealthSummaryModel.h"
#include "state/AppState.h"
#include "state/HexColor.h"
#include "tools/diff/screens/DiffMergeViewModel.h"
#include "tools/diff/service/DiffMergeService.h"

#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <exception>

using namespace Qt::StringLiterals;

namespace pellory::github {

QString firstLine(const QString& message)
{
    const auto feed = message.indexOf(u'\n');
    return feed < 0 ? message : message.left(feed);
}

WorkspaceLinks WorkspaceLinks::shared()
{
    return over(projects::ProjectStore::shared(), diff::DiffMergeViewModel::sharedService(), AppState::shared());
}

WorkspaceLinks WorkspaceLinks::over(projects::ProjectStore& store, diff::DiffMergeService& diffs, ShellState* shell)
{
    WorkspaceLinks links;
    QPointer<ShellState> state(shell);
    links.localFolder = [&store](const QString& owner, const QString& repo) -> std::optional<QString> {
        const auto project = store.projectForRepo(owner, repo);
        if (!project || project->folderPath.isEmpty())
            return std::nullopt;
        return project->folderPath;
    };
    links.openCommitChangeset = [&diffs, state](const QString& folder, const QString& sha) {
        auto& service = diffs;
        service.setDeepLinkSource(diff::DiffDeepLinkSource{});
        service.setWorkingDirectory(folder);
        service.setCsBaseRef(sha + u'^');
        service.setCsHeadRef(sha);
        if (service.activeTool() != diff::DiffMergeTool::Changeset)
            service.setActiveTool(diff::DiffMergeTool::Changeset);
        startDetached("github.commitChangeset", service.loadChangeset());
        if (state)
            state->setSelectedSection(AppSection::diffMerge);
    };
    links.openPullRequest = [&diffs, state](const QString& owner, const QString& repo, qint64 number,
                                            const QString& title) {
        auto& service = diffs;
        service.useGitHubRepository(owner, repo, std::nullopt);
        diff::DiffDeepLinkSource source;
        source.kind = diff::DiffDeepLinkSource::Kind::GithubPR;
        source.owner = owner;
        source.repo = repo;
        source.number = number;
        source.title = title;
        service.setDeepLinkSource(source);
        if (state)
            state->setSelectedSection(AppSection::diffMerge);
    };
    return links;
}

// ---- RepoTabModel ----

RepoTabModel::RepoTabModel(GitHubService& service, QString owner, QString repo, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_owner(std::move(owner))
    , m_repo(std::move(repo))
{
}

void RepoTabModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void RepoTabModel::setRepository(const QString& owner, const QString& repo)
{
    if (owner == m_owner && repo == m_repo)
        return;
    m_owner = owner;
    m_repo = repo;
    emit repositoryChanged();
    if (m_shown)
        show();
}

void RepoTabModel::show()
{
    m_shown = true;
    setLoading(true);
    m_load.start(
        [this, owner = m_owner, repo = m_repo](std::stop_token) -> QCoro::Task<Applier> {
            auto work = fetch(m_service, owner, repo);
            co_return co_await std::move(work);
        },
        [this](Applier apply) {
            apply();
            setLoading(false);
        });
}

// Awaits `task`; any failure but a cancellation gives `fallback`.
template<typename T>
static QCoro::Task<T> orEmpty(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        co_return T{};
    }
}

// ---- Pull requests ----

GitHubPRListModel::GitHubPRListModel(GitHubService& service, WorkspaceLinks links, QString owner, QString repo,
                                     QObject* parent)
    : RepoTabModel(service, std::move(owner), std::move(repo), parent)
    , m_links(std::move(links))
{
}

void GitHubPRListModel::setPullRequests(QList<GitHubPR> prs)
{
    m_prs = std::move(prs);
    emit rowsChanged();
}

QVariantMap GitHubPRListModel::detail(int index) const
{
    if (index < 0 || index >= m_prs.size())
        return {};
    const GitHubPR& pr = m_prs.at(index);
    const PRStateStyle style = prStateStyle(pr);
    QVariantList facts{
        QVariantMap{{u"icon"_s, u"person.circle"_s}, {u"label"_s, u"Author"_s}, {u"value"_s, pr.user.login}},
        QVariantMap{{u"icon"_s, u"calendar"_s}, {u"label"_s, u"Created"_s},
                    {u"value"_s, time::relativeText(pr.createdAt, time::RelativeVariant::Short)}},
        QVariantMap{{u"icon"_s, u"clock.arrow.circlepath"_s}, {u"label"_s, u"Updated"_s},
                    {u"value"_s, time::relativeText(pr.updatedAt, time::RelativeVariant::Short)}},
    };
    if (pr.mergedAt)
        facts.append(QVariantMap{{u"icon"_s, u"arrow.triangle.merge"_s}, {u"label"_s, u"Merged"_s},
                                 {u"value"_s, time::relativeText(*pr.mergedAt, time::RelativeVariant::Short)}});
    return {
        {u"number"_s, QString::number(pr.number)},
        {u"title"_s, pr.title},
        {u"stateLabel"_s, style.label},
        {u"stateSymbol"_s, style.symbol},
        {u"stateColor"_s, style.color},
        {u"facts"_s, facts},
        {u"labels"_s, GitHubIssuesModel::labelChips(pr.labels)},
        {u"body"_s, pr.body.value_or(QString())},
        {u"url"_s, pr.htmlURL.value_or(QUrl())},
    };
}

QObject* GitHubPRListModel::createHealthModel(int index)
{
    auto* model = new PRHealthSummaryModel;
    model->setPullRequest(pr(index));
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

QObject* GitHubPRListModel::createFilesModel(int index)
{
    auto* model = new PRFilesModel(m_service, m_links, owner(), repo(), pr(index));
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

QCoro::Task<RepoTabModel::Applier> GitHubPRListModel::fetch(GitHubService& service, QString owner, QString repo)
{
    auto request = orEmpty(service.listPullRequests(owner, repo, u"open"_s));
    QList<GitHubPR> prs = co_await std::move(request);
    co_return [this, prs = std::move(prs)] {
        m_prs = prs;
        emit rowsChanged();
    };
}

QVariantList GitHubPRListModel::rows() const
{
    QVariantList rows;
    rows.reserve(m_prs.size());
    for (const auto& pr : m_prs) {
        rows.append(QVariantMap{
            {u"id"_s, pr.id},
            {u"titleLine"_s, u'#' + QString::number(pr.number) + u' ' + pr.title},
            {u"author"_s, pr.user.login},
            {u"draft"_s, pr.draft},
            {u"symbol"_s, pr.draft ? u"arrow.triangle.pull"_s : u"arrow.triangle.merge"_s},
            {u"updatedAt"_s, pr.updatedAt},
        });
    }
    return rows;
}

// ---- Issues ----

GitHubIssuesModel::GitHubIssuesModel(GitHubService& service, QString owner, QString repo, QObject* parent)
    : RepoTabModel(service, std::move(owner), std::move(repo), parent)
{
}

QCoro::Task<RepoTabModel::Applier> GitHubIssuesModel::fetch(GitHubService& service, QString owner, QString repo)
{
    auto request = orEmpty(service.listIssues(owner, repo, u"open"_s));
    QList<GitHubIssue> issues = co_await std::move(request);
    co_return [this, issues = std::move(issues)] {
        m_issues = issues;
        emit rowsChanged();
    };
}

QVariantList GitHubIssuesModel::labelChips(const QList<GitHubLabel>& labels)
{
    QVariantList chips;
    for (const auto& label : labels)
        chips.append(QVariantMap{{u"id"_s, label.id},
                                 {u"name"_s, label.name},
                                 {u"color"_s, hexcolor::initHex(u'#' + label.color)}});
    return chips;
}

QVariantList GitHubIssuesModel::rows() const
{
    QVariantList rows;
    rows.reserve(m_issues.size());
    for (const auto& issue : m_issues) {
        rows.append(QVariantMap{
            {u"id"_s, issue.id},
            {u"titleLine"_s, u'#' + QString::number(issue.number) + u' ' + issue.title},
            {u"labels"_s, labelChips(issue.labels)},
            {u"assignee"_s, issue.assignees.isEmpty() ? QString() : issue.assignees.first().login},
            {u"updatedAt"_s, issue.updatedAt},
            {u"url"_s, issue.htmlURL.value_or(QUrl())},
        });
    }
    return rows;
}

// ---- Commits ----

GitHubCommitsModel::GitHubCommitsModel(GitHubService& service, WorkspaceLinks links, QString owner, QString repo,
                                       QObject* parent)
    : RepoTabModel(service, std::move(owner), std::move(repo), parent)
    , m_links(std::move(links))
{
}

QCoro::Task<RepoTabModel::Applier> GitHubCommitsModel::fetch(GitHubService& service, QString owner, QString repo)
{
    auto request = orEmpty(service.listCommits(owner, repo, std::nullopt));
    QList<GitHubCommit> commits = co_await std::move(request);
    co_return [this, commits = std::move(commits)] {
        m_commits = commits;
        emit rowsChanged();
    };
}

QVariantList GitHubCommitsModel::rows() const
{
    QVariantList rows;
    rows.reserve(m_commits.size());
    for (const auto& commit : m_commits) {
        QVariantMap row{
            {u"sha"_s, commit.sha},
            {u"shortSha"_s, commit.sha.left(7)},
            {u"firstLine"_s, firstLine(commit.commit.message)},
            {u"author"_s, commit.commit.author.name},
            {u"hasDate"_s, commit.commit.author.date.has_value()},
        };
        if (commit.commit.author.date)
            row.insert(u"date"_s, *commit.commit.author.date);
        rows.append(row);
    }
    return rows;
}

QString GitHubCommitsModel::selectedMessage() const
{
    return m_selected ? firstLine(m_selected->commit.message) : QString();
}

void GitHubCommitsModel::openCommit(int index)
{
    if (index < 0 || index >= m_commits.size())
        return;
    const GitHubCommit commit = m_commits.at(index);
    const auto folder = m_links.localFolder ? m_links.localFolder(owner(), repo()) : std::nullopt;
    if (folder) {
        if (m_links.openCommitChangeset)
            m_links.openCommitChangeset(*folder, commit.sha);
        return;
    }
    m_selected = commit;
    emit selectedCommitChanged();
}

void GitHubCommitsModel::closeSheet()
{
    if (!m_selected)
        return;
    m_selected.reset();
    emit selectedCommitChanged();
}

// ---- Workflow runs ----

GitHubActionsModel::GitHubActionsModel(GitHubService& service, QString owner, QString repo, QObject* parent)
    : RepoTabModel(service, std::move(owner), std::move(repo), parent)
{
}

QCoro::Task<RepoTabModel::Applier> GitHubActionsModel::fetch(GitHubService& service, QString owner, QString repo)
{
    auto request = orEmpty(service.listWorkflowRuns(owner, repo));
    QList<GitHubWorkflowRun> runs = co_await std::move(request);
    co_return [this, runs = std::move(runs)] {
        m_runs = runs;
        emit rowsChanged();
    };
}

QString GitHubActionsModel::statusRole(const GitHubWorkflowRun& run)
{
    const QString conclusion = run.conclusion.value_or(QString());
    if (run.conclusion && conclusion == u"success")
        return u"success"_s;
    if (run.conclusion && conclusion == u"failure")
        return u"danger"_s;
    if (run.conclusion && conclusion == u"cancelled")
        return u"secondary"_s;
    return u"warning"_s;
}

QVariantMap GitHubActionsModel::explanation(const GitHubWorkflowRun& run)
{
    if (run.conclusion == u"failure"_s)
        return {{u"symbol"_s, u"xmark.circle.fill"_s},
                {u"message"_s, u"Build failed — check your last commit for syntax errors or test failures."_s},
                {u"role"_s, u"danger"_s}};
    if (run.conclusion == u"success"_s)
        return {{u"symbol"_s, u"checkmark.circle.fill"_s},
                {u"message"_s, u"All checks passed."_s},
                {u"role"_s, u"success"_s}};
    if (run.status == u"in_progress")
        return {{u"symbol"_s, u"arrow.triangle.2.circlepath"_s},
                {u"message"_s, u"Build in progress…"_s},
                {u"role"_s, u"warning"_s}};
    return {};
}

QVariantList GitHubActionsModel::rows() const
{
    QVariantList rows;
    rows.reserve(m_runs.size());
    for (const auto& run : m_runs) {
        rows.append(QVariantMap{
            {u"id"_s, run.id},
            {u"name"_s, run.name.value_or(u"Workflow"_s)},
            {u"statusText"_s, capitalizedWords(run.status)},
            {u"dotRole"_s, statusRole(run)},
            {u"explanation"_s, explanation(run)},
            {u"isFailure"_s, run.conclusion == u"failure"_s},
            {u"url"_s, run.htmlURL.value_or(QUrl())},
            {u"updatedAt"_s, run.updatedAt},
        });
    }
    return rows;
}

} // namespace pellory::github
