// Screens of the GitHub workspace and the glass surfaces for pellory-shot.
#include "../ShotRegistry.h"

#include "core/async/TaskHandle.h"
#include "integrations/github/GitHubRepoCache.h"
#include "integrations/github/GitHubService.h"
#include "integrations/github/GitHubTestWorld.h"
#include "integrations/github/workspace/GitHubViewModel.h"
#include "integrations/github/workspace/GitTimelineModel.h"
#include "integrations/github/workspace/NewBranchSheetModel.h"
#include "integrations/github/workspace/NewIssueSheetModel.h"
#include "integrations/github/workspace/NewPRSheetModel.h"
#include "integrations/github/workspace/PRHealthSummaryModel.h"
#include "support/FakeGitHub.h"
#include "ui/design/Theme.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The three glass surfaces side by side: the sidebar glass on the left,
// cards at radius 12, 8 and 0 with their content, and a floating panel.
const char* kGlassSurfaces = R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design

Rectangle {
    color: Theme.hvBackground
    width: 1000
    height: 560

    HVSidebarGlass {
        id: sidebar
        width: 56
        height: parent.height
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            spacing: 18
            Repeater {
                model: ["house", "chevron.left.forwardslash.chevron.right", "person.2", "gearshape"]
                HVIcon { required property string modelData; name: modelData; size: 20; color: Theme.secondaryLabel }
            }
        }
    }

    component Label: Text {
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }

    Row {
        x: sidebar.width + 32
        y: 32
        spacing: 28

        Repeater {
            model: [{ title: "Card, radius 12", radius: 12 },
                    { title: "Badge container, radius 8", radius: 8 },
                    { title: "Square, radius 0", radius: 0 }]
            HVGlassCard {
                required property var modelData
                width: 250
                height: 150
                cornerRadius: modelData.radius
                Column {
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 8
                    Text { text: modelData.title; font: Theme.hvHeadline; color: Theme.label }
                    Label { text: "Ultra-thin fill, outline 0.08\nShadow 8, 4 below" }
                    HVBadge { text: "Open"; badgeColor: Theme.hvSuccess; badgeStyle: "subtle" }
                }
            }
        }
    }

    HVGlassPanel {
        cornerRadius: 16
        x: sidebar.width + 32
        y: 250
        width: 600
        height: 240
        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10
            Row {
                spacing: 12
                HVIcon { name: "magnifyingglass"; size: 18; color: Theme.hvPrimary }
                Text { text: "Search repos, sections, actions…"; font: Theme.hvBody; color: Theme.tertiaryLabel }
            }
            HVDivider { width: parent.width }
            Repeater {
                model: ["Open GitHub", "New Branch", "New Pull Request"]
                Text { required property string modelData; text: modelData; font: Theme.hvBody; color: Theme.label }
            }
            Label { text: "Panel: thin fill, outline 0.06, shadow 16, 8 below" }
        }
    }
}
)qml";

QObject* createFromText(pellory::shot::ShotContext& ctx, const char* qml, const char* name)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml, QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

} // namespace

PELLORY_SHOT("glass-surfaces", "The sidebar glass, glass cards at radius 12, 8 and 0, and the floating glass panel, dark look")
{
    return createFromText(ctx, kGlassSurfaces, "GlassSurfaces");
}

PELLORY_SHOT("glass-surfaces-light", "The glass surfaces in the light look")
{
    pellory::Theme::shared().setDark(false);
    return createFromText(ctx, kGlassSurfaces, "GlassSurfacesLight");
}

namespace {

const char* kHealth = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

Rectangle {
    id: page
    required property PRHealthSummaryModel healthModel
    color: Theme.hvBackground
    width: 720
    height: 960
    PRHealthSummaryView {
        anchors.fill: parent
        model: page.healthModel
    }
}
)qml";

} // namespace

