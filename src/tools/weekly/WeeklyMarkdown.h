#pragma once

#include "tools/weekly/WeeklyInsight.h"

#include <QDateTime>
#include <QString>

namespace pellory::weekly {

// The report as Markdown: title, headline, the metrics table, the wins and
// action items when there are any, and a footer stamped with `exportedAt`
// (the process clock when not given). Texts go in unchanged.
[[nodiscard]] QString markdownReport(const WeeklyInsight& insight);
[[nodiscard]] QString markdownReport(const WeeklyInsight& insight, const QDateTime& exportedAt);

} // namespace pellory::weekly
