#include "widgets/shared/MorningBriefingSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

MorningBriefingSnapshot MorningBriefingSnapshot::placeholder()
{
    const QDateTime now = time::now().toLocalTime();
    QDateTime nine(now.date(), QTime(9, 0));
    // Where 09:00 does not exist that day, the next minute that does.
    for (int minute = 0; !nine.isValid() && minute < 24 * 60; ++minute)
        nine = QDateTime(now.date(), QTime(9, 0).addSecs(60 * minute));
    return {
        u"Good morning! You have 3 PRs awaiting review and your sprint velocity is on track at 69%. One agent (zeus) "
        u"ran overnight completing the auth refactor \u2014 cost $0.83."_s,
        {u"Review PR #234: Add user authentication flow"_s, u"Resolve 1 SLA breach in Linear (ENG-198)"_s,
         u"1 urgent Stripe dispute due in 2 days"_s},
        nine.isValid() ? nine : now,
        false,
    };
}

QString MorningBriefingSnapshot::formattedTime(const QLocale& locale) const
{
    return locale.toString(generatedAt.toLocalTime(), u"h:mm AP"_s);
}

QJsonObject MorningBriefingSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("summary"_L1, summary)
        .put("topActionItems"_L1, topActionItems)
        .put("generatedAt"_L1, generatedAt)
        .put("isStale"_L1, isStale)
        .take();
}

MorningBriefingSnapshot MorningBriefingSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QString>("summary"_L1),
        o.required<QStringList>("topActionItems"_L1),
        o.required<QDateTime>("generatedAt"_L1),
        o.required<bool>("isStale"_L1),
    };
}

} // namespace pellory::widgets
