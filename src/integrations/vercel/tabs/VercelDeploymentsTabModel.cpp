#include "integrations/vercel/tabs/VercelDeploymentsTabModel.h"

#include "core/async/Wait.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "integrations/vercel/VercelProjectViewModels.h"
#include "integrations/vercel/VercelScreenText.h"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

QString statusFilterState(const QString& filter)
{
    if (filter == "Ready"_L1)
        return u"READY"_s;
    if (filter == "Building"_L1)
        return u"BUILDING"_s;
    if (filter == "Error"_L1)
        return u"ERROR"_s;
    if (filter == "Canceled"_L1)
        return u"CANCELED"_s;
    return QString();
}

QString creatorInitial(const VercelDeployment& d)
{
    if (!d.creator)
        return QString();
    const std::optional<QString> text = d.creator->username ? d.creator->username : d.creator->email;
    if (!text || text->isEmpty())
        return QString();
    return text->left(text->at(0).isHighSurrogate() ? 2 : 1).toUpper();
}

} // namespace

VercelDeploymentsTabModel::VercelDeploymentsTabModel(QObject* parent)
    : VercelViewModelBase(parent)
{
    connect(this, &VercelViewModelBase::changed, this, &VercelDeploymentsTabModel::stateChanged);
}

void VercelDeploymentsTabModel::setConnectionId(const QString& id)
{
    if (id == m_connectionId)
        return;
    m_connectionId = id;
    emit stateChanged();
}

QStringList VercelDeploymentsTabModel::statusFilters()
{
    return {u"All"_s, u"Ready"_s, u"Building"_s, u"Error"_s, u"Canceled"_s};
}

QStringList VercelDeploymentsTabModel::dateRanges()
{
    return {u"Today"_s, u"7d"_s, u"30d"_s, u"All"_s};
}

std::optional<QDateTime> VercelDeploymentsTabModel::cutoffDate(const QString& dateRange, const QDateTime& now)
{
    if (dateRange == "Today"_L1)
        return QDateTime(now.toLocalTime().date(), QTime(0, 0), Qt::LocalTime);
    if (dateRange == "7d"_L1)
        return now.addSecs(-604800);
    if (dateRange == "30d"_L1)
        return now.addSecs(-2592000);
    return std::nullopt;
}

void VercelDeploymentsTabModel::setStatusFilter(const QString& filter)
{
    if (!statusFilters().contains(filter) || filter == m_statusFilter)
        return;
    m_statusFilter = filter;
    emit stateChanged();
}

void VercelDeploymentsTabModel::setBranchFilter(const QString& filter)
{
    if (filter == m_branchFilter)
        return;
    m_branchFilter = filter;
    emit stateChanged();
}

void VercelDeploymentsTabModel::setDateRange(const QString& range)
{
    if (!dateRanges().contains(range) || range == m_dateRange)
        return;
    m_dateRange = range;
    emit stateChanged();
}

bool VercelDeploymentsTabModel::matchesFilters(const VercelDeployment& d) const
{
    if (m_statusFilter != "All"_L1 && d.shownState() != statusFilterState(m_statusFilter))
        return false;
    if (!m_branchFilter.isEmpty()
        && !d.metaValue(u"githubCommitRef"_s).value_or(QString()).contains(m_branchFilter, Qt::CaseInsensitive))
        return false;
    const auto cutoff = cutoffDate(m_dateRange, time::now());
    if (cutoff && d.createdAt && QDateTime::fromMSecsSinceEpoch(qint64(*d.createdAt), Qt::UTC) < *cutoff)
        return false;
    return true;
}

QList<VercelDeployment> VercelDeploymentsTabModel::filteredDeployments() const
{
    QList<VercelDeployment> out;
    for (const VercelDeployment& d : m_deployments)
        if (matchesFilters(d))
            out.append(d);
    return out;
}

QString VercelDeploymentsTabModel::buildTimeText(const VercelDeployment& d)
{
    if (!d.ready || !d.buildingAt)
        return QString();
    const qint64 s = qint64((*d.ready - *d.buildingAt) / 1000.0);
    if (s < 60)
        return QString::number(s) + u"s build time"_s;
    return QString::number(s / 60) + u"m "_s + QString::number(s % 60) + u"s build time"_s;
}

QVariantList VercelDeploymentsTabModel::rows() const
{
    QVariantList out;
    for (const VercelDeployment& d : filteredDeployments()) {
        const QString state = d.shownState();
        const auto address = deploymentAddress(d);
        const auto branch = d.metaValue(u"githubCommitRef"_s);
        const auto message = d.metaValue(u"githubCommitMessage"_s);
        out.append(QVariantMap{
            {u"id"_s, d.id},
            {u"name"_s, d.name.value_or(u"Deployment"_s)},
            {u"tone"_s, deploymentStateTone(state)},
            {u"branch"_s, branch.value_or(QString())},
            {u"hasBranch"_s, branch.has_value()},
            {u"commitMessage"_s, message ? u"· "_s + *message : QString()},
            {u"initial"_s, creatorInitial(d)},
            {u"ago"_s, d.createdAt ? time::timeAgo(*d.createdAt / 1000.0) : QString()},
            {u"expanded"_s, m_expandedId == d.id},
            {u"buildTime"_s, buildTimeText(d)},
            {u"address"_s, address ? address->toString() : QString()},
            {u"canCancel"_s, state == "BUILDING"_L1 || state == "QUEUED"_L1 || state == "INITIALIZING"_L1},
            {u"canRedeploy"_s, state == "READY"_L1 || state == "ERROR"_L1},
        });
    }
    return out;
}

