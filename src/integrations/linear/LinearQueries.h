#pragma once

// The six GraphQL documents the client sends, word for word, and how each
// decoded answer becomes the published records.

#include "data/integrations/IntegrationData.h"
#include "integrations/linear/LinearRecords.h"
#include "integrations/linear/LinearWire.h"

#include <QLatin1StringView>
#include <QList>

#include <optional>

namespace pellory::linear {

namespace query {
extern const QLatin1StringView teams;
extern const QLatin1StringView viewer;
extern const QLatin1StringView assignedIssues;
extern const QLatin1StringView teamCycles;
extern const QLatin1StringView projects;
extern const QLatin1StringView notifications;
} // namespace query

[[nodiscard]] QList<LinearTeam> makeTeams(const wire::TeamsResponse& answer);
// Due dates read as internet date-times (with or without a fraction), else as
// a plain date at midnight UTC; an unreadable one becomes none.
[[nodiscard]] QList<data::LinearIssue> makeIssues(const wire::ViewerIssuesResponse& answer);
// None when the start or the end does not read; an unreadable completion
// time becomes none.
[[nodiscard]] std::optional<data::LinearCycle> makeCycle(const wire::CycleNode& node);
[[nodiscard]] QList<data::LinearCycle> makeCycles(const QList<wire::CycleNode>& nodes);
[[nodiscard]] LinearProject makeProject(const wire::ProjectNode& node);
[[nodiscard]] QList<LinearProject> makeProjects(const wire::ProjectsResponse& answer);
[[nodiscard]] QList<LinearNotification> makeNotifications(const wire::NotificationsResponse& answer);

} // namespace pellory::linear
