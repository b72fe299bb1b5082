#include "integrations/netlify/NetlifyCardModel.h"

#include "core/async/TaskHandle.h"
#include "core/text/WordCase.h"
#include "core/time/RelativeTime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::netlify {

namespace {

QPointer<NetlifyService>& injected()
{
    static QPointer<NetlifyService> service;
    return service;
}

QString moreText(qsizetype count)
{
    return count > NetlifyCardModel::listRows ? u"+%1 more"_s.arg(count - NetlifyCardModel::listRows) : QString();
}

QString ageText(const QDateTime& date)
{
    return time::relativePhrase(date, time::RelativePresentation::Named, time::RelativeUnits::Wide);
}

} // namespace

BandwidthGauge bandwidthGauge(qint64 used, qint64 included)
{
    BandwidthGauge gauge;
    gauge.tone = u"hvSuccess"_s;
    if (included <= 0)
        return gauge;
    gauge.percent = double(used) / double(included) * 100.0;
    gauge.fraction = std::clamp(gauge.percent / 100.0, 0.0, 1.0);
    if (gauge.percent > 90)
        gauge.tone = u"hvDanger"_s;
    else if (gauge.percent > 70)
        gauge.tone = u"hvWarning"_s;
    return gauge;
}

double gibibytes(qint64 bytes)
{
    return double(bytes) / 1073741824.0;
}

QString overviewTone(const QString& state)
{
    const QString lowered = state.toLower();
    if (lowered == "ready"_L1)
        return u"hvSuccess"_s;
    if (lowered == "building"_L1 || lowered == "uploading"_L1 || lowered == "processing"_L1)
        return u"hvWarning"_s;
    if (lowered == "error"_L1)
        return u"hvDanger"_s;
    return u"secondary"_s;
}

QString deployCardTone(const QString& state)
{
    if (state == "ready"_L1)
        return u"hvSuccess"_s;
    if (state == "building"_L1 || state == "enqueued"_L1 || state == "uploading"_L1)
        return u"hvWarning"_s;
    if (state == "error"_L1)
        return u"hvDanger"_s;
    return u"secondary"_s;
}

QString deployRowTone(const QString& state)
{
    if (state == "ready"_L1)
        return u"hvSuccess"_s;
    if (state == "building"_L1)
        return u"hvWarning"_s;
    if (state == "error"_L1)
        return u"hvDanger"_s;
    return u"secondary"_s;
}

NetlifyCardModel::NetlifyCardModel(QObject* parent)
    : QObject(parent)
{
    watch();
}

void NetlifyCardModel::setService(NetlifyService* service)
{
    injected() = service;
}

NetlifyService& NetlifyCardModel::service()
{
    return injected() ? *injected() : NetlifyService::shared();
}

void NetlifyCardModel::watch()
{
    NetlifyService& client = service();
    auto changedNow = [this] { emit changed(); };
    for (auto signal : {&NetlifyService::sitesChanged, &NetlifyService::deploysChanged, &NetlifyService::buildStatusChanged,
                        &NetlifyService::bandwidthChanged, &NetlifyService::formsChanged, &NetlifyService::functionsChanged,
                        &NetlifyService::isLoadingDeploysChanged})
        connect(&client, signal, this, changedNow);
    if (data::IntegrationsService* registry = client.registry())
        connect(registry, &data::IntegrationsService::connectionsChanged, this, changedNow);
}

void NetlifyCardModel::setComponent(const QString& component)
{
    if (m_component == component)
        return;
    m_component = component;
    emit changed();
}

bool NetlifyCardModel::connected() const
{
    const data::IntegrationsService* registry = service().registry();
    return registry && registry->isConnected(data::IntegrationType::netlify);
}

bool NetlifyCardModel::loaded() const
{
    const NetlifyService& client = service();
    if (m_component == "netlify-deploy-card"_L1 || m_component == "netlify-deploy-feed"_L1)
        return !client.deploys().isEmpty();
    if (m_component == "netlify-bandwidth-card"_L1)
        return client.bandwidth().has_value();
    if (m_component == "netlify-status-badge"_L1)
        return true;
    // The overview, sites, forms and functions components: forms and
    // functions have no loader of their own, so sites decide for them too.
    return !client.sites().isEmpty();
}

void NetlifyCardModel::appear()
{
    if (!connected() || loaded())
        return;
    // The client outlives every component, so a refresh runs on if the view goes.
    startDetached("netlifyComponentRefresh", service().refreshAll());
}

// ---- overview ----

int NetlifyCardModel::siteCount() const
{
    return int(service().sites().size());
}

int NetlifyCardModel::activeCount() const
{
    const auto& status = service().buildStatus();
    return status ? int(status->active) : 0;
}

bool NetlifyCardModel::activeWarning() const
{
    const auto& status = service().buildStatus();
    return status && status->active >= 1;
}

int NetlifyCardModel::queuedCount() const
{
    const auto& status = service().buildStatus();
    return status ? int(status->enqueued) : 0;
}

bool NetlifyCardModel::hasLatest() const
{
    return !service().deploys().isEmpty();
}

QString NetlifyCardModel::latestText() const
{
    return hasLatest() ? u"Latest: "_s + service().deploys().first().state : QString();
}

