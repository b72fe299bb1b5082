#include "integrations/vercel/VercelAccountViewModels.h"

#include "data/integrations/IntegrationsService.h"
#include "integrations/vercel/VercelScreenText.h"
#include "state/AppState.h"
#include "ui/design/UrlOpener.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

QVariantMap tile(const QString& label, const QString& value, const QString& tone)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"tone"_s, tone}};
}

QString shownLabel(const data::IntegrationConnection& c)
{
    return c.label.isEmpty() ? c.displayName : c.label;
}

} // namespace

// ---- base ----

void VercelViewModelBase::setService(VercelService* service)
{
    m_service = service;
    watch();
    emit changed();
}

VercelService& VercelViewModelBase::service() const
{
    if (!m_service) {
        m_service = &VercelService::shared();
        const_cast<VercelViewModelBase*>(this)->watch();
    }
    return *m_service;
}

void VercelViewModelBase::watch()
{
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    VercelService* s = m_service.data();
    if (!s)
        return;
    for (auto signal : {&VercelService::projectsByConnectionChanged, &VercelService::currentUserChanged,
                        &VercelService::teamIdChanged, &VercelService::isConnectedChanged,
                        &VercelService::isLoadingChanged, &VercelService::errorMessageChanged,
                        &VercelService::teamIdsChanged, &VercelService::cachedAllDeploymentsChanged,
                        &VercelService::avgBuildTimeSecondsChanged, &VercelService::pollingTaskChanged})
        m_connections.append(connect(s, signal, this, &VercelViewModelBase::changed));
    if (s->integrations())
        m_connections.append(connect(s->integrations(), &data::IntegrationsService::connectionsChanged, this,
                                     &VercelViewModelBase::changed));
}

// ---- detail view ----

QStringList VercelDetailViewModel::tabLabels()
{
    return {u"Overview"_s, u"Projects"_s, u"Deployments"_s, u"Domains"_s,
            u"Env Vars"_s, u"Analytics"_s, u"Settings"_s};
}

QVariantList VercelDetailViewModel::tabs() const
{
    static const QStringList symbols = {u"square.grid.2x2"_s, u"folder"_s, u"arrow.triangle.2.circlepath"_s,
                                        u"globe"_s, u"key"_s, u"chart.line.uptrend.xyaxis"_s, u"gearshape"_s};
    QVariantList out;
    const QStringList labels = tabLabels();
    for (qsizetype i = 0; i < labels.size(); ++i)
        out.append(QVariantMap{{u"label"_s, labels[i]}, {u"icon"_s, symbols[i]}});
    return out;
}

