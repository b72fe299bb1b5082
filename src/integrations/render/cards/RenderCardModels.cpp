#include "integrations/render/cards/RenderCardModels.h"

#include "core/text/WordCase.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/render/RenderCards.h"
#include "integrations/render/RenderDetailRows.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace pellory::render {

namespace {

// The distance from now in named, abbreviated words; empty when the text is no internet date-time.
QString ago(const std::optional<QString>& text, const QDateTime& now)
{
    if (!text)
        return {};
    const std::optional<QDateTime> moment = parseRenderTime(*text);
    if (!moment)
        return {};
    return time::relativePhrase(*moment, time::RelativePresentation::Named, time::RelativeUnits::Abbreviated, now);
}

} // namespace

// ---- shared frame -------------------------------------------------------------------

RenderCardModel::RenderCardModel(QObject* parent)
    : QObject(parent)
    , m_service(&RenderCards::create(nullptr, nullptr)->service())
{
    RenderService& client = *m_service;
    for (auto signal : {&RenderService::servicesChanged, &RenderService::recentDeploysChanged,
                        &RenderService::postgresInstancesChanged, &RenderService::keyValueInstancesChanged,
                        &RenderService::isLoadingServicesChanged, &RenderService::isLoadingDeploysChanged,
                        &RenderService::isLoadingDatabasesChanged})
        connect(&client, signal, this, &RenderCardModel::changed);
    if (data::IntegrationsService* registry = client.registry())
        connect(registry, &data::IntegrationsService::connectionsChanged, this, &RenderCardModel::changed);
}

RenderCardModel::~RenderCardModel() = default;

void RenderCardModel::componentComplete()
{
    if (m_service)
        startLoad();
}

bool RenderCardModel::connected() const
{
    return m_service && m_service->registry() && m_service->registry()->isConnected(data::IntegrationType::render);
}

void RenderCardModel::openDashboard() const { RenderCards::create(nullptr, nullptr)->openDashboard(); }
void RenderCardModel::connectRender() const { RenderCards::create(nullptr, nullptr)->connectRender(); }

// ---- cron jobs -------------------------------------------------------------------------

RenderCronJobModel::RenderCronJobModel(QObject* parent)
    : RenderCardModel(parent)
{
}

QString RenderCronJobModel::mode() const
{
    if (!connected())
        return u"notConnected"_s;
    if (service().isLoadingServices() && service().services().isEmpty())
        return u"loading"_s;
    return service().cronJobs().isEmpty() ? u"empty"_s : u"list"_s;
}

QString RenderCronJobModel::countText() const
{
    const qsizetype count = service().cronJobs().size();
    return connected() && count > 0 ? QString::number(count) : QString();
}

QVariantList RenderCronJobModel::rows() const
{
    const QDateTime now = time::now();
    QVariantList out;
    for (const RenderServiceModel& job : service().cronJobs()) {
        const QString last = ago(job.lastSuccessfulRunAt, now);
        out.append(QVariantMap{{u"id"_s, job.id},
                               {u"name"_s, job.name},
                               {u"schedule"_s, job.schedule.value_or(QString())},
                               {u"lastRun"_s, last.isEmpty() ? QString() : u"Last: "_s + last},
                               {u"suspended"_s, job.isSuspended()},
                               {u"triggering"_s, m_triggeringIds.contains(job.id)}});
    }
    return out;
}

void RenderCronJobModel::run(const QString& id)
{
    if (m_triggeringIds.contains(id))
        return;
    m_triggeringIds.insert(id);
    emit changed();
    RenderCronRuns::start(service(), id, this);
}

void RenderCronJobModel::finished(const QString& id)
{
    if (m_triggeringIds.remove(id))
        emit changed();
}

void RenderCronJobModel::startLoad()
{
    if (!connected() || !service().services().isEmpty())
        return;
    QPointer<RenderService> client(&service());
    m_load = TaskHandle::start("render cron card load", [client](std::stop_token stop) -> QCoro::Task<> {
        if (client)
            co_await client->fetchServices(stop);
    });
}

namespace {

// The runs in flight; ended ones are dropped when the next run starts.
std::vector<TaskHandle>& cronRuns()
{
    static std::vector<TaskHandle> tasks;
    return tasks;
}

QCoro::Task<> runCron(QPointer<RenderService> client, QString id, QPointer<RenderCronJobModel> card)
{
    if (client)
        co_await client->triggerCronJob(id);
    if (card)
        card->finished(id);
}

} // namespace

