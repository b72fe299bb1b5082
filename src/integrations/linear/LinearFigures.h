#pragma once

// Selections of the client's lists that cards and snapshots show: open,
// urgent and overdue issues, the running cycle, projects under way. Each is
// worked out afresh from the list it is given, in that list's order.

#include "data/integrations/IntegrationData.h"
#include "integrations/linear/LinearRecords.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace pellory::linear::figures {

// The state name, lower-cased, is exactly done, completed, canceled or cancelled.
[[nodiscard]] bool isClosedState(const QString& state);
// Has an assignee (any text) and is open.
[[nodiscard]] QList<data::LinearIssue> openAssigned(const QList<data::LinearIssue>& issues);
// Priority 1 or 2, open.
[[nodiscard]] QList<data::LinearIssue> urgent(const QList<data::LinearIssue>& issues);
// Due strictly before `now` and open.
[[nodiscard]] bool isOverdue(const data::LinearIssue& issue, const QDateTime& now);
[[nodiscard]] QList<data::LinearIssue> overdue(const QList<data::LinearIssue>& issues, const QDateTime& now);
// The first cycle not completed whose start and end (both inclusive) hold `now`.
[[nodiscard]] std::optional<data::LinearCycle> activeCycle(const QList<data::LinearCycle>& cycles, const QDateTime& now);
// Projects whose state type is exactly "started".
[[nodiscard]] QList<LinearProject> activeProjects(const QList<LinearProject>& projects);

} // namespace pellory::linear::figures
