#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// One live flag of the PostHog feature-flags widget; every member required.
struct PostHogFlagItem {
    QString id; // the flag's numeric id as decimal digits
    QString key;
    bool isEnabled = false;
    qint64 rolloutPercent = 0;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static PostHogFlagItem fromJson(const json::Value& value);
};

// What the PostHog feature-flags widget shows, as the app writes it under
// SnapshotKey::postHogFlags. Decoding is strict: every member present, not
// null and of its type, or the whole snapshot fails.
struct PostHogFlagsSnapshot {
    qint64 activeCount = 0;
    qint64 totalCount = 0;
    qint64 runningExperiments = 0;
    QList<PostHogFlagItem> flagsInProduction;
    bool isConnected = false;
    QDateTime generatedAt;

    // Three sample flags; made at each call, with the current time.
    [[nodiscard]] static PostHogFlagsSnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static PostHogFlagsSnapshot fromJson(const json::Value& value);
};

} // namespace pellory::widgets
