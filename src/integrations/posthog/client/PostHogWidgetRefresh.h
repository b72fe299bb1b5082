#pragma once

// The PostHog feature-flags widget snapshot, built from what the client holds
// (nothing is fetched, the connection is not asked first: an empty client
// gives zeros) and stored under its key. Main thread.

#include "widgets/shared/PostHogFlagsSnapshot.h"

#include <QDateTime>

namespace pellory::posthog {

class PostHogService;

[[nodiscard]] widgets::PostHogFlagsSnapshot postHogFlagsSnapshot(const PostHogService& service, const QDateTime& now);
// Builds and stores it; no widget kind is asked to reload.
void refreshPostHogFlagsSnapshot(const PostHogService& service, const QDateTime& now);

} // namespace pellory::posthog
