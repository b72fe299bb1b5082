#include "widgets/shared/SentrySnapshots.h"

#include "core/format/CFormat.h"
#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QString sentryCrashFreeColorHex(double rate)
{
    if (rate >= 0.995)
        return u"#22C55E"_s;
    if (rate >= 0.99)
        return u"#F59E0B"_s;
    return u"#EF4444"_s;
}

QString sentryCrashFreePercent(double rate)
{
    return format::cFormat("%.1f%%", rate * 100);
}

// ---- error pulse ----

QJsonObject SentryErrorPulseSnapshot::TopErrorItem::toJson() const
{
    return SnapshotWriter().put("title"_L1, title).put("count"_L1, count).put("affectedUsers"_L1, affectedUsers).take();
}

SentryErrorPulseSnapshot::TopErrorItem SentryErrorPulseSnapshot::TopErrorItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {o.required<QString>("title"_L1), o.required<qint64>("count"_L1), o.required<qint64>("affectedUsers"_L1)};
}

SentryErrorPulseSnapshot SentryErrorPulseSnapshot::placeholder()
{
    return {1, 7, 23, 0.997, 2, TopErrorItem{u"TypeError: Cannot read property 'id'"_s, 145, 38}, true, time::now()};
}

QJsonObject SentryErrorPulseSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("unresolvedFatal"_L1, unresolvedFatal)
        .put("unresolvedError"_L1, unresolvedError)
        .put("unresolvedWarning"_L1, unresolvedWarning)
        .put("crashFreeSessionRate"_L1, crashFreeSessionRate)
        .put("newIssuesLastHour"_L1, newIssuesLastHour)
        .put("topError"_L1, topError)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

SentryErrorPulseSnapshot SentryErrorPulseSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    SentryErrorPulseSnapshot r;
    r.unresolvedFatal = o.required<qint64>("unresolvedFatal"_L1);
    r.unresolvedError = o.required<qint64>("unresolvedError"_L1);
    r.unresolvedWarning = o.required<qint64>("unresolvedWarning"_L1);
    r.crashFreeSessionRate = o.required<double>("crashFreeSessionRate"_L1);
    r.newIssuesLastHour = o.required<qint64>("newIssuesLastHour"_L1);
    r.topError = o.optional<TopErrorItem>("topError"_L1);
    r.isConnected = o.required<bool>("isConnected"_L1);
    r.generatedAt = o.required<QDateTime>("generatedAt"_L1);
    return r;
}

// ---- release health ----

QString SentryReleaseHealthSnapshot::adoptionPercent() const
{
    return format::cFormat("%.0f%%", sessionAdoptionRate * 100);
}

SentryReleaseHealthSnapshot SentryReleaseHealthSnapshot::placeholder()
{
    return {u"v1.2.3"_s, 0.994, 0.78, 3, true, time::now()};
}

QJsonObject SentryReleaseHealthSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("latestVersion"_L1, latestVersion)
        .put("crashFreeSessionRate"_L1, crashFreeSessionRate)
        .put("sessionAdoptionRate"_L1, sessionAdoptionRate)
        .put("issuesIntroduced"_L1, issuesIntroduced)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

SentryReleaseHealthSnapshot SentryReleaseHealthSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    SentryReleaseHealthSnapshot r;
    r.latestVersion = o.required<QString>("latestVersion"_L1);
    r.crashFreeSessionRate = o.required<double>("crashFreeSessionRate"_L1);
    r.sessionAdoptionRate = o.required<double>("sessionAdoptionRate"_L1);
    r.issuesIntroduced = o.required<qint64>("issuesIntroduced"_L1);
    r.isConnected = o.required<bool>("isConnected"_L1);
    r.generatedAt = o.required<QDateTime>("generatedAt"_L1);
    return r;
}

} // namespace pellory::widgets
