// Project edit sheet, project brain screen and project-management settings
// for pellory-shot.
#include "../ShotRegistry.h"

#include "data/database/Records.h"
#include "projects/ProjectManifest.h"
#include "projects/edit/ProjectEditSheetModel.h"

#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"
#include "integrations/github/GitHubService.h"
#include "core/settings/Settings.h"
#include "projects/ProjectBrainService.h"
#include "projects/brain/ProjectBrainScreenService.h"
#include "state/AppState.h"
#include "support/FakeGitHubBrain.h"
#include "data/projects/ProjectStore.h"
#include "tasks/pm/NewTaskSheetModel.h"
#include "tasks/pm/ProjectManagerSettingsModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

pellory::data::IntegrationConnection connected(pellory::data::IntegrationType type)
{
    pellory::data::IntegrationConnection connection;
    connection.type = type;
    connection.isConnected = true;
    return connection;
}

QObject* fromText(pellory::shot::ShotContext& ctx, const QString& qml, const char* name)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

// The dashboard over a stand-in with the model's properties and actions.
QString dashboardQml(bool withFigures)
{
    const QString figures = QStringLiteral(R"js(
        property bool isLoading: false
        property string selectedProjectId: "p1"
        property var projects: [{id: "p1", name: "Storefront", colorHex: "#2196f3"}, {id: "p2", name: "Docs", colorHex: "#00e676"}]
        property bool canEditProject: true
        property string editToolTip: 'Edit "Storefront"'
        property bool showPlaceholder: false
        property string healthStatus: "amber"
        property var taskStats: ({total: 24, done: 11, inProgress: 5, inReview: 2, blocked: 2, backlog: 4})
        property var milestones: [
            {id: "m1", title: "Checkout beta", dueDate: new Date(Date.now() - 2 * 86400000), isCompleted: false},
            {id: "m2", title: "Design freeze", dueDate: new Date(Date.now() - 9 * 86400000), isCompleted: true},
            {id: "m3", title: "Public launch", dueDate: new Date(Date.now() + 12 * 86400000), isCompleted: false}]
        property var activeSprint: ({daysRemaining: 5, velocityPoints: 30, completedPoints: 18})
        property var resourceWorkload: [
            {id: "ann", name: "Ann", isAgent: false, taskCount: 7, completedCount: 4},
            {id: "claude", name: "Claude", isAgent: true, taskCount: 5, completedCount: 3},
            {id: "bob", name: "Bob", isAgent: false, taskCount: 3, completedCount: 1}]
        property var budgetOverview: ({plannedPoints: 52, completedPoints: 27, agentSpentUSD: 3.46, agentBudgetUSD: 10})
        property var risks: [
            {id: "r1", title: "Payment webhook flaky", severity: "high", detail: "Blocked for 4 days", taskId: "t1"},
            {id: "r2", title: "Checkout beta", severity: "medium", detail: "Milestone overdue"}]
        property var actionItems: [
            {id: "approvals", title: "2 pending agent approvals", kind: "pendingApproval"},
            {id: "overdue-t3", title: "Write release notes", kind: "overdueTask", dueDate: new Date(Date.now() - 86400000)},
            {id: "blocked-t1", title: "Payment webhook flaky", kind: "blockedTask"}])js");
    const QString empty = QStringLiteral(R"js(
        property bool isLoading: false
        property string selectedProjectId: ""
        property var projects: []
        property bool canEditProject: false
        property string editToolTip: ""
        property bool showPlaceholder: false
        property string healthStatus: "green"
        property var taskStats: ({total: 0, done: 0, inProgress: 0, inReview: 0, blocked: 0, backlog: 0})
        property var milestones: []
        property var activeSprint: null
        property var resourceWorkload: []
        property var budgetOverview: ({plannedPoints: 0, completedPoints: 0, agentSpentUSD: 0, agentBudgetUSD: 0})
        property var risks: []
        property var actionItems: [])js");
    return QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Tasks.Pm
Rectangle {
    color: Theme.hvBackground
    ProjectManagerDashboardView {
        anchors.fill: parent
        loadOnShow: false
        model: QtObject {
            signal navigate(string tab)
            %1
            function load() {}
            function showBoardForSelectedProject() {}
            function selectRisk(risk) {}
            function selectActionItem(item) {}
            function openAgentHub() {}
            function showSprintPlanner() {}
            function toggleMilestone(id) {}
            function deleteMilestone(id) {}
            function makeEditSheet(owner) { return null }
            function makeMilestoneSheet(owner) { return null }
        }
    }
}
)qml").arg(withFigures ? figures : empty);
}

pellory::tasks::pm::ProjectManagerSettingsModel* settingsWithEngine(pellory::shot::ShotContext& ctx)
{
    using namespace pellory;
    const QString base = ctx.startEngine();
    if (!base.isEmpty())
        engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    auto* model = new tasks::pm::ProjectManagerSettingsModel();
    model->addCustomField(u"Client"_s, 0, QString(), true, false, QString());
    model->addCustomField(u"Environment"_s, 3, u"Staging, Production, Dev"_s, false, true, u"Staging"_s);
    model->setShowAddField(false);
    return model;
}

