#include "data/integrations/IntegrationConnection.h"

#include "core/json/Json.h"

#include <QUuid>

#include <cmath>

namespace pellory::data {

namespace {
constexpr qint64 kReferenceDateMsecs = 978307200000LL; // 2001-01-01T00:00:00Z
}

double secondsSinceReferenceDate(const QDateTime& date)
{
    return static_cast<double>(date.toMSecsSinceEpoch() - kReferenceDateMsecs) / 1000.0;
}

QDateTime dateFromReferenceSeconds(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(kReferenceDateMsecs + static_cast<qint64>(std::llround(seconds * 1000.0)),
                                          Qt::UTC);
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
        object.insert(QStringLiteral("connectedAt"), secondsSinceReferenceDate(*connectedAt));
    if (lastSyncDate)
        object.insert(QStringLiteral("lastSyncDate"), secondsSinceReferenceDate(*lastSyncDate));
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
    if (const auto seconds = object.optional<double>(QLatin1StringView("connectedAt")))
        connection.connectedAt = dateFromReferenceSeconds(*seconds);
    if (const auto seconds = object.optional<double>(QLatin1StringView("lastSyncDate")))
        connection.lastSyncDate = dateFromReferenceSeconds(*seconds);
    connection.config = object.required<QMap<QString, QString>>(QLatin1StringView("config"));
    connection.status = object.required<IntegrationStatus>(QLatin1StringView("status"));
    return connection;
}

} // namespace pellory::data
