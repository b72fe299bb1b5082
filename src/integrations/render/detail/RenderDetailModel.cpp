#include "integrations/render/detail/RenderDetailModel.h"

#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/render/RenderCards.h"
#include "integrations/render/RenderDetailRows.h"

using namespace Qt::StringLiterals;

namespace pellory::render {

namespace {

QVariantMap pill(const QString& label, qint64 value, const QString& color)
{
    return {{u"label"_s, label}, {u"value"_s, QString::number(value)}, {u"color"_s, color}};
}

// The four lists in order, each after the one before; stops when cancelled.
QCoro::Task<> loadAll(QPointer<RenderService> client, std::stop_token stop)
{
    if (client)
        co_await client->fetchServices(stop);
    if (client && !stop.stop_requested())
        co_await client->fetchRecentDeploys(stop);
    if (client && !stop.stop_requested())
        co_await client->fetchDatabases(stop);
    if (client && !stop.stop_requested())
        co_await client->fetchEnvGroups(stop);
}

} // namespace

RenderDetailModel::RenderDetailModel(QObject* parent)
    : QObject(parent)
    , m_service(&RenderCards::create(nullptr, nullptr)->service())
{
    RenderService& client = *m_service;
    for (auto signal : {&RenderService::servicesChanged, &RenderService::recentDeploysChanged,
                        &RenderService::postgresInstancesChanged, &RenderService::keyValueInstancesChanged,
                        &RenderService::envGroupsChanged, &RenderService::isLoadingServicesChanged,
                        &RenderService::isLoadingDeploysChanged, &RenderService::isLoadingDatabasesChanged,
                        &RenderService::isLoadingMetricsChanged})
        connect(&client, signal, this, &RenderDetailModel::changed);
}

RenderDetailModel::~RenderDetailModel() = default;

void RenderDetailModel::componentComplete()
{
    m_complete = true;
    if (service().services().isEmpty() && service().apiToken()) {
        QPointer<RenderService> client(&service());
        m_screenLoad = TaskHandle::start("render screen load", [client](std::stop_token stop) {
            return loadAll(client, stop);
        });
    }
    startTabTask();
}

bool RenderDetailModel::syncing() const { return service().isLoadingServices() || service().isLoadingDeploys(); }

QVariantList RenderDetailModel::pills() const
{
    QVariantList out{pill(u"Services"_s, service().services().size(), u"label"_s),
                     pill(u"Live"_s, service().activeServiceCount(), u"hvSuccess"_s)};
    if (const qint64 suspended = service().suspendedServiceCount(); suspended > 0)
        out.append(pill(u"Suspended"_s, suspended, u"hvWarning"_s));
    out.append(pill(u"Databases"_s, service().postgresInstances().size() + service().keyValueInstances().size(),
                    u"hvPrimary"_s));
    return out;
}

QString RenderDetailModel::servicesState() const
{
    if (!service().services().isEmpty())
        return u"grid"_s;
    return service().isLoadingServices() ? u"loading"_s : u"none"_s;
}

QString RenderDetailModel::servicesSubtitle() const
{
    return QString::number(service().services().size()) + " total"_L1;
}

QVariantList RenderDetailModel::recentRows() const
{
    const QDateTime now = time::now();
    QVariantList out;
    for (const RenderDeploy& d : service().recentDeploys().mid(0, recentLimit))
        out.append(deployRow(d, now));
    return out;
}

bool RenderDetailModel::databasesLoading() const { return service().isLoadingDatabases(); }

QString RenderDetailModel::postgresSubtitle() const
{
    return QString::number(service().postgresInstances().size()) + " instances"_L1;
}

QString RenderDetailModel::keyValueSubtitle() const
{
    return QString::number(service().keyValueInstances().size()) + " instances"_L1;
}

QString RenderDetailModel::envGroupsSubtitle() const
{
    return QString::number(service().envGroups().size()) + " groups"_L1;
}

QVariantList RenderDetailModel::deployChips() const
{
    return serviceChips(service().services(), m_selectedServiceId);
}

QString RenderDetailModel::historyState() const
{
    if (!m_selectedServiceId)
        return u"select"_s;
    if (m_isLoadingDeployHistory && m_history.isEmpty())
        return u"loading"_s;
    return m_history.isEmpty() ? u"empty"_s : u"list"_s;
}

QVariantList RenderDetailModel::historyRows() const
{
    const QDateTime now = time::now();
    QVariantList out;
    for (const RenderDeploy& d : m_history)
        out.append(deployRow(d, now));
    return out;
}

QVariantList RenderDetailModel::metricsChips() const
{
    QVariantList out;
    for (const RenderServiceModel& s : service().webServices())
        out.append(QVariantMap{{u"id"_s, s.id}, {u"name"_s, s.name}, {u"selected"_s, m_metricsServiceId == s.id}});
    return out;
}

QString RenderDetailModel::metricsState() const
{
    if (!m_metricsServiceId)
        return u"select"_s;
    return service().isLoadingMetrics() ? u"loading"_s : u"charts"_s;
}

void RenderDetailModel::selectTab(const QString& title)
{
    const std::optional<RenderTab> tab = renderTabFromRawValue(title);
    if (!tab || *tab == m_selectedTab)
        return;
    m_selectedTab = *tab;
    emit changed();
    if (m_complete)
        startTabTask();
}

void RenderDetailModel::startTabTask()
{
    // The previous tab's content is gone: its task goes with it.
    m_tabLoad = TaskHandle();
    QPointer<RenderService> client(&service());
    switch (m_selectedTab) {
    case RenderTab::overview:
        break;
    case RenderTab::databases:
        if (service().postgresInstances().isEmpty()) {
            m_tabLoad = TaskHandle::start("render databases tab", [client](std::stop_token stop) -> QCoro::Task<> {
                if (client)
                    co_await client->fetchDatabases(stop);
                if (client && !stop.stop_requested())
                    co_await client->fetchEnvGroups(stop);
            });
        }
        break;
    case RenderTab::deploys:
        if (!m_selectedServiceId) {
            for (const RenderServiceModel& s : service().services()) {
                if (s.type == RenderServiceType::webService) {
                    m_selectedServiceId = s.id;
                    emit changed();
                    loadDeployHistory(s.id);
                    break;
                }
            }
        }
        break;
    case RenderTab::metrics: {
        const QList<RenderServiceModel> web = service().webServices();
        if (!m_metricsServiceId && !web.isEmpty()) {
            const QString id = web.first().id;
            m_metricsServiceId = id;
            emit changed();
            m_tabLoad = TaskHandle::start("render metrics tab", [client, id](std::stop_token stop) -> QCoro::Task<> {
                if (client)
                    co_await client->fetchMetrics(id, stop);
            });
        }
        break;
    }
    }
}

void RenderDetailModel::refresh()
{
    if (!service().apiToken())
        return;
    QPointer<RenderService> client(&service());
    startDetached("render sync", [client]() { return loadAll(client, {}); });
}

void RenderDetailModel::selectDeployService(const QString& id)
{
    m_selectedServiceId = id;
    emit changed();
    loadDeployHistory(id);
}

void RenderDetailModel::loadDeployHistory(const QString& id)
{
    m_isLoadingDeployHistory = true;
    emit changed();
    QPointer<RenderService> client(&service());
    // Only the newest history lands: a late one for a service no longer chosen is dropped.
    m_historyLoad.start(
        [client, id](std::stop_token stop) -> QCoro::Task<QList<RenderDeploy>> {
            if (!client)
                co_return QList<RenderDeploy>{};
            co_return co_await client->fetchServiceDeploys(id, historyLimit, stop);
        },
        [this](QList<RenderDeploy> history) {
            m_history = std::move(history);
            m_isLoadingDeployHistory = false;
            emit changed();
        });
}

void RenderDetailModel::selectMetricsService(const QString& id)
{
    m_metricsServiceId = id;
    emit changed();
    startDetached("render metrics", service().fetchMetrics(id));
}

} // namespace pellory::render
