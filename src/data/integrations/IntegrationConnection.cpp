#include "data/integrations/IntegrationConnection.h"

#include "core/json/Json.h"
#include "core/time/DateFamily.h"

#include <QUuid>

namespace pellory::data {

QDateTime decodeReferenceDate(const json::Value& value)
{
    const double seconds = value.as<double>();
    const auto date = time::dateFromSecondsSince2001(seconds);
    if (!date)
        value.dataCorrupted(time::cannotDecodeDateMessage(QString::number(seconds)));
    return *date;
}

std::optional<QDateTime> optionalReferenceDate(const json::Object& object, QLatin1StringView key)
{
    const auto member = object.member(key);
    if (!member || member->isNull())
        return std::nullopt;
    return decodeReferenceDate(*member);
}

QString newConnectionId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QJsonObject IntegrationConnection::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("type"), rawValue(type));
    object.insert(QStringLiteral("displayName"), displayName);
    object.insert(QStringLiteral("label"), label);
    object.insert(QStringLiteral("isConnected"), isConnected);
    if (connectedAt)
        object.insert(QStringLiteral("connectedAt"), time::secondsSince2001(*connectedAt));
    if (lastSyncDate)
        object.insert(QStringLiteral("lastSyncDate"), time::secondsSince2001(*lastSyncDate));
    QJsonObject values;
    for (auto it = config.constBegin(); it != config.constEnd(); ++it)
        values.insert(it.key(), it.value());
    object.insert(QStringLiteral("config"), values);
    object.insert(QStringLiteral("status"), rawValue(status));
    return object;
}

IntegrationConnection IntegrationConnection::fromJson(const json::Value& value)
{
    const json::Object object(value);
    IntegrationConnection connection;
    connection.id = object.required<QString>(QLatin1StringView("id"));
    connection.type = object.required<IntegrationType>(QLatin1StringView("type"));
    connection.displayName = object.required<QString>(QLatin1StringView("displayName"));
    connection.label = object.required<QString>(QLatin1StringView("label"));
    connection.isConnected = object.required<bool>(QLatin1StringView("isConnected"));
    connection.connectedAt = optionalReferenceDate(object, QLatin1StringView("connectedAt"));
    connection.lastSyncDate = optionalReferenceDate(object, QLatin1StringView("lastSyncDate"));
    connection.config = object.required<QMap<QString, QString>>(QLatin1StringView("config"));
    connection.status = object.required<IntegrationStatus>(QLatin1StringView("status"));
    return connection;
}

} // namespace pellory::data
