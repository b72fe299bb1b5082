#include "agents/hatch/HatchMetricText.h"

#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"
#include "core/time/RelativeTime.h"

namespace pellory::agents::hatchmetric {

namespace {

const QString emDash = QStringLiteral("\u2014");

// The moment a "text" metric holds, if it holds one.
std::optional<QDateTime> momentOf(const engine::HatchMetricValue& metric)
{
    if (metric.format != u"text" || !metric.value)
        return std::nullopt;
    const std::optional<QString> text = metric.value->stringValue();
    if (!text)
        return std::nullopt;
    return time::parseInternetDateTime(QStringView(*text), time::FractionalSeconds::Optional);
}

} // namespace

QString displayValue(const engine::HatchMetricValue& metric)
{
    return displayValue(metric, time::now());
}

QString displayValue(const engine::HatchMetricValue& metric, const QDateTime& now)
{
    if (!metric.value)
        return emDash;
    const bool percentage = metric.format == u"percentage";
    if (const std::optional<qint64> whole = metric.value->intValue())
        return QString::number(*whole) + (percentage ? QStringLiteral("%") : QString());
    if (const std::optional<double> number = metric.value->doubleValue())
        return QString::number(*number, 'f', 1) + (percentage ? QStringLiteral("%") : QString());
    if (const std::optional<QString> text = metric.value->stringValue()) {
        if (const std::optional<QDateTime> moment = momentOf(metric))
            return relativeTimeText(*moment, now);
        return *text;
    }
    return emDash;
}

std::optional<QString> fullDateText(const engine::HatchMetricValue& metric, const QLocale& locale)
{
    const std::optional<QDateTime> moment = momentOf(metric);
    if (!moment)
        return std::nullopt;
    const QDateTime local = moment->toLocalTime();
    return time::monthDayYearText(local, locale) + QStringLiteral(", ")
           + locale.toString(local.time(), QLocale::ShortFormat);
}

QString relativeTimeText(const QDateTime& moment)
{
    return relativeTimeText(moment, time::now());
}

QString relativeTimeText(const QDateTime& moment, const QDateTime& now)
{
    return time::relativeText(moment, time::RelativeVariant::ShortYesterday, now);
}

} // namespace pellory::agents::hatchmetric
