#include "projects/ProjectBrainService.h"

#include "core/http/HttpError.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "core/settings/UnreadableValueKeeper.h"
#include "core/time/Clock.h"
#include "integrations/github/GitHubError.h"
#include "projects/ContextExport.h"
#include "projects/RepositorySummaryRules.h"
#include "state/AppState.h"

#include <QJsonObject>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace pellory::projects {

namespace {

json::DateRule storedDates() { return json::DateRule::secondsSince2001(); }

QString describeFailure(const std::exception& error)
{
    if (const auto* gh = dynamic_cast<const github::GitHubError*>(&error))
        return gh->description();
    if (const auto* transport = dynamic_cast<const http::TransportError*>(&error))
        return transport->description();
    if (const auto* decoding = dynamic_cast<const json::DecodeError*>(&error))
        return decoding->text();
    return QString::fromUtf8(error.what());
}

} // namespace

ProjectBrainService::ProjectBrainService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_settings(dependencies.settings)
    , m_readers({dependencies.appState, dependencies.githubBaseUrl})
{
    if (m_settings)
        m_unreadable = std::make_unique<UnreadableValueKeeper>(*m_settings, storageKey, unreadableKey);
    loadBrains();
}

ProjectBrainService::~ProjectBrainService() = default;

ProjectBrainService& ProjectBrainService::shared()
{
    static auto* service = new ProjectBrainService({&Settings::app(), AppState::shared(), {}});
    return *service;
}

// ---- State ----

std::optional<ProjectBrain> ProjectBrainService::brain(const QString& repoFullName) const
{
    const auto found = m_brains.constFind(repoFullName);
    return found == m_brains.constEnd() ? std::nullopt : std::optional<ProjectBrain>(*found);
}

void ProjectBrainService::setBrains(QMap<QString, ProjectBrain> brains)
{
    m_brains = std::move(brains);
    emit brainsChanged();
}

void ProjectBrainService::setBrain(const QString& repoFullName, const ProjectBrain& brain)
{
    m_brains.insert(repoFullName, brain);
    emit brainsChanged();
}

void ProjectBrainService::setSelectedRepo(const std::optional<github::GitHubRepo>& repo)
{
    if (repo == m_selectedRepo)
        return;
    m_selectedRepo = repo;
    emit selectedRepoChanged();
}

std::optional<ProjectBrain> ProjectBrainService::currentBrain() const
{
    return m_selectedRepo ? brain(m_selectedRepo->fullName) : std::nullopt;
}

void ProjectBrainService::setAnalyzeError(const std::optional<QString>& error)
{
    if (error == m_analyzeError)
        return;
    m_analyzeError = error;
    emit analyzeErrorChanged();
}

void ProjectBrainService::setMultiRepoEnabled(bool enabled)
{
    if (enabled == m_multiRepoEnabled)
        return;
    m_multiRepoEnabled = enabled;
    emit multiRepoEnabledChanged();
}

void ProjectBrainService::setAnalyzing(bool analyzing)
{
    if (analyzing == m_isAnalyzing)
        return;
    m_isAnalyzing = analyzing;
    emit isAnalyzingChanged();
}

void ProjectBrainService::setAnalyzingAll(bool analyzing)
{
    if (analyzing == m_isAnalyzingAll)
        return;
    m_isAnalyzingAll = analyzing;
    emit isAnalyzingAllChanged();
}

void ProjectBrainService::setSelectedRepos(const QList<github::GitHubRepo>& repos)
{
    if (repos == m_selectedRepos)
        return;
    m_selectedRepos = repos;
    emit selectedReposChanged();
}

bool ProjectBrainService::isRepoSelected(const github::GitHubRepo& repo) const
{
    return std::any_of(m_selectedRepos.cbegin(), m_selectedRepos.cend(),
                       [&](const github::GitHubRepo& selected) { return selected.id == repo.id; });
}

