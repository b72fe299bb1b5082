#include "state/PelloryOverviewSnapshot.h"

#include "core/time/Clock.h"
#include "core/time/DateFamily.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

namespace pellory {

namespace {

const char* const integerKeys[] = {"connectedIntegrations", "totalIntegrations", "runningAgents", "pendingApprovals",
                                   "criticalAlerts"};

qint64 PelloryOverviewSnapshot::*const integerFields[] = {
    &PelloryOverviewSnapshot::connectedIntegrations, &PelloryOverviewSnapshot::totalIntegrations,
    &PelloryOverviewSnapshot::runningAgents, &PelloryOverviewSnapshot::pendingApprovals,
    &PelloryOverviewSnapshot::criticalAlerts};

// JSON numbers are doubles; a whole number up to 2^53 is exact, which covers
// every value beyond 32 bits that the widget can meet.
std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

} // namespace

PelloryOverviewSnapshot PelloryOverviewSnapshot::sample()
{
    return {12, 14, 3, 2, 0, true, time::now()};
}

QJsonObject PelloryOverviewSnapshot::toJson() const
{
    QJsonObject object;
    for (std::size_t i = 0; i < std::size(integerKeys); ++i)
        object.insert(QLatin1String(integerKeys[i]), double(this->*integerFields[i]));
    object.insert(QStringLiteral("engineConnected"), engineConnected);
    object.insert(QStringLiteral("generatedAt"), time::secondsSince2001(generatedAt));
    return object;
}

QByteArray PelloryOverviewSnapshot::toJsonBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<PelloryOverviewSnapshot> PelloryOverviewSnapshot::fromJson(const QJsonObject& object)
{
    PelloryOverviewSnapshot snapshot;
    for (std::size_t i = 0; i < std::size(integerKeys); ++i) {
        const auto value = wholeNumber(object.value(QLatin1String(integerKeys[i])));
        if (!value)
            return std::nullopt;
        snapshot.*integerFields[i] = *value;
    }
    const QJsonValue connected = object.value(QStringLiteral("engineConnected"));
    if (!connected.isBool())
        return std::nullopt;
    snapshot.engineConnected = connected.toBool();
    const QJsonValue generated = object.value(QStringLiteral("generatedAt"));
    if (!generated.isDouble())
        return std::nullopt;
    const auto generatedAt = time::dateFromSecondsSince2001(generated.toDouble());
    if (!generatedAt)
        return std::nullopt;
    snapshot.generatedAt = *generatedAt;
    return snapshot;
}

std::optional<PelloryOverviewSnapshot> PelloryOverviewSnapshot::fromJsonBytes(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

} // namespace pellory
