#pragma once

#include "integrations/github/GitHubRecords.h"

#include <QString>

namespace pellory::diff {

// The git-style header that lets the unified-diff parser read the hunk-only
// patch GitHub sends for one changed file. Every line ends with "\n".
[[nodiscard]] QString patchForRemoteFile(const github::GitHubPRFile& file);

} // namespace pellory::diff
