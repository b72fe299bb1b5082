// The bookmarks file: what a save writes byte for byte, what a load keeps of
// a messy file, and what failures leave behind.
#include "core/time/Clock.h"
#include "support/ScratchDir.h"
#include "tools/browser/BookmarkService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimeZone>

using namespace pellory;
using pellory::test::ScratchDir;

namespace {

class Bookmarks : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("home/.marrowby/data/bookmarks.jsonl")); }
    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    ScratchDir m_dir;
    time::ManualClock m_clock{QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890), QTimeZone::utc())};
    time::ClockOverride m_override{m_clock};
};

TEST_F(Bookmarks, TheDefaultFileLiesInTheHomeDataFolder)
{
    EXPECT_EQ(BookmarkService::defaultFilePath(), QDir::home().filePath(QStringLiteral(".marrowby/data/bookmarks.jsonl")));
}

TEST_F(Bookmarks, AMissingFileGivesAnEmptyListAndCreatesNothing)
{
    BookmarkService store(path());
    EXPECT_EQ(store.count(), 0);
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_FALSE(QDir(QFileInfo(path()).absolutePath()).exists());
}

TEST_F(Bookmarks, ASaveWritesOneEscapedLinePerBookmark)
{
    BookmarkService store(path());
    store.add(QStringLiteral(" Café docs "), QStringLiteral("  https://example.com/a/b \n"));
    ASSERT_EQ(store.count(), 1);
    const BrowserBookmark& saved = store.bookmarks().front();
    EXPECT_EQ(saved.urlString, QStringLiteral("https://example.com/a/b"));
    EXPECT_EQ(saved.title, QStringLiteral(" Café docs "));
    EXPECT_EQ(saved.createdAt, QStringLiteral("2026-03-04T05:06:07Z"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(saved.id)
                    .hasMatch());

    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.endsWith("}\n"));
    EXPECT_EQ(bytes.count('\n'), 1);
    EXPECT_TRUE(bytes.contains(R"("urlString":"https:\/\/example.com\/a\/b")")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\"title\":\" Caf\xC3\xA9 docs \"")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains(' ' + QByteArray(":")));

    // The same address with white space around it writes nothing.
    QFile::remove(path());
    store.add(QStringLiteral("Again"), QStringLiteral(" https://example.com/a/b "));
    EXPECT_EQ(store.count(), 1);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(Bookmarks, AnEmptyListIsOneLineFeed)
{
    BookmarkService store(path());
    store.add(QStringLiteral("A"), QStringLiteral("https://a.example/"));
    store.remove(store.bookmarks().front().id);
    EXPECT_EQ(fileBytes(), QByteArray("\n"));
    BookmarkService again(path());
    EXPECT_EQ(again.count(), 0);
}

TEST_F(Bookmarks, MessyLinesLoadTheRestInOrder)
{
    writeFile(QByteArray(R"({"id":"1","title":"One","urlString":"https:\/\/one.example","createdAt":"2026-01-01T00:00:00Z"})")
              + "\r\n\r\n   \t\n"
              + "not json\n"
              + R"({"id":"2","title":5,"urlString":"x","createdAt":"2026-01-01T00:00:00Z"})" + "\n"
              + R"({"id":"3","title":"No date","urlString":"x"})" + "\n"
              + R"({"createdAt":"2026-01-02T00:00:00Z","urlString":"https://two.example","extra":1,"title":"","id":"4"})"
              + "\r\n"
              + R"({"id":"5","title":"Five","urlString":"https://one.example","createdAt":"2026-01-03T00:00:00Z"})");
    BookmarkService store(path());
    ASSERT_EQ(store.count(), 3);
    EXPECT_EQ(store.bookmarks()[0].id, QStringLiteral("1"));
    EXPECT_EQ(store.bookmarks()[0].urlString, QStringLiteral("https://one.example"));
    EXPECT_EQ(store.bookmarks()[1].id, QStringLiteral("4"));
    EXPECT_TRUE(store.bookmarks()[1].title.isEmpty());
    EXPECT_EQ(store.bookmarks()[2].id, QStringLiteral("5"));

    // Toggling an address held twice removes the first only.
    EXPECT_TRUE(store.isBookmarked(QUrl(QStringLiteral("https://one.example"))));
    store.toggle(QStringLiteral("x"), QUrl(QStringLiteral("https://one.example")));
    ASSERT_EQ(store.count(), 2);
    EXPECT_EQ(store.bookmarks()[1].id, QStringLiteral("5"));
    EXPECT_TRUE(store.isBookmarked(QUrl(QStringLiteral("https://one.example"))));
}

TEST_F(Bookmarks, ALoadGivingTheSameListNotifiesNobody)
{
    BookmarkService store(path());
    store.add(QStringLiteral("A"), QStringLiteral("https://a.example/"));
    QSignalSpy changes(&store, &BookmarkService::bookmarksChanged);
    store.load();
    EXPECT_EQ(changes.count(), 0);
    writeFile("\n");
    store.load();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(store.count(), 0);
}

TEST_F(Bookmarks, SeparatorsInATitleSurviveASaveAndALoad)
{
    BookmarkService store(path());
    const QString title = QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x85) + QStringLiteral("c");
    store.add(title, QStringLiteral("https://a.example/"));
    BookmarkService again(path());
    ASSERT_EQ(again.count(), 1);
    EXPECT_EQ(again.bookmarks().front().title, title);
}

TEST_F(Bookmarks, AnUnreadableFileGivesAnEmptyList)
{
    writeFile("\xFF\xFE{}\n");
    BookmarkService store(path());
    EXPECT_EQ(store.count(), 0);
}

TEST_F(Bookmarks, AFailedWriteKeepsTheListInMemory)
{
    // A folder where the file should be: nothing can be written there.
    QDir().mkpath(path());
    BookmarkService store(path());
    store.add(QStringLiteral("A"), QStringLiteral("https://a.example/"));
    EXPECT_EQ(store.count(), 1);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(Bookmarks, RowsShowTheHostOrTheTextItself)
{
    EXPECT_EQ(BookmarkService::addressLine(QStringLiteral("https://docs.example.com/x")), QStringLiteral("docs.example.com"));
    EXPECT_EQ(BookmarkService::addressLine(QStringLiteral("pellory:callback")), QStringLiteral("pellory:callback"));
    EXPECT_EQ(BookmarkService::addressLine(QStringLiteral("not a url")), QStringLiteral("not a url"));
}

} // namespace
