#include "integrations/posthog/client/PostHogListOrder.h"

#include <algorithm>

namespace pellory::posthog {

QList<PHInsightTitle> favouritesFirst(QList<PHInsightTitle> insights)
{
    std::stable_partition(insights.begin(), insights.end(), [](const PHInsightTitle& i) { return i.favorited; });
    return insights;
}

QList<PHCohort> largestCohortsFirst(QList<PHCohort> cohorts)
{
    std::stable_sort(cohorts.begin(), cohorts.end(),
                     [](const PHCohort& a, const PHCohort& b) { return a.count.value_or(0) > b.count.value_or(0); });
    return cohorts;
}

} // namespace pellory::posthog
