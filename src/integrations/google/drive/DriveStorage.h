#pragma once

// The storage figures the Drive storage screen and cards show: the used
// share of the quota, its colour, and the listed files' bytes by kind.

#include "integrations/google/drive/DriveRecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace pellory::google {

// usage ÷ limit, not capped; 0 without a limit of at least 1.
[[nodiscard]] double storageUsedFraction(std::optional<qint64> limit, qint64 usage);
// "hvSuccess", "hvWarning" above 0.7, "hvDanger" above 0.9; "hvSuccess" without a limit.
[[nodiscard]] QString storageUsageColor(std::optional<qint64> limit, qint64 usage);
// "20%": a share times 100, rounded as "%.0f" rounds.
[[nodiscard]] QString storagePercentText(double share);

struct DriveBreakdownEntry {
    QString label;
    QString color; // a design token or an sRGB text
    qint64 bytes = 0;
};

// Google files count at least their own minimum; folders count nothing;
// entries without bytes are left out; the order of kinds is fixed.
[[nodiscard]] QList<DriveBreakdownEntry> fileTypeBreakdown(const QList<DriveFile>& files);

} // namespace pellory::google