// A brain as an analysis of the storefront leaves it.
pellory::projects::ProjectBrain storefrontBrain()
{
    using namespace pellory::projects;
    ProjectBrain brain;
    brain.repoFullName = u"acme/storefront"_s;
    brain.summary = u"storefront is Customer-facing shop on Next.js. It uses React/Next.js, Stripe, Tailwind CSS, "
                    u"TypeScript. The most recent change: Added the one-page checkout."_s;
    brain.techStack = {u"React/Next.js"_s, u"Stripe"_s, u"Tailwind CSS"_s, u"TypeScript"_s};
    brain.stateOfCodebase = CodebaseState::inProgress;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    brain.recentActivity = {
        {u"a1"_s, u"Added the one-page checkout"_s, now.addSecs(-2 * 3600), u"Ada"_s, RecentActivityItem::ActivityType::commit},
        {u"a2"_s, u"Fixed the cart total rounding"_s, now.addDays(-1), u"Lin"_s, RecentActivityItem::ActivityType::commit},
        {u"a3"_s, u"Updated the product grid styles"_s, now.addDays(-3), u"Ada"_s, RecentActivityItem::ActivityType::commit}};
    brain.knownIssues = {u"Coupons are not applied to shipping"_s};
    brain.lastAnalyzed = now.addSecs(-2 * 3600);
    return brain;
}

// The brain screen over a brain service of its own (settings in the shot's
// home): one repository selected with its brain (or none), the analysis flag
// as given; the repositories come from the loopback fake.
QObject* brainScreen(pellory::shot::ShotContext& ctx, bool selectOne, bool analyzing)
{
    using namespace pellory;
    using test::FakeGitHubBrain;
    auto* github = new FakeGitHubBrain();
    github->addRepo({1, "acme", "storefront", QByteArray("Customer-facing shop on Next.js")});
    github->addRepo({2, "acme", "payments-api", QByteArray("Stripe webhooks and billing")});
    github->addRepo({3, "acme", "design-system", std::nullopt});
    github->addRepo({4, "acme", "infra", QByteArray("Terraform and Docker images for every service")});
    AppState::shared()->setGithubToken(u"shot-token"_s);
    auto* client = new github::GitHubService({AppState::shared(), nullptr, github->baseUrl()});
    auto* settings = new Settings(ctx.homeDir + u"/brain-screen.ini"_s);
    auto* brain = new projects::ProjectBrainService({settings, AppState::shared(), github->baseUrl()});
    brain->setBrain(u"acme/storefront"_s, storefrontBrain());
    brain->setAnalyzing(analyzing);
    if (selectOne) {
        github::GitHubRepo repo;
        repo.id = 1;
        repo.name = u"storefront"_s;
        repo.fullName = u"acme/storefront"_s;
        repo.owner.login = u"acme"_s;
        repo.description = u"Customer-facing shop on Next.js"_s;
        brain->setSelectedRepo(repo);
    }
    auto* service = new projects::ProjectBrainScreenService(brain);
    service->pickerGitHub = client;
    QObject* screen = pellory::shot::createQml(ctx, u"qrc:/Pellory/Projects/Brain/ProjectBrainScreen.qml"_s,
                                               {{u"service"_s, QVariant::fromValue(static_cast<projects::BrainScreenService*>(service))}});
    if (!screen)
        return nullptr;
    service->setParent(screen);
    brain->setParent(screen);
    // The repository list arrives from the fake before the picture is taken.
    QElapsedTimer waited;
    waited.start();
    while (github->server.requests().isEmpty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    waited.restart();
    while (waited.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return screen;
}

} // namespace

PELLORY_SHOT("project-brain", "The project brain screen: repositories listed, one selected, its Overview tab")
{
    return brainScreen(ctx, true, false);
}

PELLORY_SHOT("project-brain-empty", "The project brain screen before a repository is chosen")
{
    return brainScreen(ctx, false, false);
}

PELLORY_SHOT("project-brain-analyzing", "The project brain screen while an analysis runs: the disabled Analyzing button")
{
    return brainScreen(ctx, true, true);
}

PELLORY_SHOT("pm-dashboard", "The project-management dashboard: one project chosen, all seven cards with figures")
{
    return fromText(ctx, dashboardQml(true), "PmDashboard");
}

PELLORY_SHOT("pm-dashboard-empty", "The project-management dashboard with no projects, tasks or milestones")
{
    return fromText(ctx, dashboardQml(false), "PmDashboardEmpty");
}

PELLORY_SHOT("pm-settings", "The project-management settings page with two custom fields and the engine's watcher status")
{
    auto* model = settingsWithEngine(ctx);
    pellory::startDetached("shot-watcher", model->loadWatcherStatus());
    pellory::shot::waitForProperty(model, "hasWatcherStatus");
    ctx.engine->rootContext()->setContextProperty(u"settingsModel"_s, model);
    // The top of the page and, beside it, its end: columns, card display,
    // defaults, custom fields and the watcher.
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Tasks.Pm
Rectangle {
    color: Theme.hvBackground
    Row {
        anchors.fill: parent
        ProjectManagerSettingsView {
            width: parent.width / 2; height: parent.height
            model: settingsModel; loadOnShow: false
        }
        Rectangle { width: 1; height: parent.height; color: Theme.overlay(0.15) }
        ProjectManagerSettingsView {
            id: end
            width: parent.width / 2 - 1; height: parent.height
            model: settingsModel; loadOnShow: false
            Timer {
                interval: 50; running: true
                onTriggered: end.contentItem.contentY = end.contentItem.contentHeight - end.height
            }
        }
    }
}
)qml"), "PmSettings");
}

