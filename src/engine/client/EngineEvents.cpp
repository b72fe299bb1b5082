#include "engine/client/EngineEvents.h"

#include "core/json/Json.h"

namespace pellory::engine {

EngineHandshake EngineHandshake::fromJson(const json::Value& value)
{
    const json::Object object = value.object();
    EngineHandshake handshake;
    handshake.serverVersion = object.required<QString>(QLatin1String("server_version"));
    handshake.agentCount = object.required<qint64>(QLatin1String("agent_count"));
    handshake.availableModels = object.required<QList<QString>>(QLatin1String("available_models"));
    return handshake;
}

QJsonObject EngineHandshake::toJson() const
{
    return json::ObjectWriter()
        .put(QLatin1String("server_version"), serverVersion)
        .put(QLatin1String("agent_count"), agentCount)
        .put(QLatin1String("available_models"), QList<QString>(availableModels))
        .take();
}

EngineEventFrame EngineEventFrame::fromJson(const json::Value& value)
{
    const json::Object object = value.object();
    EngineEventFrame frame;
    frame.event = object.required<QString>(QLatin1String("event"));
    frame.payload = object.optional<AnyCodable>(QLatin1String("payload"));
    frame.timestamp = object.required<QDateTime>(QLatin1String("timestamp"));
    frame.agentId = object.optional<QString>(QLatin1String("agent_id"));
    return frame;
}

QJsonObject EngineEventFrame::toJson() const
{
    json::ObjectWriter writer;
    writer.put(QLatin1String("event"), event);
    if (payload)
        writer.putJson(QLatin1String("payload"), payload->toJson());
    writer.put(QLatin1String("timestamp"), timestamp);
    writer.put(QLatin1String("agent_id"), agentId);
    return writer.take();
}

} // namespace pellory::engine