void VercelDetailViewModel::setSelectedTab(const QString& tab)
{
    if (!isTab(tab) || tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

void VercelDetailViewModel::appear()
{
    startDetached("vercelDetailAppear", appearTask());
}

QCoro::Task<> VercelDetailViewModel::appearTask()
{
    QPointer<VercelService> s(&service());
    if (s->allProjects().isEmpty())
        co_await s->refreshAll();
    if (s && s->cachedAllDeployments().isEmpty())
        co_await s->fetchAllDeployments();
    if (s)
        s->startPolling();
}

void VercelDetailViewModel::disappear()
{
    service().stopPolling();
}

// ---- overview ----

VercelOverviewViewModel::VercelOverviewViewModel(QObject* parent)
    : VercelViewModelBase(parent)
{
    connect(this, &VercelViewModelBase::changed, this, &VercelOverviewViewModel::stateChanged);
}

QString VercelOverviewViewModel::userName() const
{
    const auto& user = service().currentUser();
    return user ? user->shownName() : QString();
}

QString VercelOverviewViewModel::teamText() const
{
    const auto& team = service().teamId();
    return team ? u"· Team: "_s + *team : QString();
}

QList<VercelDeployment> VercelOverviewViewModel::recentDeployments() const
{
    QList<VercelDeployment> collected;
    for (const VercelProject& p : service().allProjects())
        if (auto production = p.productionDeployment())
            collected.append(*production);
    std::stable_sort(collected.begin(), collected.end(), [](const VercelDeployment& a, const VercelDeployment& b) {
        return a.createdAt.value_or(0) > b.createdAt.value_or(0);
    });
    return collected.mid(0, 10);
}

int VercelOverviewViewModel::errorProjectCount() const
{
    int n = 0;
    for (const VercelProject& p : service().allProjects())
        if (auto d = p.productionDeployment(); d && d->shownState() == "ERROR"_L1)
            ++n;
    return n;
}

int VercelOverviewViewModel::buildingProjectCount() const
{
    int n = 0;
    for (const VercelProject& p : service().allProjects()) {
        if (auto d = p.productionDeployment()) {
            const QString s = d->shownState();
            if (s == "BUILDING"_L1 || s == "INITIALIZING"_L1 || s == "QUEUED"_L1)
                ++n;
        }
    }
    return n;
}

QVariantList VercelOverviewViewModel::tiles() const
{
    const int errors = errorProjectCount();
    const int building = buildingProjectCount();
    const double avg = service().avgBuildTimeSeconds();
    return {
        tile(u"Projects"_s, QString::number(service().allProjects().size()), u"primary"_s),
        tile(u"Errors"_s, QString::number(errors), errors == 0 ? u"success"_s : u"danger"_s),
        tile(u"Building"_s, QString::number(building), building == 0 ? u"secondary"_s : u"warning"_s),
        tile(u"Avg Build"_s, avg > 0 ? formatDuration(avg) : u"—"_s, u"secondary"_s),
    };
}

QVariantList VercelOverviewViewModel::recentDeploymentRows() const
{
    QVariantList rows;
    const QList<VercelDeployment> recent = recentDeployments();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        QVariantMap row = deploymentRow(recent[i]);
        if (row.value(u"name"_s).toString().isEmpty())
            row.insert(u"name"_s, u"Deployment"_s);
        row.insert(u"divider"_s, recent[i].id != recent.last().id);
        rows.append(row);
    }
    return rows;
}

QVariantList VercelOverviewViewModel::accounts() const
{
    QVariantList out;
    for (const data::IntegrationConnection& c : service().connectedVercelConnections()) {
        const qsizetype n = service().projectsByConnection().value(c.id).size();
        out.append(QVariantMap{
            {u"id"_s, c.id},
            {u"name"_s, shownLabel(c)},
            {u"connected"_s, c.isConnected},
            {u"projects"_s, n > 0 ? QString::number(n) + (n == 1 ? u" project"_s : u" projects"_s) : QString()},
            {u"statusText"_s, integrationStatusText(c.status)},
            {u"statusTone"_s, integrationStatusTone(c.status)},
        });
    }
    return out;
}

void VercelOverviewViewModel::refresh()
{
    startDetached("vercelOverviewRefresh", refreshTask());
}

QCoro::Task<> VercelOverviewViewModel::refreshTask()
{
    QPointer<VercelService> s(&service());
    for (const data::IntegrationConnection& c : s->connectedVercelConnections()) {
        if (!s)
            co_return;
        if (!s->teamIds().contains(c.id))
            co_await s->fetchTeamId(c.id);
    }
    if (!s)
        co_return;
    co_await s->refreshAll();
    if (s)
        co_await s->fetchAllDeployments();
}

QCoro::Task<> VercelOverviewViewModel::refreshAllAndDeployments(QPointer<VercelService> s)
{
    if (!s)
        co_return;
    co_await s->refreshAll();
    if (s)
        co_await s->fetchAllDeployments();
}

void VercelOverviewViewModel::quickRefresh()
{
    startDetached("vercelQuickRefresh", refreshAllAndDeployments(&service()));
}

void VercelOverviewViewModel::openVercel()
{
    UrlOpener::shared().open(QUrl(u"https://vercel.com/dashboard"_s));
}

void VercelOverviewViewModel::openDeploymentRadar()
{
    if (AppState* state = service().appState())
        state->setSelectedSection(AppSection::deploymentRadar);
}

// ---- settings ----

VercelSettingsViewModel::VercelSettingsViewModel(QObject* parent)
    : VercelViewModelBase(parent)
{
    connect(this, &VercelViewModelBase::changed, this, &VercelSettingsViewModel::stateChanged);
}

void VercelSettingsViewModel::setConnectionId(const QString& id)
{
    if (id == m_connectionId)
        return;
    m_connectionId = id;
    emit changed();
}

std::optional<data::IntegrationConnection> VercelSettingsViewModel::connection() const
{
    for (const data::IntegrationConnection& c : service().vercelConnections())
        if (c.id == m_connectionId)
            return c;
    return std::nullopt;
}

QString VercelSettingsViewModel::maskedTokenText() const
{
    const auto c = connection();
    if (c && c->config.contains(u"apiToken"_s))
        return maskedToken(c->config.value(u"apiToken"_s));
    const AppState* state = service().appState();
    return maskedToken(state ? state->vercelToken() : QString());
}

QString VercelSettingsViewModel::userName() const
{
    const auto& user = service().currentUser();
    return user ? user->shownName() : u"—"_s;
}

QString VercelSettingsViewModel::teamText() const
{
    return service().teamId().value_or(u"Personal Account"_s);
}

QString VercelSettingsViewModel::statusText() const
{
    const auto c = connection();
    return integrationStatusText(c ? c->status : data::IntegrationStatus::disconnected);
}

QString VercelSettingsViewModel::statusTone() const
{
    const auto c = connection();
    return integrationStatusTone(c ? c->status : data::IntegrationStatus::disconnected);
}

QString VercelSettingsViewModel::connectedText() const
{
    const auto c = connection();
    if (!c || !c->connectedAt)
        return QString();
    return QLocale().toString(c->connectedAt->toLocalTime().date(), u"MMM d, yyyy"_s);
}

QVariantList VercelSettingsViewModel::accounts() const
{
    QVariantList out;
    const auto all = service().vercelConnections();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const data::IntegrationConnection& c = all[i];
        out.append(QVariantMap{
            {u"id"_s, c.id},
            {u"name"_s, shownLabel(c)},
            {u"connected"_s, c.isConnected},
            {u"statusText"_s, integrationStatusText(c.status)},
            {u"isCurrent"_s, c.id == m_connectionId},
            {u"divider"_s, i + 1 < all.size()},
        });
    }
    return out;
}

