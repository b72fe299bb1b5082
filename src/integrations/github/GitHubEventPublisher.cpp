#include "integrations/github/GitHubEventPublisher.h"

#include "core/settings/Settings.h"
#include "core/text/UserCharacters.h"
#include "engine/client/MarrowbyAPI.h"
#include "platform/timing/SleepClock.h"
#include "state/AppState.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <chrono>
#include <vector>

namespace pellory::github {

namespace {

constexpr int maxEventsPerCheck = 10;
constexpr qsizetype titleCharacters = 100;
constexpr auto pollPause = std::chrono::seconds(60);

std::function<QList<data::HVProject>()>& projectProvider()
{
    static std::function<QList<data::HVProject>()> provider;
    return provider;
}

std::function<bool()>& engineConnectedProvider()
{
    static std::function<bool()> provider;
    return provider;
}

std::optional<QString> urlText(const std::optional<QUrl>& url)
{
    if (!url)
        return std::nullopt;
    return url->toString();
}

} // namespace

GitHubEventPublisher::GitHubEventPublisher(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{
}

GitHubEventPublisher::~GitHubEventPublisher()
{
    m_stop.request_stop();
}

GitHubEventPublisher& GitHubEventPublisher::shared()
{
    static auto* publisher = new GitHubEventPublisher(Parts{
        [] {
            auto* state = AppState::shared();
            return state ? state->githubToken() : QString();
        },
        [] { return engineConnectedProvider() ? engineConnectedProvider()() : false; },
        [] { return projectProvider() ? projectProvider()() : QList<data::HVProject>{}; },
        nullptr,
        nullptr,
        [](engine::GitHubPREventPayload payload) -> QCoro::Task<> {
            co_await engine::MarrowbyAPI::Events::githubPullRequest(std::move(payload));
        },
        [](engine::GitHubIssueEventPayload payload) -> QCoro::Task<> {
            co_await engine::MarrowbyAPI::Events::githubIssue(std::move(payload));
        },
        nullptr,
        nullptr,
    });
    return *publisher;
}

void GitHubEventPublisher::setProjectProvider(std::function<QList<data::HVProject>()> projects)
{
    projectProvider() = std::move(projects);
}

void GitHubEventPublisher::setEngineConnectedProvider(std::function<bool()> connected)
{
    engineConnectedProvider() = std::move(connected);
}

QString GitHubEventPublisher::commitMarkerKey(const QString& fullName)
{
    return QStringLiteral("gh_poll_%1_last_commit_sha").arg(fullName);
}

QString GitHubEventPublisher::pullRequestMarkerKey(const QString& fullName)
{
    return QStringLiteral("gh_poll_%1_last_pr_check").arg(fullName);
}

QString GitHubEventPublisher::issueMarkerKey(const QString& fullName)
{
    return QStringLiteral("gh_poll_%1_last_issue_check").arg(fullName);
}

void GitHubEventPublisher::start()
{
    if (m_loopRunning)
        return;
    m_loopRunning = true;
    if (!m_isPolling) {
        m_isPolling = true;
        emit isPollingChanged();
    }
    // Runs for the life of the process; the stop token ends it only when the
    // publisher itself goes away.
    [](QPointer<GitHubEventPublisher> self, std::stop_token stop) -> QCoro::Task<> {
        co_await self->loop(std::move(stop));
    }(this, m_stop.get_token());
}

QCoro::Task<> GitHubEventPublisher::loop(std::stop_token stop)
{
    QPointer<GitHubEventPublisher> self(this);
    auto* clock = m_parts.clock ? m_parts.clock : &timing::SleepClock::bootTime();
    while (!stop.stop_requested()) {
        if (!self)
            co_return;
        co_await self->poll();
        if (stop.stop_requested())
            co_return;
        try {
            co_await clock->sleep(pollPause, stop);
        } catch (...) {
            // A cancelled sleep only means the loop is ending.
        }
    }
}

QCoro::Task<> GitHubEventPublisher::poll()
{
    if (m_parts.githubToken().isEmpty())
        co_return;
    if (!m_parts.isEngineConnected())
        co_return;

    QList<std::pair<QString, QString>> watched;
    for (const auto& project : m_parts.projects()) {
        if (auto name = project.githubFullName())
            watched.append(*name);
    }
    if (m_trackedRepoCount != watched.size()) {
        m_trackedRepoCount = watched.size();
        emit trackedRepoCountChanged();
    }
    m_lastPollDate = m_parts.now ? m_parts.now() : QDateTime::currentDateTimeUtc();
    emit lastPollDateChanged();

    std::vector<QCoro::Task<>> checks;
    checks.reserve(watched.size());
    for (const auto& [owner, repo] : watched)
        checks.push_back(checkRepository(owner, repo));
    for (auto& check : checks)
        co_await check;
    emit pollFinished();
}

QCoro::Task<> GitHubEventPublisher::checkRepository(QString owner, QString repo)
{
    QPointer<GitHubEventPublisher> self(this);
    const QString fullName = owner + QLatin1Char('/') + repo;
    if (!self)
        co_return;
    co_await self->checkPushes(owner, repo, fullName);
    if (!self)
        co_return;
    co_await self->checkPullRequests(owner, repo, fullName);
    if (!self)
        co_return;
    co_await self->checkIssues(owner, repo, fullName);
}

QCoro::Task<> GitHubEventPublisher::checkPushes(QString owner, QString repo, QString fullName)
{
    auto& service = m_parts.service ? *m_parts.service : GitHubService::shared();
    QList<GitHubCommit> commits;
    try {
        commits = co_await service.listCommits(owner, repo);
    } catch (...) {
        co_return;
    }
    if (commits.isEmpty())
        co_return;

    auto& settings = m_parts.settings ? *m_parts.settings : Settings::app();
    const QString key = commitMarkerKey(fullName);
    const auto stored = settings.find<QString>(key);
    const QString newest = commits.first().sha;
    if (stored && *stored == newest)
        co_return;
    settings.setValue<QString>(key, newest);
    if (!stored)
        co_return;

    qsizetype end = 1;
    for (qsizetype i = 0; i < commits.size(); ++i) {
        if (commits[i].sha == *stored) {
            end = i;
            break;
        }
    }
    for (qsizetype i = 0; i < std::min<qsizetype>(end, maxEventsPerCheck); ++i) {
        const auto& commit = commits[i];
        engine::GitHubPREventPayload payload;
        payload.action = QStringLiteral("pushed");
        payload.number = 0;
        payload.title = truncatedToCharacters(commit.commit.message, titleCharacters);
        payload.repoFullName = fullName;
        payload.author = commit.commit.author.name;
        payload.url = urlText(commit.htmlURL);
        try {
            co_await m_parts.postPullRequest(std::move(payload));
        } catch (...) {
            // Dropped: the marker has moved on already.
        }
    }
}

std::optional<QDateTime> GitHubEventPublisher::swapDateMarker(const QString& key)
{
    auto& settings = m_parts.settings ? *m_parts.settings : Settings::app();
    std::optional<QDateTime> last;
    if (const auto text = settings.find<QString>(key)) {
        const auto date = QDateTime::fromString(*text, Qt::ISODateWithMs);
        if (date.isValid())
            last = date;
    }
    const auto now = m_parts.now ? m_parts.now() : QDateTime::currentDateTimeUtc();
    settings.setValue<QString>(key, now.toUTC().toString(Qt::ISODateWithMs));
    return last;
}

QCoro::Task<> GitHubEventPublisher::checkPullRequests(QString owner, QString repo, QString fullName)
{
    auto& service = m_parts.service ? *m_parts.service : GitHubService::shared();
    QList<GitHubPR> pulls;
    try {
        pulls = co_await service.listPullRequests(owner, repo, QStringLiteral("open"));
    } catch (...) {
        co_return;
    }
    const auto last = swapDateMarker(pullRequestMarkerKey(fullName));
    if (!last)
        co_return;

    int sent = 0;
    for (const auto& pull : pulls) {
        if (sent == maxEventsPerCheck)
            break;
        if (!(pull.updatedAt > *last))
            continue;
        ++sent;
        engine::GitHubPREventPayload payload;
        if (pull.createdAt > *last)
            payload.action = QStringLiteral("opened");
        else if (pull.mergedAt)
            payload.action = QStringLiteral("closed");
        else
            payload.action = QStringLiteral("synchronize");
        payload.number = pull.number;
        payload.title = pull.title;
        payload.repoFullName = fullName;
        payload.author = pull.user.login;
        payload.url = urlText(pull.htmlURL);
        payload.body = pull.body;
        try {
            co_await m_parts.postPullRequest(std::move(payload));
        } catch (...) {
        }
    }
}

QCoro::Task<> GitHubEventPublisher::checkIssues(QString owner, QString repo, QString fullName)
{
    auto& service = m_parts.service ? *m_parts.service : GitHubService::shared();
    QList<GitHubIssue> issues;
    try {
        issues = co_await service.listIssues(owner, repo, QStringLiteral("open"));
    } catch (...) {
        co_return;
    }
    const auto last = swapDateMarker(issueMarkerKey(fullName));
    if (!last)
        co_return;

    int sent = 0;
    for (const auto& issue : issues) {
        if (sent == maxEventsPerCheck)
            break;
        if (!(issue.updatedAt > *last))
            continue;
        ++sent;
        engine::GitHubIssueEventPayload payload;
        payload.action = issue.createdAt > *last ? QStringLiteral("opened") : QStringLiteral("edited");
        payload.number = issue.number;
        payload.title = issue.title;
        payload.repoFullName = fullName;
        payload.author = issue.user.login;
        payload.url = urlText(issue.htmlURL);
        payload.body = issue.body;
        QList<QString> labels;
        for (const auto& label : issue.labels)
            labels.append(label.name);
        payload.labels = labels;
        try {
            co_await m_parts.postIssue(std::move(payload));
        } catch (...) {
        }
    }
}

} // namespace pellory::github
