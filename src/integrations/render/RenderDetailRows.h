#pragma once

// What the rows, cards and chart sections of the Render detail screen show,
// from one record each: tab titles, status colours and texts, short hashes.
// Colours are palette names ("hvSuccess", "hvWarning", "hvDanger", "secondary").

#include "integrations/render/RenderRecords.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace pellory::render {

// The detail screen's tabs in tab-bar order; the raw value is the title.
enum class RenderTab { overview, databases, deploys, metrics };
[[nodiscard]] QString rawValue(RenderTab tab);
// Exactly one of the four titles, letter case included.
[[nodiscard]] std::optional<RenderTab> renderTabFromRawValue(QStringView raw);
[[nodiscard]] QString tabIcon(RenderTab tab);

[[nodiscard]] QString deployStatusColor(RenderDeployStatus status);
[[nodiscard]] QString postgresStatusColor(RenderPostgresStatus status);
// The wire value with "_" as blanks, each word capitalised.
[[nodiscard]] QString postgresStatusText(RenderPostgresStatus status);
// "new_commit" → "New Commit".
[[nodiscard]] QString triggerText(const QString& trigger);
// The first 7 characters of the commit id; none without a commit id of at least 7.
[[nodiscard]] std::optional<QString> shortHash(const RenderDeploy& deploy);
// "1 linked service", "3 linked services".
[[nodiscard]] QString linkedServicesText(const RenderEnvGroup& group);
// createdAt relative to `now` in short words; empty without a date.
[[nodiscard]] QString createdAgo(const RenderDeploy& deploy, const QDateTime& now);

// The values of one row or card for QML.
[[nodiscard]] QVariantMap serviceCard(const RenderServiceModel& service);
// The deploy history's service picker: every service but cron jobs, each with
// its type's symbol and whether it is `selectedId`.
[[nodiscard]] QVariantList serviceChips(const QList<RenderServiceModel>& services,
                                        const std::optional<QString>& selectedId);
[[nodiscard]] QVariantMap deployRow(const RenderDeploy& deploy, const QDateTime& now);
[[nodiscard]] QVariantMap postgresRow(const RenderPostgres& postgres);
[[nodiscard]] QVariantMap keyValueRow(const RenderKeyValue& keyValue);
[[nodiscard]] QVariantMap envGroupDetailRow(const RenderEnvGroup& group);

} // namespace pellory::render
