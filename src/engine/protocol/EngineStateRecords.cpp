#include "engine/protocol/EngineStateRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

EngineHealth EngineHealth::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineHealth r;
    r.status = o.required<QString>("status"_L1);
    r.version = o.required<QString>("version"_L1);
    r.uptime = o.optional<double>("uptime_seconds"_L1);
    r.agentCount = o.optional<qint64>("agent_count"_L1);
    r.database = o.optional<QString>("database"_L1);
    r.panicCount = o.optional<qint64>("panic_count"_L1);
    r.restartCount = o.optional<qint64>("restart_count"_L1);
    r.configWarnings = o.optional<QList<QString>>("config_warnings"_L1);
    return r;
}

QJsonObject EngineHealth::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("version"_L1, version);
    w.put("uptime_seconds"_L1, uptime);
    w.put("agent_count"_L1, agentCount);
    w.put("database"_L1, database);
    w.put("panic_count"_L1, panicCount);
    w.put("restart_count"_L1, restartCount);
    w.put("config_warnings"_L1, configWarnings);
    return w.take();
}

} // namespace pellory::engine
