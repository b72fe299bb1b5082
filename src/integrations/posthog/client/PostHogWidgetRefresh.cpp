#include "integrations/posthog/client/PostHogWidgetRefresh.h"

#include "data/integrations/IntegrationsService.h"
#include "integrations/posthog/client/PostHogService.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <algorithm>

namespace pellory::posthog {

namespace {

// The flag's own percentage, else its first group's, else everyone. Unlike
// the flag's rollout label, a multivariate flag also reads as a number here.
qint64 rolloutPercent(const PHFeatureFlag& flag)
{
    if (flag.rolloutPercentage)
        return *flag.rolloutPercentage;
    if (flag.filters && flag.filters->groups && !flag.filters->groups->isEmpty()
        && flag.filters->groups->first().rolloutPercentage)
        return *flag.filters->groups->first().rolloutPercentage;
    return 100;
}

} // namespace

widgets::PostHogFlagsSnapshot postHogFlagsSnapshot(const PostHogService& service, const QDateTime& now)
{
    widgets::PostHogFlagsSnapshot snapshot;
    const QList<PHFeatureFlag> live = service.activeFlags();
    snapshot.activeCount = live.size();
    snapshot.totalCount = std::count_if(service.featureFlags().cbegin(), service.featureFlags().cend(),
                                        [](const PHFeatureFlag& flag) { return !flag.deleted; });
    snapshot.runningExperiments = service.runningExperiments().size();
    for (const PHFeatureFlag& flag : live)
        snapshot.flagsInProduction.append({QString::number(flag.id), flag.key, flag.active, rolloutPercent(flag)});
    snapshot.isConnected = service.registry().isConnected(data::IntegrationType::postHog);
    snapshot.generatedAt = now;
    return snapshot;
}

void refreshPostHogFlagsSnapshot(const PostHogService& service, const QDateTime& now)
{
    widgets::WidgetSnapshotStore::write(postHogFlagsSnapshot(service, now), QString(widgets::SnapshotKey::postHogFlags));
}

} // namespace pellory::posthog