PELLORY_SHOT("custom-field-add", "The Add Custom Field sheet for a select field with options")
{
    auto* model = new pellory::tasks::pm::ProjectManagerSettingsModel();
    ctx.engine->rootContext()->setContextProperty(u"fieldsModel"_s, model);
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Tasks.Pm
Rectangle {
    color: Theme.hvBackground
    AddCustomFieldSheet {
        anchors.centerIn: parent
        width: 420
        model: fieldsModel
        name: "Environment"
        fieldType: 3
        options: "Staging, Production, Dev"
        showOnCard: true
    }
}
)qml"), "CustomFieldAdd");
}

PELLORY_SHOT("new-task-sheet", "The new-task sheet with a title, a project, high priority, tags and a checklist")
{
    using namespace pellory;
    data::HVProject shop;
    shop.id = u"p1"_s;
    shop.name = u"Storefront"_s;
    projects::ProjectStore::shared().setProjects({shop});
    auto* model = new tasks::pm::NewTaskSheetModel();
    model->setTitle(u"Add Apple Pay to checkout"_s);
    model->setSelectedColumn(u"todo"_s);
    model->setSelectedPriority(2);
    model->setSelectedProjectId(u"p1"_s);
    model->setSelectedEffort(u"m"_s);
    for (const QString& tag : {u"payments"_s, u"Front End"_s}) {
        model->setNewTag(tag);
        model->addTag();
    }
    for (const QString& item : {u"Register merchant id"_s, u"Wire the payment sheet"_s}) {
        model->setNewChecklistItem(item);
        model->addChecklistItem();
    }
    model->setDescription(u"Behind the feature flag until the merchant id is verified."_s);
    ctx.engine->rootContext()->setContextProperty(u"taskModel"_s, model);
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Tasks.Pm
Rectangle {
    color: Theme.hvBackground
    NewTaskSheet {
        anchors.centerIn: parent
        width: 480
        height: 720
        model: taskModel
    }
}
)qml"), "NewTaskSheet");
}

PELLORY_SHOT("project-edit", "The project edit sheet: a linked project with Vercel and Railway connected, links expanded")
{
    using namespace pellory;
    data::HVProject project;
    project.id = u"p1"_s;
    project.name = u"Storefront"_s;
    project.description = u"Customer-facing shop"_s;
    project.folderPath = QDir(ctx.homeDir).filePath(u"code/storefront"_s);
    project.colorHex = u"#2196f3"_s;
    project.status = data::ProjectStatus::active;
    project.remoteURL = u"https://github.com/acme/storefront.git"_s;
    project.vercelProjectId = u"prj_web"_s;
    project.railwayProjectId = u"a1b2c3d4-5e6f"_s;
    projects::ProjectManifest manifest;
    manifest.title = project.name;
    manifest.createdAt = u"2026-12-01T10:00:00Z"_s;
    projects::ProjectManifest::write(manifest, project.folderPath);

    projects::ProjectEditSheetModel::Sources sources;
    sources.connections = [] {
        return QList<data::IntegrationConnection>{connected(data::IntegrationType::vercel),
                                                  connected(data::IntegrationType::railway)};
    };
    sources.vercelProjects = [] {
        return QList<std::pair<QString, QString>>{{u"prj_web"_s, u"storefront-web"_s}, {u"prj_docs"_s, u"docs"_s}};
    };
    sources.vercelConnectionId = [](const QString&) { return std::optional<QString>(u"conn-1"_s); };
    auto* model = new projects::ProjectEditSheetModel(project, sources);
    ctx.engine->rootContext()->setContextProperty(u"editModel"_s, model);
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Projects.Edit
Rectangle {
    color: Theme.hvBackground
    ProjectEditSheet {
        anchors.centerIn: parent
        width: 520
        height: 640
        model: editModel
    }
}
)qml"), "ProjectEdit");
}
