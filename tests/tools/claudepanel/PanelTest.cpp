// The panel screen, its tabs and the session sheet, loaded offscreen over a
// generated ~/.claude/projects tree.
#include "tools/claudepanel/ClaudePanelService.h"

#include "ClaudeLogFixture.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "support/PollUntil.h"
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

QQuickItem* child(QObject* root, const QString& name)
{
    return root ? root->findChild<QQuickItem*>(name) : nullptr;
}

QString textOf(QObject* root, const QString& name)
{
    QQuickItem* item = child(root, name);
    return item ? item->property("text").toString() : u"<missing>"_qs;
}

class ClaudePanel : public ::testing::Test {
protected:
    ScratchDir home;
    Settings settings{home.filePath(u"settings.ini"_qs)};
    time::ManualClock clock{QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC)};
    time::ClockOverride pin{clock};
    std::unique_ptr<ClaudePanelService> service;
    QString root = home.filePath(u".claude/projects/"_qs);
    QString linkedFolder = encoded(home.filePath(u"code/app"_qs));
    QString otherFolder = encoded(home.filePath(u"scratch/tool"_qs));

    void SetUp() override
    {
        // The linked project's activity is older than the other one's.
        ASSERT_TRUE(writeFile(root + linkedFolder + u"/l1.jsonl"_qs, lines({
            userLine(u"2026-02-01T09:00:00Z"_qs, u"linked-work"_qs, u"main"_qs),
            assistantLine(u"2026-02-01T09:01:00Z"_qs, u"claude-sonnet-4-6"_qs, 1500, 500, {u"Bash"_qs}),
        })));
        // 3,125,000 haiku output tokens cost $12.50.
        ASSERT_TRUE(writeFile(root + otherFolder + u"/o1.jsonl"_qs, lines({
            userLine(u"2026-03-19T09:00:00Z"_qs, u"login-fix"_qs, u"feature/login"_qs),
            R"({"type":"assistant","timestamp":"2026-03-19T09:01:00Z","message":{"model":"claude-haiku-4-5","content":[{"type":"text","text":"Done."},{"type":"tool_use","name":"Edit"}],"usage":{"output_tokens":3125000}}})",
        })));
        ASSERT_TRUE(writeFile(root + otherFolder + u"/o2.jsonl"_qs, lines({userLine(u"2026-03-18T09:00:00Z"_qs, u"refactor"_qs, u"main"_qs)})));
        data::HVProject app;
        app.id = u"p-app"_qs;
        app.name = u"App"_qs;
        app.folderPath = home.filePath(u"code/app"_qs);
        service = std::make_unique<ClaudePanelService>(ClaudePanelService::Options{
            home.path(), home.filePath(u"cache.json"_qs), &settings, [app] { return QList<data::HVProject>{app}; }});
        runTask(service->scanProjects());
        ASSERT_EQ(service->projects().size(), 2);
    }

    bool load(QmlScene& scene, const QVariantMap& extra = {})
    {
        QVariantMap properties = extra;
        properties.insert(u"service"_qs, QVariant::fromValue(service.get()));
        return scene.loadClean(QUrl(u"qrc:/Pellory/ClaudePanel/ClaudePanelView.qml"_qs), properties);
    }
};

} // namespace

