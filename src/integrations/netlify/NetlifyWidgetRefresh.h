#pragma once

// The Netlify deploy widget snapshot, built from what the client holds (no
// request is sent) and stored under its key. Main thread.

#include "widgets/shared/NetlifyDeployFeedSnapshot.h"

#include <QDateTime>
#include <QString>

namespace pellory::netlify {

class NetlifyService;

// "just now", "<m>m ago", "<h>h ago" or "<d>d ago" for the whole seconds from
// `then` to `now`; a time in the future reads "just now".
[[nodiscard]] QString shortAgo(const QDateTime& then, const QDateTime& now);

[[nodiscard]] widgets::NetlifyDeployFeedSnapshot netlifyDeployFeedSnapshot(const NetlifyService& service,
                                                                          const QDateTime& now);
// Builds and stores it; no widget kind is asked to reload.
void refreshNetlifySnapshot(const NetlifyService& service, const QDateTime& now);

} // namespace pellory::netlify
