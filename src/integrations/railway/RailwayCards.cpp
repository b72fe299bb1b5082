#include "integrations/railway/RailwayCards.h"

#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"
#include "core/time/RelativeTime.h"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace pellory::railway {

namespace {

RailwayService* g_service = nullptr;
int g_started = 0;

constexpr qsizetype shownProjects = 4;

} // namespace

RailwayCards::RailwayCards(RailwayService& service, QObject* parent)
    : QObject(parent)
    , m_service(&service)
{
    for (auto signal : {&RailwayService::projectsChanged, &RailwayService::deploymentsChanged,
                        &RailwayService::servicesChanged})
        connect(&service, signal, this, &RailwayCards::changed);
    if (data::IntegrationsService* registry = service.registry())
        connect(registry, &data::IntegrationsService::connectionsChanged, this, &RailwayCards::changed);
}

void RailwayCards::setService(RailwayService* service) { g_service = service; }

RailwayCards* RailwayCards::create(QQmlEngine*, QJSEngine*)
{
    static QPointer<RailwayCards> instance;
    RailwayService& service = g_service ? *g_service : RailwayService::shared();
    if (!instance || &instance->service() != &service)
        instance = new RailwayCards(service);
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

bool RailwayCards::connected() const
{
    return m_service && m_service->registry() && m_service->registry()->isConnected(data::IntegrationType::railway);
}

int RailwayCards::deploymentCount() const { return int(m_service->deployments().size()); }

QString RailwayCards::cardAge(const QString& createdAt, const QDateTime& now)
{
    const std::optional<QDateTime> date = time::parseInternetDateTime(createdAt, time::FractionalSeconds::Forbidden);
    if (!date)
        return {};
    return time::relativePhrase(*date, time::RelativePresentation::Named, time::RelativeUnits::Wide, now);
}

QString RailwayCards::relativeTime(const QString& createdAt, const QDateTime& now)
{
    const std::optional<QDateTime> date = time::parseInternetDateTime(createdAt, time::FractionalSeconds::Optional);
    if (!date)
        return createdAt;
    return time::relativePhrase(*date, time::RelativePresentation::Numeric, time::RelativeUnits::Short, now);
}

QVariantMap RailwayCards::latestDeployment() const
{
    if (m_service->deployments().isEmpty())
        return {};
    const RailwayDeployment& d = m_service->deployments().first();
    return {{u"status"_s, d.status},
            {u"color"_s, toneName(d.statusColor())},
            {u"age"_s, cardAge(d.createdAt, time::now())},
            {u"serviceName"_s, d.serviceName.value_or(QString())},
            {u"hasServiceName"_s, d.serviceName.has_value()},
            {u"url"_s, d.url.value_or(QString())},
            {u"hasUrl"_s, d.url.has_value()}};
}

QVariantList RailwayCards::timelineRows() const
{
    const QDateTime now = time::now();
    QVariantList rows;
    for (const RailwayDeployment& d : m_service->deployments()) {
        const bool failed = d.status == "FAILED"_L1 || d.status == "CRASHED"_L1;
        const std::optional<QString> address = d.url ? d.url : d.staticUrl;
        rows.append(QVariantMap{{u"id"_s, d.id},
                                {u"status"_s, d.status},
                                {u"color"_s, toneName(d.statusColor())},
                                {u"serviceName"_s, d.serviceName.value_or(QString())},
                                {u"hasServiceName"_s, d.serviceName.has_value()},
                                {u"address"_s, failed ? QString() : address.value_or(QString())},
                                {u"hasAddress"_s, !failed && address.has_value()},
                                {u"age"_s, relativeTime(d.createdAt, now)}});
    }
    return rows;
}

QVariantList RailwayCards::projectRows() const
{
    QVariantList rows;
    for (const RailwayProject& p : m_service->projects().first(std::min(shownProjects, m_service->projects().size()))) {
        rows.append(QVariantMap{{u"id"_s, p.id},
                                {u"name"_s, p.name},
                                {u"servicesText"_s, QString::number(p.serviceCount) + " svc"_L1},
                                {u"environmentsText"_s, QString::number(p.environmentCount) + " env"_L1}});
    }
    return rows;
}

int RailwayCards::projectCount() const { return int(m_service->projects().size()); }

QString RailwayCards::moreProjectsText() const
{
    const qsizetype count = m_service->projects().size();
    if (count <= shownProjects)
        return {};
    return u"+"_s + QString::number(count - shownProjects) + " more"_L1;
}

int RailwayCards::serviceCount() const { return int(m_service->services().size()); }

RailwayTone RailwayCards::healthCardStatusColor(const std::optional<QString>& status)
{
    if (!status)
        return RailwayTone::secondary;
    const QString word = status->toUpper();
    if (word == "SUCCESS"_L1)
        return RailwayTone::success;
    if (word == "FAILED"_L1 || word == "CRASHED"_L1)
        return RailwayTone::danger;
    if (word == "BUILDING"_L1 || word == "DEPLOYING"_L1 || word == "INITIALIZING"_L1)
        return RailwayTone::warning;
    return RailwayTone::secondary;
}

RailwayTone RailwayCards::servicesWidgetStatusColor(const std::optional<QString>& status)
{
    if (!status)
        return RailwayTone::secondary;
    if (*status == "SUCCESS"_L1)
        return RailwayTone::success;
    if (*status == "FAILED"_L1 || *status == "CRASHED"_L1)
        return RailwayTone::danger;
    if (*status == "BUILDING"_L1 || *status == "DEPLOYING"_L1 || *status == "QUEUED"_L1)
        return RailwayTone::warning;
    return RailwayTone::secondary;
}

QVariantList RailwayCards::serviceRows() const
{
    QVariantList rows;
    for (const RailwayServiceInstance& s : m_service->services()) {
        rows.append(QVariantMap{{u"id"_s, s.id},
                                {u"name"_s, s.serviceName},
                                {u"cardColor"_s, toneName(healthCardStatusColor(s.latestDeploymentStatus))},
                                {u"widgetColor"_s, toneName(servicesWidgetStatusColor(s.latestDeploymentStatus))},
                                {u"region"_s, s.region.value_or(QString())},
                                {u"hasRegion"_s, s.region.has_value()},
                                {u"replicasText"_s, s.numReplicas ? QString::number(*s.numReplicas) + u'\u00D7' : QString()}});
    }
    return rows;
}

QString RailwayCards::healthSummary() const
{
    return QString::number(m_service->healthyServiceCount()) + u'/' + QString::number(m_service->services().size())
        + " healthy"_L1;
}

QString RailwayCards::overallHealthColor() const
{
    if (m_service->failedServiceCount() >= 1)
        return toneName(RailwayTone::danger);
    if (m_service->healthyServiceCount() < m_service->services().size())
        return toneName(RailwayTone::warning);
    return toneName(RailwayTone::success);
}

double RailwayCards::healthyFraction() const
{
    const qsizetype total = m_service->services().size();
    if (total == 0)
        return 0;
    return double(m_service->healthyServiceCount()) / double(total);
}

// ---- load ------------------------------------------------------------------

RailwayLoad::RailwayLoad(QObject* parent)
    : QObject(parent)
{
}

RailwayLoad::~RailwayLoad() = default;

int RailwayLoad::started() { return g_started; }

void RailwayLoad::componentComplete()
{
    RailwayCards* cards = RailwayCards::create(nullptr, nullptr);
    if (!cards->connected())
        return;
    RailwayService& client = cards->service();
    bool missing = client.deployments().isEmpty();
    if (m_kind == u"projects"_s)
        missing = client.projects().isEmpty();
    else if (m_kind == u"services"_s)
        missing = client.services().isEmpty();
    if (!missing)
        return;
    ++g_started;
    QPointer<RailwayService> service(&client);
    m_task = TaskHandle::start("railway card load", [service](std::stop_token) -> QCoro::Task<> {
        if (service)
            co_await service->refreshAll();
    });
}

} // namespace pellory::railway
