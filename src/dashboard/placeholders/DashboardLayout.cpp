#include "dashboard/placeholders/DashboardLayout.h"

#include "core/time/InternetDateTime.h"

#include <QJsonArray>
#include <QUuid>

namespace pellory::dashboard {

namespace {

DashboardLayoutItem presetItem(const char* id, const char* componentId, int span)
{
    DashboardLayoutItem item;
    item.id = QString::fromLatin1(id);
    item.componentId = QString::fromLatin1(componentId);
    item.span = span;
    return item;
}

} // namespace

QString newLayoutId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QJsonObject DashboardLayoutItem::toJson() const
{
    QJsonObject settings;
    for (auto it = config.cbegin(); it != config.cend(); ++it)
        settings.insert(it.key(), it.value());
    QJsonObject object{{QStringLiteral("id"), id},
                       {QStringLiteral("componentId"), componentId},
                       {QStringLiteral("span"), span},
                       {QStringLiteral("config"), settings}};
    if (connectionId)
        object.insert(QStringLiteral("connectionId"), *connectionId);
    return object;
}

DashboardLayoutItem DashboardLayoutItem::fromJson(const QJsonObject& object)
{
    DashboardLayoutItem item;
    item.id = object.value(QStringLiteral("id")).toString();
    item.componentId = object.value(QStringLiteral("componentId")).toString();
    const QJsonValue connection = object.value(QStringLiteral("connectionId"));
    if (connection.isString())
        item.connectionId = connection.toString();
    item.span = object.value(QStringLiteral("span")).toInt(4);
    const QJsonObject settings = object.value(QStringLiteral("config")).toObject();
    for (auto it = settings.begin(); it != settings.end(); ++it)
        if (it.value().isString())
            item.config.insert(it.key(), it.value().toString());
    return item;
}

QJsonObject DashboardLayout::toJson() const
{
    QJsonArray list;
    for (const DashboardLayoutItem& item : items)
        list.append(item.toJson());
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("items"), list},
                       {QStringLiteral("isDefault"), isDefault},
                       {QStringLiteral("createdAt"), time::formatInternetDateTime(createdAt)}};
}

DashboardLayout DashboardLayout::fromJson(const QJsonObject& object)
{
    DashboardLayout layout;
    layout.id = object.value(QStringLiteral("id")).toString();
    layout.name = object.value(QStringLiteral("name")).toString();
    for (const QJsonValue& value : object.value(QStringLiteral("items")).toArray())
        layout.items.append(DashboardLayoutItem::fromJson(value.toObject()));
    layout.isDefault = object.value(QStringLiteral("isDefault")).toBool(false);
    layout.createdAt = time::parseInternetDateTime(object.value(QStringLiteral("createdAt")).toString())
                           .value_or(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    return layout;
}

const QList<DashboardLayout>& DashboardLayout::presets()
{
    static const QList<DashboardLayout> presets = [] {
        DashboardLayout commandCenter;
        commandCenter.id = QStringLiteral("preset-command-center");
        commandCenter.name = QStringLiteral("Command Center");
        commandCenter.isDefault = true;
        commandCenter.createdAt = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
        commandCenter.items = {
            presetItem("cc-engine-health", "engine-health-badge", 3),
            presetItem("cc-active-agents", "active-agent-badge", 3),
            presetItem("cc-integrations", "integration-count-badge", 3),
            presetItem("cc-github-prs", "github-pr-badge", 3),
            presetItem("cc-open-tasks", "open-tasks-stat", 3),
            presetItem("cc-agents-stat", "active-agents-stat", 3),
            presetItem("cc-connected", "connected-integrations-stat", 3),
            presetItem("cc-weekly-commits", "weekly-commits-stat", 3),
            presetItem("cc-engine-status", "engine-status-widget", 6),
            presetItem("cc-quick-actions", "quick-actions-card", 6),
            presetItem("cc-activity", "unified-activity-widget", 6),
            presetItem("cc-drive", "drive-activity-widget", 6),
        };
        return QList<DashboardLayout>{commandCenter};
    }();
    return presets;
}

} // namespace pellory::dashboard
