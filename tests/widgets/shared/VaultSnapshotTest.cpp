// The vault widget's records: every snapshot key optional with its default,
// the note's "id" and "title" required, "folder" left out when absent.
#include "core/time/Clock.h"
#include "widgets/shared/ObsidianVaultSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace pellory;
using widgets::ObsidianNoteItem;
using widgets::ObsidianVaultSnapshot;

namespace {

const QDateTime pinned(QDate(2026, 4, 4), QTime(9, 30, 0, 250), Qt::UTC);

std::optional<ObsidianVaultSnapshot> decode(const QByteArray& bytes)
{
    return widgets::decodeSnapshot<ObsidianVaultSnapshot>(bytes);
}

} // namespace

TEST(VaultSnapshot, EmptyObjectTakesEveryDefault)
{
    time::ManualClock clock(pinned);
    const time::ClockOverride use(clock);
    const auto snapshot = decode("{}");
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->recentNotes.isEmpty());
    EXPECT_EQ(snapshot->totalNotes, 0);
    EXPECT_EQ(snapshot->orphanCount, 0);
    EXPECT_FALSE(snapshot->dailyNoteCreatedToday);
    EXPECT_EQ(snapshot->vaultName, "My Vault");
    EXPECT_FALSE(snapshot->isConnected);
    EXPECT_EQ(snapshot->generatedAt, pinned);
    // Null counts as missing.
    EXPECT_EQ(decode(R"({"vaultName":null,"totalNotes":null})")->vaultName, "My Vault");
}

TEST(VaultSnapshot, BadNotesOrWrongTypesFailTheWholeSnapshot)
{
    const char* bad[] = {
        R"({"recentNotes":[{"id":"a"}]})",               // no title
        R"({"recentNotes":[{"title":"A"}]})",            // no id
        R"({"recentNotes":[{"id":"a","title":3}]})",     // title of the wrong type
        R"({"totalNotes":"12"})",
        R"({"isConnected":1})",
        R"({"recentNotes":{}})",
    };
    for (const char* json : bad)
        EXPECT_FALSE(decode(json)) << json;
}

TEST(VaultSnapshot, NoteWithoutTimeOrFolder)
{
    time::ManualClock clock(pinned);
    const time::ClockOverride use(clock);
    const auto snapshot = decode(R"({"recentNotes":[{"id":"Inbox.md","title":"Inbox","folder":null}]})");
    ASSERT_TRUE(snapshot);
    const ObsidianNoteItem note = snapshot->recentNotes.at(0);
    EXPECT_EQ(note.modifiedAt, pinned);
    EXPECT_FALSE(note.folder);
    const QJsonObject written = note.toJson();
    EXPECT_EQ(written.keys(), (QStringList{"id", "modifiedAt", "title"}));
    // 2026-04-04 09:30:00.25 is this many seconds after 2001-01-01.
    EXPECT_DOUBLE_EQ(written.value("modifiedAt").toDouble(), double(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).msecsTo(pinned)) / 1000.0);
}

TEST(VaultSnapshot, EncodesSevenKeysAndRoundTrips)
{
    time::ManualClock clock(pinned);
    const time::ClockOverride use(clock);
    ObsidianVaultSnapshot snapshot = ObsidianVaultSnapshot::placeholder();
    snapshot.recentNotes.append({"Root.md", "Root", pinned.addSecs(-5), std::nullopt});
    const QJsonObject json = snapshot.toJson();
    EXPECT_EQ(json.keys().size(), 7);
    EXPECT_EQ(json.value("recentNotes").toArray().at(0).toObject().value("folder").toString(), "Technical");
    EXPECT_FALSE(json.value("recentNotes").toArray().at(3).toObject().contains("folder"));
    const auto bytes = widgets::encodeSnapshot(snapshot);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(decode(*bytes), snapshot);
}

TEST(VaultSnapshot, PlaceholderFollowsTheClock)
{
    time::ManualClock clock(pinned);
    const time::ClockOverride use(clock);
    const ObsidianVaultSnapshot first = ObsidianVaultSnapshot::placeholder();
    clock.advance(std::chrono::seconds(1));
    const ObsidianVaultSnapshot second = ObsidianVaultSnapshot::placeholder();
    EXPECT_EQ(first.generatedAt.secsTo(second.generatedAt), 1);
    EXPECT_EQ(first.recentNotes.at(2).modifiedAt.secsTo(second.recentNotes.at(2).modifiedAt), 1);
    EXPECT_EQ(first.recentNotes.at(2).modifiedAt, pinned.addSecs(-3600));
    EXPECT_EQ(first.totalNotes, 847);
    EXPECT_EQ(first.orphanCount, 23);
    EXPECT_EQ(first.vaultName, "Second Brain");
    EXPECT_EQ(first.recentNotes.at(1).title, "Daily Note 2026-04-04");
}
