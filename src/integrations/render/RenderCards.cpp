#include "integrations/render/RenderCards.h"

#include "core/text/WordCase.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/render/RenderDetailRows.h"
#include "integrations/render/RenderService.h"
#include "integrations/render/RenderWidgetRefresh.h"
#include "state/AppState.h"
#include "ui/design/UrlOpener.h"

#include <QHash>
#include <QQmlEngine>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace pellory::render {

namespace {

RenderService* g_service = nullptr;

QString rowSymbol(RenderServiceType type)
{
    switch (type) {
    case RenderServiceType::webService: return u"globe"_s;
    case RenderServiceType::staticSite: return u"doc.plaintext"_s;
    case RenderServiceType::privateService: return u"gearshape"_s;
    case RenderServiceType::backgroundWorker: return u"cpu"_s;
    case RenderServiceType::cronJob: return u"clock"_s;
    }
    return u"globe"_s;
}

QVariantList points(const QList<RenderMetricPoint>& series)
{
    QVariantList out;
    out.reserve(series.size());
    for (const RenderMetricPoint& point : series)
        out.append(QVariantMap{{u"x"_s, double(point.date.toMSecsSinceEpoch())}, {u"y"_s, point.value}});
    return out;
}

} // namespace

RenderCards::RenderCards(RenderService& service, QObject* parent)
    : QObject(parent)
    , m_service(&service)
{
    for (auto signal : {&RenderService::recentDeploysChanged, &RenderService::envGroupsChanged,
                        &RenderService::cpuMetricsChanged, &RenderService::memoryMetricsChanged,
                        &RenderService::postgresInstancesChanged, &RenderService::keyValueInstancesChanged,
                        &RenderService::httpRequestMetricsChanged, &RenderService::httpLatencyP50Changed,
                        &RenderService::httpLatencyP95Changed, &RenderService::bandwidthMetricsChanged,
                        &RenderService::isLoadingServicesChanged, &RenderService::isLoadingMetricsChanged})
        connect(&service, signal, this, &RenderCards::bump);
    connect(&service, &RenderService::servicesChanged, this, [this] {
        bump();
        emit servicesChanged();
    });
    if (data::IntegrationsService* registry = service.registry())
        connect(registry, &data::IntegrationsService::connectionsChanged, this, &RenderCards::bump);
}

void RenderCards::setService(RenderService* service) { g_service = service; }

RenderCards* RenderCards::create(QQmlEngine*, QJSEngine*)
{
    static QPointer<RenderCards> instance;
    RenderService& service = g_service ? *g_service : RenderService::shared();
    if (!instance || &instance->service() != &service)
        instance = new RenderCards(service);
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void RenderCards::bump() { emit changed(); }

bool RenderCards::connected() const
{
    return m_service->registry() && m_service->registry()->isConnected(data::IntegrationType::render);
}

bool RenderCards::isLoadingServices() const { return m_service->isLoadingServices(); }
bool RenderCards::isLoadingMetrics() const { return m_service->isLoadingMetrics(); }
int RenderCards::serviceCount() const { return int(m_service->services().size()); }

QVariantList RenderCards::serviceRows() const
{
    QVariantList rows;
    for (const RenderServiceModel& s : m_service->services()) {
        rows.append(QVariantMap{{u"id"_s, s.id},
                                {u"name"_s, s.name},
                                {u"region"_s, s.region.value_or(QString())},
                                {u"suspended"_s, s.isSuspended()},
                                {u"typeSymbol"_s, rowSymbol(s.type)},
                                {u"typeLabel"_s, shortTypeLabel(s.type)},
                                {u"plan"_s, s.plan ? capitalizedWords(*s.plan) : QString()},
                                {u"planColor"_s, toneName(s.planColor())}});
    }
    return rows;
}

QVariantList RenderCards::chips() const
{
    struct Chip {
        RenderServiceType type;
        const char16_t* icon;
        const char16_t* label;
    };
    static constexpr Chip kChips[] = {{RenderServiceType::webService, u"globe", u"Web"},
                                      {RenderServiceType::staticSite, u"doc.plaintext", u"Static"},
                                      {RenderServiceType::backgroundWorker, u"cpu", u"Worker"},
                                      {RenderServiceType::cronJob, u"clock", u"Cron"}};
    QVariantList out;
    for (const Chip& chip : kChips) {
        const auto count = std::count_if(m_service->services().cbegin(), m_service->services().cend(),
                                         [&chip](const RenderServiceModel& s) { return s.type == chip.type; });
        if (count > 0) {
            out.append(QVariantMap{{u"icon"_s, QString::fromUtf16(chip.icon)},
                                   {u"label"_s, QString::fromUtf16(chip.label)},
                                   {u"count"_s, int(count)}});
        }
    }
    return out;
}

bool RenderCards::isWebAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && UrlOpener::isAllowed(url, UrlOpener::RefuseMail)
        && (url.scheme() == "http"_L1 || url.scheme() == "https"_L1);
}

QVariantList RenderCards::liveServices() const
{
    QVariantList out;
    for (const RenderServiceModel& s : m_service->services()) {
        if (s.isSuspended() || !s.url || s.url->isEmpty())
            continue;
        out.append(QVariantMap{{u"id"_s, s.id}, {u"name"_s, s.name}, {u"url"_s, *s.url}, {u"canOpen"_s, isWebAddress(*s.url)}});
    }
    return out;
}

QString RenderCards::statusText() const { return m_service->overallStatusText(); }
QString RenderCards::statusColor() const { return toneName(m_service->overallStatusColor()); }
int RenderCards::envGroupCount() const { return int(m_service->envGroups().size()); }

