#include "integrations/sentry/SentryDetailFigures.h"

#include "core/format/CFormat.h"
#include "core/text/WordCase.h"
#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"
#include "core/time/RelativeTime.h"

#include <QHash>
#include <QQmlEngine>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::sentry {

namespace {

SentryService* g_service = nullptr;

constexpr const char* kLevels[] = {"fatal", "error", "warning", "info"};

QVariantMap card(const QString& label, const QString& value, const QString& icon, const QString& color)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"icon"_s, icon}, {u"color"_s, color}};
}

QString relative(const QDateTime& date)
{
    return time::relativePhrase(date, time::RelativePresentation::Named, time::RelativeUnits::Wide);
}

} // namespace

QString rawValue(SentryTab tab)
{
    switch (tab) {
    case SentryTab::issues: return u"Issues"_s;
    case SentryTab::performance: return u"Performance"_s;
    case SentryTab::releases: return u"Releases"_s;
    case SentryTab::monitors: return u"Monitors"_s;
    }
    return {};
}

std::optional<SentryTab> sentryTabFromRawValue(QStringView raw)
{
    for (SentryTab tab : {SentryTab::issues, SentryTab::performance, SentryTab::releases, SentryTab::monitors}) {
        if (raw == rawValue(tab))
            return tab;
    }
    return std::nullopt;
}

QString formatCompactNumber(double value)
{
    if (value >= 1000000)
        return format::cFormat("%.1fM", value / 1000000);
    if (value >= 1000)
        return format::cFormat("%.1fK", value / 1000);
    if (value == 0)
        return u"\u2014"_s;
    return format::cFormat("%.0f", value);
}

QString formatCount(qint64 value)
{
    if (value >= 1000000)
        return format::cFormat("%.1fM", double(value) / 1000000);
    if (value >= 1000)
        return format::cFormat("%.1fK", double(value) / 1000);
    return format::integerText(value);
}

QString levelChipColor(const QString& level)
{
    if (level == "fatal"_L1)
        return u"hvDanger"_s;
    if (level == "error"_L1)
        return u"#E6661A"_s;
    if (level == "warning"_L1)
        return u"hvWarning"_s;
    return u"secondary"_s;
}

QString headerCrashFreeColor(double rate)
{
    if (rate >= 0.999)
        return u"hvSuccess"_s;
    if (rate >= 0.995)
        return u"hvWarning"_s;
    return u"hvDanger"_s;
}

QString cardCrashFreeColor(double rate)
{
    if (rate >= 0.995)
        return u"hvSuccess"_s;
    if (rate >= 0.98)
        return u"hvWarning"_s;
    return u"hvDanger"_s;
}

QString latencyColor(double milliseconds)
{
    if (milliseconds > 4000)
        return u"hvDanger"_s;
    if (milliseconds > 1000)
        return u"hvWarning"_s;
    return u"hvSuccess"_s;
}

QString failureColor(double rate)
{
    if (rate > 0.05)
        return u"hvDanger"_s;
    if (rate > 0.01)
        return u"hvWarning"_s;
    return u"secondary"_s;
}

QList<SentryIssue> filteredIssues(const QList<SentryIssue>& issues, const QString& levelFilter)
{
    QList<SentryIssue> out;
    for (const SentryIssue& issue : issues) {
        if (issue.status != "unresolved"_L1)
            continue;
        if (!levelFilter.isEmpty() && issue.level != levelFilter)
            continue;
        out.append(issue);
    }
    std::stable_sort(out.begin(), out.end(), [](const SentryIssue& a, const SentryIssue& b) {
        return a.countValue() > b.countValue();
    });
    return out;
}

std::optional<QDateTime> parseSentryTime(QStringView text)
{
    if (auto withFraction = time::parseInternetDateTime(text, time::FractionalSeconds::Required))
        return withFraction;
    return time::parseInternetDateTime(text, time::FractionalSeconds::Forbidden);
}

std::optional<QDateTime> releaseDate(const SentryRelease& release)
{
    if (release.dateReleased) {
        if (auto date = parseSentryTime(*release.dateReleased))
            return date;
    }
    return time::parseInternetDateTime(release.dateCreated, time::FractionalSeconds::Forbidden);
}

// ---- figures ----

SentryDetailFigures::SentryDetailFigures(SentryService& service, QObject* parent)
    : QObject(parent)
    , m_service(&service)
{
    for (auto signal : {&SentryService::issuesChanged, &SentryService::unresolvedCountChanged,
                        &SentryService::isLoadingIssuesChanged, &SentryService::crashFreeSessionChanged,
                        &SentryService::totalSessionsChanged, &SentryService::releasesChanged,
                        &SentryService::isLoadingReleasesChanged, &SentryService::monitorsChanged,
                        &SentryService::isLoadingMonitorsChanged, &SentryService::performanceRowsChanged,
                        &SentryService::isLoadingPerformanceChanged, &SentryService::errorTrendChanged})
        connect(&service, signal, this, &SentryDetailFigures::bump);
    if (data::IntegrationsService* registry = service.registry())
        connect(registry, &data::IntegrationsService::connectionsChanged, this, &SentryDetailFigures::bump);
}

