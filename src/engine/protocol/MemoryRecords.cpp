#include "engine/protocol/MemoryRecords.h"

#include "core/json/Json.h"
#include <QUrl>

using namespace Qt::StringLiterals;

namespace pellory::engine {

QString memoryKeyPath(const QString& agentId, const QString& key)
{
    return u"/api/memory/agents/"_s + QString::fromLatin1(QUrl::toPercentEncoding(agentId)) + u"/kv/"_s
        + QString::fromLatin1(QUrl::toPercentEncoding(key));
}

QJsonObject MemoryKVEntry::toJson() const
{
    json::ObjectWriter w;
    w.put("key"_L1, key);
    w.put("value"_L1, value);
    w.put("updated_at"_L1, updatedAt);
    return w.take();
}

MemoryKVEntry MemoryKVEntry::fromJson(const json::Value& value)
{
    const json::Object o(value);
    MemoryKVEntry r;
    r.key = o.required<QString>("key"_L1);
    if (const auto member = o.member("value"_L1))
        r.value = member->as<AnyCodable>();
    r.updatedAt = o.optional<QString>("updated_at"_L1);
    return r;
}

QJsonObject MemorySetPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("value"_L1, value);
    return w.take();
}

MemorySetPayload MemorySetPayload::fromJson(const json::Value& value)
{
    // Null is a value here (a box holding none); only an absent key fails.
    const json::Object o(value);
    const auto member = o.member("value"_L1);
    if (!member)
        o.keyNotFound("value"_L1);
    return {member->as<AnyCodable>()};
}

AgentFileEntry AgentFileEntry::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentFileEntry r;
    r.filename = o.required<QString>("filename"_L1);
    r.size = o.optional<qint64>("size"_L1);
    r.modifiedAt = o.optional<QString>("modified_at"_L1);
    return r;
}

QJsonObject AgentFileEntry::toJson() const
{
    json::ObjectWriter w;
    w.put("filename"_L1, filename);
    w.put("size"_L1, size);
    w.put("modified_at"_L1, modifiedAt);
    return w.take();
}

AgentFileContent AgentFileContent::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentFileContent r;
    r.filename = o.required<QString>("filename"_L1);
    r.content = o.required<QString>("content"_L1);
    r.encoding = o.optional<QString>("encoding"_L1);
    return r;
}

QJsonObject AgentFileContent::toJson() const
{
    json::ObjectWriter w;
    w.put("filename"_L1, filename);
    w.put("content"_L1, content);
    w.put("encoding"_L1, encoding);
    return w.take();
}

} // namespace pellory::engine
