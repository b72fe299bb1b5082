#pragma once

// Combining and ordering project aggregates, and a project's per-day series.

#include "tools/claudepanel/ClaudeRecords.h"

namespace pellory::claude {

// Adds `source` into `target` (counts, breakdowns, model tokens, activity
// bounds, sessions); the target keeps its names, match and memory flag.
void mergeProject(const ClaudeProjectData& source, ClaudeProjectData& target);

// Newest `timestamp` first; sessions without one last. Stable.
void sortSessions(QList<ClaudeSessionSummary>& sessions);
// Matched projects first, then by `lastActivity`, newest first. Stable.
void sortProjects(QList<ClaudeProjectData>& projects);

// `days` points, one per local calendar day, oldest first, ending with the
// day of `now`: sessions started that day and their input + output tokens.
[[nodiscard]] QList<ClaudeActivityPoint> dailyActivity(const ClaudeProjectData& project, int days,
                                                       const QDateTime& now);
[[nodiscard]] QList<ClaudeActivityPoint> dailyActivity(const ClaudeProjectData& project, int days);

} // namespace pellory::claude
