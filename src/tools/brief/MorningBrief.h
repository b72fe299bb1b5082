#pragma once

#include "core/json/JsonFwd.h"
#include "widgets/shared/MorningBriefingSnapshot.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::brief {

enum class BriefTier { critical, attention, info, positive };

[[nodiscard]] QString tierText(BriefTier tier);
[[nodiscard]] std::optional<BriefTier> tierFromText(QStringView raw);

// One line of a section.
struct BriefItem {
    QString id;
    QString text;
    std::optional<QString> actionLabel;   // "Open", "Review", "View"
    std::optional<QString> actionSection; // the sidebar section the line points to

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static BriefItem fromJson(const json::Value& value);
    friend bool operator==(const BriefItem&, const BriefItem&) = default;
};

struct BriefSection {
    QString id; // "critical", "roadmap", "overnight", "positive"
    QString icon;
    QString title;
    QList<BriefItem> items;
    BriefTier tier = BriefTier::info;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static BriefSection fromJson(const json::Value& value);
    friend bool operator==(const BriefSection&, const BriefSection&) = default;
};

// The morning digest, stored as JSON with every key required but the two
// action keys; dates are seconds since 2001-01-01 UTC.
struct MorningBrief {
    QString id;
    QDateTime generatedAt;
    QString aiNarrative;
    QList<BriefSection> sections;
    qint64 criticalCount = 0;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static MorningBrief fromJson(const json::Value& value);
    friend bool operator==(const MorningBrief&, const MorningBrief&) = default;
};

// The widget's record of `brief` as of `now` (local calendar): the narrative,
// the first three lines across the sections, and whether it is from another day.
[[nodiscard]] widgets::MorningBriefingSnapshot briefingSnapshot(const std::optional<MorningBrief>& brief,
                                                                const QDateTime& now);
// Stores that record under "snapshot.morningBriefing" without asking the
// widget to reload; a record that cannot be encoded is not written.
void publishBriefingSnapshot(const std::optional<MorningBrief>& brief, const QDateTime& now);

} // namespace pellory::brief
