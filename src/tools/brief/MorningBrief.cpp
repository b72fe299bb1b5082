#include "tools/brief/MorningBrief.h"

#include "core/json/Json.h"
#include "core/text/EnumText.h"
#include "widgets/shared/SnapshotCodec.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <array>

using namespace Qt::StringLiterals;

namespace pellory::brief {

namespace {
constexpr std::array<std::pair<BriefTier, QStringView>, 4> kTiers{{
    {BriefTier::critical, u"critical"},
    {BriefTier::attention, u"attention"},
    {BriefTier::info, u"info"},
    {BriefTier::positive, u"positive"},
}};
} // namespace

QString tierText(BriefTier tier)
{
    return enumtext::toText(tier, kTiers);
}

std::optional<BriefTier> tierFromText(QStringView raw)
{
    return enumtext::fromTable(raw, kTiers);
}

QJsonObject BriefItem::toJson() const
{
    return widgets::SnapshotWriter()
        .put("id"_L1, id)
        .put("text"_L1, text)
        .put("actionLabel"_L1, actionLabel)
        .put("actionSection"_L1, actionSection)
        .take();
}

BriefItem BriefItem::fromJson(const json::Value& value)
{
    const widgets::SnapshotObject o(value);
    return {o.required<QString>("id"_L1), o.required<QString>("text"_L1), o.optional<QString>("actionLabel"_L1),
            o.optional<QString>("actionSection"_L1)};
}

QJsonObject BriefSection::toJson() const
{
    return widgets::SnapshotWriter()
        .put("id"_L1, id)
        .put("icon"_L1, icon)
        .put("title"_L1, title)
        .put("items"_L1, items)
        .put("tier"_L1, tierText(tier))
        .take();
}

BriefSection BriefSection::fromJson(const json::Value& value)
{
    const widgets::SnapshotObject o(value);
    BriefSection section{o.required<QString>("id"_L1), o.required<QString>("icon"_L1), o.required<QString>("title"_L1),
                         o.required<QList<BriefItem>>("items"_L1)};
    const QString raw = o.required<QString>("tier"_L1);
    const auto tier = tierFromText(raw);
    if (!tier)
        throw json::DecodeError(json::DecodeErrorKind::DataCorrupted, u"tier"_s, {},
                                u"Cannot initialize BriefTier from invalid String value "_s + raw);
    section.tier = *tier;
    return section;
}

QJsonObject MorningBrief::toJson() const
{
    return widgets::SnapshotWriter()
        .put("id"_L1, id)
        .put("generatedAt"_L1, generatedAt)
        .put("aiNarrative"_L1, aiNarrative)
        .put("sections"_L1, sections)
        .put("criticalCount"_L1, criticalCount)
        .take();
}

MorningBrief MorningBrief::fromJson(const json::Value& value)
{
    const widgets::SnapshotObject o(value);
    return {o.required<QString>("id"_L1), o.required<QDateTime>("generatedAt"_L1),
            o.required<QString>("aiNarrative"_L1), o.required<QList<BriefSection>>("sections"_L1),
            o.required<qint64>("criticalCount"_L1)};
}

widgets::MorningBriefingSnapshot briefingSnapshot(const std::optional<MorningBrief>& brief, const QDateTime& now)
{
    if (!brief)
        return {{}, {}, now, true};
    QStringList top;
    for (const auto& section : brief->sections)
        for (const auto& item : section.items)
            if (top.size() < 3)
                top.append(item.text);
    const bool stale = brief->generatedAt.toLocalTime().date() != now.toLocalTime().date();
    return {brief->aiNarrative, top, brief->generatedAt, stale};
}

void publishBriefingSnapshot(const std::optional<MorningBrief>& brief, const QDateTime& now)
{
    widgets::WidgetSnapshotStore::write(briefingSnapshot(brief, now), QString(widgets::SnapshotKey::morningBriefing));
}

} // namespace pellory::brief