PELLORY_SHOT("github-pr-health", "The pull request's health tab: a fair score, five factors and two recommendations")
{
    auto* model = new pellory::github::PRHealthSummaryModel;
    pellory::github::GitHubPR pr;
    pr.number = 8957;
    pr.title = u"Move the settings store to atomic writes and drop the legacy migration path"_s;
    pr.additions = 412;
    pr.deletions = 87;
    pr.changedFiles = 14;
    pr.draft = false;
    pr.mergeableState = u"blocked"_s;
    model->setPullRequest(pr);
    // Analysed once before the view appears, so the ring is drawn at rest
    // rather than mid-sweep.
    model->analyzeHealth();
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(kHealth, QUrl(QStringLiteral("qrc:/shot/GitHubPRHealth.qml")));
    QObject* object = component->createWithInitialProperties({{u"healthModel"_s, QVariant::fromValue(model)}});
    if (!object) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return object;
    }
    model->setParent(object);
    return object;
}

namespace {

const char* kNewBranch = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

Rectangle {
    id: page
    required property NewBranchSheetModel sheetModel
    color: Qt.rgba(0, 0, 0, 0.45)
    NewBranchSheet {
        anchors.centerIn: parent
        width: 420
        height: implicitHeight
        model: page.sheetModel
    }
}
)qml";

} // namespace

PELLORY_SHOT("github-new-branch", "The new branch sheet with a name typed, the first branch as base")
{
    auto branch = [](const QString& name, const QString& sha) {
        pellory::github::GitHubBranch b;
        b.name = name;
        b.commit = pellory::github::GitHubBranch::BranchCommitRef{sha, std::nullopt};
        return b;
    };
    auto* model = new pellory::github::NewBranchSheetModel(
        pellory::github::GitHubService::shared(), u"pellory"_s, u"desktop"_s,
        {branch(u"develop"_s, u"a1"_s), branch(u"main"_s, u"b2"_s), branch(u"release/2.4"_s, u"c3"_s)});
    model->setBranchName(u"feature/glass-surfaces"_s);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(kNewBranch, QUrl(QStringLiteral("qrc:/shot/GitHubNewBranch.qml")));
    QObject* object = component->createWithInitialProperties({{u"sheetModel"_s, QVariant::fromValue(model)}});
    if (!object) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return object;
    }
    model->setParent(object);
    return object;
}

namespace {

const char* kNewIssue = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

Rectangle {
    id: page
    required property NewIssueSheetModel sheetModel
    color: Qt.rgba(0, 0, 0, 0.45)
    NewIssueSheet {
        anchors.centerIn: parent
        width: 480
        height: implicitHeight
        model: page.sheetModel
    }
}
)qml";

} // namespace

PELLORY_SHOT("github-new-issue", "The new issue sheet with a title and a description typed")
{
    auto* model = new pellory::github::NewIssueSheetModel(pellory::github::GitHubService::shared(), u"pellory"_s,
                                                          u"desktop"_s);
    model->setTitle(u"Sidebar hairline disappears in the light look"_s);
    model->setIssueBody(u"Steps:\n1. Switch to the light look\n2. Look at the sidebar's trailing edge"_s);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(kNewIssue, QUrl(QStringLiteral("qrc:/shot/GitHubNewIssue.qml")));
    QObject* object = component->createWithInitialProperties({{u"sheetModel"_s, QVariant::fromValue(model)}});
    if (!object) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return object;
    }
    model->setParent(object);
    return object;
}

namespace {

const char* kNewPR = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

Rectangle {
    id: page
    required property NewPRSheetModel sheetModel
    color: Qt.rgba(0, 0, 0, 0.45)
    NewPRSheet {
        anchors.centerIn: parent
        width: 520
        height: implicitHeight
        model: page.sheetModel
    }
}
)qml";

} // namespace

