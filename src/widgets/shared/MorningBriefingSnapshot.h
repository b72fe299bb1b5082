#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// The morning-briefing widget's record, stored under
// SnapshotKey::morningBriefing. Every key is required.
struct MorningBriefingSnapshot {
    QString summary;
    QStringList topActionItems;
    QDateTime generatedAt;
    bool isStale = true;

    // A sample brief generated today at 09:00 local time (the next existing
    // moment when the clock skips 09:00; now when there is none).
    [[nodiscard]] static MorningBriefingSnapshot placeholder();
    // `generatedAt` as "h:mm a" in `locale` and local time: "9:05 AM".
    [[nodiscard]] QString formattedTime(const QLocale& locale = QLocale()) const;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static MorningBriefingSnapshot fromJson(const json::Value& value);
    friend bool operator==(const MorningBriefingSnapshot&, const MorningBriefingSnapshot&) = default;
};

} // namespace pellory::widgets
