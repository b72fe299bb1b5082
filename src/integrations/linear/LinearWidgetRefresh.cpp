#include "integrations/linear/LinearWidgetRefresh.h"

#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/linear/LinearFigures.h"
#include "integrations/linear/LinearService.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

namespace pellory::linear {

namespace {

widgets::LinearIssueFacts factsOf(const data::LinearIssue& issue)
{
    return {issue.id,          issue.title,   issue.state, issue.priority,
            issue.cycleNumber, issue.dueDate, LinearService::isClosedState(issue.state)};
}

QList<widgets::LinearIssueFacts> factsOf(const QList<data::LinearIssue>& issues)
{
    QList<widgets::LinearIssueFacts> facts;
    facts.reserve(issues.size());
    for (const data::LinearIssue& issue : issues)
        facts.append(factsOf(issue));
    return facts;
}

QList<widgets::LinearIssueFacts> overdueFacts(const LinearService& service, const QDateTime& now)
{
    return factsOf(figures::overdue(service.issues(), now));
}

bool connected(const LinearService& service)
{
    return service.registry().isConnected(data::IntegrationType::linear);
}

} // namespace

widgets::LinearMyIssuesSnapshot linearMyIssuesSnapshot(const LinearService& service, const QDateTime& now)
{
    return widgets::buildLinearMyIssuesSnapshot(factsOf(service.openAssignedIssues()), connected(service), now);
}

widgets::LinearSprintSnapshot linearSprintSnapshot(const LinearService& service, const QDateTime& now)
{
    std::optional<widgets::LinearCycleFacts> active;
    if (const auto cycle = figures::activeCycle(service.cycles(), now)) {
        active = widgets::LinearCycleFacts{cycle->number, cycle->name, cycle->endsAt, cycle->issueCount,
                                           cycle->completedIssueCount};
    }
    return widgets::buildLinearSprintSnapshot(active, overdueFacts(service, now), connected(service), now);
}

widgets::LinearSLASnapshot linearSLASnapshot(const LinearService& service, const QDateTime& now)
{
    return widgets::buildLinearSLASnapshot(overdueFacts(service, now), factsOf(service.issues()), connected(service),
                                           now);
}

void refreshLinearSnapshots(const LinearService& service, const QDateTime& now)
{
    using widgets::WidgetSnapshotStore;
    WidgetSnapshotStore::write(linearMyIssuesSnapshot(service, now), QString(widgets::SnapshotKey::linearMyIssues));
    WidgetSnapshotStore::write(linearSprintSnapshot(service, now), QString(widgets::SnapshotKey::linearSprint));
    WidgetSnapshotStore::write(linearSLASnapshot(service, now), QString(widgets::SnapshotKey::linearSLA));
}

} // namespace pellory::linear