void RenderCronRuns::start(RenderService& service, const QString& id, QPointer<RenderCronJobModel> card)
{
    std::erase_if(cronRuns(), [](const TaskHandle& task) { return !task.isRunning(); });
    QPointer<RenderService> client(&service);
    cronRuns().push_back(TaskHandle::start("render cron run", [client, id, card](std::stop_token) {
        return runCron(client, id, card);
    }));
}

int RenderCronRuns::running()
{
    return int(std::count_if(cronRuns().cbegin(), cronRuns().cend(), [](const TaskHandle& task) { return task.isRunning(); }));
}

// ---- database health ---------------------------------------------------------------

RenderDatabaseHealthModel::RenderDatabaseHealthModel(QObject* parent)
    : RenderCardModel(parent)
{
}

QString RenderDatabaseHealthModel::mode() const
{
    if (!connected())
        return u"notConnected"_s;
    if (service().isLoadingDatabases())
        return u"loading"_s;
    return service().postgresInstances().isEmpty() && service().keyValueInstances().isEmpty() ? u"empty"_s
                                                                                               : u"list"_s;
}

QString RenderDatabaseHealthModel::countText() const
{
    const qsizetype postgres = service().postgresInstances().size();
    const qsizetype keyValue = service().keyValueInstances().size();
    if (!connected() || postgres + keyValue == 0)
        return {};
    return QString::number(postgres) + " PostgreSQL, "_L1 + QString::number(keyValue) + " KV"_L1;
}

QVariantList RenderDatabaseHealthModel::postgresRows() const
{
    QVariantList out;
    for (const RenderPostgres& p : service().postgresInstances()) {
        out.append(QVariantMap{{u"id"_s, p.id},
                               {u"name"_s, p.name},
                               {u"region"_s, p.region},
                               {u"version"_s, p.version ? u"v"_s + *p.version : QString()},
                               {u"plan"_s, capitalizedWords(p.plan)},
                               {u"color"_s, postgresStatusColor(p.status)}});
    }
    return out;
}

QVariantList RenderDatabaseHealthModel::keyValueRows() const
{
    QVariantList out;
    for (const RenderKeyValue& k : service().keyValueInstances()) {
        out.append(QVariantMap{{u"id"_s, k.id},
                               {u"name"_s, k.name},
                               {u"region"_s, k.region},
                               {u"version"_s, QString()},
                               {u"plan"_s, capitalizedWords(k.plan)},
                               {u"color"_s, toneName(k.statusColor())}});
    }
    return out;
}

void RenderDatabaseHealthModel::startLoad()
{
    if (!connected() || !service().postgresInstances().isEmpty() || !service().keyValueInstances().isEmpty())
        return;
    QPointer<RenderService> client(&service());
    m_load = TaskHandle::start("render databases card load", [client](std::stop_token stop) -> QCoro::Task<> {
        if (client)
            co_await client->fetchDatabases(stop);
    });
}

// ---- recent deploys -----------------------------------------------------------------

RenderDeployCardModel::RenderDeployCardModel(QObject* parent)
    : RenderCardModel(parent)
{
}

QString RenderDeployCardModel::mode() const
{
    if (!connected())
        return u"notConnected"_s;
    if (service().isLoadingDeploys() && service().recentDeploys().isEmpty())
        return u"loading"_s;
    return displayedDeploys().isEmpty() ? u"empty"_s : u"list"_s;
}

bool RenderDeployCardModel::showRefresh() const { return connected() && !service().recentDeploys().isEmpty(); }

QList<RenderDeploy> RenderDeployCardModel::displayedDeploys() const
{
    const QList<RenderDeploy>& all = service().recentDeploys();
    return all.size() < maxRows + 1 ? all : all.mid(0, maxRows);
}

QVariantList RenderDeployCardModel::rows() const
{
    const QDateTime now = time::now();
    QVariantList out;
    for (const RenderDeploy& d : displayedDeploys()) {
        const std::optional<QString> title = d.commitTitle();
        QString detail;
        if (title)
            detail = *title;
        else if (d.trigger)
            detail = triggerText(*d.trigger);
        out.append(QVariantMap{{u"id"_s, d.id},
                               {u"statusText"_s, displayName(d.status)},
                               {u"statusColor"_s, deployStatusColor(d.status)},
                               {u"service"_s, d.serviceName.isEmpty() ? d.serviceId : d.serviceName},
                               {u"detail"_s, detail},
                               {u"detailIsCommit"_s, title.has_value()},
                               {u"duration"_s, d.durationText().value_or(QString())},
                               {u"ago"_s, createdAgo(d, now)}});
    }
    return out;
}