TEST_F(ClaudePanel, ScansOnFirstShowWithNothingAndShowsProgress)
{
    ScratchDir otherState;
    ClaudePanelService fresh(ClaudePanelService::Options{home.path(), otherState.filePath(u"cache.json"_qs), &settings, {}});
    QStringList seen;
    QObject::connect(&fresh, &ClaudePanelService::scanProgressChanged, [&] {
        if (const auto& p = fresh.scanProgress())
            seen.append(u"Scanning %1/%2 projects..."_qs.arg(p->scannedProjects).arg(p->totalProjects));
    });
    QmlScene scene(QSize(1200, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/ClaudePanel/ClaudePanelView.qml"_qs),
                                {{u"service"_qs, QVariant::fromValue(&fresh)}}));
    QQuickItem* view = scene.rootItem();
    ASSERT_FALSE(seen.isEmpty()) << "the first show scans an empty service";
    EXPECT_EQ(seen.front(), u"Scanning 0/0 projects..."_qs);
    runTask(waitUntil(&fresh, &ClaudePanelService::isScanningChanged, [&] { return !fresh.isScanning(); }));
    EXPECT_EQ(view->property("rows").toList().size(), 2);
    EXPECT_TRUE(child(view, u"rescanButton"_qs)->isEnabled());

    // What the sidebar shows while a scan runs, from its first moment on.
    QStringList shown;
    bool rescanEnabled = true;
    bool stateVisible = false;
    QObject::connect(&fresh, &ClaudePanelService::scanProgressChanged, view, [&] {
        if (!fresh.scanProgress())
            return;
        shown.append(textOf(view, u"scanningText"_qs));
        rescanEnabled = rescanEnabled && child(view, u"rescanButton"_qs)->isEnabled();
        stateVisible = child(view, u"scanningState"_qs)->isVisible();
    });
    fresh.startScan();
    runTask(waitUntil(&fresh, &ClaudePanelService::isScanningChanged, [&] { return !fresh.isScanning(); }));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.front(), u"Scanning 0/0 projects..."_qs);
    EXPECT_EQ(shown.back(), u"Scanning 2/2 projects..."_qs);
    EXPECT_FALSE(rescanEnabled);
    EXPECT_TRUE(stateVisible);
    scene.expectNoWarnings();
}

TEST_F(ClaudePanel, RestoredProjectsShowWithoutAScan)
{
    ClaudePanelService restored(ClaudePanelService::Options{home.path(), home.filePath(u"cache.json"_qs), &settings, {}});
    ASSERT_EQ(restored.projects().size(), 2);
    int scans = 0;
    QObject::connect(&restored, &ClaudePanelService::isScanningChanged, [&] { scans += restored.isScanning() ? 1 : 0; });
    QmlScene scene(QSize(1200, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/ClaudePanel/ClaudePanelView.qml"_qs),
                                {{u"service"_qs, QVariant::fromValue(&restored)}}));
    EXPECT_FALSE(restored.isScanning());
    EXPECT_EQ(scans, 0);
    EXPECT_TRUE(child(scene.rootItem(), u"projectList"_qs)->isVisible());
    scene.expectNoWarnings();
}

TEST_F(ClaudePanel, LinkedProjectsComeFirstAndTheSummaryFollowsThePeriod)
{
    QmlScene scene(QSize(1200, 700));
    ASSERT_TRUE(load(scene));
    QQuickItem* view = scene.rootItem();
    const QVariantList rows = view->property("rows").toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(u"folderName"_qs), linkedFolder) << "linked before a newer unlinked project";
    EXPECT_EQ(view->property("linkedRows").toList().size(), 1);
    EXPECT_EQ(view->property("otherRows").toList().size(), 1);
    EXPECT_TRUE(child(view, u"linkedHeader"_qs)->isVisible());
    EXPECT_TRUE(child(view, u"otherHeader"_qs)->isVisible());

    EXPECT_EQ(view->property("periodFigures").toMap().value(u"sessions"_qs), u"3"_qs);
    view->setProperty("statsPeriod", u"Today"_qs);
    EXPECT_EQ(view->property("periodFigures").toMap().value(u"sessions"_qs), u"0"_qs);
    view->setProperty("statsPeriod", u"This Week"_qs);
    EXPECT_EQ(view->property("periodFigures").toMap().value(u"sessions"_qs), u"2"_qs);
    scene.expectNoWarnings();
}

TEST_F(ClaudePanel, TheCostBadgeShowsTheEstimate)
{
    QmlScene scene(QSize(1200, 700));
    ASSERT_TRUE(load(scene, {{u"selectedProjectId"_qs, otherFolder}}));
    QQuickItem* view = scene.rootItem();
    EXPECT_EQ(textOf(view, u"costBadge"_qs), u"Est. $12.50"_qs);
    EXPECT_TRUE(child(view, u"costBadge"_qs)->parentItem()->isVisible());
    scene.expectNoWarnings();
}

