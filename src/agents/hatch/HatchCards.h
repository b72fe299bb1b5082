#pragma once

// What The Nest's two card kinds show, worked out once per package or
// instance: badges, counts, status colour, deployment age and metric tiles.
// Colours are named ("blue", "success", "secondary", ...) and resolved by the
// views against the palette.

#include "engine/protocol/HatchInstanceRecords.h"
#include "engine/protocol/HatchRecords.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace pellory::agents::hatchcards {

// Specialists that answer requests rather than run on their own.
[[nodiscard]] bool isReactive(const QString& hatchId);
// The category's colour name: productivity blue, content purple, data orange,
// communication success, security red, development cyan, else secondary.
[[nodiscard]] QString categoryColor(const QString& category);
// "active" success, "paused" warning, "error…" danger, else secondary; any case.
[[nodiscard]] QString statusColor(const QString& status);
// "tasks_done" → "Tasks Done".
[[nodiscard]] QString metricLabel(const QString& key);

[[nodiscard]] QVariantMap marketplaceCard(const engine::HatchPackage& package, bool isActivating);
[[nodiscard]] QVariantMap instanceCard(const engine::HatchInstance& instance, const std::optional<engine::HatchPackage>& package,
                                       const std::optional<engine::HatchStats>& stats, const QDateTime& now);

} // namespace pellory::agents::hatchcards
