#pragma once

// The Netlify deploy widget snapshot, built from what the client holds (no
// request is sent) and stored under its key. Main thread.

#include "widgets/shared/NetlifyDeployFeedSnapshot.h"

#include <QDateTime>

namespace pellory::netlify {

class NetlifyService;

[[nodiscard]] widgets::NetlifyDeployFeedSnapshot netlifyDeployFeedSnapshot(const NetlifyService& service,
                                                                          const QDateTime& now);
// Builds and stores it; no widget kind is asked to reload.
void refreshNetlifySnapshot(const NetlifyService& service, const QDateTime& now);

} // namespace pellory::netlify
