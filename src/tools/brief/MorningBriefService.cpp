#include "tools/brief/MorningBriefService.h"

#include "core/async/TaskHandle.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "data/database/LocalTaskService.h"
#include "integrations/github/GitHubService.h"
#include "state/AppState.h"
#include "widgets/shared/SnapshotCodec.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace pellory::brief {

namespace {

QString plural(qsizetype count, const QString& one, const QString& many)
{
    return QString::number(count) + (count == 1 ? one : many);
}

BriefItem line(QString id, QString text, std::optional<QString> label = std::nullopt,
               std::optional<QString> section = std::nullopt)
{
    return {std::move(id), std::move(text), std::move(label), std::move(section)};
}

// A failed request counts as an empty list.
template <class T>
QCoro::Task<QList<T>> orEmpty(QCoro::Task<QList<T>> request)
{
    try {
        co_return co_await std::move(request);
    } catch (const std::exception&) {
        co_return QList<T>{};
    }
}

} // namespace

MorningBriefService& MorningBriefService::shared()
{
    static auto* const service = new MorningBriefService({}, QCoreApplication::instance());
    return *service;
}

MorningBriefService::MorningBriefService(Sources sources, QObject* parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_subscription(m_sources.connection)
{
    load();
}

Settings& MorningBriefService::settings() const
{
    return m_sources.settings ? *m_sources.settings : Settings::app();
}

AppState& MorningBriefService::appState() const
{
    return m_sources.appState ? *m_sources.appState : *AppState::shared();
}

github::GitHubService& MorningBriefService::gitHub() const
{
    return m_sources.github ? *m_sources.github : github::GitHubService::shared();
}

void MorningBriefService::load()
{
    const auto stored = settings().find<QJsonObject>(QLatin1String(kStoreKey));
    if (!stored)
        return;
    // An undecodable value stays stored; the service starts without a brief.
    if (auto brief = widgets::decodeSnapshot<MorningBrief>(QJsonDocument(*stored).toJson(QJsonDocument::Compact))) {
        m_current = std::move(*brief);
        emit currentBriefChanged();
    }
}

void MorningBriefService::save(const MorningBrief& brief)
{
    const auto bytes = widgets::encodeSnapshot(brief);
    if (!bytes)
        return;
    settings().setValue<QJsonObject>(QLatin1String(kStoreKey), QJsonDocument::fromJson(*bytes).object());
    settings().sync();
}

bool MorningBriefService::isStale() const
{
    if (!m_current)
        return true;
    const QDateTime made = m_current->generatedAt.toLocalTime();
    if (made.date() != time::now().toLocalTime().date())
        return true;
    return made.time().hour() < 5;
}

void MorningBriefService::startListening()
{
    QPointer<MorningBriefService> self(this);
    m_subscription.start([self](engine::EnginePush push) -> QCoro::Task<> {
        if (self)
            self->handlePush(push);
        co_return;
    });
}

void MorningBriefService::handlePush(const engine::EnginePush& push)
{
    const engine::EngineEventFrame* frame = push.frame();
    if (!frame || frame->event != engine::EngineEvent::scheduleRunCompleted)
        return;
    const int hour = time::now().toLocalTime().time().hour();
    if (hour < 5 || hour > 9)
        return;
    QPointer<MorningBriefService> self(this);
    startDetached("MorningBriefService.generate", [self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        auto generation = self->generate();
        co_await std::move(generation);
    });
}

QDateTime MorningBriefService::overnightWindowStart(const QDateTime& now) const
{
    if (m_current && m_current->generatedAt.toLocalTime().date() == now.toLocalTime().date())
        return m_current->generatedAt;
    return now.addSecs(-28800);
}

QCoro::Task<GitHubDigest> MorningBriefService::fetchGitHubDigest(QDateTime since)
{
    GitHubDigest digest;
    if (appState().githubToken().isEmpty())
        co_return digest;
    github::GitHubService& client = gitHub();
    QList<github::GitHubRepo> repos;
    try {
        auto request = client.request<QList<github::GitHubRepo>>(
            u"user/repos?per_page=100&sort=updated&affiliation=owner,collaborator"_s);
        repos = co_await std::move(request);
    } catch (const std::exception&) {
        co_return digest;
    }
    const QDateTime cutoff = time::now().addSecs(-172800);
    for (const auto& repo : repos.mid(0, 4)) {
        // Both requests of one repository run together.
        auto pullsTask = orEmpty(client.listPullRequests(repo.owner.login, repo.name, u"open"_s));
        auto runsTask = orEmpty(client.listWorkflowRuns(repo.owner.login, repo.name));
        const QList<github::GitHubPR> pulls = co_await std::move(pullsTask);
        const QList<github::GitHubWorkflowRun> runs = co_await std::move(runsTask);
        if (!runs.isEmpty()) {
            const auto& conclusion = runs.first().conclusion;
            if (conclusion == u"failure"_s)
                digest.failingRepos.append(repo.name);
            else if (conclusion == u"success"_s)
                ++digest.passingCount;
        }
        for (const auto& pr : pulls)
            if (pr.state == u"open"_s && pr.updatedAt < cutoff)
                ++digest.staleCount;
    }
    try {
        auto request = client.request<QList<github::GitHubNotification>>(u"notifications?per_page=50"_s);
        const auto notifications = co_await std::move(request);
        for (const auto& notification : notifications)
            if (notification.updatedAt >= since)
                ++digest.newNotificationCount;
    } catch (const std::exception&) {
    }
    co_return digest;
}

QString MorningBriefService::composeNarrative(int overdue, int approvals, const QStringList& failingRepos,
                                              int dueToday)
{
    QStringList parts;
    if (overdue >= 1)
        parts.append(QString::number(overdue) + u" overdue"_s);
    if (approvals > 0)
        parts.append(plural(approvals, u" approval"_s, u" approvals"_s) + u" waiting"_s);
    for (const auto& repo : failingRepos.mid(0, 2))
        parts.append(u"CI failing on "_s + repo);
    if (dueToday > 0)
        parts.append(QString::number(dueToday) + u" due today"_s);
    if (parts.isEmpty())
        return u"All clear \u2014 nothing needs your attention."_s;
    return parts.join(u" \u00b7 "_s);
}

QList<BriefSection> MorningBriefService::sections(const Inputs& in)
{
    QList<BriefSection> result;
    QList<BriefItem> critical;
    if (const auto n = in.overdue.size(); n >= 1) {
        QString text = plural(n, u" task"_s, u" tasks"_s) + u" overdue"_s;
        if (n == 1)
            text += u" \u2014 \""_s + in.overdue.first().title + u'"';
        critical.append(line(u"overdue"_s, text, u"Open"_s, u"projectManagement"_s));
    }
    if (in.approvals > 0)
        critical.append(line(u"approvals"_s,
                             plural(in.approvals, u" agent approval"_s, u" agent approvals"_s)
                                 + u" waiting \u2014 agents are paused"_s,
                             u"Review"_s, u"vuvuzeriHub"_s));
    for (const auto& repo : in.github.failingRepos)
        critical.append(line(u"ci-"_s + repo, repo + u": CI is failing"_s, u"View"_s, u"github"_s));
    if (!critical.isEmpty())
        result.append({u"critical"_s, u"exclamationmark.triangle.fill"_s, u"Needs Attention"_s, critical,
                       BriefTier::critical});

    QList<BriefItem> roadmap;
    for (const auto& task : in.dueToday.mid(0, 3))
        roadmap.append(line(u"today-"_s + task.id, u'"' + task.title + u"\" due today"_s, u"Open"_s,
                            u"projectManagement"_s));
    if (const auto d = in.dueToday.size(); d >= 4)
        roadmap.append(line(u"today-more"_s,
                            u"\u2026and "_s + plural(d - 3, u" more task"_s, u" more tasks"_s) + u" due today"_s));
    if (in.github.staleCount > 0)
        roadmap.append(line(u"stale-prs"_s,
                            plural(in.github.staleCount, u" open PR"_s, u" open PRs"_s)
                                + u" without activity for 2+ days"_s,
                            u"Review"_s, u"github"_s));
    if (!roadmap.isEmpty())
        result.append({u"roadmap"_s, u"list.bullet.clipboard"_s, u"Today's Roadmap"_s, roadmap, BriefTier::attention});

    QList<BriefItem> overnight;
    if (in.overnightSessions > 0)
        overnight.append(line(u"overnight-agents"_s,
                              plural(in.overnightSessions, u" agent session"_s, u" agent sessions"_s)
                                  + u" completed overnight"_s,
                              u"View"_s, u"vuvuzeriHub"_s));
    if (in.github.newNotificationCount > 0)
        overnight.append(line(u"overnight-github"_s,
                              plural(in.github.newNotificationCount, u" GitHub notification"_s,
                                     u" GitHub notifications"_s)
                                  + u" since last night"_s,
                              u"View"_s, u"github"_s));
    if (!overnight.isEmpty())
        result.append({u"overnight"_s, u"moon.stars.fill"_s, u"While You Slept"_s, overnight, BriefTier::info});

    QList<BriefItem> positive;
    if (in.github.passingCount >= 1)
        positive.append(line(u"healthy-repos"_s,
                             plural(in.github.passingCount, u" repo"_s, u" repos"_s) + u" with passing CI"_s));
    if (const auto c = in.doneToday.size(); c > 0)
        positive.append(line(u"done-today"_s, plural(c, u" task"_s, u" tasks"_s) + u" completed today"_s));
    if (result.isEmpty())
        positive.append(line(u"all-clear"_s, u"No overdue tasks, no pending approvals, CI is green."_s));
    if (!positive.isEmpty())
        result.append({u"positive"_s, u"checkmark.seal.fill"_s, u"Looking Good"_s, positive, BriefTier::positive});
    return result;
}

QCoro::Task<> MorningBriefService::generate()
{
    if (m_generating)
        co_return;
    m_generating = true;
    emit isGeneratingChanged();
    QPointer<MorningBriefService> self(this);

    const QDateTime now = time::now();
    const QDateTime local = now.toLocalTime();
    const QDate today = local.date();
    const QDateTime startOfToday(today, QTime(0, 0));

    QList<data::HVTask> tasks;
    try {
        auto read = m_sources.tasks ? m_sources.tasks() : data::LocalTaskService::shared().fetchAllTasksOrNone();
        tasks = co_await std::move(read);
    } catch (const std::exception&) {
        tasks.clear();
    }
    if (!self)
        co_return;

    Inputs in;
    const auto done = u"done"_s;
    for (const auto& task : tasks) {
        if (task.dueDate && task.columnId != done) {
            const QDateTime due = task.dueDate->toLocalTime();
            if (due < startOfToday)
                in.overdue.append(task);
            else if (due.date() == today)
                in.dueToday.append(task);
        }
        if (task.columnId == done && task.updatedAt.toLocalTime().date() == today)
            in.doneToday.append(task);
    }

    const QDateTime since = overnightWindowStart(now);
    const QList<AgentSession> sessions =
        m_sources.sessions ? m_sources.sessions() : AgentCostService::shared().sessions();
    for (const auto& session : sessions)
        if (session.startedAt >= since && session.status != AgentSession::Status::running)
            ++in.overnightSessions;
    in.approvals = appState().pendingApprovalCount();

    auto digest = fetchGitHubDigest(since);
    in.github = co_await std::move(digest);
    if (!self)
        co_return;

    MorningBrief brief;
    brief.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    brief.generatedAt = now;
    brief.sections = sections(in);
    for (const auto& section : brief.sections) {
        if (section.tier == BriefTier::critical) {
            brief.criticalCount = section.items.size();
            break;
        }
    }
    brief.aiNarrative = composeNarrative(int(in.overdue.size()), in.approvals, in.github.failingRepos,
                                         int(in.dueToday.size()));
    m_current = brief;
    emit currentBriefChanged();
    save(brief);
    m_generating = false;
    emit isGeneratingChanged();
}

} // namespace pellory::brief