void ProjectBrainService::toggleRepo(const github::GitHubRepo& repo)
{
    QList<github::GitHubRepo> next = m_selectedRepos;
    const auto found = std::find_if(next.begin(), next.end(),
                                    [&](const github::GitHubRepo& selected) { return selected.id == repo.id; });
    if (found != next.end())
        next.erase(found);
    else if (next.size() < maxSelectedRepos)
        next.append(repo);
    else
        return;
    setSelectedRepos(next);
}

void ProjectBrainService::setCombinedBrain(const std::optional<CombinedProjectBrain>& combined)
{
    m_combinedBrain = combined;
    emit combinedBrainChanged();
}

void ProjectBrainService::sortTreeNodes(QList<GitHubTreeNode>& nodes)
{
    projects::sortTreeNodes(nodes);
}

QString ProjectBrainService::nodeTypeColor(ArchitectureNode::NodeType type)
{
    switch (type) {
    case ArchitectureNode::NodeType::frontend: return u"hvPrimary"_s;
    case ArchitectureNode::NodeType::api: return u"hvSecondary"_s;
    case ArchitectureNode::NodeType::database: return u"hvWarning"_s;
    case ArchitectureNode::NodeType::service: return u"#9966FF"_s;
    case ArchitectureNode::NodeType::auth: return u"hvDanger"_s;
    case ArchitectureNode::NodeType::storage: return u"hvSuccess"_s;
    case ArchitectureNode::NodeType::other: return u"secondaryLabel"_s;
    }
    return u"secondaryLabel"_s;
}

// ---- Storage ----

void ProjectBrainService::loadBrains()
{
    if (!m_settings)
        return;
    const std::optional<QString> stored = m_settings->storedText(storageKey);
    if (!stored)
        return;
    try {
        setBrains(json::decode<QMap<QString, ProjectBrain>>(QByteArrayView(stored->toUtf8()), storedDates()));
    } catch (const std::exception&) {
        // Silent, as stored data that does not read counts as none; the
        // bytes are kept aside before anything overwrites them.
        m_unreadable->markUnreadable();
    }
}

void ProjectBrainService::saveBrains()
{
    if (!m_settings)
        return;
    QJsonObject object;
    try {
        object = json::toJsonValue(m_brains, storedDates()).toObject();
    } catch (const std::exception&) {
        return;
    }
    m_unreadable->keepBeforeOverwrite();
    m_settings->setValue(storageKey, object);
}

// ---- GitHub readers ----

QCoro::Task<std::optional<QString>> ProjectBrainService::fetchReadme(QString owner, QString repo) const
{
    return m_readers.fetchReadme(std::move(owner), std::move(repo));
}

QCoro::Task<QList<github::GitHubCommit>> ProjectBrainService::fetchRecentCommits(QString owner, QString repo) const
{
    return m_readers.fetchRecentCommits(std::move(owner), std::move(repo));
}

QCoro::Task<QList<github::GitHubPR>> ProjectBrainService::fetchOpenPullRequests(QString owner, QString repo) const
{
    return m_readers.fetchOpenPullRequests(std::move(owner), std::move(repo));
}

// ---- Analyses ----

