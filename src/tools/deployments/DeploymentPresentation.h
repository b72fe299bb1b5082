#pragma once

// How the deployment views show a platform and a status, and the figures
// they compute from the service's list. Colours are palette names
// ("hvSuccess", "hvWarning", "hvDanger", "hvPrimary", "label",
// "secondaryLabel") or "#RRGGBB" texts.

#include "tools/deployments/DeploymentRecords.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace pellory::deployments {

[[nodiscard]] QString platformDisplayName(DeploymentPlatform platform);
[[nodiscard]] QString platformSymbolName(DeploymentPlatform platform);
[[nodiscard]] QString platformTint(DeploymentPlatform platform);

[[nodiscard]] QString statusLabel(DeploymentStatus status);
// Empty for `deploying`, which shows a spinner instead.
[[nodiscard]] QString statusSymbol(DeploymentStatus status);
[[nodiscard]] QString statusColor(DeploymentStatus status);

// "%.1f%%": 99.46 gives "99.5%".
[[nodiscard]] QString uptimeText(double percent);
// hvSuccess from 99.5 up, by the value, not the rounded text; hvWarning below.
[[nodiscard]] QString uptimeColor(double percent);
// The address with every "https://" taken out.
[[nodiscard]] QString shortUrl(const QString& url);
// "1 recent error", "2 recent errors".
[[nodiscard]] QString recentErrorsText(qsizetype count);
// Only http and https addresses with a host open.
[[nodiscard]] bool canOpen(const QString& url);

// One line of the cross-platform card.
struct PlatformSummary {
    DeploymentPlatform platform = DeploymentPlatform::other;
    int total = 0;
    int liveCount = 0;
    int downCount = 0;
    friend bool operator==(const PlatformSummary&, const PlatformSummary&) = default;
};
// One per platform with entries, sorted by display name.
[[nodiscard]] QList<PlatformSummary> platformSummaries(const QList<ConnectedDeployment>& deployments);

// Everything one card or row shows of an entry, for QML.
[[nodiscard]] QVariantMap deploymentRow(const ConnectedDeployment& deployment);

} // namespace pellory::deployments
