#include "engine/protocol/VaultRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

QString noteDisplayTitle(const std::optional<QString>& title, const QString& path)
{
    if (title && !title->isEmpty())
        return *title;
    QStringView name(path);
    while (name.endsWith(u'/'))
        name.chop(1);
    const qsizetype slash = name.lastIndexOf(u'/');
    if (slash >= 0)
        name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0)
        name = name.left(dot);
    return name.toString();
}

VaultStatus VaultStatus::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultStatus r;
    r.connected = o.required<bool>("connected"_L1);
    r.vaultPath = o.optional<QString>("vault_path"_L1);
    r.noteCount = o.optional<qint64>("note_count"_L1);
    r.linkCount = o.optional<qint64>("link_count"_L1);
    r.syncMode = o.optional<QString>("sync_mode"_L1);
    r.health = o.optional<QString>("health"_L1);
    return r;
}

QJsonObject VaultStatus::toJson() const
{
    json::ObjectWriter w;
    w.put("connected"_L1, connected);
    w.put("vault_path"_L1, vaultPath);
    w.put("note_count"_L1, noteCount);
    w.put("link_count"_L1, linkCount);
    w.put("sync_mode"_L1, syncMode);
    w.put("health"_L1, health);
    return w.take();
}

VaultTree VaultTree::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultTree r;
    r.vaultPath = o.required<QString>("vault_path"_L1);
    r.totalNotes = o.required<qint64>("total_notes"_L1);
    r.folders = o.required<QMap<QString, qint64>>("folders"_L1);
    return r;
}

QJsonObject VaultTree::toJson() const
{
    json::ObjectWriter w;
    w.put("vault_path"_L1, vaultPath);
    w.put("total_notes"_L1, totalNotes);
    w.put("folders"_L1, folders);
    return w.take();
}

TagStat TagStat::fromJson(const json::Value& value)
{
    const json::Object o(value);
    TagStat r;
    r.tag = o.required<QString>("tag"_L1);
    r.count = o.required<qint64>("count"_L1);
    return r;
}

QJsonObject TagStat::toJson() const
{
    json::ObjectWriter w;
    w.put("tag"_L1, tag);
    w.put("count"_L1, count);
    return w.take();
}

NoteEntry NoteEntry::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NoteEntry r;
    r.path = o.required<QString>("path"_L1);
    r.title = o.optional<QString>("title"_L1);
    r.tags = o.lenientOr<QList<QString>>("tags"_L1, {});
    r.createdBy = o.optional<QString>("created_by"_L1);
    r.modifiedAt = o.optional<qint64>("modified_ts"_L1);
    return r;
}

QJsonObject NoteEntry::toJson() const
{
    json::ObjectWriter w;
    w.put("path"_L1, path);
    w.put("title"_L1, title);
    w.put("tags"_L1, tags);
    w.put("created_by"_L1, createdBy);
    w.put("modified_ts"_L1, modifiedAt);
    return w.take();
}

VaultStats VaultStats::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultStats r;
    r.noteCount = o.required<qint64>("note_count"_L1);
    r.linkCount = o.required<qint64>("link_count"_L1);
    r.tagCount = o.required<qint64>("tag_count"_L1);
    r.topTags = o.required<QList<TagStat>>("top_tags"_L1);
    r.recentNotes = o.required<QList<NoteEntry>>("recent_notes"_L1);
    return r;
}

QJsonObject VaultStats::toJson() const
{
    json::ObjectWriter w;
    w.put("note_count"_L1, noteCount);
    w.put("link_count"_L1, linkCount);
    w.put("tag_count"_L1, tagCount);
    w.put("top_tags"_L1, topTags);
    w.put("recent_notes"_L1, recentNotes);
    return w.take();
}

NoteDetail NoteDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NoteDetail r;
    r.path = o.required<QString>("path"_L1);
    r.title = o.optional<QString>("title"_L1);
    r.tags = o.required<QList<QString>>("tags"_L1);
    r.content = o.required<QString>("content"_L1);
    return r;
}

QJsonObject NoteDetail::toJson() const
{
    json::ObjectWriter w;
    w.put("path"_L1, path);
    w.put("title"_L1, title);
    w.put("tags"_L1, tags);
    w.put("content"_L1, content);
    return w.take();
}

VaultNotesPage VaultNotesPage::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultNotesPage r;
    r.notes = o.required<QList<NoteEntry>>("notes"_L1);
    r.total = o.required<qint64>("total"_L1);
    r.offset = o.required<qint64>("offset"_L1);
    r.limit = o.required<qint64>("limit"_L1);
    return r;
}

QJsonObject VaultNotesPage::toJson() const
{
    json::ObjectWriter w;
    w.put("notes"_L1, notes);
    w.put("total"_L1, total);
    w.put("offset"_L1, offset);
    w.put("limit"_L1, limit);
    return w.take();
}

bool VaultNotesPage::hasMore() const
{
    qint64 seen = 0;
    if (qAddOverflow(offset, static_cast<qint64>(notes.size()), &seen))
        return false;
    return seen < total;
}

RescanResult RescanResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    RescanResult r;
    r.status = o.required<QString>("status"_L1);
    r.noteCount = o.required<qint64>("note_count"_L1);
    return r;
}

QJsonObject RescanResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("note_count"_L1, noteCount);
    return w.take();
}

VaultIndexEnvelope VaultIndexEnvelope::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultIndexEnvelope r;
    r.entries = o.required<QList<NoteEntry>>("entries"_L1);
    return r;
}

QJsonObject VaultSetupPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("vault_path"_L1, vaultPath);
    w.put("activate_curator"_L1, activateCurator);
    return w.take();
}

CuratorActivation CuratorActivation::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CuratorActivation r;
    r.activated = o.required<bool>("activated"_L1);
    r.instanceId = o.optional<QString>("instance_id"_L1);
    r.agentName = o.optional<QString>("agent_name"_L1);
    r.error = o.optional<QString>("error"_L1);
    return r;
}

QJsonObject CuratorActivation::toJson() const
{
    json::ObjectWriter w;
    w.put("activated"_L1, activated);
    w.put("instance_id"_L1, instanceId);
    w.put("agent_name"_L1, agentName);
    w.put("error"_L1, error);
    return w.take();
}

VaultSetupResult VaultSetupResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultSetupResult r;
    r.status = o.required<QString>("status"_L1);
    r.connected = o.required<bool>("connected"_L1);
    r.vaultPath = o.required<QString>("vault_path"_L1);
    r.noteCount = o.required<qint64>("note_count"_L1);
    r.configWritten = o.required<bool>("config_written"_L1);
    r.curator = o.optional<CuratorActivation>("curator"_L1);
    return r;
}

QJsonObject VaultSetupResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("connected"_L1, connected);
    w.put("vault_path"_L1, vaultPath);
    w.put("note_count"_L1, noteCount);
    w.put("config_written"_L1, configWritten);
    w.put("curator"_L1, curator);
    return w.take();
}

VaultDisconnectResult VaultDisconnectResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VaultDisconnectResult r;
    r.status = o.required<QString>("status"_L1);
    return r;
}

QJsonObject VaultDisconnectResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    return w.take();
}

} // namespace pellory::engine
