#pragma once

// The fixed text rules that turn what the brain read from a repository into
// plain words: commit lines, the tech stack, architecture layers and the
// summary paragraph. Plain functions: no requests, no state, no failures.

#include "projects/ProjectBrainRecords.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::github {
struct GitHubRepo;
}

namespace pellory::projects::summaryrules {

// "feat: add x" → "Added add x"; a line without a known prefix comes back unchanged.
[[nodiscard]] QString translateCommitMessage(const QString& message);
// Tech names found in the name, description and README, ascending.
[[nodiscard]] QStringList detectTechStack(const github::GitHubRepo& repo, const std::optional<QString>& readme);
// One to five layers; the repository itself when nothing else applies.
[[nodiscard]] QList<ArchitectureNode> buildArchitecture(const QStringList& techStack, const QString& repoName);
// Uses the brain's techStack and recentActivity.
[[nodiscard]] QString buildSummary(const ProjectBrain& brain, const github::GitHubRepo& repo);

} // namespace pellory::projects::summaryrules