PELLORY_SHOT("github-new-pr", "The new pull request sheet: head and base chosen, a description, draft on")
{
    auto branch = [](const QString& name) {
        pellory::github::GitHubBranch b;
        b.name = name;
        return b;
    };
    auto* model = new pellory::github::NewPRSheetModel(
        pellory::github::GitHubService::shared(), u"pellory"_s, u"desktop"_s,
        {branch(u"feature/glass-surfaces"_s), branch(u"develop"_s), branch(u"main"_s)}, u"main"_s);
    model->setTitle(u"Glass surfaces for cards, panels and the sidebar"_s);
    model->setHeadIndex(0);
    model->setPrBody(u"One ultra-thin card fill; the launcher and the sidebar adopt the new surfaces."_s);
    model->setDraft(true);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(kNewPR, QUrl(QStringLiteral("qrc:/shot/GitHubNewPR.qml")));
    QObject* object = component->createWithInitialProperties({{u"sheetModel"_s, QVariant::fromValue(model)}});
    if (!object) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return object;
    }
    model->setParent(object);
    return object;
}

// ---- The GitHub screen over a loopback GitHub ----


namespace {

using pellory::test::FakeGitHub;
using pellory::test::FakeHttpServer;

QByteArray ago(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toUtf8();
}

QByteArray pr(int number, const QByteArray& title, const QByteArray& author, bool draft, qint64 updatedAgo,
              const QByteArray& extra = {})
{
    return "{\"id\":" + QByteArray::number(number) + ",\"number\":" + QByteArray::number(number) + ",\"title\":\"" + title
        + "\",\"state\":\"open\",\"user\":{\"id\":1,\"login\":\"" + author + "\"},\"labels\":["
        + (number == 8957 ? R"({"id":1,"name":"enhancement","color":"a2eeef"},{"id":2,"name":"settings","color":"d4c5f9"})"
                          : "")
        + "],\"created_at\":\"" + ago(updatedAgo + 86400 * 3) + "\",\"updated_at\":\"" + ago(updatedAgo)
        + "\",\"draft\":" + (draft ? "true" : "false") + ",\"html_url\":\"https://github.com/pellory/desktop/pull/"
        + QByteArray::number(number) + "\"" + extra + "}";
}

QByteArray issue(int number, const QByteArray& title, const QByteArray& labels, const QByteArray& assignees,
                 qint64 updatedAgo)
{
    return "{\"id\":" + QByteArray::number(number) + ",\"number\":" + QByteArray::number(number) + ",\"title\":\"" + title
        + "\",\"state\":\"open\",\"user\":{\"id\":1,\"login\":\"ada\"},\"labels\":[" + labels + "],\"assignees\":["
        + assignees + "],\"created_at\":\"" + ago(updatedAgo) + "\",\"updated_at\":\"" + ago(updatedAgo)
        + "\",\"html_url\":\"https://github.com/pellory/desktop/issues/" + QByteArray::number(number) + "\"}";
}

QByteArray commit(const QByteArray& sha, const QByteArray& message, const QByteArray& author, qint64 agoSeconds)
{
    return "{\"sha\":\"" + sha + "\",\"commit\":{\"message\":\"" + message + "\",\"author\":{\"name\":\"" + author
        + "\",\"date\":\"" + ago(agoSeconds) + "\"}}}";
}

// A GitHub client, its cache and the screen's model over a fake that knows
// one user with three repositories. Lives until the tool exits.
struct GitHubShotWorld {
    pellory::test::GitHubWorld world;
    FakeGitHub gh{world.github};
    pellory::github::GitHubRepoCache cache{world.service, world.appState};
    pellory::github::GitHubViewModel model{{&world.service, &world.appState, &cache, links()}};

    // pellory/desktop has a working copy, so the history offers its undo.
    static pellory::github::WorkspaceLinks links()
    {
        pellory::github::WorkspaceLinks l;
        l.localFolder = [](const QString& owner, const QString& repo) -> std::optional<QString> {
            if (owner == u"pellory" && repo == u"desktop")
                return QStringLiteral("/tmp");
            return std::nullopt;
        };
        return l;
    }

