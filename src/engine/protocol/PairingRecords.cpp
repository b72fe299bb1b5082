#include "engine/protocol/PairingRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

PairingDevice PairingDevice::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PairingDevice r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.optional<QString>("name"_L1);
    r.platform = o.optional<QString>("platform"_L1);
    r.pairedAt = o.optional<QString>("paired_at"_L1);
    return r;
}

QJsonObject PairingDevice::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("platform"_L1, platform);
    w.put("paired_at"_L1, pairedAt);
    return w.take();
}

A2AAgent A2AAgent::fromJson(const json::Value& value)
{
    const json::Object o(value);
    A2AAgent r;
    r.id = o.required<QString>("id"_L1);
    r.url = o.optional<QString>("url"_L1);
    r.name = o.optional<QString>("name"_L1);
    r.capabilities = o.optional<QList<QString>>("capabilities"_L1);
    return r;
}

QJsonObject A2AAgent::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("url"_L1, url);
    w.put("name"_L1, name);
    w.put("capabilities"_L1, capabilities);
    return w.take();
}

A2ASendPayload A2ASendPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    A2ASendPayload r;
    r.url = o.required<QString>("url"_L1);
    r.message = o.required<QString>("message"_L1);
    return r;
}

QJsonObject A2ASendPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("url"_L1, url);
    w.put("message"_L1, message);
    return w.take();
}

A2ATaskStatus A2ATaskStatus::fromJson(const json::Value& value)
{
    const json::Object o(value);
    A2ATaskStatus r;
    r.id = o.required<QString>("id"_L1);
    r.status = o.optional<QString>("status"_L1);
    r.result = o.optional<QString>("result"_L1);
    return r;
}

QJsonObject A2ATaskStatus::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("status"_L1, status);
    w.put("result"_L1, result);
    return w.take();
}

CommsTopology CommsTopology::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CommsTopology r;
    r.agents = o.optional<QList<QString>>("agents"_L1);
    r.edges = o.optional<QList<QList<QString>>>("edges"_L1);
    return r;
}

QJsonObject CommsTopology::toJson() const
{
    json::ObjectWriter w;
    w.put("agents"_L1, agents);
    w.put("edges"_L1, edges);
    return w.take();
}

CommsEvent CommsEvent::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CommsEvent r;
    r.id = o.required<QString>("id"_L1);
    r.kind = o.optional<QString>("kind"_L1);
    r.sourceId = o.optional<QString>("source_id"_L1);
    r.targetId = o.optional<QString>("target_id"_L1);
    r.detail = o.optional<QString>("detail"_L1);
    r.timestamp = o.optional<QString>("timestamp"_L1);
    return r;
}

QJsonObject CommsEvent::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("kind"_L1, kind);
    w.put("source_id"_L1, sourceId);
    w.put("target_id"_L1, targetId);
    w.put("detail"_L1, detail);
    w.put("timestamp"_L1, timestamp);
    return w.take();
}

MarketplaceItem MarketplaceItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    MarketplaceItem r;
    r.slug = o.required<QString>("slug"_L1);
    r.name = o.optional<QString>("name"_L1);
    r.author = o.optional<QString>("author"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.version = o.optional<QString>("version"_L1);
    return r;
}

QJsonObject MarketplaceItem::toJson() const
{
    json::ObjectWriter w;
    w.put("slug"_L1, slug);
    w.put("name"_L1, name);
    w.put("author"_L1, author);
    w.put("description"_L1, description);
    w.put("version"_L1, version);
    return w.take();
}

MarketplaceSearchResult MarketplaceSearchResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    MarketplaceSearchResult r;
    r.results = o.optional<QList<MarketplaceItem>>("results"_L1);
    r.items = o.optional<QList<MarketplaceItem>>("items"_L1);
    return r;
}

QJsonObject MarketplaceSearchResult::toJson() const
{
    json::ObjectWriter w;
    w.put("results"_L1, results);
    w.put("items"_L1, items);
    return w.take();
}

QList<MarketplaceItem> MarketplaceSearchResult::allItems() const
{
    if (results)
        return *results;
    if (items)
        return *items;
    return {};
}

} // namespace pellory::engine
