#include "agents/hatch/HatchCards.h"

#include "agents/hatch/HatchMetricText.h"
#include "agents/hatch/HatchTexts.h"
#include "agents/hatch/HatchViewModel.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>

namespace pellory::agents::hatchcards {

bool isReactive(const QString& hatchId)
{
    return hatchId == QLatin1String("browser") || hatchId == QLatin1String("clip") || hatchId == QLatin1String("researcher");
}

QString categoryColor(const QString& category)
{
    const QString lower = category.toLower();
    if (lower == QLatin1String("productivity"))
        return QStringLiteral("blue");
    if (lower == QLatin1String("content"))
        return QStringLiteral("purple");
    if (lower == QLatin1String("data"))
        return QStringLiteral("orange");
    if (lower == QLatin1String("communication"))
        return QStringLiteral("success");
    if (lower == QLatin1String("security"))
        return QStringLiteral("red");
    if (lower == QLatin1String("development"))
        return QStringLiteral("cyan");
    return QStringLiteral("secondary");
}

QString statusColor(const QString& status)
{
    const QString lower = status.toLower();
    if (lower == QLatin1String("active"))
        return QStringLiteral("success");
    if (lower == QLatin1String("paused"))
        return QStringLiteral("warning");
    if (lower.startsWith(QLatin1String("error")))
        return QStringLiteral("danger");
    return QStringLiteral("secondary");
}

QString metricLabel(const QString& key)
{
    QString spaced = key;
    spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
    return capitalisedWords(spaced);
}

QVariantMap marketplaceCard(const engine::HatchPackage& package, bool isActivating)
{
    QVariantList counts;
    const auto count = [&counts](const QString& icon, const QString& colour, const QString& text) {
        counts.append(QVariantMap{{QStringLiteral("icon"), icon}, {QStringLiteral("color"), colour}, {QStringLiteral("text"), text}});
    };
    if (!package.requirements.isEmpty()) {
        const auto satisfied = std::count_if(package.requirements.begin(), package.requirements.end(),
                                             [](const engine::HatchRequirement& r) { return r.satisfied; });
        count(package.requirementsMet ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("exclamationmark.circle.fill"),
              package.requirementsMet ? QStringLiteral("success") : QStringLiteral("warning"),
              QStringLiteral("%1/%2 deps").arg(satisfied).arg(package.requirements.size()));
    }
    if (!package.tools.isEmpty())
        count(QStringLiteral("wrench"), QStringLiteral("secondary"), QStringLiteral("%1 tools").arg(package.tools.size()));
    if (package.settingsCount >= 1)
        count(QStringLiteral("gearshape"), QStringLiteral("secondary"), QStringLiteral("%1 settings").arg(package.settingsCount));
    if (package.dashboardMetrics >= 1)
        count(QStringLiteral("chart.bar"), QStringLiteral("secondary"), QStringLiteral("%1 metrics").arg(package.dashboardMetrics));
    const bool reactive = isReactive(package.id);
    return {
        {QStringLiteral("id"), package.id},
        {QStringLiteral("name"), package.name},
        {QStringLiteral("description"), package.description},
        {QStringLiteral("icon"), package.icon},
        {QStringLiteral("categoryText"), package.category.toUpper()},
        {QStringLiteral("categoryColor"), categoryColor(package.category)},
        {QStringLiteral("modeText"), reactive ? QStringLiteral("REACTIVE") : QStringLiteral("AUTONOMOUS")},
        {QStringLiteral("modeColor"), reactive ? QStringLiteral("blue") : QStringLiteral("orange")},
        {QStringLiteral("active"), package.active},
        {QStringLiteral("degraded"), package.degraded},
        {QStringLiteral("requirementsMet"), package.requirementsMet},
        {QStringLiteral("isActivating"), isActivating},
        {QStringLiteral("counts"), counts},
    };
}

QVariantMap instanceCard(const engine::HatchInstance& instance, const std::optional<engine::HatchPackage>& package,
                         const std::optional<engine::HatchStats>& stats, const QDateTime& now)
{
    QVariantList tiles;
    if (stats && !stats->metrics.isEmpty()) {
        QStringList keys = stats->metrics.keys(); // QMap: already in plain text order
        std::sort(keys.begin(), keys.end());
        for (const QString& key : keys.mid(0, 5)) {
            const engine::HatchMetricValue& metric = stats->metrics.value(key);
            const std::optional<QString> fullDate = hatchmetric::fullDateText(metric);
            tiles.append(QVariantMap{{QStringLiteral("key"), key},
                                     {QStringLiteral("value"), hatchmetric::displayValue(metric, now)},
                                     {QStringLiteral("fullDate"), fullDate.value_or(QString())},
                                     {QStringLiteral("label"), metricLabel(key)}});
        }
    }
    return {
        {QStringLiteral("instanceId"), instance.instanceId},
        {QStringLiteral("hatchId"), instance.hatchId},
        {QStringLiteral("hasPackage"), package.has_value()},
        {QStringLiteral("title"), package ? package->name : instance.hatchId},
        {QStringLiteral("icon"), package ? package->icon : QStringLiteral("📦")},
        {QStringLiteral("status"), instance.status},
        {QStringLiteral("statusColor"), statusColor(instance.status)},
        {QStringLiteral("timeAgo"), hatch::instanceTimeAgo(instance.activatedAt, now)},
        {QStringLiteral("agentName"), instance.agentName},
        {QStringLiteral("showPause"), instance.status == QLatin1String("Active")},
        {QStringLiteral("showResume"), instance.status == QLatin1String("Paused")},
        {QStringLiteral("metrics"), tiles},
    };
}

} // namespace pellory::agents::hatchcards
