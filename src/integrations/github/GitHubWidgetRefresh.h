#pragma once

// Pieces of the widget refresh that the GitHub widgets share.

#include <QDateTime>
#include <QString>

namespace pellory::github {

// Short age text of `stamp` as seen at `now`: "just now" under a minute (a
// stamp in the future included), then "<n>m ago", "<n>h ago", "<n>d ago",
// all rounded down.
[[nodiscard]] QString timeAgo(const QDateTime& stamp, const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace pellory::github
