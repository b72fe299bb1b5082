#pragma once

// The Sentry error pulse and release health widget snapshots, built from what
// the client holds (no request is sent) and stored under their keys. Main thread.

#include "widgets/shared/SentrySnapshots.h"

#include <QDateTime>

namespace pellory::sentry {

class SentryService;

[[nodiscard]] widgets::SentryErrorPulseSnapshot sentryErrorPulseSnapshot(const SentryService& service, const QDateTime& now);
[[nodiscard]] widgets::SentryReleaseHealthSnapshot sentryReleaseHealthSnapshot(const SentryService& service,
                                                                              const QDateTime& now);
// Builds and stores both, pulse first; no widget kind is asked to reload.
void refreshSentrySnapshots(const SentryService& service, const QDateTime& now);

} // namespace pellory::sentry