TEST_F(ClaudePanel, RenameSavesTheTextAndReturnOnAnEmptyFieldRemovesTheName)
{
    QmlScene scene(QSize(1200, 700));
    ASSERT_TRUE(load(scene));
    QQuickItem* view = scene.rootItem();
    service->setCustomName(*service->project(otherFolder), u"Tools"_qs);
    QMetaObject::invokeMethod(view, "startRename", Q_ARG(QVariant, otherFolder));
    EXPECT_EQ(view->property("renameText").toString(), u"Tools"_qs) << "the field starts with the shown name";
    auto* sheet = view->property("renameSheet").value<QObject*>();
    ASSERT_TRUE(sheet);
    QQuickItem* field = child(sheet, u"renameField"_qs);
    QQuickItem* save = child(sheet, u"renameSave"_qs);
    ASSERT_TRUE(field && save);

    field->setProperty("text", QString());
    QMetaObject::invokeMethod(field, "textEdited");
    EXPECT_EQ(view->property("renameText").toString(), QString());
    EXPECT_FALSE(save->isEnabled());
    QMetaObject::invokeMethod(field, "submitted");
    EXPECT_FALSE(service->customNames().contains(otherFolder));
    EXPECT_FALSE(sheet->property("visible").toBool());

    QMetaObject::invokeMethod(view, "startRename", Q_ARG(QVariant, linkedFolder));
    field->setProperty("text", u" New name "_qs);
    QMetaObject::invokeMethod(field, "textEdited");
    QMetaObject::invokeMethod(view, "saveRename");
    EXPECT_EQ(service->customNames().value(linkedFolder), u" New name "_qs) << "taken as typed";
    scene.expectNoWarnings();
}

TEST_F(ClaudePanel, HidingTheSelectedProjectReturnsHome)
{
    QmlScene scene(QSize(1200, 700));
    ASSERT_TRUE(load(scene, {{u"selectedProjectId"_qs, otherFolder}}));
    QQuickItem* view = scene.rootItem();
    EXPECT_TRUE(child(view, u"projectDetail"_qs)->isVisible());
    QMetaObject::invokeMethod(view, "startHide", Q_ARG(QVariant, otherFolder));
    auto* confirm = view->property("hideConfirmation").value<QObject*>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->property("message").toString(),
              u"Hide \"tool\" from Claude Panel? The project files won't be deleted — it stays hidden after a rescan."_qs);
    QMetaObject::invokeMethod(confirm, "confirm");
    EXPECT_EQ(view->property("selectedProjectId").toString(), QString());
    EXPECT_TRUE(service->hiddenProjects().contains(otherFolder));
    EXPECT_FALSE(child(view, u"projectDetail"_qs)->isVisible());
    EXPECT_EQ(view->property("rows").toList().size(), 1);
    scene.expectNoWarnings();
}

TEST_F(ClaudePanel, UsageTabShowsFiguresAndEmptyTexts)
{
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(load(scene, {{u"selectedProjectId"_qs, linkedFolder}}));
    QQuickItem* view = scene.rootItem();
    auto* usage = child(view, u"tabContent"_qs)->property("item").value<QQuickItem*>();
    ASSERT_TRUE(usage);
    auto* figures = usage->property("usage").value<QObject*>();
    EXPECT_EQ(figures->property("sessionsText").toString(), u"1"_qs);
    EXPECT_EQ(figures->property("tokensText").toString(), u"2K"_qs);
    EXPECT_TRUE(child(usage, u"noAgents"_qs)->isVisible());
    EXPECT_TRUE(child(usage, u"noActivity"_qs)->isVisible()) << "its only session is older than 30 days";
    EXPECT_TRUE(child(usage, u"toolChart"_qs)->isVisible());
    EXPECT_EQ(child(usage, u"toolChart"_qs)->height(), 100) << "one tool: the least height";
    EXPECT_EQ(child(usage, u"toolChart"_qs)->property("rows").toList().size(), 1);

    view->setProperty("selectedProjectId", otherFolder);
    usage = child(view, u"tabContent"_qs)->property("item").value<QQuickItem*>();
    EXPECT_TRUE(child(usage, u"activityChart"_qs)->isVisible());
    EXPECT_FALSE(child(usage, u"noActivity"_qs)->isVisible());
    scene.expectNoWarnings();
}

