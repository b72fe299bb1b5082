#include "tools/weekly/WeeklyInsightModel.h"

#include "core/format/CFormat.h"
#include "core/format/PercentText.h"
#include "state/AppState.h"
#include "tools/weekly/WeeklyFigures.h"
#include "tools/weekly/WeeklyInsightService.h"
#include "tools/weekly/WeeklyMarkdown.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace pellory::weekly {

namespace {

QVariant deltaValue(const std::optional<qint64>& delta)
{
    if (!delta)
        return {};
    const DeltaLabel label = deltaLabel(*delta);
    return QVariantMap{{u"text"_s, label.text}, {u"symbol"_s, label.symbol}, {u"isGain"_s, label.isGain}};
}

QVariantList trendPoints(const QList<CITrendEntry>& entries)
{
    const QLocale locale;
    QVariantList points;
    for (const CITrendEntry& entry : entries)
        points.append(QVariantMap{{u"id"_s, entry.id},
                                  {u"day"_s, locale.dayName(entry.date.toLocalTime().date().dayOfWeek(), QLocale::ShortFormat)},
                                  {u"value"_s, entry.passRate * 100},
                                  {u"x"_s, double(entry.date.toMSecsSinceEpoch())}});
    return points;
}

} // namespace

QString cycleHoursText(double hours)
{
    if (hours < 24)
        return format::integerText(qint64(hours)) + u'h';
    return format::integerText(qint64(hours / 24)) + u'd';
}

QVariantMap reportTexts(const WeeklyInsight& insight)
{
    const bool ciKnown = insight.isMeasured(u"ciPassRate");
    const bool cycleKnown = insight.isMeasured(u"avgPRCycleTimeHours");
    const bool prsKnown = insight.isMeasured(u"openPRCount") && insight.isMeasured(u"mergedPRCount")
        && insight.isMeasured(u"closedPRCount");
    const std::optional<qint64> score = productivityScore(insight);

    QVariantList contributors;
    for (const WeeklyInsight::ContributorStat& stat : insight.topContributors)
        contributors.append(QVariantMap{{u"login"_s, stat.login},
                                        {u"commits"_s, format::integerText(stat.commits)},
                                        {u"additions"_s, format::integerText(stat.additions)},
                                        {u"deletions"_s, format::integerText(stat.deletions)}});
    return {
        {u"id"_s, insight.id},
        {u"weekLabel"_s, insight.weekLabel()},
        {u"headline"_s, insight.summaryHeadline},
        {u"mergedText"_s, countText(insight, u"mergedPRCount", insight.mergedPRCount)},
        {u"openText"_s, countText(insight, u"openPRCount", insight.openPRCount)},
        {u"closedText"_s, countText(insight, u"closedPRCount", insight.closedPRCount)},
        {u"commitsText"_s, countText(insight, u"totalCommits", insight.totalCommits)},
        {u"prTotalText"_s, prsKnown ? format::integerText(insight.openPRCount + insight.mergedPRCount + insight.closedPRCount)
                                    : unmeasuredText.toString()},
        {u"costText"_s, u'$' + format::fixedText(insight.agentCostTotal, 2)},
        {u"costHigh"_s, insight.agentCostTotal > 20},
        {u"velocityText"_s, format::integerText(insight.sprintVelocity) + u"pts"_s},
        {u"cycleText"_s, cycleKnown && insight.avgPRCycleTimeHours > 0 ? cycleHoursText(insight.avgPRCycleTimeHours) : QString()},
        {u"cycleFigureText"_s, cycleKnown ? format::fixedText(insight.avgPRCycleTimeHours, 1) + u'h' : unmeasuredText.toString()},
        {u"ciMeasured"_s, ciKnown},
        {u"ciPassText"_s, ciKnown ? format::truncatedPercentText(insight.ciPassRate) : unmeasuredText.toString()},
        {u"ciGood"_s, ciKnown && insight.ciPassRate >= 0.8},
        {u"runCount"_s, insight.agentRunCount},
        {u"runText"_s, format::integerText(insight.agentRunCount)},
        {u"parallelText"_s, format::integerText(insight.parallelTasksCompleted)},
        {u"wins"_s, insight.keyWins},
        {u"actions"_s, insight.actionItems},
        {u"contributors"_s, contributors},
        {u"hasScore"_s, score.has_value()},
        {u"scoreText"_s, score ? format::integerText(*score) : unmeasuredText.toString()},
        {u"ringFraction"_s, scoreRingFraction(score)},
    };
}

WeeklyInsightModel::WeeklyInsightModel(QObject* parent)
    : QObject(parent)
{
}

WeeklyInsightService* WeeklyInsightModel::service() const
{
    return m_service ? m_service.data() : &WeeklyInsightService::shared();
}

