#include "widgets/shared/ObsidianVaultSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QJsonObject ObsidianNoteItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("title"_L1, title)
        .put("modifiedAt"_L1, modifiedAt)
        .put("folder"_L1, folder)
        .take();
}

ObsidianNoteItem ObsidianNoteItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    ObsidianNoteItem note;
    note.id = o.required<QString>("id"_L1);
    note.title = o.required<QString>("title"_L1);
    note.modifiedAt = o.optional<QDateTime>("modifiedAt"_L1).value_or(time::now());
    note.folder = o.optional<QString>("folder"_L1);
    return note;
}

ObsidianVaultSnapshot ObsidianVaultSnapshot::placeholder()
{
    const QDateTime now = time::now();
    return {
        {
            {u"1"_s, u"Thinking about distributed systems"_s, now.addSecs(-60), u"Technical"_s},
            {u"2"_s, u"Daily Note 2026-04-04"_s, now.addSecs(-300), u"Daily"_s},
            {u"3"_s, u"Book notes: The Mom Test"_s, now.addSecs(-3600), u"Books"_s},
        },
        847,
        true,
        23,
        u"Second Brain"_s,
        true,
        now,
    };
}

QJsonObject ObsidianVaultSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("recentNotes"_L1, recentNotes)
        .put("totalNotes"_L1, totalNotes)
        .put("dailyNoteCreatedToday"_L1, dailyNoteCreatedToday)
        .put("orphanCount"_L1, orphanCount)
        .put("vaultName"_L1, vaultName)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

ObsidianVaultSnapshot ObsidianVaultSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    ObsidianVaultSnapshot snapshot;
    snapshot.recentNotes = o.orDefault<QList<ObsidianNoteItem>>("recentNotes"_L1, {});
    snapshot.totalNotes = o.orDefault<qint64>("totalNotes"_L1, 0);
    snapshot.dailyNoteCreatedToday = o.orDefault<bool>("dailyNoteCreatedToday"_L1, false);
    snapshot.orphanCount = o.orDefault<qint64>("orphanCount"_L1, 0);
    snapshot.vaultName = o.orDefault<QString>("vaultName"_L1, u"My Vault"_s);
    snapshot.isConnected = o.orDefault<bool>("isConnected"_L1, false);
    snapshot.generatedAt = o.optional<QDateTime>("generatedAt"_L1).value_or(time::now());
    return snapshot;
}

} // namespace pellory::widgets
