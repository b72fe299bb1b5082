#include "tools/weekly/WeeklySnapshot.h"

#include "core/time/Clock.h"
#include "core/time/DateTexts.h"
#include "tools/weekly/WeeklyInsightService.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

using namespace Qt::StringLiterals;

namespace pellory::weekly {

widgets::WeeklyInsightSnapshot weeklyInsightSnapshot(const std::optional<WeeklyInsight>& current, const QDateTime& now)
{
    widgets::WeeklyInsightSnapshot snapshot;
    snapshot.generatedAt = now;
    if (!current) {
        snapshot.commitsThisWeek = 0;
        snapshot.prsMerged = 0;
        return snapshot;
    }
    snapshot.weekLabel = u"Week of "_s + time::monthDayText(current->weekStartDate);
    if (current->isMeasured(u"totalCommits"))
        snapshot.commitsThisWeek = current->totalCommits;
    snapshot.agentSpendThisWeek = current->agentCostTotal;
    if (current->isMeasured(u"mergedPRCount"))
        snapshot.prsMerged = current->mergedPRCount;
    snapshot.aiOneLiner = current->summaryHeadline;
    return snapshot;
}

void publishWeeklyInsightSnapshot(const WeeklyInsightService& service)
{
    widgets::WidgetSnapshotStore::write(weeklyInsightSnapshot(service.currentInsight(), time::now()),
                                        QString(widgets::SnapshotKey::weeklyInsight));
}

} // namespace pellory::weekly