void WeeklyInsightModel::setService(WeeklyInsightService* service)
{
    if (m_service == service)
        return;
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_service = service;
    m_selected = -1;
    if (service) {
        for (auto signal : {&WeeklyInsightService::currentInsightChanged, &WeeklyInsightService::insightHistoryChanged,
                            &WeeklyInsightService::isGeneratingChanged})
            m_connections.append(connect(service, signal, this, [this] {
                if (m_selected >= this->service()->insightHistory().size())
                    m_selected = -1;
                emit changed();
            }));
    }
    emit serviceChanged();
    emit changed();
}

void WeeklyInsightModel::componentComplete()
{
    if (!m_service)
        setService(&WeeklyInsightService::shared());
}

void WeeklyInsightModel::setAppState(AppState* state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit changed();
}

bool WeeklyInsightModel::isGenerating() const
{
    return service()->isGenerating();
}

bool WeeklyInsightModel::hasReport() const
{
    return service()->hasCurrentInsight();
}

QVariantMap WeeklyInsightModel::report() const
{
    const auto& current = service()->currentInsight();
    return current ? reportTexts(*current) : QVariantMap();
}

std::optional<WeeklyInsight> WeeklyInsightModel::displayedInsight() const
{
    const auto& history = service()->insightHistory();
    if (m_selected >= 0 && m_selected < history.size())
        return history.at(m_selected);
    return service()->currentInsight();
}

QVariantMap WeeklyInsightModel::displayed() const
{
    const auto insight = displayedInsight();
    if (!insight)
        return {};
    QVariantMap texts = reportTexts(*insight);
    texts.insert(u"trend"_s, trendPoints(service()->ciPassRateTrend(7)));
    return texts;
}

void WeeklyInsightModel::select(int index)
{
    const int next = index >= 0 && index < service()->insightHistory().size() ? index : -1;
    if (next == m_selected)
        return;
    m_selected = next;
    emit changed();
}

QVariantList WeeklyInsightModel::history() const
{
    QVariantList rows;
    for (const WeeklyInsight& insight : service()->insightHistory())
        rows.append(QVariantMap{{u"weekLabel"_s, insight.weekLabel()}, {u"headline"_s, insight.summaryHeadline}});
    return rows;
}

QVariant WeeklyInsightModel::scoreDelta() const
{
    return deltaValue(weekly::scoreDelta(service()->currentInsight(), service()->insightHistory()));
}

QVariant WeeklyInsightModel::commitDelta() const
{
    return deltaValue(weekly::commitDelta(service()->currentInsight(), service()->insightHistory()));
}

QVariant WeeklyInsightModel::statCommitDelta() const
{
    return deltaValue(weekly::statCommitDelta(service()->currentInsight(), service()->insightHistory()));
}

QString WeeklyInsightModel::statCommitsText() const
{
    const auto& current = service()->currentInsight();
    return current ? countText(*current, u"totalCommits", current->totalCommits) : u"0"_s;
}

bool WeeklyInsightModel::statCommitsMuted() const
{
    const auto& current = service()->currentInsight();
    return !current || !current->isMeasured(u"totalCommits") || current->totalCommits < 1;
}

QString WeeklyInsightModel::scoreBadgeText() const
{
    const auto& current = service()->currentInsight();
    if (!current)
        return u"\u2013"_s;
    const auto score = productivityScore(*current);
    return (score ? format::integerText(*score) : unmeasuredText.toString()) + u" score"_s;
}

QString WeeklyInsightModel::streakText() const
{
    return weekly::streakText(service()->insightHistory());
}

void WeeklyInsightModel::generate()
{
    service()->startGenerate();
}

void WeeklyInsightModel::generateFromSidebar()
{
    select(-1);
    generate();
}

void WeeklyInsightModel::appear()
{
    if (!service()->hasCurrentInsight())
        generate();
}

void WeeklyInsightModel::appearWithTrend()
{
    if (service()->hasCurrentInsight()) {
        loadTrend();
        return;
    }
    [](QPointer<WeeklyInsightModel> self, WeeklyInsightService* service) -> QCoro::Task<> {
        co_await service->generate();
        if (self)
            self->loadTrend();
    }(this, service());
}

void WeeklyInsightModel::loadTrend()
{
    m_trend = trendPoints(service()->ciPassRateTrend(7));
    emit trendChanged();
}

void WeeklyInsightModel::copyMarkdown()
{
    const auto insight = displayedInsight();
    if (!insight)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(markdownReport(*insight));
}

void WeeklyInsightModel::openGitHub()
{
    (m_state ? m_state.data() : AppState::shared())->setSelectedSection(AppSection::github);
}

} // namespace pellory::weekly
