#include "engine/protocol/VaultNoteRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

VaultSearchResult VaultSearchResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultSearchResult r;
    r.relPath = o.required<QString>("rel_path"_L1);
    r.title = o.optional<QString>("title"_L1);
    r.excerpt = o.optional<QString>("excerpt"_L1);
    r.relevance = o.optional<double>("relevance"_L1);
    return r;
}

QJsonObject VaultSearchResult::toJson() const
{
    json::ObjectWriter w;
    w.put("rel_path"_L1, relPath);
    w.put("title"_L1, title);
    w.put("excerpt"_L1, excerpt);
    w.put("relevance"_L1, relevance);
    return w.take();
}

VaultSearchResponse VaultSearchResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultSearchResponse r;
    r.results = o.required<QList<VaultSearchResult>>("results"_L1);
    return r;
}

QJsonObject VaultSearchResponse::toJson() const
{
    json::ObjectWriter w;
    w.put("results"_L1, results);
    return w.take();
}

VaultGraphNode VaultGraphNode::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultGraphNode r;
    r.id = o.required<QString>("id"_L1);
    r.label = o.optional<QString>("label"_L1);
    r.path = o.optional<QString>("path"_L1);
    r.group = o.optional<QString>("group"_L1);
    return r;
}

QJsonObject VaultGraphNode::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("label"_L1, label);
    w.put("path"_L1, path);
    w.put("group"_L1, group);
    return w.take();
}

VaultGraphEdge VaultGraphEdge::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultGraphEdge r;
    r.source = o.required<QString>("source"_L1);
    r.target = o.required<QString>("target"_L1);
    return r;
}

QJsonObject VaultGraphEdge::toJson() const
{
    json::ObjectWriter w;
    w.put("source"_L1, source);
    w.put("target"_L1, target);
    return w.take();
}

VaultGraph VaultGraph::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultGraph r;
    r.nodes = o.required<QList<VaultGraphNode>>("nodes"_L1);
    r.edges = o.required<QList<VaultGraphEdge>>("edges"_L1);
    return r;
}

QJsonObject VaultGraph::toJson() const
{
    json::ObjectWriter w;
    w.put("nodes"_L1, nodes);
    w.put("edges"_L1, edges);
    return w.take();
}

DailyNoteResult DailyNoteResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DailyNoteResult r;
    r.path = o.required<QString>("path"_L1);
    r.date = o.required<QString>("date"_L1);
    r.content = o.required<QString>("content"_L1);
    r.created = o.lenientOr<bool>("created"_L1, false);
    return r;
}

QJsonObject DailyNoteResult::toJson() const
{
    json::ObjectWriter w;
    w.put("path"_L1, path);
    w.put("date"_L1, date);
    w.put("content"_L1, content);
    w.put("created"_L1, created);
    return w.take();
}

NoteCreatePayload NoteCreatePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NoteCreatePayload r;
    r.folder = o.required<QString>("folder"_L1);
    r.title = o.required<QString>("title"_L1);
    r.content = o.required<QString>("content"_L1);
    r.tags = o.required<QList<QString>>("tags"_L1);
    r.confidence = o.optional<double>("confidence"_L1);
    r.indexDescription = o.optional<QString>("index_description"_L1);
    return r;
}

QJsonObject NoteCreatePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("folder"_L1, folder);
    w.put("title"_L1, title);
    w.put("content"_L1, content);
    w.put("tags"_L1, tags);
    w.put("confidence"_L1, confidence);
    w.put("index_description"_L1, indexDescription);
    return w.take();
}

NoteCreateResult NoteCreateResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NoteCreateResult r;
    r.path = o.required<QString>("path"_L1);
    r.status = o.required<QString>("status"_L1);
    return r;
}

QJsonObject NoteCreateResult::toJson() const
{
    json::ObjectWriter w;
    w.put("path"_L1, path);
    w.put("status"_L1, status);
    return w.take();
}

NoteUpdatePayload NoteUpdatePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NoteUpdatePayload r;
    r.content = o.optional<QString>("content"_L1);
    r.append = o.optional<QString>("append"_L1);
    r.prepend = o.optional<QString>("prepend"_L1);
    return r;
}

QJsonObject NoteUpdatePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("content"_L1, content);
    w.put("append"_L1, append);
    w.put("prepend"_L1, prepend);
    return w.take();
}

NoteDeleteResult NoteDeleteResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NoteDeleteResult r;
    r.original = o.required<QString>("original"_L1);
    r.archivedTo = o.required<QString>("archived_to"_L1);
    r.status = o.required<QString>("status"_L1);
    return r;
}

QJsonObject NoteDeleteResult::toJson() const
{
    json::ObjectWriter w;
    w.put("original"_L1, original);
    w.put("archived_to"_L1, archivedTo);
    w.put("status"_L1, status);
    return w.take();
}

} // namespace pellory::engine