void SentryDetailFigures::setService(SentryService* service) { g_service = service; }

SentryDetailFigures* SentryDetailFigures::create(QQmlEngine*, QJSEngine*)
{
    static QPointer<SentryDetailFigures> instance;
    SentryService& service = g_service ? *g_service : SentryService::shared();
    if (!instance || &instance->service() != &service)
        instance = new SentryDetailFigures(service);
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void SentryDetailFigures::bump()
{
    ++m_revision;
    emit changed();
}

QString SentryDetailFigures::crashFreeBadge() const
{
    return format::cFormat("%.2f%% CF", m_service->crashFreeSession().value_or(0) * 100);
}

QString SentryDetailFigures::crashFreeBadgeColor() const
{
    return headerCrashFreeColor(m_service->crashFreeSession().value_or(std::nan("")));
}

QVariantList SentryDetailFigures::statCards() const
{
    const qint64 unresolved = m_service->unresolvedCount();
    const qint64 fatal = m_service->fatalIssues().size();
    const std::optional<double> rate = m_service->crashFreeSession();
    return {card(u"Unresolved"_s, format::integerText(unresolved), u"exclamationmark.triangle"_s,
                 unresolved < 1 ? u"hvSuccess"_s : u"hvDanger"_s),
            card(u"Fatal"_s, format::integerText(fatal), u"xmark.octagon.fill"_s, fatal != 0 ? u"hvDanger"_s : u"secondary"_s),
            card(u"Crash-Free"_s, rate ? format::cFormat("%.2f%%", *rate * 100) : u"\u2014"_s, u"checkmark.shield"_s,
                 rate ? cardCrashFreeColor(*rate) : u"secondary"_s),
            card(u"Total Sessions"_s, formatCompactNumber(m_service->totalSessions()), u"phone.fill"_s, u"hvPrimary"_s)};
}

QVariantList SentryDetailFigures::errorTrend() const
{
    QVariantList out;
    for (const SentryErrorDataPoint& point : m_service->errorTrend())
        out.append(QVariantMap{{u"x"_s, double(point.date.toMSecsSinceEpoch())}, {u"y"_s, double(point.count)}});
    return out;
}

QVariantList SentryDetailFigures::perfRows() const
{
    QVariantList out;
    for (const SentryPerfRow& row : m_service->performanceRows()) {
        out.append(QVariantMap{{u"transaction"_s, row.transaction},
                               {u"count"_s, formatCount(row.count)},
                               {u"p50"_s, formatMilliseconds(row.p50)},
                               {u"p95"_s, formatMilliseconds(row.p95)},
                               {u"p99"_s, formatMilliseconds(row.p99)},
                               {u"fail"_s, format::cFormat("%.1f%%", row.failureRate * 100)},
                               {u"p95Color"_s, latencyColor(row.p95)},
                               {u"p99Color"_s, latencyColor(row.p99)},
                               {u"failColor"_s, failureColor(row.failureRate)}});
    }
    return out;
}

QVariantList SentryDetailFigures::releaseRows() const
{
    QVariantList out;
    bool first = true;
    for (const SentryRelease& release : m_service->releases()) {
        QStringList projects;
        for (const SentryProjectRef& project : release.projects)
            projects << project.name;
        const std::optional<QDateTime> date = releaseDate(release);
        out.append(QVariantMap{
            {u"version"_s, release.shortVersion.value_or(release.version)},
            {u"isLatest"_s, first},
            {u"dateText"_s, date ? relative(*date) : QString()},
            {u"projects"_s, projects.join(u", "_s)},
            {u"commits"_s, format::integerText(release.commitCount) + " commits"_L1},
            {u"deploys"_s, format::integerText(release.deployCount) + " deploys"_L1},
            {u"hasNewIssues"_s, release.newGroups >= 1},
            {u"newIssues"_s, release.newGroups < 1 ? u"No new issues"_s : format::integerText(release.newGroups) + " new issues"_L1},
            {u"deployedTo"_s, release.lastDeploy ? u"Deployed to "_s + release.lastDeploy->environment : QString()}});
        first = false;
    }
    return out;
}

QVariantList SentryDetailFigures::monitorRows() const
{
    QVariantList out;
    for (const SentryCronMonitor& monitor : m_service->monitors()) {
        out.append(QVariantMap{{u"id"_s, monitor.id},
                               {u"name"_s, monitor.name},
                               {u"slug"_s, monitor.slug},
                               {u"statusIcon"_s, monitor.statusIcon()},
                               {u"statusColor"_s, monitor.statusColor()},
                               {u"statusText"_s, capitalizedWords(monitor.status)},
                               {u"project"_s, monitor.project ? monitor.project->name : QString()}});
    }
    return out;
}

QVariantList SentryDetailFigures::monitorCards() const
{
    const qint64 total = m_service->monitors().size();
    const qint64 unhealthy = m_service->unhealthyMonitors().size();
    return {card(u"Total"_s, format::integerText(total), u"timer"_s, u"hvPrimary"_s),
            card(u"Healthy"_s, format::integerText(total - unhealthy), u"checkmark.circle"_s, u"hvSuccess"_s),
            card(u"Unhealthy"_s, format::integerText(unhealthy), u"xmark.circle"_s, unhealthy >= 1 ? u"hvDanger"_s : u"secondary"_s)};
}

QVariantList SentryDetailFigures::tabs()
{
    return {QVariantMap{{u"title"_s, u"Issues"_s}, {u"icon"_s, u"ladybug"_s}},
            QVariantMap{{u"title"_s, u"Performance"_s}, {u"icon"_s, u"gauge.with.dots.needle.67percent"_s}},
            QVariantMap{{u"title"_s, u"Releases"_s}, {u"icon"_s, u"shippingbox"_s}},
            QVariantMap{{u"title"_s, u"Monitors"_s}, {u"icon"_s, u"timer"_s}}};
}

QVariantList SentryDetailFigures::levelChips(const QString& levelFilter, int) const
{
    QVariantList out{QVariantMap{{u"label"_s, u"All"_s}, {u"level"_s, QString()}, {u"color"_s, u"secondary"_s},
                                 {u"selected"_s, levelFilter.isEmpty()}}};
    for (const char* level : kLevels) {
        const QString name = QString::fromLatin1(level);
        const auto count = std::count_if(m_service->issues().cbegin(), m_service->issues().cend(), [&](const SentryIssue& i) {
            return i.level == name && i.status == "unresolved"_L1;
        });
        if (count == 0)
            continue;
        out.append(QVariantMap{{u"label"_s, name.at(0).toUpper() + name.mid(1) + " ("_L1 + QString::number(count) + u')'},
                               {u"level"_s, name},
                               {u"color"_s, levelChipColor(name)},
                               {u"selected"_s, levelFilter == name}});
    }
    return out;
}

QVariantList SentryDetailFigures::issueRows(const QString& levelFilter, int) const
{
    QVariantList out;
    for (const SentryIssue& issue : filteredIssues(m_service->issues(), levelFilter)) {
        QVariantList sparkline;
        for (double value : issue.sparkline())
            sparkline.append(value);
        const std::optional<QDateTime> lastSeen = parseSentryTime(issue.lastSeen);
        out.append(QVariantMap{{u"id"_s, issue.id},
                               {u"title"_s, issue.title},
                               {u"culprit"_s, issue.culprit},
                               {u"levelIcon"_s, issue.levelIcon()},
                               {u"levelColor"_s, issue.levelColor()},
                               {u"assignee"_s, issue.assignedTo ? issue.assignedTo->name : QString()},
                               {u"sparkline"_s, sparkline},
                               {u"count"_s, format::integerText(issue.countValue())},
                               {u"userCount"_s, format::integerText(issue.userCount)},
                               {u"lastSeen"_s, lastSeen ? relative(*lastSeen) : QString()}});
    }
    return out;
}

QString SentryDetailFigures::toggledLevel(const QString& levelFilter, const QString& level)
{
    return levelFilter == level ? QString() : level;
}

void SentryDetailFigures::sync() const
{
    startDetached("sentry sync", m_service->loadAll());
}

void SentryDetailFigures::refresh(const QString& tab) const
{
    if (tab == "performance"_L1)
        startDetached("sentry refresh", m_service->fetchPerformance());
    else if (tab == "releases"_L1)
        startDetached("sentry refresh", m_service->fetchReleases());
    else if (tab == "monitors"_L1)
        startDetached("sentry refresh", m_service->fetchMonitors());
}

// ---- loads ----

namespace {
QHash<QString, int>& startedLoads()
{
    static QHash<QString, int> counts;
    return counts;
}
} // namespace

SentryLoad::SentryLoad(QObject* parent)
    : QObject(parent)
{
}

SentryLoad::~SentryLoad() = default;

int SentryLoad::started(const QString& kind) { return startedLoads().value(kind); }

void SentryLoad::componentComplete()
{
    SentryService& client = SentryDetailFigures::create(nullptr, nullptr)->service();
    QPointer<SentryService> service(&client);
    using Load = QCoro::Task<> (SentryService::*)(std::stop_token);
    Load load = nullptr;
    bool empty = false;
    if (m_kind == "all"_L1) {
        load = &SentryService::loadAll;
        empty = client.issues().isEmpty();
    } else if (m_kind == "performance"_L1) {
        load = &SentryService::fetchPerformance;
        empty = client.performanceRows().isEmpty();
    } else if (m_kind == "releases"_L1) {
        load = &SentryService::fetchReleases;
        empty = client.releases().isEmpty();
    } else if (m_kind == "monitors"_L1) {
        load = &SentryService::fetchMonitors;
        empty = client.monitors().isEmpty();
    }
    if (!load || !empty)
        return;
    ++startedLoads()[m_kind];
    m_task = TaskHandle::start("sentry screen load", [service, load](std::stop_token stop) -> QCoro::Task<> {
        if (service)
            co_await (service.data()->*load)(stop);
    });
}

} // namespace pellory::sentry
