#pragma once

#include "tools/weekly/WeeklyInsight.h"
#include "widgets/shared/WeeklyInsightSnapshot.h"

#include <QDateTime>

#include <optional>

namespace pellory::weekly {

class WeeklyInsightService;

// The widget's record of the current report, stamped `now`; empty texts and
// zero figures without one.
[[nodiscard]] widgets::WeeklyInsightSnapshot weeklyInsightSnapshot(const std::optional<WeeklyInsight>& current,
                                                                   const QDateTime& now);
// Stores the record of `service`'s current report under the weekly key;
// starts no generation.
void publishWeeklyInsightSnapshot(const WeeklyInsightService& service);

} // namespace pellory::weekly