QString VercelSettingsViewModel::reconnectTone() const
{
    return m_reconnectResult == u"Reconnected successfully."_s ? u"success"_s : u"danger"_s;
}

QStringList VercelSettingsViewModel::pollingChoices()
{
    return {u"15s"_s, u"30s"_s, u"1m"_s, u"5m"_s, u"Off"_s};
}

void VercelSettingsViewModel::reconnect()
{
    if (m_isReconnecting)
        return;
    startDetached("vercelReconnect", reconnectTask());
}

QCoro::Task<> VercelSettingsViewModel::reconnectTask()
{
    QPointer<VercelSettingsViewModel> self(this);
    QPointer<VercelService> s(&service());
    m_isReconnecting = true;
    emit changed();
    QString result;
    try {
        const VercelUser user = co_await s->validateToken(s->token(m_connectionId));
        if (s) {
            s->setCurrentUser(user);
            s->setIsConnected(true);
        }
        result = u"Reconnected successfully."_s;
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        result = failureText(std::current_exception());
        if (result.isEmpty())
            result = u"Reconnect failed."_s;
    }
    if (!self)
        co_return;
    m_reconnectResult = result;
    m_isReconnecting = false;
    emit changed();
}

void VercelSettingsViewModel::choosePollingInterval(const QString& choice)
{
    if (!pollingChoices().contains(choice) || choice == m_pollingInterval)
        return;
    m_pollingInterval = choice;
    if (choice == "Off"_L1)
        service().stopPolling();
    else
        service().startPolling();
    emit changed();
}

void VercelSettingsViewModel::disconnectAccount()
{
    if (auto* registry = service().integrations())
        registry->disconnect(m_connectionId);
}

} // namespace pellory::vercel
