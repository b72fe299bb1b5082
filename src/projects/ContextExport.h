#pragma once

// The project context as Markdown, for pasting into an AI chat: one
// repository's brain or the combined brain of several. Plain text; nothing
// is escaped.

#include "projects/ProjectBrainRecords.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace pellory::projects {

struct ExportSections {
    bool architecture = true;
    bool recentActivity = true;
    bool techStack = true;
};

// "No project selected." without a repository or without its brain.
[[nodiscard]] QString exportContextMarkdown(const std::optional<QString>& repoName, const std::optional<ProjectBrain>& brain,
                                            ExportSections sections, const QDateTime& now,
                                            const QLocale& locale = QLocale());
[[nodiscard]] QString exportCombinedMarkdown(const std::optional<CombinedProjectBrain>& combined, const QDateTime& now,
                                             const QLocale& locale = QLocale());

// "Dec 16, 2026 at 9:41 AM" in US English, local time.
[[nodiscard]] QString exportTimeText(const QDateTime& now, const QLocale& locale = QLocale());
// The words of a codebase state: "Unknown", "All good", "In Progress", "Needs Attention".
[[nodiscard]] QString stateText(CodebaseState state);

} // namespace pellory::projects
