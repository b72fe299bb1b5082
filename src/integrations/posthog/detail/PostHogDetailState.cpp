#include "integrations/posthog/detail/PostHogDetailState.h"

#include "core/text/EnumText.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/posthog/client/PostHogListOrder.h"
#include "state/AppState.h"

using namespace Qt::StringLiterals;

namespace pellory::posthog {

namespace {

constexpr std::array<std::pair<PostHogTab, QStringView>, 6> kTabs{{
    {PostHogTab::events, u"Events"},
    {PostHogTab::featureFlags, u"Flags"},
    {PostHogTab::experiments, u"Experiments"},
    {PostHogTab::funnels, u"Insights"},
    {PostHogTab::cohorts, u"Cohorts"},
    {PostHogTab::recordings, u"Recordings"},
}};

constexpr std::array<std::pair<PHExperimentFilter, QStringView>, 4> kExperimentFilters{{
    {PHExperimentFilter::running, u"Running"},
    {PHExperimentFilter::completed, u"Completed"},
    {PHExperimentFilter::draft, u"Draft"},
    {PHExperimentFilter::all, u"All"},
}};

} // namespace

QString rawValue(PostHogTab tab)
{
    return enumtext::toText(tab, kTabs);
}

std::optional<PostHogTab> postHogTabFrom(QStringView raw)
{
    return enumtext::fromTable(raw, kTabs);
}

QString rawValue(PHExperimentFilter filter)
{
    return enumtext::toText(filter, kExperimentFilters);
}

std::optional<PHExperimentFilter> experimentFilterFrom(QStringView raw)
{
    return enumtext::fromTable(raw, kExperimentFilters);
}

QCoro::Task<> loadMissingExperimentResults(PostHogService& service, std::stop_token stop)
{
    QPointer<PostHogService> guard(&service);
    const QList<PHExperiment> firstFive = service.experiments().mid(0, 5);
    for (const PHExperiment& experiment : firstFive) {
        if (!guard || stop.stop_requested())
            co_return;
        if (guard->experimentResults().contains(experiment.id))
            continue;
        co_await guard->loadExperimentResults(experiment.id, stop);
    }
}

PostHogDetailState::PostHogDetailState(QObject* parent)
    : PostHogDetailState(&PostHogService::shared(), &data::IntegrationsService::shared(), parent)
{
}

PostHogDetailState::PostHogDetailState(PostHogService* service, data::IntegrationsService* registry, QObject* parent)
    : QObject(parent)
    , m_service(registry)
    , m_phService(service)
{
}

void PostHogDetailState::selectTab(const QString& title)
{
    const std::optional<PostHogTab> tab = postHogTabFrom(title);
    if (!tab || *tab == m_selectedTab)
        return;
    m_selectedTab = *tab;
    emit selectedTabChanged();
}

void PostHogDetailState::setFlagSearch(const QString& text)
{
    if (text == m_flagSearch)
        return;
    m_flagSearch = text;
    emit flagSearchChanged();
}

void PostHogDetailState::selectExperimentFilter(const QString& title)
{
    const std::optional<PHExperimentFilter> filter = experimentFilterFrom(title);
    if (!filter || *filter == m_experimentFilter)
        return;
    m_experimentFilter = *filter;
    emit experimentFilterChanged();
}

QStringList PostHogDetailState::tabTitles()
{
    QStringList titles;
    for (const PostHogTab tab : allPostHogTabs)
        titles.append(rawValue(tab));
    return titles;
}

QStringList PostHogDetailState::experimentFilterTitles()
{
    QStringList titles;
    for (const PHExperimentFilter filter : allExperimentFilters)
        titles.append(rawValue(filter));
    return titles;
}

void PostHogDetailState::setShowActiveOnly(bool value)
{
    if (value == m_showActiveOnly)
        return;
    m_showActiveOnly = value;
    emit showActiveOnlyChanged();
}

void PostHogDetailState::showActiveFlags()
{
    setShowActiveOnly(true);
}

void PostHogDetailState::showAllFlags()
{
    setShowActiveOnly(false);
}

QString PostHogDetailState::formatCount(qint64 count)
{
    return posthog::formatCount(count);
}

QList<PHInsightTitle> PostHogDetailState::orderedInsights() const
{
    return m_phService ? favouritesFirst(m_phService->insightTitles()) : QList<PHInsightTitle>();
}

QList<PHCohort> PostHogDetailState::orderedCohorts() const
{
    return m_phService ? largestCohortsFirst(m_phService->cohorts()) : QList<PHCohort>();
}

void PostHogDetailState::openIntegrationsHub() const
{
    if (AppState* state = AppState::shared())
        state->selectSection(u"integrationsHub"_s);
}

} // namespace pellory::posthog
