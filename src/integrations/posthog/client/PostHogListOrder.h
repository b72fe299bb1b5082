#pragma once

// The orders the PostHog views list the client's insights and cohorts in.
// Both work on a copy and are stable: equal elements keep the client's order.

#include "integrations/posthog/client/PostHogRecords.h"

#include <QList>

namespace pellory::posthog {

// Favourite insights first, each group in the given order.
[[nodiscard]] QList<PHInsightTitle> favouritesFirst(QList<PHInsightTitle> insights);
// Largest cohort first; a cohort without a count counts as 0.
[[nodiscard]] QList<PHCohort> largestCohortsFirst(QList<PHCohort> cohorts);

} // namespace pellory::posthog
