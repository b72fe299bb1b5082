#include "integrations/sentry/SentryWidgetRefresh.h"

#include "integrations/sentry/SentryService.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

using namespace Qt::StringLiterals;

namespace pellory::sentry {

namespace {

bool sentryConnected(const SentryService& service)
{
    return service.registry() && service.registry()->isConnected(data::IntegrationType::sentry);
}

} // namespace

widgets::SentryErrorPulseSnapshot sentryErrorPulseSnapshot(const SentryService& service, const QDateTime& now)
{
    widgets::SentryErrorPulseSnapshot snapshot;
    snapshot.isConnected = sentryConnected(service);
    for (const SentryIssue& issue : service.issues()) {
        if (issue.status != "unresolved"_L1)
            continue;
        if (issue.level == "fatal"_L1)
            ++snapshot.unresolvedFatal;
        else if (issue.level == "error"_L1)
            ++snapshot.unresolvedError;
        else if (issue.level == "warning"_L1)
            ++snapshot.unresolvedWarning;
        if (!snapshot.topError)
            snapshot.topError = widgets::SentryErrorPulseSnapshot::TopErrorItem{issue.title, issue.countValue(), issue.userCount};
    }
    snapshot.crashFreeSessionRate = service.crashFreeSession().value_or(1.0);
    snapshot.newIssuesLastHour = 0;
    snapshot.generatedAt = now;
    return snapshot;
}

widgets::SentryReleaseHealthSnapshot sentryReleaseHealthSnapshot(const SentryService& service, const QDateTime& now)
{
    widgets::SentryReleaseHealthSnapshot snapshot;
    snapshot.isConnected = sentryConnected(service);
    if (!service.releases().isEmpty()) {
        const SentryRelease& latest = service.releases().first();
        snapshot.latestVersion = latest.shortVersion.value_or(latest.version);
        snapshot.issuesIntroduced = latest.newGroups;
    }
    snapshot.crashFreeSessionRate = service.crashFreeSession().value_or(1.0);
    snapshot.sessionAdoptionRate = 0;
    snapshot.generatedAt = now;
    return snapshot;
}

void refreshSentrySnapshots(const SentryService& service, const QDateTime& now)
{
    widgets::WidgetSnapshotStore::write(sentryErrorPulseSnapshot(service, now), QString(widgets::SnapshotKey::sentryPulse));
    widgets::WidgetSnapshotStore::write(sentryReleaseHealthSnapshot(service, now), QString(widgets::SnapshotKey::sentryRelease));
}

} // namespace pellory::sentry