void RenderDeployCardModel::refresh() const
{
    startDetached("render deploys refresh", service().fetchRecentDeploys());
}

void RenderDeployCardModel::startLoad()
{
    if (!connected() || !service().recentDeploys().isEmpty())
        return;
    QPointer<RenderService> client(&service());
    m_load = TaskHandle::start("render deploys card load", [client](std::stop_token stop) -> QCoro::Task<> {
        if (client)
            co_await client->fetchRecentDeploys(stop);
    });
}

// ---- deploy timeline ----------------------------------------------------------------

RenderDeployTimelineModel::RenderDeployTimelineModel(QObject* parent)
    : RenderCardModel(parent)
{
    connect(&service(), &RenderService::servicesChanged, this, &RenderDeployTimelineModel::servicesChanged);
}

QString RenderDeployTimelineModel::mode() const
{
    if (!connected())
        return u"notConnected"_s;
    if (!m_selectedServiceId)
        return u"select"_s;
    if (m_isLoadingHistory && m_history.isEmpty())
        return u"loading"_s;
    return m_history.isEmpty() ? u"empty"_s : u"timeline"_s;
}

bool RenderDeployTimelineModel::showPicker() const { return connected() && !service().services().isEmpty(); }

bool RenderDeployTimelineModel::showRefresh() const
{
    return !m_isLoadingHistory && !m_history.isEmpty() && m_selectedServiceId.has_value();
}

QVariantList RenderDeployTimelineModel::chips() const
{
    return serviceChips(service().services(), m_selectedServiceId);
}

QVariantList RenderDeployTimelineModel::rows() const
{
    const QDateTime now = time::now();
    QVariantList out;
    for (const RenderDeploy& d : m_history) {
        out.append(QVariantMap{{u"id"_s, d.id},
                               {u"statusText"_s, displayName(d.status)},
                               {u"statusColor"_s, deployStatusColor(d.status)},
                               {u"hash"_s, shortHash(d).value_or(QString())},
                               {u"duration"_s, d.durationText().value_or(QString())},
                               {u"message"_s, d.commitTitle().value_or(QString())},
                               {u"trigger"_s, d.trigger ? triggerText(*d.trigger) : QString()},
                               {u"ago"_s, createdAgo(d, now)}});
    }
    return out;
}

QCoro::Task<> RenderDeployTimelineModel::loadHistory(QString id, std::stop_token stop)
{
    QPointer<RenderDeployTimelineModel> self(this);
    QPointer<RenderService> client(&service());
    m_isLoadingHistory = true;
    emit changed();
    QList<RenderDeploy> history;
    if (client)
        history = co_await client->fetchServiceDeploys(id, historyLimit, stop);
    if (!self)
        co_return;
    m_history = std::move(history);
    m_isLoadingHistory = false;
    emit changed();
}

void RenderDeployTimelineModel::selectService(const QString& id)
{
    m_selectedServiceId = id;
    emit changed();
    QPointer<RenderDeployTimelineModel> self(this);
    startDetached("render timeline history", [self, id]() -> QCoro::Task<> {
        if (self)
            co_await self->loadHistory(id);
    });
}

void RenderDeployTimelineModel::reload()
{
    if (m_selectedServiceId)
        selectService(*m_selectedServiceId);
}

void RenderDeployTimelineModel::servicesChanged()
{
    if (!m_appeared || m_selectedServiceId)
        return;
    for (const RenderServiceModel& s : service().services()) {
        if (s.type == RenderServiceType::webService) {
            selectService(s.id);
            return;
        }
    }
}

void RenderDeployTimelineModel::startLoad()
{
    m_appeared = true;
    QPointer<RenderDeployTimelineModel> self(this);
    m_load = TaskHandle::start("render timeline load", [self](std::stop_token stop) -> QCoro::Task<> {
        if (!self)
            co_return;
        if (self->connected() && self->service().services().isEmpty()) {
            QPointer<RenderService> client(&self->service());
            co_await client->fetchServices(stop);
            if (!self || !client)
                co_return;
        }
        if (self->connected() && self->service().selectedServiceId() && !self->m_selectedServiceId) {
            const QString id = *self->service().selectedServiceId();
            self->m_selectedServiceId = id;
            emit self->changed();
            co_await self->loadHistory(id, stop);
        }
    });
}

} // namespace pellory::render
