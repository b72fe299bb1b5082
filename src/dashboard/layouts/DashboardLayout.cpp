#include "dashboard/layouts/DashboardLayout.h"

#include "core/json/Json.h"
#include "core/time/DateFamily.h"

#include <QMap>
#include <QUuid>

#include <limits>

namespace pellory::dashboard {

namespace {

QDateTime readCreatedAt(const json::Object& object)
{
    const json::Value value = object.at(QLatin1StringView("createdAt"));
    // Layouts written by the first dashboard version carry an internet date text.
    if (value.isText())
        return object.required<QDateTime>(QLatin1StringView("createdAt"));
    const double seconds = object.required<double>(QLatin1StringView("createdAt"));
    const auto moment = time::dateFromSecondsSince2001(seconds);
    if (!moment)
        value.dataCorrupted(QStringLiteral("Date out of range"));
    return *moment;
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

DashboardLayoutItem DashboardLayoutItem::fromJson(const json::Value& value)
{
    const json::Object object(value);
    DashboardLayoutItem item;
    item.id = object.required<QString>(QLatin1StringView("id"));
    item.componentId = object.required<QString>(QLatin1StringView("componentId"));
    item.connectionId = object.optional<QString>(QLatin1StringView("connectionId"));
    const qint64 span = object.required<qint64>(QLatin1StringView("span"));
    if (span < std::numeric_limits<int>::min() || span > std::numeric_limits<int>::max())
        object.at(QLatin1StringView("span")).dataCorrupted(QStringLiteral("Span out of range"));
    item.span = int(span);
    const auto settings = object.required<QMap<QString, QString>>(QLatin1StringView("config"));
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        item.config.insert(it.key(), it.value());
    return item;
}

DashboardLayoutItem DashboardLayoutItem::copyWithNewId() const
{
    DashboardLayoutItem copy = *this;
    copy.id = newLayoutId();
    return copy;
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
                       {QStringLiteral("createdAt"), time::secondsSince2001(createdAt)}};
}

DashboardLayout DashboardLayout::fromJson(const json::Value& value)
{
    const json::Object object(value);
    DashboardLayout layout;
    layout.id = object.required<QString>(QLatin1StringView("id"));
    layout.name = object.required<QString>(QLatin1StringView("name"));
    layout.items = object.required<QList<DashboardLayoutItem>>(QLatin1StringView("items"));
    layout.isDefault = object.required<bool>(QLatin1StringView("isDefault"));
    layout.createdAt = readCreatedAt(object);
    return layout;
}

bool DashboardLayout::isPresetId(const QString& id)
{
    for (const DashboardLayout& preset : presets())
        if (preset.id == id)
            return true;
    return false;
}

QJsonArray encodeLayouts(const QList<DashboardLayout>& layouts)
{
    QJsonArray list;
    for (const DashboardLayout& layout : layouts)
        list.append(layout.toJson());
    return list;
}

QList<DashboardLayout> decodeLayouts(const QByteArray& bytes)
{
    const json::Document document(bytes);
    return document.root().as<QList<DashboardLayout>>();
}

} // namespace pellory::dashboard
