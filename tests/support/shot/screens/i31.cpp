// Screens of the GitHub workspace and the glass surfaces for pellory-shot.
#include "../ShotRegistry.h"

#include "integrations/github/GitHubService.h"
#include "integrations/github/workspace/NewBranchSheetModel.h"
#include "integrations/github/workspace/NewIssueSheetModel.h"
#include "integrations/github/workspace/NewPRSheetModel.h"
#include "integrations/github/workspace/PRHealthSummaryModel.h"
#include "ui/design/Theme.h"

#include <QQmlComponent>
#include <QQmlEngine>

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