QCoro::Task<> ProjectBrainService::analyze(github::GitHubRepo repo)
{
    const QString key = repo.fullName;
    if (m_running.contains(key))
        co_return;
    m_running.insert(key);
    ++m_analysesStarted;
    setAnalyzing(true);
    setAnalyzeError(std::nullopt);

    QPointer<ProjectBrainService> self(this);
    ProjectBrain working = brain(key).value_or(ProjectBrain{});
    working.repoFullName = key;
    const QString owner = repo.owner.login;
    std::optional<QString> failure;
    try {
        try {
            auto readme = fetchReadme(owner, repo.name);
            std::optional<QString> text = co_await std::move(readme);
            if (text)
                working.readme = std::move(text);
        } catch (const std::exception&) {
            // A README that cannot be read leaves the earlier one.
        }
        if (!self)
            co_return;
        auto commitsTask = fetchRecentCommits(owner, repo.name);
        const QList<github::GitHubCommit> commits = co_await std::move(commitsTask);
        if (!self)
            co_return;
        working.recentActivity.clear();
        for (const github::GitHubCommit& commit : commits) {
            RecentActivityItem item;
            item.id = commit.sha;
            item.plainEnglish = summaryrules::translateCommitMessage(commit.commit.message);
            item.date = commit.commit.author.date.value_or(time::now());
            item.author = commit.commit.author.name;
            item.type = RecentActivityItem::ActivityType::commit;
            working.recentActivity.append(item);
        }
        auto pullsTask = fetchOpenPullRequests(owner, repo.name);
        const QList<github::GitHubPR> pulls = co_await std::move(pullsTask);
        if (!self)
            co_return;
        working.stateOfCodebase = pulls.isEmpty() ? CodebaseState::healthy : CodebaseState::inProgress;
        working.techStack = summaryrules::detectTechStack(repo, working.readme);
        working.architectureNodes = summaryrules::buildArchitecture(working.techStack, repo.name);
        working.summary = summaryrules::buildSummary(working, repo);
        working.lastAnalyzed = time::now();
    } catch (const std::exception& error) {
        failure = describeFailure(error);
    }
    if (!self)
        co_return;
    m_running.remove(key);
    if (failure) {
        setAnalyzeError(u"Analysis failed: "_s + *failure);
        setAnalyzing(false);
        co_return;
    }
    setBrain(key, working);
    saveBrains();
    setAnalyzing(false);
}

QCoro::Task<> ProjectBrainService::analyzeAll()
{
    if (m_selectedRepos.isEmpty())
        co_return;
    setAnalyzingAll(true);
    setAnalyzeError(std::nullopt);
    QPointer<ProjectBrainService> self(this);
    // Every child starts before the first is awaited, so they run together.
    std::vector<QCoro::Task<>> children;
    for (const github::GitHubRepo& repo : m_selectedRepos)
        children.push_back(analyze(repo));
    for (QCoro::Task<>& child : children)
        co_await std::move(child);
    if (!self)
        co_return;
    setCombinedBrain(mergeSelection(time::now()));
    setAnalyzingAll(false);
}

CombinedProjectBrain ProjectBrainService::mergeSelection(const QDateTime& now) const
{
    CombinedProjectBrain combined;
    combined.repos = m_selectedRepos;
    QStringList stack;
    int counter = 0;
    for (const github::GitHubRepo& repo : m_selectedRepos) {
        const std::optional<ProjectBrain> stored = brain(repo.fullName);
        combined.repoSummaries.insert(repo.fullName, stored ? stored->summary : repo.name);
        if (!stored)
            continue;
        for (const QString& tech : stored->techStack)
            if (!stack.contains(tech))
                stack.append(tech);
        for (const ArchitectureNode& node : stored->architectureNodes.mid(0, 3)) {
            ArchitectureNode merged = node;
            merged.id = QString::number(++counter);
            merged.name = repo.name + u'/' + node.name;
            combined.mergedArchitectureNodes.append(merged);
        }
    }
    std::sort(stack.begin(), stack.end());
    combined.mergedTechStack = stack;
    combined.mergedArchitectureNodes = combined.mergedArchitectureNodes.mid(0, 8);
    combined.lastAnalyzed = now;
    return combined;
}

// ---- Exports ----

QString ProjectBrainService::exportContextMarkdown(bool includeArchitecture, bool includeRecent,
                                                   bool includeStack) const
{
    const std::optional<QString> name = m_selectedRepo ? std::optional<QString>(m_selectedRepo->name) : std::nullopt;
    return projects::exportContextMarkdown(name, currentBrain(), {includeArchitecture, includeRecent, includeStack},
                                           time::now());
}

QString ProjectBrainService::exportCombinedMarkdown() const
{
    return projects::exportCombinedMarkdown(m_combinedBrain, time::now());
}

} // namespace pellory::projects
