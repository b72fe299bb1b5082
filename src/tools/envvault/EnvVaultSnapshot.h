#pragma once

#include "data/database/EnvVaultRecords.h"
#include "widgets/shared/EnvVaultStatusSnapshot.h"

namespace pellory::envvault {

// The widget's summary of the loaded entries at `now`: stale means updated
// more than 90 days before it; nothing is locked and nothing counted as read.
[[nodiscard]] widgets::EnvVaultStatusSnapshot buildStatusSnapshot(const QList<data::EnvVaultEntry>& entries,
                                                                 const QDateTime& now);

} // namespace pellory::envvault
