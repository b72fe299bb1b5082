// The panel's views loaded offscreen against a scanned tree.
#include "tools/claudepanel/ClaudePanelService.h"

#include "ClaudeLogFixture.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using namespace pellory;
using namespace pellory::claude;
using namespace pellory::test;
using namespace pellory::test::claudelogs;

namespace {

QString encoded(QString path)
{
    return path.replace(u'/', u'-');
}

QString tileValue(QQuickItem* root, const char* tile)
{
    auto* item = root->findChild<QQuickItem*>(QString::fromLatin1(tile));
    return item ? item->property("value").toString() : QStringLiteral("<missing>");
}

class ClaudeViews : public ::testing::Test {
protected:
    ScratchDir home;
    Settings settings{home.filePath(u"settings.ini"_qs)};
    time::ManualClock clock{QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC)};
    time::ClockOverride pin{clock};
    std::unique_ptr<ClaudePanelService> service;
    QString appFolder = encoded(home.filePath(u"code/app"_qs));

    void SetUp() override
    {
        const QString root = home.filePath(u".claude/projects/"_qs);
        ASSERT_TRUE(writeFile(root + appFolder + u"/recent.jsonl"_qs, lines({
            userLine(u"2026-03-19T09:00:00Z"_qs, u"fix-login"_qs),
            assistantLine(u"2026-03-19T09:01:00Z"_qs, u"claude-sonnet-4-6"_qs, 1500, 500),
        })));
        ASSERT_TRUE(writeFile(root + appFolder + u"/old.jsonl"_qs, lines({
            userLine(u"2026-01-05T09:00:00Z"_qs, u"old-work"_qs),
            assistantLine(u"2026-01-05T09:01:00Z"_qs, u"claude-opus-4-6"_qs, 1'000'000, 200'000),
        })));
        ASSERT_TRUE(writeFile(root + appFolder + u"/memory/MEMORY.md"_qs, "# Memory\n\n<script>alert(1)</script>\n\n[run](javascript:alert(2)) and [site](https://example.com)\n"));
        service = std::make_unique<ClaudePanelService>(ClaudePanelService::Options{
            home.path(), home.filePath(u"cache.json"_qs), &settings, {}});
        runTask(service->scanProjects());
        ASSERT_EQ(service->projects().size(), 1);
    }
};

} // namespace

TEST_F(ClaudeViews, HomeViewFollowsThePeriod)
{
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/ClaudePanel/ClaudeHomeDashboardView.qml"_qs),
                                {{u"service"_qs, QVariant::fromValue(service.get())}, {u"period"_qs, u"This Week"_qs}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_EQ(tileValue(root, "sessionsTile"), u"1"_qs);
    EXPECT_EQ(tileValue(root, "tokensTile"), u"2K"_qs);
    EXPECT_EQ(tileValue(root, "costTile"), u"$0.01"_qs);
    EXPECT_EQ(tileValue(root, "projectsTile"), u"1"_qs);

    root->setProperty("period", u"All Time"_qs);
    EXPECT_EQ(tileValue(root, "sessionsTile"), u"2"_qs);
    EXPECT_EQ(tileValue(root, "tokensTile"), u"1.2M"_qs);
    EXPECT_EQ(tileValue(root, "costTile"), u"$30.01"_qs);
    EXPECT_EQ(tileValue(root, "projectsTile"), u"1"_qs);

    service->hideProject(service->projects().first());
    EXPECT_EQ(tileValue(root, "sessionsTile"), u"0"_qs);
    EXPECT_EQ(tileValue(root, "costTile"), u"$0.00"_qs);
    EXPECT_EQ(tileValue(root, "projectsTile"), u"0"_qs);
    auto* topEmpty = root->findChild<QQuickItem*>(u"topEmpty"_qs);
    auto* recentEmpty = root->findChild<QQuickItem*>(u"recentEmpty"_qs);
    ASSERT_TRUE(topEmpty && recentEmpty);
    EXPECT_TRUE(topEmpty->isVisible());
    EXPECT_TRUE(recentEmpty->isVisible());
    scene.expectNoWarnings();
}

TEST_F(ClaudeViews, MemoryViewShowsTheFileAsText)
{
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/ClaudePanel/ClaudeMemoryView.qml"_qs),
                                {{u"service"_qs, QVariant::fromValue(service.get())}, {u"folderName"_qs, appFolder}}));
    QQuickItem* root = scene.rootItem();
    auto* count = root->findChild<QQuickItem*>(u"fileCount"_qs);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->property("text").toString(), u"1"_qs);
    auto* noMemory = root->findChild<QQuickItem*>(u"noMemory"_qs);
    ASSERT_TRUE(noMemory);
    EXPECT_FALSE(noMemory->isVisible());
    auto* editButton = root->findChild<QQuickItem*>(u"editButton"_qs);
    ASSERT_TRUE(editButton);
    EXPECT_TRUE(editButton->isEnabled());

    // Rendered as Markdown, with the script and the script link left as text.
    auto* text = root->findChild<QQuickItem*>(u"memoryText"_qs);
    ASSERT_TRUE(text);
    const QString html = text->property("text").toString();
    EXPECT_TRUE(html.contains(u"Memory"_qs));
    EXPECT_FALSE(html.contains(u"<script"_qs, Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_FALSE(html.contains(u"href=\"javascript"_qs, Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_TRUE(html.contains(u"href=\"https://example.com\""_qs)) << html.toStdString();
    scene.expectNoWarnings();
}

TEST_F(ClaudeViews, MemoryViewWithoutMemoryShowsTheEmptyState)
{
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/ClaudePanel/ClaudeMemoryView.qml"_qs),
                                {{u"service"_qs, QVariant::fromValue(service.get())}, {u"folderName"_qs, u"-nowhere"_qs}}));
    auto* noMemory = scene.rootItem()->findChild<QQuickItem*>(u"noMemory"_qs);
    ASSERT_TRUE(noMemory);
    EXPECT_TRUE(noMemory->isVisible());
}

TEST_F(ClaudeViews, PanelListsTheVisibleProjects)
{
    QmlScene scene(QSize(1200, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/ClaudePanel/ClaudePanelView.qml"_qs),
                                {{u"service"_qs, QVariant::fromValue(service.get())}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_FALSE(service->isScanning()) << "a panel opened with projects does not scan";
    EXPECT_EQ(root->property("rows").toList().size(), 1);
    root->setProperty("selectedProjectId", appFolder);
    root->setProperty("selectedTab", u"Memory"_qs);
    auto* memoryCount = root->findChild<QQuickItem*>(u"fileCount"_qs);
    ASSERT_TRUE(memoryCount);
    EXPECT_EQ(memoryCount->property("text").toString(), u"1"_qs);
    scene.expectNoWarnings();
}

TEST_F(ClaudeViews, PanelScansWhenItOpensWithNothing)
{
    ScratchDir otherState;
    ClaudePanelService fresh(ClaudePanelService::Options{
        home.path(), otherState.filePath(u"cache.json"_qs), &settings, {}});
    ASSERT_TRUE(fresh.projects().isEmpty());
    QmlScene scene(QSize(1200, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/ClaudePanel/ClaudePanelView.qml"_qs),
                                {{u"service"_qs, QVariant::fromValue(&fresh)}}));
    runTask(waitUntil(&fresh, &ClaudePanelService::isScanningChanged,
                      [&] { return !fresh.isScanning() && fresh.lastScanDate().has_value(); }));
    EXPECT_EQ(scene.rootItem()->property("rows").toList().size(), 1);
    scene.expectNoWarnings();
}