    GitHubShotWorld()
    {
        gh.repos({{"pellory", "desktop"}, {"pellory", "engine"}, {"ada", "notes"}});
        gh.user("ada-park");
        const QByteArray base = "/repos/pellory/desktop";
        world.github.on(base + "/pulls", FakeHttpServer::Response::json(200, FakeGitHub::array({
            pr(8957, "Move the settings store to atomic writes", "ada-park", false, 40 * 60),
            pr(8951, "Glass surfaces for cards, panels and the sidebar", "noor", false, 3 * 3600),
            pr(8949, "Sketch: workflow runs explained in plain words", "ada-park", true, 26 * 3600),
            pr(8930, "Bump the engine protocol to v7 and regenerate the client bindings for every platform", "li-wei", false, 4 * 86400),
        })));
        world.github.on(base + "/issues", FakeHttpServer::Response::json(200, FakeGitHub::array({
            issue(412, "Sidebar hairline disappears in the light look",
                  R"({"id":1,"name":"bug","color":"d73a4a"},{"id":2,"name":"design","color":"fbca04"})",
                  R"({"id":3,"login":"noor"},{"id":4,"login":"li-wei"})", 30),
            issue(409, "Notifications tab: group by repository", R"({"id":5,"name":"enhancement","color":"a2eeef"})", "",
                  90 * 60),
            issue(377, "Crash when the engine restarts during a merge", R"({"id":1,"name":"bug","color":"d73a4a"},{"id":6,"name":"p1","color":"fff"})",
                  R"({"id":7,"login":"ada-park"})", 8 * 86400),
        })));
        world.github.on(base + "/commits", FakeHttpServer::Response::json(200, FakeGitHub::array({
            commit("4f2c9a1e7b3d5c6a8e9f0a1b2c3d4e5f6a7b8c9d", "feat: glass surfaces for the sidebar\\n\\nOne ultra-thin fill shared by cards and panels.", "Ada Park", 25 * 60),
            commit("9b1d2e3f4a5b6c7d8e9f0a1b2c3d4e5f6a7b8c9e", "fix: picker keeps the repository after a reload", "Noor Aziz", 5 * 3600),
            commit("1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d7e8f9a0b", "docs: the workspace tabs", "Li Wei", 30 * 3600),
            commit("5e6f7a8b9c0d1e2f3a4b5c6d7e8f9a0b1c2d3e4f", "refactor: one loader per repository tab", "Ada Park", 3 * 86400),
            commit("7c8d9e0f1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d", "Merge pull request #8890 from pellory/engine-v7", "Noor Aziz", 12 * 86400),
        })));
        world.github.on(base + "/actions/runs", FakeHttpServer::Response::json(200,
            "{\"total_count\":4,\"workflow_runs\":" + FakeGitHub::array({
                FakeGitHub::runJson(1, "completed", "failure", "CI / build-and-test"),
                FakeGitHub::runJson(2, "in_progress", "", "Nightly screenshots"),
                FakeGitHub::runJson(3, "completed", "success", "Release packaging"),
                FakeGitHub::runJson(4, "completed", "cancelled", ""),
            }) + "}"));
        gh.pullFiles("pellory", "desktop", 8957, R"([
            {"filename":"src/core/settings/Settings.cpp","status":"modified","additions":14,"deletions":3,
             "patch":"@@ -40,9 +40,20 @@ void Settings::save()\n     QSaveFile file(m_path);\n-    file.open(QIODevice::WriteOnly);\n-    file.write(bytes);\n-    file.commit();\n+    if (!file.open(QIODevice::WriteOnly))\n+        return false;\n+    if (file.write(bytes) != bytes.size())\n+        return false;\n+\n+    // Replaced in one step, so a crash leaves the old file.\n+    return file.commit();\n }"},
            {"filename":"src/core/settings/AtomicWrite.h","status":"added","additions":6,"deletions":0,
             "patch":"@@ -0,0 +1,6 @@\n+#pragma once\n+\n+namespace pellory {\n+bool writeAtomically(const QString& path, const QByteArray& bytes);\n+}\n+"},
            {"filename":"src/core/settings/LegacyMigration.cpp","status":"removed","additions":0,"deletions":3,
             "patch":"@@ -1,3 +0,0 @@\n-// Reads the settings of versions before 2.0.\n-#include \"LegacyMigration.h\"\n-"},
            {"filename":"docs/settings-store.md","previous_filename":"docs/settings.md","status":"renamed","additions":1,"deletions":1,
             "patch":"@@ -1 +1 @@\n-# Settings\n+# The settings store"},
            {"filename":"assets/settings-icon.png","status":"added","additions":0,"deletions":0}
        ])");
        gh.notifications(FakeGitHub::array({
            FakeGitHub::notificationJson("1", "pellory/desktop", "Move the settings store to atomic writes", "PullRequest"),
            FakeGitHub::notificationJson("2", "pellory/engine", "Release v7.2.0", "Release"),
            FakeGitHub::notificationJson("3", "pellory/desktop", "Sidebar hairline disappears in the light look", "Issue"),
            FakeGitHub::notificationJson("4", "pellory/engine", "CI / build-and-test failed on main", "CheckSuite"),
        }));
    }