QVariantList RenderCards::envGroupRows() const
{
    QVariantList out;
    for (const RenderEnvGroup& group : m_service->envGroups()) {
        const qsizetype links = group.serviceLinks ? group.serviceLinks->size() : 0;
        out.append(QVariantMap{{u"id"_s, group.id},
                               {u"name"_s, group.name},
                               {u"countText"_s, QString::number(links) + (links == 1 ? " service"_L1 : " services"_L1)},
                               {u"markers"_s, int(std::min<qsizetype>(links, 3))},
                               {u"more"_s, links > 3 ? u'+' + QString::number(links - 3) : QString()}});
    }
    return out;
}

bool RenderCards::hasWebServices() const { return !m_service->webServices().isEmpty(); }

QVariantList RenderCards::pickerServices() const
{
    QVariantList out;
    for (const RenderServiceModel& s : m_service->webServices().mid(0, 3))
        out.append(QVariantMap{{u"id"_s, s.id}, {u"name"_s, s.name}});
    return out;
}

QVariantList RenderCards::cpuPoints() const { return points(m_service->cpuMetrics()); }
QVariantList RenderCards::memoryPoints() const { return points(m_service->memoryMetrics()); }

QVariantList RenderCards::tabs()
{
    QVariantList out;
    for (RenderTab tab : {RenderTab::overview, RenderTab::databases, RenderTab::deploys, RenderTab::metrics})
        out.append(QVariantMap{{u"title"_s, rawValue(tab)}, {u"icon"_s, tabIcon(tab)}});
    return out;
}

QVariantList RenderCards::serviceCards() const
{
    QVariantList out;
    for (const RenderServiceModel& s : m_service->services())
        out.append(serviceCard(s));
    return out;
}

QVariantList RenderCards::deployRows() const
{
    const QDateTime now = time::now();
    QVariantList out;
    for (const RenderDeploy& d : m_service->recentDeploys())
        out.append(deployRow(d, now));
    return out;
}

QVariantList RenderCards::postgresRows() const
{
    QVariantList out;
    for (const RenderPostgres& p : m_service->postgresInstances())
        out.append(postgresRow(p));
    return out;
}

QVariantList RenderCards::keyValueRows() const
{
    QVariantList out;
    for (const RenderKeyValue& k : m_service->keyValueInstances())
        out.append(keyValueRow(k));
    return out;
}

QVariantList RenderCards::envGroupDetailRows() const
{
    QVariantList out;
    for (const RenderEnvGroup& g : m_service->envGroups())
        out.append(envGroupDetailRow(g));
    return out;
}

QVariantList RenderCards::requestPoints() const { return points(m_service->httpRequestMetrics()); }
QVariantList RenderCards::latencyP50Points() const { return points(m_service->httpLatencyP50()); }
QVariantList RenderCards::latencyP95Points() const { return points(m_service->httpLatencyP95()); }
QVariantList RenderCards::bandwidthPoints() const { return points(m_service->bandwidthMetrics()); }

QString RenderCards::firstWebServiceId() const
{
    const QList<RenderServiceModel> web = m_service->webServices();
    return web.isEmpty() ? QString() : web.first().id;
}

void RenderCards::refreshServices() const
{
    startDetached("render services refresh", m_service->fetchServices());
}

void RenderCards::refreshEnvGroups() const
{
    startDetached("render env groups refresh", m_service->fetchEnvGroups());
}

void RenderCards::loadMetrics(const QString& serviceId) const
{
    startDetached("render metrics", m_service->fetchMetrics(serviceId));
}

void RenderCards::connectRender() const
{
    if (AppState* state = AppState::shared())
        state->selectSection(u"integrationsHub"_s);
}

void RenderCards::openDashboard() const
{
    const QUrl url(u"https://dashboard.render.com"_s);
    if (url.isValid())
        UrlOpener::shared().open(url);
}

void RenderCards::openUrl(const QString& url) const
{
    if (isWebAddress(url))
        UrlOpener::shared().open(QUrl(url));
}

// ---- loads ----

namespace {
QHash<QString, int>& startedLoads()
{
    static QHash<QString, int> counts;
    return counts;
}
} // namespace

RenderLoad::RenderLoad(QObject* parent)
    : QObject(parent)
{
}

RenderLoad::~RenderLoad() = default;

int RenderLoad::started(const QString& kind) { return startedLoads().value(kind); }

void RenderLoad::componentComplete()
{
    RenderCards* cards = RenderCards::create(nullptr, nullptr);
    if (!cards->connected())
        return;
    RenderService& client = cards->service();
    QPointer<RenderService> service(&client);
    if (m_kind == u"services"_s) {
        if (!client.services().isEmpty())
            return;
        ++startedLoads()[m_kind];
        m_task = TaskHandle::start("render card load", [service](std::stop_token stop) -> QCoro::Task<> {
            if (service)
                co_await service->fetchServices(stop);
        });
    } else if (m_kind == u"envGroups"_s) {
        if (!client.envGroups().isEmpty())
            return;
        ++startedLoads()[m_kind];
        m_task = TaskHandle::start("render card load", [service](std::stop_token stop) -> QCoro::Task<> {
            if (service)
                co_await service->fetchEnvGroups(stop);
        });
    } else if (m_kind == u"badge"_s) {
        if (!client.services().isEmpty() || !client.apiToken())
            return;
        ++startedLoads()[m_kind];
        m_task = TaskHandle::start("render badge load", [service](std::stop_token stop) -> QCoro::Task<> {
            if (service)
                co_await service->fetchServices(stop);
            if (service && !stop.stop_requested())
                co_await service->fetchRecentDeploys(stop);
            if (service && !stop.stop_requested())
                co_await service->fetchDatabases(stop);
            if (service && !stop.stop_requested())
                co_await service->fetchEnvGroups(stop);
        });
    }
}

} // namespace pellory::render
