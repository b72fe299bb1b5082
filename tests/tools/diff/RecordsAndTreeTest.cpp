#include "support/ScratchDir.h"
#include "tools/diff/engine/DiffEngine.h"
#include "tools/diff/engine/DirectoryComparison.h"
#include "tools/diff/engine/RemotePatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace pellory::diff;
using pellory::test::ScratchDir;

namespace {

TEST(DiffRecords, RecentsRoundTripAndRefuseBadEntries)
{
    RecentComparison recent;
    recent.id = freshId();
    recent.tool = DiffMergeTool::Changeset;
    recent.title = QStringLiteral("main ↔ topic");
    recent.subtitle = QStringLiteral("3 files");
    recent.createdAt = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    recent.source = DiffRepoSource::Github;
    const QByteArray stored = encodeRecents({recent});
    const QJsonObject object = QJsonDocument::fromJson(stored).array().at(0).toObject();
    EXPECT_EQ(object.value(QStringLiteral("createdAt")).toDouble(), 0.0);
    EXPECT_FALSE(object.contains(QStringLiteral("leftRef")));
    EXPECT_EQ(object.value(QStringLiteral("id")).toString(), recent.id.toString(QUuid::WithoutBraces).toUpper());
    const auto back = decodeRecents(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value(0), recent);

    QByteArray bad = stored;
    bad.replace("\"changeset\"", "\"sideways\"");
    EXPECT_FALSE(decodeRecents(bad));
    EXPECT_FALSE(decodeRecents(QByteArray("[{\"id\":\"x\"}]")));
}

TEST(DiffRecords, IconsSubjectsAndResolvedCount)
{
    DirEntry entry;
    entry.name = QStringLiteral("Makefile");
    EXPECT_EQ(entry.iconName().toStdString(), "doc.fill");
    EXPECT_FALSE(entry.iconColor());
    entry.name = QStringLiteral("README.MD");
    EXPECT_EQ(entry.iconName().toStdString(), "text.alignleft");
    entry.name = QStringLiteral("archive.tar.gz");
    EXPECT_EQ(entry.iconName().toStdString(), "doc.fill");
    entry.name = QStringLiteral("src.swift");
    entry.isDirectory = true;
    EXPECT_EQ(entry.iconName().toStdString(), "folder.fill");
    EXPECT_EQ(entry.iconColor(), QColor::fromRgbF(0.26f, 0.52f, 0.96f));

    FileRevision revision;
    revision.message = QStringLiteral("First\n\nBody");
    EXPECT_EQ(revision.subject().toStdString(), "First");

    MergeFile file;
    for (auto resolution : {ConflictResolution::Ours, ConflictResolution::Unresolved, ConflictResolution::Custom}) {
        MergeConflictBlock block;
        block.resolution = resolution;
        file.conflictBlocks.append(block);
    }
    EXPECT_EQ(file.resolvedCount(), 2);
}

TEST(RemotePatch, HeadersByStatus)
{
    pellory::github::GitHubPRFile file;
    file.filename = QStringLiteral("src/a.txt");
    file.status = QStringLiteral("added");
    EXPECT_EQ(patchForRemoteFile(file).toStdString(),
              "diff --git a/src/a.txt b/src/a.txt\nnew file mode 100644\n--- /dev/null\n+++ b/src/a.txt\n");
    file.status = QStringLiteral("Added");
    EXPECT_EQ(patchForRemoteFile(file).toStdString(), "diff --git a/src/a.txt b/src/a.txt\n--- a/src/a.txt\n+++ b/src/a.txt\n");
    file.status = QStringLiteral("renamed");
    EXPECT_EQ(patchForRemoteFile(file).toStdString(),
              "diff --git a/src/a.txt b/src/a.txt\nrename from src/a.txt\nrename to src/a.txt\n--- a/src/a.txt\n+++ b/src/a.txt\n");

    const QString hunk = QStringLiteral("@@ -1 +0,0 @@\n-x\n");
    file.status = QStringLiteral("removed");
    EXPECT_EQ(DiffEngine::parseUnifiedDiff(patchForRemoteFile(file) + hunk).value(0).status, FileChangeStatus::Deleted);
    file.status = QStringLiteral("renamed");
    file.previousFilename = QStringLiteral("old/a.txt");
    const auto renamed = DiffEngine::parseUnifiedDiff(patchForRemoteFile(file) + QStringLiteral("@@ -1 +1 @@\n-x\n+y\n"));
    ASSERT_EQ(renamed.size(), 1);
    EXPECT_EQ(renamed[0].status, FileChangeStatus::Renamed);
    EXPECT_EQ(renamed[0].oldPath.toStdString(), "old/a.txt");
    EXPECT_EQ(renamed[0].newPath.toStdString(), "src/a.txt");
}

void writeFile(const QString& path, const QByteArray& content, const QDateTime& modified)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.flush(); // a later flush would stamp the time of writing
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QString describe(const QList<DirEntry>& entries, int depth = 0)
{
    static const char* names[] = {"=", "~", "<", ">"};
    QString out;
    for (const DirEntry& e : entries) {
        out += QString(depth * 2, QLatin1Char(' ')) + QString::fromLatin1(names[int(e.status)]) + e.name
            + (e.isDirectory ? QStringLiteral("/") : QString()) + (e.isExpanded ? QString() : QStringLiteral(" closed"))
            + QLatin1Char('\n');
        out += describe(e.children, depth + 1);
    }
    return out;
}

TEST(DirectoryComparison, ClassifiesAndOrders)
{
    ScratchDir scratch;
    const QString left = scratch.filePath(QStringLiteral("left"));
    const QString right = scratch.filePath(QStringLiteral("right"));
    const QDateTime t(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
    writeFile(left + QStringLiteral("/same.txt"), "abc", t);
    writeFile(right + QStringLiteral("/same.txt"), "xyz", t.addMSecs(500));
    writeFile(left + QStringLiteral("/second.txt"), "abc", t);
    writeFile(right + QStringLiteral("/second.txt"), "abc", t.addSecs(1));
    writeFile(left + QStringLiteral("/size.txt"), "abc", t);
    writeFile(right + QStringLiteral("/size.txt"), "abcd", t);
    writeFile(left + QStringLiteral("/B.txt"), "1", t);
    writeFile(left + QStringLiteral("/a.txt"), "1", t);
    writeFile(left + QStringLiteral("/b/inner.txt"), "1", t);
    writeFile(right + QStringLiteral("/b/inner.txt"), "22", t);
    writeFile(left + QStringLiteral("/only/deep/f.txt"), "1", t);
    writeFile(right + QStringLiteral("/kind"), "file on the right? no: folder", t);
    writeFile(left + QStringLiteral("/kind/in.txt"), "1", t);
    writeFile(left + QStringLiteral("/node_modules/x.js"), "1", t);
    writeFile(right + QStringLiteral("/__pycache__/y.pyc"), "1", t);
    writeFile(right + QStringLiteral("/.hidden"), "1", t);
    writeFile(right + QStringLiteral("/.DS_Store"), "1", t);

    const auto tree = compareFolders(left, right);

    EXPECT_EQ(describe(tree).toStdString(),
              "<B.txt\n"
              "<a.txt\n"
              "=b/\n"
              "  ~inner.txt\n"
              "=kind/\n"
              "  <in.txt\n"
              "<only/\n"
              "  <deep/\n"
              "    <f.txt\n"
              "=same.txt\n"
              "~second.txt\n"
              "~size.txt\n");
    EXPECT_TRUE(compareFolders(scratch.filePath(QStringLiteral("none")), scratch.filePath(QStringLiteral("none2"))).isEmpty());
}

TEST(DirectoryComparison, LinksAreFollowedForWhatTheyNameButNeverWalked)
{
    ScratchDir scratch;
    const QString root = scratch.filePath(QStringLiteral("root"));
    const QDateTime t(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
    writeFile(root + QStringLiteral("/a.txt"), "12345", t);
    writeFile(root + QStringLiteral("/sub/b.txt"), "1", t);
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/sub"), root + QStringLiteral("/to-sub")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/a.txt"), root + QStringLiteral("/to-a")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/missing"), root + QStringLiteral("/broken")));

    const auto items = scanFolder(root, excludedFolderNames());
    QStringList names = items.keys();
    names.sort();
    EXPECT_EQ(names, (QStringList{"a.txt", "broken", "sub", "sub/b.txt", "to-a", "to-sub"}));
    EXPECT_EQ(items.value("a.txt").size, 5);
    EXPECT_EQ(items.value("a.txt").modified, t);
    EXPECT_EQ(items.value("to-a").size, 5);
    EXPECT_EQ(items.value("to-a").modified, t);
    EXPECT_TRUE(items.value("to-sub").isDirectory);
    EXPECT_FALSE(items.value("broken").isDirectory);
    EXPECT_EQ(items.value("broken").size, 0);
    EXPECT_TRUE(items.value("sub").isDirectory);
}

TEST(DirectoryComparison, AFolderAgainstItselfIsAllIdentical)
{
    ScratchDir scratch;
    const QDateTime t(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
    for (int i = 0; i < 30; ++i)
        writeFile(scratch.filePath(QStringLiteral("d%1/f%2.txt").arg(i % 4).arg(i)), QByteArray(i, 'x'), t);
    std::function<void(const QList<DirEntry>&)> check = [&check](const QList<DirEntry>& entries) {
        for (const DirEntry& e : entries) {
            EXPECT_EQ(e.status, DirEntryStatus::Identical) << e.relativePath.toStdString();
            check(e.children);
        }
    };
    const auto tree = compareFolders(scratch.path(), scratch.path());
    EXPECT_EQ(tree.size(), 4);
    check(tree);
}

TEST(DirectoryComparison, TreeSkipsOrphansAndSortsByCodePoint)
{
    QHash<QString, DirEntry> entries;
    auto add = [&entries](const QString& path, bool dir) {
        DirEntry e;
        e.relativePath = path;
        e.name = path.section(QLatin1Char('/'), -1);
        e.isDirectory = dir;
        entries.insert(path, e);
    };
    add(QStringLiteral("z"), true);
    add(QStringLiteral("z/b"), false);
    add(QStringLiteral("z/A"), false);
    add(QStringLiteral("file"), false);
    add(QStringLiteral("file/orphan"), false);
    add(QStringLiteral("missing/child"), false);
    const auto tree = assembleDirectoryTree(entries);
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree[0].name.toStdString(), "file");
    EXPECT_TRUE(tree[0].children.isEmpty());
    ASSERT_EQ(tree[1].children.size(), 2);
    EXPECT_EQ(tree[1].children[0].name.toStdString(), "A");
}

} // namespace

namespace {

TEST(DiffRecords, FreshIdsAreVersionFourAndDistinct)
{
    QSet<QUuid> seen;
    for (int i = 0; i < 1000; ++i) {
        const QUuid id = freshId();
        EXPECT_EQ(id.version(), QUuid::Random);
        EXPECT_EQ(id.variant(), QUuid::DCE);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000);
}

} // namespace
