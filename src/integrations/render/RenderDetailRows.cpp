#include "integrations/render/RenderDetailRows.h"

#include "core/text/WordCase.h"
#include "core/time/RelativeTime.h"
#include "integrations/render/RenderWidgetRefresh.h"

using namespace Qt::StringLiterals;

namespace pellory::render {

namespace {

constexpr RenderTab kTabs[] = {RenderTab::overview, RenderTab::databases, RenderTab::deploys, RenderTab::metrics};

QString typeIcon(RenderServiceType type)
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

} // namespace

QString rawValue(RenderTab tab)
{
    switch (tab) {
    case RenderTab::overview: return u"Overview"_s;
    case RenderTab::databases: return u"Databases"_s;
    case RenderTab::deploys: return u"Deploys"_s;
    case RenderTab::metrics: return u"Metrics"_s;
    }
    return {};
}

std::optional<RenderTab> renderTabFromRawValue(QStringView raw)
{
    for (RenderTab tab : kTabs) {
        if (raw == rawValue(tab))
            return tab;
    }
    return std::nullopt;
}

QString tabIcon(RenderTab tab)
{
    switch (tab) {
    case RenderTab::overview: return u"square.grid.2x2"_s;
    case RenderTab::databases: return u"cylinder.split.1x2"_s;
    case RenderTab::deploys: return u"arrow.up.circle"_s;
    case RenderTab::metrics: return u"chart.xyaxis.line"_s;
    }
    return {};
}

QString deployStatusColor(RenderDeployStatus status)
{
    if (isInProgress(status))
        return u"hvWarning"_s;
    if (status == RenderDeployStatus::live)
        return u"hvSuccess"_s;
    if (isFailed(status))
        return u"hvDanger"_s;
    return u"secondary"_s;
}

QString postgresStatusColor(RenderPostgresStatus status)
{
    switch (status) {
    case RenderPostgresStatus::available: return u"hvSuccess"_s;
    case RenderPostgresStatus::creating:
    case RenderPostgresStatus::updating: return u"hvWarning"_s;
    case RenderPostgresStatus::suspended: return u"secondary"_s;
    case RenderPostgresStatus::unavailable: break;
    }
    return u"hvDanger"_s;
}

QString postgresStatusText(RenderPostgresStatus status)
{
    return capitalizedWords(rawValue(status).replace(u'_', u' '));
}

QString triggerText(const QString& trigger)
{
    return capitalizedWords(QString(trigger).replace(u'_', u' '));
}

std::optional<QString> shortHash(const RenderDeploy& deploy)
{
    if (!deploy.commit || !deploy.commit->id || deploy.commit->id->size() < 7)
        return std::nullopt;
    return deploy.commit->id->first(7);
}

QString linkedServicesText(const RenderEnvGroup& group)
{
    const qsizetype n = group.serviceLinks ? group.serviceLinks->size() : 0;
    return QString::number(n) + (n == 1 ? " linked service"_L1 : " linked services"_L1);
}

QString createdAgo(const RenderDeploy& deploy, const QDateTime& now)
{
    const std::optional<QDateTime> created = parseRenderTime(deploy.createdAt);
    if (!created)
        return {};
    return time::relativePhrase(*created, time::RelativePresentation::Named, time::RelativeUnits::Abbreviated, now);
}

QVariantList serviceChips(const QList<RenderServiceModel>& services, const std::optional<QString>& selectedId)
{
    QVariantList out;
    for (const RenderServiceModel& s : services) {
        if (s.type == RenderServiceType::cronJob)
            continue;
        out.append(QVariantMap{{u"id"_s, s.id},
                               {u"name"_s, s.name},
                               {u"icon"_s, typeIcon(s.type)},
                               {u"selected"_s, selectedId == s.id}});
    }
    return out;
}

QVariantMap serviceCard(const RenderServiceModel& service)
{
    return {{u"id"_s, service.id},
            {u"name"_s, service.name},
            {u"icon"_s, typeIcon(service.type)},
            {u"typeLabel"_s, shortTypeLabel(service.type)},
            {u"suspended"_s, service.isSuspended()},
            {u"region"_s, service.region.value_or(QString())},
            {u"url"_s, service.url.value_or(QString())},
            {u"plan"_s, service.plan ? capitalizedWords(*service.plan) : QString()},
            {u"planColor"_s, toneName(service.planColor())}};
}

QVariantMap deployRow(const RenderDeploy& deploy, const QDateTime& now)
{
    return {{u"id"_s, deploy.id},
            {u"statusText"_s, displayName(deploy.status)},
            {u"statusColor"_s, deployStatusColor(deploy.status)},
            {u"service"_s, deploy.serviceName.isEmpty() ? deploy.serviceId : deploy.serviceName},
            {u"commitTitle"_s, deploy.commitTitle().value_or(QString())},
            {u"duration"_s, deploy.durationText().value_or(QString())},
            {u"ago"_s, createdAgo(deploy, now)},
            {u"hash"_s, shortHash(deploy).value_or(QString())},
            {u"trigger"_s, deploy.trigger ? triggerText(*deploy.trigger) : QString()}};
}

QVariantMap postgresRow(const RenderPostgres& postgres)
{
    return {{u"id"_s, postgres.id},
            {u"name"_s, postgres.name},
            {u"version"_s, postgres.version ? u"PostgreSQL "_s + *postgres.version : QString()},
            {u"region"_s, postgres.region},
            {u"plan"_s, capitalizedWords(postgres.plan)},
            {u"databaseName"_s, postgres.databaseName.value_or(QString())},
            {u"statusText"_s, postgresStatusText(postgres.status)},
            {u"statusColor"_s, postgresStatusColor(postgres.status)}};
}

QVariantMap keyValueRow(const RenderKeyValue& keyValue)
{
    return {{u"id"_s, keyValue.id},
            {u"name"_s, keyValue.name},
            {u"region"_s, keyValue.region},
            {u"plan"_s, capitalizedWords(keyValue.plan)},
            {u"statusText"_s, capitalizedWords(keyValue.status)},
            {u"statusColor"_s, toneName(keyValue.statusColor())}};
}

QVariantMap envGroupDetailRow(const RenderEnvGroup& group)
{
    return {{u"id"_s, group.id}, {u"name"_s, group.name}, {u"linked"_s, linkedServicesText(group)}};
}

} // namespace pellory::render
