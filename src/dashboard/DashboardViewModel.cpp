#include "dashboard/DashboardViewModel.h"

#include "state/AppState.h"
#include "state/HexColor.h"
#include "core/time/RelativeTime.h"
#include "engine/client/EngineConnection.h"
#include "ui/design/Theme.h"

#include <QLocale>
#include <QPointer>
#include <QSet>

#include <cmath>
#include <stdexcept>

namespace pellory::dashboard {

namespace {

// Runs one request of a repository step; a failure counts as "no result".
template<typename T>
QCoro::Task<std::optional<T>> attempt(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<> deliverPush(QPointer<DashboardViewModel> target, engine::EnginePush push)
{
    // A push that arrives after the view model is gone is dropped.
    if (target)
        target->handleEnginePush(push);
    co_return;
}

bool equalIgnoringCase(const QString& a, const QString& b)
{
    const QLocale locale;
    return locale.toLower(a) == locale.toLower(b);
}

bool containsIgnoringCase(const QString& text, const QString& part)
{
    const QLocale locale;
    return locale.toLower(text).contains(locale.toLower(part));
}

std::optional<QUrl> urlFromText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    return url;
}

} // namespace

DashboardViewModel::DashboardViewModel(DashboardServices services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_subscription(m_services.engine)
{
}

DashboardViewModel::~DashboardViewModel() = default;

void DashboardViewModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void DashboardViewModel::setLoadingHealth(bool loading)
{
    if (m_isLoadingHealth == loading)
        return;
    m_isLoadingHealth = loading;
    emit isLoadingHealthChanged();
}

bool DashboardViewModel::vercelConnected() const
{
    if (m_services.appState && !m_services.appState->vercelToken().isEmpty())
        return true;
    return m_services.integrations && m_services.integrations->isConnected(QStringLiteral("vercel"));
}

QCoro::Task<> DashboardViewModel::load()
{
    if (m_isLoading)
        co_return;
    setLoading(true);
    QPointer<DashboardViewModel> self(this);
    m_eventTask = m_subscription.start(
        [self](engine::EnginePush push) { return deliverPush(self, std::move(push)); });

    auto counts = loadTaskCounts();
    auto health = loadProjectHealth();
    auto activity = loadGitHubActivity();
    co_await std::move(counts);
    co_await std::move(health);
    co_await std::move(activity);
    if (self)
        setLoading(false);
}

QCoro::Task<> DashboardViewModel::refresh()
{
    QPointer<DashboardViewModel> self(this);
    AgentCostSource* cost = m_services.cost;
    vercel::VercelService* vercel = m_services.vercel;
    const bool withVercel = vercel && vercelConnected();

    std::optional<QCoro::Task<>> costTask;
    if (cost)
        costTask.emplace(cost->refresh());
    auto counts = loadTaskCounts();
    auto health = loadProjectHealth();
    auto activity = loadGitHubActivity();
    std::optional<QCoro::Task<>> vercelTask;
    if (withVercel)
        vercelTask.emplace(vercel->fetchCurrentUser());

    if (costTask)
        co_await std::move(*costTask);
    co_await std::move(counts);
    co_await std::move(health);
    co_await std::move(activity);
    if (vercelTask)
        co_await std::move(*vercelTask);
}

QCoro::Task<> DashboardViewModel::loadTaskCounts()
{
    QPointer<DashboardViewModel> self(this);
    QList<data::HVTask> tasks;
    if (m_services.fetchTasks) {
        try {
            tasks = co_await m_services.fetchTasks();
        } catch (...) {
            tasks.clear(); // a failed read counts as no tasks
        }
    }
    if (!self)
        co_return;
    int open = 0, inProgress = 0, blocked = 0;
    for (const data::HVTask& task : tasks) {
        if (task.columnId != QLatin1String("done"))
            ++open;
        if (task.columnId == QLatin1String("in-progress"))
            ++inProgress;
        if (task.columnId == QLatin1String("blocked"))
            ++blocked;
    }
    m_openTaskCount = open;
    m_inProgressCount = inProgress;
    m_blockedTaskCount = blocked;
    emit taskCountsChanged();
}

ProjectHealth DashboardViewModel::computeHealth(const std::optional<GitHubWorkflowRun>& latestRun, int openPRCount)
{
    const std::optional<QString> conclusion = latestRun ? latestRun->conclusion : std::nullopt;
    if (conclusion == QStringLiteral("failure"))
        return ProjectHealth::red;
    if (openPRCount > 10)
        return ProjectHealth::red;
    if (openPRCount > 3)
        return ProjectHealth::yellow;
    if (conclusion == QStringLiteral("cancelled"))
        return ProjectHealth::yellow;
    return ProjectHealth::green;
}

DeploymentStatus DashboardViewModel::vercelDeploymentStatus(const std::optional<QString>& state)
{
    if (!state)
        return DeploymentStatus::unknown;
    if (*state == QLatin1String("READY"))
        return DeploymentStatus::live;
    if (*state == QLatin1String("ERROR") || *state == QLatin1String("CANCELED"))
        return DeploymentStatus::down;
    if (*state == QLatin1String("BUILDING") || *state == QLatin1String("INITIALIZING") || *state == QLatin1String("QUEUED"))
        return DeploymentStatus::deploying;
    return DeploymentStatus::unknown;
}

QString DashboardViewModel::relativeTimeText(const QDateTime& date)
{
    return time::relativePhrase(date, time::RelativePresentation::Named, time::RelativeUnits::Wide);
}

QCoro::Task<> DashboardViewModel::loadProjectHealth()
{
    QPointer<DashboardViewModel> self(this);
    setLoadingHealth(true);
    GitHubService* github = m_services.github;
    // Without a client or a token there is nothing to ask (checked here rather
    // than left to the client's error: this runs at every start).
    if (!github || !github->token()) {
        setLoadingHealth(false); // the previous health list and map stay
        co_return;
    }
    QList<GitHubRepo> repos;
    try {
        repos = co_await github->request<QList<GitHubRepo>>(reposPath);
    } catch (...) {
        // The previous health list and map stay.
        if (self)
            setLoadingHealth(false);
        co_return;
    }
    if (!self)
        co_return;

    repos = repos.mid(0, healthRepositoryLimit);
    QList<ProjectHealthData> result;
    QHash<QString, GitHubRepo> repoMap;
    for (const GitHubRepo& repo : repos) {
        const QString owner = repo.owner.login;
        const QString name = repo.name;
        // The four requests of one repository run side by side; repositories one after another.
        auto pullsTask = attempt(github->listPullRequests(owner, name, QStringLiteral("open")));
        auto runsTask = attempt(github->listWorkflowRuns(owner, name));
        auto releaseTask = attempt(github->latestRelease(owner, name));
        auto deploymentsTask = attempt(github->listDeployments(owner, name));
        const auto pulls = co_await std::move(pullsTask);
        const auto runs = co_await std::move(runsTask);
        const auto release = co_await std::move(releaseTask);
        const auto deployments = co_await std::move(deploymentsTask);
        if (!self)
            co_return;

        ProjectHealthData entry;
        entry.openPRCount = 0;
        for (const GitHubPR& pull : pulls.value_or(QList<GitHubPR>()))
            if (pull.state == QLatin1String("open"))
                ++entry.openPRCount;
        std::optional<GitHubWorkflowRun> latestRun;
        if (runs && !runs->isEmpty())
            latestRun = runs->first();
        entry.health = computeHealth(latestRun, entry.openPRCount);
        entry.ciStatus = latestRun ? latestRun->conclusion.value_or(latestRun->status) : noValue;

        std::optional<QDateTime> deployDate;
        if (deployments && !deployments->isEmpty())
            deployDate = deployments->first().createdAt;
        else if (release && release->publishedAt)
            deployDate = release->publishedAt;
        else if (latestRun)
            deployDate = latestRun->updatedAt;
        entry.lastDeploy = deployDate ? relativeTimeText(*deployDate) : noValue;

        entry.agentActive = false;
        if (m_services.cost)
            for (const QString& task : m_services.cost->activeSessionTasks())
                if (containsIgnoringCase(task, name))
                    entry.agentActive = true;

        entry.id = owner + QLatin1Char('/') + name;
        entry.repoName = name;
        entry.repoOwner = owner;
        result.append(entry);
        repoMap.insert(entry.id, repo);
    }

    if (ProjectSource* projectSource = m_services.projects) {
        QList<data::HVProject> projects = projectSource->projects();
        if (projects.isEmpty()) {
            co_await projectSource->load();
            if (!self)
                co_return;
            projects = projectSource->projects();
        }
        for (ProjectHealthData& entry : result) {
            for (const data::HVProject& project : projects) {
                const auto fullName = project.githubFullName();
                if (fullName && fullName->first + QLatin1Char('/') + fullName->second == entry.id) {
                    entry.matchedProjectId = project.id;
                    break;
                }
            }
        }
    }

    result = co_await attachDeployments(std::move(result));
    if (!self)
        co_return;

    m_healthRepoMap = repoMap;
    m_projectHealthItems = result;
    emit projectHealthItemsChanged();
    setLoadingHealth(false);
}

QCoro::Task<QList<ProjectHealthData>> DashboardViewModel::attachDeployments(QList<ProjectHealthData> entries)
{
    QPointer<DashboardViewModel> self(this);
    vercel::VercelService* vercel = m_services.vercel;
    pellory::deployments::DeploymentService* deploymentSource = m_services.deployments;

    if (vercel && vercelConnected()) {
        QList<vercel::VercelProject> projects = vercel->allProjects();
        if (projects.isEmpty()) {
            co_await vercel->fetchCurrentUser();
            if (!self)
                co_return entries;
            projects = vercel->allProjects();
        }
        for (ProjectHealthData& entry : entries) {
            for (const vercel::VercelProject& project : projects) {
                if (!equalIgnoringCase(project.name, entry.repoName))
                    continue;
                const std::optional<vercel::VercelDeployment> production = project.productionDeployment();
                DeploymentInfo info;
                info.platform = DeploymentPlatform::vercel;
                if (production) {
                    info.status = vercelDeploymentStatus(
                        production->readyState ? production->readyState
                                               : production->state.value_or(QStringLiteral("UNKNOWN")));
                    if (production->url) {
                        QString text = *production->url;
                        if (!text.startsWith(QLatin1String("http")))
                            text.prepend(QStringLiteral("https://"));
                        info.productionURL = urlFromText(text);
                    }
                    if (production->createdAt)
                        info.lastDeployTime = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(*production->createdAt)), Qt::UTC);
                } else {
                    info.status = DeploymentStatus::unknown;
                }
                info.vercelProjectId = project.id;
                entry.deployments.append(info);
                break;
            }
        }
    }