QString NetlifyCardModel::latestTone() const
{
    return hasLatest() ? overviewTone(service().deploys().first().state) : u"secondary"_s;
}

// ---- bandwidth ----

bool NetlifyCardModel::hasBandwidth() const
{
    return service().bandwidth().has_value();
}

QString NetlifyCardModel::usedText() const
{
    const auto& b = service().bandwidth();
    return b ? QString::asprintf("%.1f GiB", gibibytes(b->used)) : QString();
}

QString NetlifyCardModel::includedText() const
{
    const auto& b = service().bandwidth();
    return b ? QString::asprintf("%.0f GiB", gibibytes(b->included)) : QString();
}

double NetlifyCardModel::bandwidthFraction() const
{
    const auto& b = service().bandwidth();
    return b ? bandwidthGauge(b->used, b->included).fraction : 0;
}

QString NetlifyCardModel::bandwidthTone() const
{
    const auto& b = service().bandwidth();
    return b ? bandwidthGauge(b->used, b->included).tone : u"hvSuccess"_s;
}

QString NetlifyCardModel::percentText() const
{
    const auto& b = service().bandwidth();
    return b ? QString::asprintf("%.0f%%", bandwidthGauge(b->used, b->included).percent) : QString();
}

QString NetlifyCardModel::usageLine() const
{
    const auto& b = service().bandwidth();
    return b ? QString::asprintf("%.1f GiB / %.0f GiB", gibibytes(b->used), gibibytes(b->included)) : QString();
}

QString NetlifyCardModel::periodLine() const
{
    const auto& b = service().bandwidth();
    if (!b || !b->periodStartDate || !b->periodEndDate)
        return {};
    return *b->periodStartDate + " - "_L1 + *b->periodEndDate;
}

// ---- deploys ----

QVariantMap NetlifyCardModel::latestDeploy() const
{
    if (service().deploys().isEmpty())
        return {};
    const NetlifyDeploy& d = service().deploys().first();
    QVariantMap out;
    out.insert(u"stateText"_s, capitalizedWords(d.state));
    out.insert(u"tone"_s, deployCardTone(d.state));
    out.insert(u"age"_s, ageText(d.createdAt));
    out.insert(u"branch"_s, d.branch.value_or(QString()));
    out.insert(u"hasBranch"_s, d.branch.has_value());
    out.insert(u"commit"_s, d.commitRef ? d.commitRef->left(7) : QString());
    out.insert(u"hasCommit"_s, d.commitRef.has_value());
    out.insert(u"context"_s, d.context.value_or(QString()));
    out.insert(u"hasContext"_s, d.context.has_value());
    out.insert(u"builtIn"_s, d.deployTime ? u"Built in %1s"_s.arg(*d.deployTime) : QString());
    out.insert(u"error"_s, d.state == "error"_L1 && d.errorMessage ? *d.errorMessage : QString());
    return out;
}

QVariantList NetlifyCardModel::deployRows() const
{
    QVariantList rows;
    for (const NetlifyDeploy& d : service().deploys()) {
        rows.append(QVariantMap{{u"id"_s, d.id},
                                {u"title"_s, d.name.value_or(d.id)},
                                {u"branch"_s, d.branch.value_or(QString())},
                                {u"hasBranch"_s, d.branch.has_value()},
                                {u"stateText"_s, capitalizedWords(d.state)},
                                {u"tone"_s, deployRowTone(d.state)}});
    }
    return rows;
}

int NetlifyCardModel::deployCount() const
{
    return int(service().deploys().size());
}

bool NetlifyCardModel::isLoadingDeploys() const
{
    return service().isLoadingDeploys();
}

// ---- forms, functions, sites ----

QVariantList NetlifyCardModel::formRows() const
{
    QVariantList rows;
    for (const NetlifyForm& f : service().forms().mid(0, listRows))
        rows.append(QVariantMap{{u"id"_s, f.id}, {u"name"_s, f.name}, {u"count"_s, QString::number(f.submissionCount)}});
    return rows;
}

QString NetlifyCardModel::formsMore() const
{
    return moreText(service().forms().size());
}

QVariantList NetlifyCardModel::functionRows() const
{
    QVariantList rows;
    for (const NetlifyFunction& f : service().functions().mid(0, listRows)) {
        rows.append(QVariantMap{{u"name"_s, f.name},
                                {u"scheduled"_s, f.isScheduled},
                                {u"hasCron"_s, f.cronExpression.has_value()},
                                {u"badge"_s, f.cronExpression.value_or(u"scheduled"_s)}});
    }
    return rows;
}

QString NetlifyCardModel::functionsMore() const
{
    return moreText(service().functions().size());
}

QVariantList NetlifyCardModel::siteRows() const
{
    QVariantList rows;
    for (const NetlifySite& s : service().sites()) {
        const auto& deploy = s.publishedDeploy;
        rows.append(QVariantMap{{u"id"_s, s.id},
                                {u"name"_s, s.name},
                                {u"address"_s, s.customDomain.value_or(s.url)},
                                {u"tone"_s, deploy && deploy->state == "ready"_L1 ? u"hvSuccess"_s : u"secondary"_s},
                                {u"age"_s, deploy ? ageText(deploy->createdAt) : QString()}});
    }
    return rows;
}

} // namespace pellory::netlify