QString VercelDeploymentsTabModel::actionTone() const
{
    return actionResult().contains("Error"_L1) ? u"danger"_s : u"success"_s;
}

QString VercelDeploymentsTabModel::redeployQuestion() const
{
    if (!m_redeployTarget)
        return QString();
    const VercelDeployment& d = *m_redeployTarget;
    const QString name = d.name.value_or(d.id);
    const auto branch = d.metaValue(u"githubCommitRef"_s);
    return u"Redeploy "_s + name + (branch ? u" ("_s + *branch + u')' : QString()) + u" to production?"_s;
}

std::optional<VercelDeployment> VercelDeploymentsTabModel::find(const QString& id) const
{
    for (const VercelDeployment& d : m_deployments)
        if (d.id == id)
            return d;
    return std::nullopt;
}

void VercelDeploymentsTabModel::appear()
{
    startDetached("vercelDeploymentsLoad", loadDeploymentsTask(50));
}

void VercelDeploymentsTabModel::loadMore()
{
    startDetached("vercelDeploymentsMore", loadDeploymentsTask(int(m_deployments.size()) + 50));
}

QCoro::Task<> VercelDeploymentsTabModel::loadDeploymentsTask(int limit)
{
    QPointer<VercelDeploymentsTabModel> self(this);
    VercelService& s = service();
    m_isLoading = true;
    emit stateChanged();
    std::optional<QList<VercelDeployment>> loaded;
    try {
        loaded = co_await s.fetchRecentDeployments(limit, s.teamId(), m_connectionId);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        // A failed load keeps the list as it was.
    }
    if (!self)
        co_return;
    if (loaded)
        m_deployments = *loaded;
    m_isLoading = false;
    emit stateChanged();
}

void VercelDeploymentsTabModel::toggleExpanded(const QString& id)
{
    if (m_expandedId == id)
        m_expandedId.reset();
    else
        m_expandedId = id;
    emit stateChanged();
}

void VercelDeploymentsTabModel::copyUrl(const QString& address)
{
    writeClipboard(QUrl(address).toString());
    m_actionResult = u"URL copied!"_s;
    emit stateChanged();
}

void VercelDeploymentsTabModel::viewLogs(const QString& id)
{
    m_logTarget = find(id);
    emit stateChanged();
}

void VercelDeploymentsTabModel::closeLogs()
{
    m_logTarget.reset();
    emit stateChanged();
}

QObject* VercelDeploymentsTabModel::makeLogModel()
{
    if (!m_logTarget)
        return nullptr;
    auto* model = new VercelBuildLogViewModel;
    model->setService(&service());
    model->setDeployment(*m_logTarget, m_connectionId);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

void VercelDeploymentsTabModel::requestCancel(const QString& id)
{
    m_cancelTarget = find(id);
    emit stateChanged();
}

void VercelDeploymentsTabModel::confirmCancel()
{
    if (!m_cancelTarget)
        return;
    startDetached("vercelDeploymentCancel", performCancelTask(*m_cancelTarget));
    m_cancelTarget.reset();
    emit stateChanged();
}

void VercelDeploymentsTabModel::keepDeployment()
{
    m_cancelTarget.reset();
    emit stateChanged();
}

void VercelDeploymentsTabModel::requestRedeploy(const QString& id)
{
    m_redeployTarget = find(id);
    emit stateChanged();
}

void VercelDeploymentsTabModel::confirmRedeploy()
{
    if (!m_redeployTarget || isRedeploying())
        return;
    const VercelDeployment target = *m_redeployTarget;
    startDetached("vercelDeploymentRedeploy", [self = QPointer(this), target]() -> QCoro::Task<> {
        if (self)
            co_await self->performRedeployTask(target);
    });
}

void VercelDeploymentsTabModel::dismissRedeploy()
{
    m_redeployTarget.reset();
    emit stateChanged();
}

QCoro::Task<> VercelDeploymentsTabModel::performCancelTask(VercelDeployment deployment)
{
    QPointer<VercelDeploymentsTabModel> self(this);
    QCoro::Task<> request = service().cancelDeployment(deployment.id);
    const std::optional<QString> failure = co_await failureOf(std::move(request));
    if (!self)
        co_return;
    if (failure) {
        m_actionResult = u"Error: "_s + *failure;
        emit stateChanged();
        co_return;
    }
    m_actionResult = u"Deployment canceled."_s;
    emit stateChanged();
    co_await loadDeploymentsTask(50);
}

QCoro::Task<> VercelDeploymentsTabModel::performRedeployTask(VercelDeployment deployment)
{
    QPointer<VercelDeploymentsTabModel> self(this);
    ++m_redeploying;
    emit stateChanged();
    std::optional<QString> failure;
    try {
        (void)co_await service().redeployDeployment(deployment.id);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!self)
        co_return;
    --m_redeploying;
    if (m_redeployTarget && m_redeployTarget->id == deployment.id)
        m_redeployTarget.reset();
    m_actionResult = failure ? u"Error: "_s + *failure : u"Redeploy triggered."_s;
    emit stateChanged();
    if (failure)
        co_return;
    co_await sleepFor(m_reloadDelay, {});
    if (self)
        co_await self->loadDeploymentsTask(50);
}

} // namespace pellory::vercel