    if (deploymentSource) {
        const QList<ConnectedDeployment> deployments = deploymentSource->deployments();
        for (ProjectHealthData& entry : entries) {
            for (const ConnectedDeployment& deployment : deployments) {
                if (deployment.platform == DeploymentPlatform::vercel
                    || !containsIgnoringCase(deployment.projectName, entry.repoName))
                    continue;
                DeploymentInfo info;
                info.platform = deployment.platform;
                info.status = deployment.currentStatus;
                info.productionURL = urlFromText(deployment.url);
                info.lastDeployTime = deployment.lastDeployTime;
                info.connectedDeploymentId = deployment.id;
                entry.deployments.append(info);
            }
        }
    }
    co_return entries;
}

ActivityEventType DashboardViewModel::eventTypeForSubject(const QString& subjectType)
{
    if (subjectType == QLatin1String("PullRequest"))
        return ActivityEventType::pr;
    if (subjectType == QLatin1String("Issue"))
        return ActivityEventType::issue;
    if (subjectType == QLatin1String("Commit"))
        return ActivityEventType::commit;
    return ActivityEventType::agentEvent;
}

QCoro::Task<> DashboardViewModel::loadGitHubActivity()
{
    QPointer<DashboardViewModel> self(this);
    if (!m_services.appState || m_services.appState->githubToken().isEmpty() || !m_services.github)
        co_return;
    QList<GitHubNotification> notifications;
    try {
        notifications = co_await m_services.github->request<QList<GitHubNotification>>(notificationsPath);
    } catch (...) {
        co_return; // the feed stays as it was
    }
    if (!self)
        co_return;

    QSet<QString> knownTitles;
    for (const ActivityFeedItem& item : m_activityItems)
        knownTitles.insert(item.title);
    const QColor githubColor = hexcolor::initHex(QStringLiteral("#6e5494"));
    for (const GitHubNotification& notification : notifications.mid(0, 20)) {
        if (knownTitles.contains(notification.subject.title))
            continue;
        ActivityFeedItem item;
        item.id = QUuid::createUuid();
        item.timestamp = notification.updatedAt;
        item.source = ActivitySource::github;
        item.eventType = eventTypeForSubject(notification.subject.type);
        item.repoName = notification.repository.fullName;
        item.repoColor = githubColor;
        item.actorName = QStringLiteral("GitHub");
        item.title = notification.subject.title;
        m_activityItems.append(item);
    }
    sortActivityItems();
    capActivityItems();
    emit activityItemsChanged();
}

