#pragma once

// The texts of one specialist metric on the instance cards: the value in a
// few characters, and for a text metric holding a moment also its full date.
//
//   hatchmetric::displayValue(metric);   // "12.5%", "3", "5m ago", "—"

#include "engine/protocol/HatchInstanceRecords.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace pellory::agents::hatchmetric {

// The value as shown: a whole number as is ("%" after it for "percentage"),
// another number with one decimal, a text metric holding an internet
// date-time as its relative time, any other text unchanged, else "—".
[[nodiscard]] QString displayValue(const engine::HatchMetricValue& metric);
[[nodiscard]] QString displayValue(const engine::HatchMetricValue& metric, const QDateTime& now);

// For a "text" metric holding an internet date-time: the medium date and short
// time in the user's locale and time zone; none otherwise.
[[nodiscard]] std::optional<QString> fullDateText(const engine::HatchMetricValue& metric,
                                                  const QLocale& locale = QLocale());

// "just now", "<n>m ago", "<n>h ago", "yesterday", "<n>d ago".
[[nodiscard]] QString relativeTimeText(const QDateTime& moment);
[[nodiscard]] QString relativeTimeText(const QDateTime& moment, const QDateTime& now);

} // namespace pellory::agents::hatchmetric
