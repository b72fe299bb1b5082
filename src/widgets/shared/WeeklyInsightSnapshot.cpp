#include "widgets/shared/WeeklyInsightSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::widgets {

namespace {
const QString green = u"#22C55E"_s;
const QString red = u"#EF4444"_s;
} // namespace

WeeklyInsightSnapshot WeeklyInsightSnapshot::placeholder()
{
    return {
        u"Week of Apr 1"_s,
        47,
        8.73,
        270.0,
        -12,
        9,
        u"Strong week: +$270 MRR, 47 commits, 12 fewer errors. Sprint at 69% completion."_s,
        time::now(),
    };
}

std::optional<QString> WeeklyInsightSnapshot::mrrDeltaColorHex() const
{
    if (!mrrDelta)
        return std::nullopt;
    return *mrrDelta >= 0 ? green : red;
}

std::optional<QString> WeeklyInsightSnapshot::errorDeltaColorHex() const
{
    if (!errorCountDelta)
        return std::nullopt;
    return *errorCountDelta <= 0 ? green : red;
}

std::optional<QString> WeeklyInsightSnapshot::formattedMrrDelta() const
{
    if (!mrrDelta)
        return std::nullopt;
    const double v = *mrrDelta;
    QString text = v >= 0 ? u"+$"_s : u"$"_s;
    if (std::abs(v) >= 1000)
        text += QString::asprintf("%.1f", v / 1000) + u'k';
    else
        text += QString::asprintf("%.0f", v);
    return text;
}

QJsonObject WeeklyInsightSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("weekLabel"_L1, weekLabel)
        .put("commitsThisWeek"_L1, commitsThisWeek)
        .put("agentSpendThisWeek"_L1, agentSpendThisWeek)
        .put("mrrDelta"_L1, mrrDelta)
        .put("errorCountDelta"_L1, errorCountDelta)
        .put("prsMerged"_L1, prsMerged)
        .put("aiOneLiner"_L1, aiOneLiner)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

WeeklyInsightSnapshot WeeklyInsightSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QString>("weekLabel"_L1),
        o.optional<qint64>("commitsThisWeek"_L1),
        o.required<double>("agentSpendThisWeek"_L1),
        o.optional<double>("mrrDelta"_L1),
        o.optional<qint64>("errorCountDelta"_L1),
        o.optional<qint64>("prsMerged"_L1),
        o.required<QString>("aiOneLiner"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

} // namespace pellory::widgets