TEST_F(ClaudePanel, SessionsTabSearchesAndTheSheetLoadsTheConversation)
{
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(load(scene, {{u"selectedProjectId"_qs, otherFolder}, {u"selectedTab"_qs, u"Sessions"_qs}}));
    QQuickItem* view = scene.rootItem();
    QQuickItem* list = child(view, u"tabContent"_qs)->property("item").value<QQuickItem*>();
    ASSERT_TRUE(list);
    EXPECT_EQ(textOf(list, u"sessionCount"_qs), u"2 sessions"_qs);
    auto* sessions = list->property("sessions").value<QObject*>();
    sessions->setProperty("searchText", u"LOGIN"_qs);
    EXPECT_EQ(textOf(list, u"sessionCount"_qs), u"1 sessions"_qs);
    sessions->setProperty("searchText", u"nothing"_qs);
    EXPECT_TRUE(child(list, u"noSessions"_qs)->isVisible());
    EXPECT_EQ(child(list, u"noSessions"_qs)->property("subtitle").toString(), u"No sessions match your search"_qs);

    list->setProperty("selectedSessionId", u"o1"_qs);
    QQuickItem* sheet = list->property("sheetView").value<QQuickItem*>();
    ASSERT_TRUE(sheet);
    auto* detail = sheet->property("detail").value<QObject*>();
    ASSERT_TRUE(pollUntil([&] { return !detail->property("isLoading").toBool(); }));
    EXPECT_TRUE(detail->property("hasDetail").toBool());
    EXPECT_EQ(detail->property("title").toString(), u"login-fix"_qs);
    EXPECT_EQ(detail->property("messagesText").toString(), u"2 messages"_qs);
    const QVariantList messages = detail->property("messages").toList();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[1].toMap().value(u"tokensLine"_qs), u"in: 0 / out: 3125000"_qs);
    EXPECT_EQ(messages[2].toMap().value(u"label"_qs), u"Tool"_qs);
    EXPECT_EQ(messages[2].toMap().value(u"tokensLine"_qs), QString());

    // A log gone since the scan cannot be loaded.
    list->setProperty("selectedSessionId", QString());
    ASSERT_TRUE(QFile::remove(root + otherFolder + u"/o2.jsonl"_qs));
    list->setProperty("selectedSessionId", u"o2"_qs);
    sheet = list->property("sheetView").value<QQuickItem*>();
    ASSERT_TRUE(sheet);
    detail = sheet->property("detail").value<QObject*>();
    ASSERT_TRUE(pollUntil([&] { return !detail->property("isLoading").toBool(); }));
    EXPECT_FALSE(detail->property("hasDetail").toBool());
    EXPECT_TRUE(child(sheet, u"unableToLoad"_qs)->isVisible());
    QMetaObject::invokeMethod(sheet, "closeRequested");
    EXPECT_EQ(list->property("selectedSessionId").toString(), QString());
    scene.expectNoWarnings();
}

TEST_F(ClaudePanel, SelectionAndTabSurviveRescansAndProjectChanges)
{
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(load(scene, {{u"selectedProjectId"_qs, otherFolder}, {u"selectedTab"_qs, u"Memory"_qs}}));
    QQuickItem* view = scene.rootItem();
    runTask(service->scanProjects());
    EXPECT_EQ(view->property("selectedProjectId").toString(), otherFolder);
    EXPECT_TRUE(child(view, u"projectDetail"_qs)->isVisible());

    view->setProperty("selectedProjectId", linkedFolder);
    EXPECT_EQ(view->property("selectedTab").toString(), u"Memory"_qs);
    QQuickItem* memory = child(view, u"tabContent"_qs)->property("item").value<QQuickItem*>();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->property("folderName").toString(), linkedFolder);

    // A selected folder that a scan no longer finds shows the home view, and the
    // home button clears the selection.
    view->setProperty("selectedProjectId", u"-gone"_qs);
    EXPECT_FALSE(child(view, u"projectDetail"_qs)->isVisible());
    QMetaObject::invokeMethod(child(view, u"homeButton"_qs), "activated");
    EXPECT_EQ(view->property("selectedProjectId").toString(), QString());
    scene.expectNoWarnings();
}