void DashboardViewModel::handleEnginePush(const engine::EnginePush& push)
{
    if (const engine::EngineEventFrame* frame = push.frame()) {
        const QString& name = frame->event;
        std::optional<ActivityFeedItem> item;
        if (name == engine::EngineEvent::agentMessage || name == engine::EngineEvent::agentTerminated) {
            item.emplace();
            item->actorName = QStringLiteral("Agent");
            item->title = QStringLiteral("Agent activity");
            item->eventType = ActivityEventType::agentEvent;
        } else if (name == engine::EngineEvent::scheduleRunCompleted || name == engine::EngineEvent::scheduleRunStarted) {
            item.emplace();
            item->actorName = QStringLiteral("Cron");
            item->title = QStringLiteral("Cron job triggered");
            item->eventType = ActivityEventType::cronJob;
        }
        if (item) {
            item->id = QUuid::createUuid();
            item->timestamp = QDateTime::currentDateTimeUtc(); // the time of handling, not the frame's
            item->source = ActivitySource::marrowby;
            item->repoName = QStringLiteral("Marrowby");
            item->repoColor = Theme::shared().hvPrimary();
            m_activityItems.prepend(*item);
        }
        capActivityItems();
        if (item)
            emit activityItemsChanged();
    }
    emit enginePushHandled();
}

void DashboardViewModel::sortActivityItems()
{
    std::stable_sort(m_activityItems.begin(), m_activityItems.end(),
                     [](const ActivityFeedItem& a, const ActivityFeedItem& b) { return a.timestamp > b.timestamp; });
}

void DashboardViewModel::capActivityItems()
{
    if (m_activityItems.size() > maxActivityItems)
        m_activityItems.resize(maxActivityItems);
}

void DashboardViewModel::setActivityItems(const QList<ActivityFeedItem>& items)
{
    m_activityItems = items;
    emit activityItemsChanged();
}

void DashboardViewModel::cancelEventTask()
{
    if (m_eventTask)
        m_eventTask->cancel();
    m_eventTask.reset();
}

} // namespace pellory::dashboard