    // Lets the event loop run until `done` holds or `ms` pass.
    static void spinUntil(const std::function<bool()>& done, int ms = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    void loadRepositories()
    {
        pellory::startDetached("shot.load", model.loadRepositories());
        spinUntil([this] { return !model.isLoading() && !model.repos().isEmpty(); });
    }
};

GitHubShotWorld* shotWorld()
{
    static auto* world = new GitHubShotWorld;
    return world;
}

// The screen on the window's background, as the main window shows it.
const char* kScreen = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

Rectangle {
    id: page
    required property GitHubViewModel viewModel
    property alias screen: screen
    color: Theme.hvBackground
    GitHubView {
        id: screen
        anchors.fill: parent
        viewModel: page.viewModel
        autoStart: false
    }
}
)qml";

QObject* fromText(pellory::shot::ShotContext& ctx, const char* qml, const char* name, const QVariantMap& properties)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml, QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->createWithInitialProperties(properties);
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

QObject* screenWith(pellory::shot::ShotContext& ctx, pellory::github::GitHubViewModel* model)
{
    return fromText(ctx, kScreen, "GitHubScreen", {{u"viewModel"_s, QVariant::fromValue(model)}});
}

QObject* tabShot(pellory::shot::ShotContext& ctx, pellory::github::GitHubTab tab)
{
    auto* w = shotWorld();
    w->loadRepositories();
    w->model.selectRepoAt(0);
    w->model.setSelectedTab(tab);
    QObject* screen = screenWith(ctx, &w->model);
    // The tab's own load answers from loopback at once.
    GitHubShotWorld::spinUntil([] { return false; }, 400);
    return screen;
}

} // namespace

PELLORY_SHOT("github-connect", "The GitHub section without a token: the connect prompt")
{
    auto* w = shotWorld();
    w->world.appState.setGithubToken(QString());
    return screenWith(ctx, &w->model);
}

PELLORY_SHOT("github-dashboard", "The GitHub section on its Dashboard tab with a repository chosen")
{
    return tabShot(ctx, pellory::github::GitHubTab::dashboard);
}

PELLORY_SHOT("github-prs", "The PRs tab: open pull requests, one a draft")
{
    return tabShot(ctx, pellory::github::GitHubTab::prs);
}

PELLORY_SHOT("github-issues", "The Issues tab: open issues with label chips and assignees")
{
    return tabShot(ctx, pellory::github::GitHubTab::issues);
}

PELLORY_SHOT("github-commits", "The Commits tab: recent commits with short hashes")
{
    return tabShot(ctx, pellory::github::GitHubTab::commits);
}

PELLORY_SHOT("github-history", "The History tab: commits by day in plain words, the newest with Undo this")
{
    return tabShot(ctx, pellory::github::GitHubTab::history);
}

PELLORY_SHOT("github-notifications", "The Notifications tab: unread notifications grouped by repository")
{
    return tabShot(ctx, pellory::github::GitHubTab::notifications);
}

namespace {

// Items named `name` under `root`, delegates included.
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (auto* child : root->childItems())
        if (auto* found = findItem(child, name))
            return found;
    return nullptr;
}

const char* kDetail = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

Rectangle {
    id: page
    required property GitHubPRListModel listModel
    required property string tab
    color: Theme.hvBackground
    GitHubPRDetailView {
        anchors.centerIn: parent
        width: 760
        height: parent.height - 40
        listModel: page.listModel
        index: 0
        selectedTab: page.tab
    }
}
)qml";

QObject* detailShot(pellory::shot::ShotContext& ctx, const QString& tab)
{
    auto* w = shotWorld();
    w->loadRepositories();
    w->model.selectRepoAt(0);
    auto* list = qobject_cast<pellory::github::GitHubPRListModel*>(
        w->model.createTabModel(int(pellory::github::GitHubTab::prs), u"pellory"_s, u"desktop"_s));
    QQmlEngine::setObjectOwnership(list, QQmlEngine::CppOwnership);
    list->show();
    GitHubShotWorld::spinUntil([list] { return !list->isLoading() && !list->prs().isEmpty(); });
    // The first pull request has a description and was merged into nothing yet.
    auto prs = list->prs();
    prs.first().body = u"Writes go through a temporary file and a rename, so a crash never leaves half a settings "
                       "file.\n\nThe migration from the 1.x layout is dropped: every install has moved on."_s;
    list->setPullRequests(prs);
    QObject* page = fromText(ctx, kDetail, "GitHubPRDetail", {{u"listModel"_s, QVariant::fromValue(list)}, {u"tab"_s, tab}});
    GitHubShotWorld::spinUntil([] { return false; }, 400);
    return page;
}

} // namespace

PELLORY_SHOT("github-pr-details", "A pull request's Details tab: state badge, facts, labels, description and the link")
{
    return detailShot(ctx, u"details"_s);
}

PELLORY_SHOT("github-pr-files", "A pull request's Files tab: five files expanded, renamed, removed and binary rows")
{
    return detailShot(ctx, u"filesChanged"_s);
}

PELLORY_SHOT("github-actions", "The Actions tab: a failed run with its suggested fix unfolded, a running, a passed and a cancelled one")
{
    QObject* screen = tabShot(ctx, pellory::github::GitHubTab::actions);
    if (auto* row = findItem(qobject_cast<QQuickItem*>(screen), u"runRow_0"_s))
        row->setProperty("showDetails", true);
    return screen;
}

namespace {

const char* kUndo = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

Rectangle {
    id: page
    required property GitTimelineModel timeline
    color: Theme.hvBackground
    GitTimelineView {
        id: view
        anchors.fill: parent
        model: page.timeline
    }
    // Opened once the page is in its window.
    Timer { interval: 50; running: true; onTriggered: view.undoDialog.open() }
}
)qml";

} // namespace

PELLORY_SHOT("github-undo-confirm", "The History tab asking before it undoes the newest commit")
{
    auto* w = shotWorld();
    w->loadRepositories();
    w->model.selectRepoAt(0);
    auto* timeline = qobject_cast<pellory::github::GitTimelineModel*>(
        w->model.createTabModel(int(pellory::github::GitHubTab::history), u"pellory"_s, u"desktop"_s));
    QQmlEngine::setObjectOwnership(timeline, QQmlEngine::CppOwnership);
    timeline->show();
    GitHubShotWorld::spinUntil([timeline] { return !timeline->isLoading() && !timeline->commits().isEmpty(); });
    return fromText(ctx, kUndo, "GitHubUndo", {{u"timeline"_s, QVariant::fromValue(timeline)}});
}
