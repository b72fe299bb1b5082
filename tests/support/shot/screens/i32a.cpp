// Project brain screens and the new project sheet for pellory-shot.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "projects/CombinedBrainModel.h"
#include "projects/ContextExportModel.h"
#include "projects/MultiRepoSelectorModel.h"
#include "projects/NewProjectSheetModel.h"

#include <QDir>
#include "projects/ProjectBrainOverviewModel.h"
#include "projects/ProjectBrainService.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace pellory::projects;

namespace {

// `view` is a QML element of Pellory.Projects taking `model`; drawn on the
// window background at the shot's size.
QObject* hosted(pellory::shot::ShotContext& ctx, const QString& view, QObject* model, const char* name,
                const QString& extra = {})
{
    const QString qml = uR"qml(
import QtQuick
import Pellory.Design
import Pellory.Projects
Rectangle {
    required property var viewModel
    color: Theme.hvBackground
    width: %1; height: %2
    %3 { anchors.fill: parent; model: parent.viewModel %4 }
}
)qml"_s.arg(ctx.size.width()).arg(ctx.size.height()).arg(view, extra);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(u"qrc:/shot/%1.qml"_s.arg(QLatin1String(name))));
    QObject* object = component->createWithInitialProperties({{u"viewModel"_s, QVariant::fromValue(model)}});
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    else
        model->setParent(object);
    return object;
}

// A brain service over a settings file in the shot's home, with no GitHub token.
ProjectBrainService& shotService(pellory::shot::ShotContext& ctx)
{
    static auto* settings = new pellory::Settings(ctx.homeDir + u"/shot.ini"_s);
    static auto* service = new ProjectBrainService({settings, nullptr, QUrl(u"http://127.0.0.1:9"_s)});
    return *service;
}

pellory::github::GitHubRepo repo(qint64 id, const QString& name, const QString& description = {})
{
    pellory::github::GitHubRepo r;
    r.id = id;
    r.name = name;
    r.fullName = u"acme/"_s + name;
    r.owner.login = u"acme"_s;
    if (!description.isEmpty())
        r.description = description;
    return r;
}

ProjectBrain shopBrain()
{
    ProjectBrain b;
    b.repoFullName = u"acme/storefront"_s;
    b.summary = u"storefront is the customer-facing web shop. It uses React/Next.js, Stripe, Supabase, TypeScript. "
                "The most recent change: Added saved carts for signed-in customers."_s;
    b.techStack = {u"React/Next.js"_s, u"Stripe"_s, u"Supabase"_s, u"Tailwind CSS"_s, u"TypeScript"_s};
    b.architectureNodes = {
        {u"1"_s, u"Web App"_s, ArchitectureNode::NodeType::frontend, u"Next.js pages and components"_s, {}},
        {u"2"_s, u"API Routes"_s, ArchitectureNode::NodeType::api, u"Checkout and account endpoints"_s, {}},
        {u"3"_s, u"Supabase"_s, ArchitectureNode::NodeType::database, u"Orders, carts and customers"_s, {}},
        {u"4"_s, u"Payments"_s, ArchitectureNode::NodeType::service, u"Stripe checkout sessions"_s, {}},
    };
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto item = [&](const char* sha, const QString& text, int hoursAgo) {
        return RecentActivityItem{QString::fromLatin1(sha), text, now.addSecs(-3600 * hoursAgo), u"Dana Ruiz"_s,
                                  RecentActivityItem::ActivityType::commit};
    };
    b.recentActivity = {item("a1", u"Added saved carts for signed-in customers"_s, 3),
                        item("b2", u"Fixed tax rounding on the order summary"_s, 26),
                        item("c3", u"Updated Stripe webhook handling"_s, 50),
                        item("d4", u"Improved product image loading"_s, 80)};
    b.stateOfCodebase = CodebaseState::inProgress;
    b.knownIssues = {u"Checkout is slow on mobile Safari"_s};
    b.lastAnalyzed = now.addSecs(-2 * 3600);
    return b;
}

ProjectBrainOverviewModel* overviewModel(pellory::shot::ShotContext& ctx, const pellory::github::GitHubRepo& r)
{
    auto* model = new ProjectBrainOverviewModel;
    model->setService(&shotService(ctx));
    model->setRepo(r);
    return model;
}

} // namespace

PELLORY_SHOT("project-brain-overview", "The overview tab of one repository's brain: summary, state, stack, last analysis")
{
    shotService(ctx).setBrain(u"acme/storefront"_s, shopBrain());
    return hosted(ctx, u"ProjectBrainOverviewView"_s, overviewModel(ctx, repo(1, u"storefront"_s)), "Overview");
}

PELLORY_SHOT("project-brain-overview-empty", "The overview tab of a repository without a brain: the call to analyse it")
{
    return hosted(ctx, u"ProjectBrainOverviewView"_s, overviewModel(ctx, repo(2, u"docs-site"_s)), "OverviewEmpty");
}

PELLORY_SHOT("project-brain-overview-analyzing", "The overview tab while an analysis runs: three placeholder blocks")
{
    auto& service = shotService(ctx);
    service.setBrain(u"acme/storefront"_s, shopBrain());
    service.setAnalyzing(true);
    return hosted(ctx, u"ProjectBrainOverviewView"_s, overviewModel(ctx, repo(1, u"storefront"_s)), "OverviewAnalyzing");
}

PELLORY_SHOT("project-export", "The export tab: include switches, the Markdown preview with its length, the copy button")
{
    auto& service = shotService(ctx);
    service.setBrain(u"acme/storefront"_s, shopBrain());
    service.setSelectedRepo(repo(1, u"storefront"_s));
    auto* model = new ContextExportModel;
    model->setService(&service);
    return hosted(ctx, u"ContextExportView"_s, model, "Export");
}

namespace {

void combinedSample(ProjectBrainService& service)
{
    const auto web = repo(1, u"storefront"_s, u"Customer web shop"_s);
    const auto api = repo(2, u"orders-api"_s, u"Order and payment service"_s);
    const auto admin = repo(3, u"admin-console"_s);
    service.setBrain(web.fullName, shopBrain());
    ProjectBrain apiBrain = shopBrain();
    apiBrain.repoFullName = api.fullName;
    apiBrain.summary = u"orders-api is the order and payment service. It uses Go, PostgreSQL, Redis, Stripe."_s;
    apiBrain.techStack = {u"Go"_s, u"PostgreSQL"_s, u"Redis"_s, u"Stripe"_s};
    apiBrain.architectureNodes = {
        {u"1"_s, u"HTTP API"_s, ArchitectureNode::NodeType::api, u"REST endpoints for orders"_s, {}},
        {u"2"_s, u"PostgreSQL"_s, ArchitectureNode::NodeType::database, u"Orders and invoices"_s, {}},
        {u"3"_s, u"Auth"_s, ArchitectureNode::NodeType::auth, u"Service tokens and sessions"_s, {}},
    };
    service.setBrain(api.fullName, apiBrain);
    service.setSelectedRepos({web, api, admin});
    service.setCombinedBrain(service.mergeSelection(QDateTime::currentDateTimeUtc().addSecs(-600)));
}

QList<pellory::github::GitHubRepo> listedRepos()
{
    return {repo(1, u"storefront"_s, u"Customer web shop"_s), repo(2, u"orders-api"_s, u"Order and payment service"_s),
            repo(3, u"admin-console"_s), repo(4, u"design-tokens"_s, u"Colours, type and spacing"_s),
            repo(5, u"infra"_s, u"Terraform for every environment"_s), repo(6, u"mobile-app"_s),
            repo(7, u"docs-site"_s, u"Public documentation"_s)};
}

} // namespace

PELLORY_SHOT("project-brain-combined", "The combined brain of three repositories: summary tab with shared stack and cards")
{
    auto& service = shotService(ctx);
    combinedSample(service);
    auto* model = new CombinedBrainModel;
    model->setService(&service);
    return hosted(ctx, u"CombinedBrainView"_s, model, "Combined");
}

PELLORY_SHOT("project-brain-combined-architecture", "The combined brain's architecture tab: node cards by type")
{
    auto& service = shotService(ctx);
    combinedSample(service);
    auto* model = new CombinedBrainModel;
    model->setService(&service);
    return hosted(ctx, u"CombinedBrainView"_s, model, "CombinedArchitecture", u"; selectedTab: \"architecture\""_s);
}

PELLORY_SHOT("project-brain-selector", "The multi-repository selector: seven repositories, three chosen, ready to analyse")
{
    auto& service = shotService(ctx);
    const auto repos = listedRepos();
    service.setSelectedRepos({repos[0], repos[1], repos[4]});
    auto* model = new MultiRepoSelectorModel(&service, nullptr);
    model->setRepos(repos);
    model->setLoadsOnShow(false);
    return hosted(ctx, u"MultiRepoSelectorView"_s, model, "Selector");
}

namespace {

QObject* sheet(pellory::shot::ShotContext& ctx, NewProjectSheetModel* model, const char* name)
{
    const QString qml = uR"qml(
import QtQuick
import Pellory.Design
import Pellory.Projects
Rectangle {
    required property var viewModel
    color: Theme.hvBackground
    width: %1; height: %2
    NewProjectSheetForm { anchors.centerIn: parent; width: 560; height: 600; model: parent.viewModel }
}
)qml"_s.arg(ctx.size.width()).arg(ctx.size.height());
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(u"qrc:/shot/%1.qml"_s.arg(QLatin1String(name))));
    QObject* object = component->createWithInitialProperties({{u"viewModel"_s, QVariant::fromValue(model)}});
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    else
        model->setParent(object);
    return object;
}

} // namespace

PELLORY_SHOT("new-project-local", "The new project sheet in local mode: a chosen folder that is not yet a git repository")
{
    auto* model = new NewProjectSheetModel(NewProjectSheetModel::Dependencies{});
    const QString folder = ctx.homeDir + u"/code/storefront"_s;
    QDir().mkpath(folder);
    model->takeProjectFolder(folder);
    model->setProjectDescription(u"Customer web shop"_s);
    return sheet(ctx, model, "NewProjectLocal");
}

PELLORY_SHOT("new-project-git", "The new project sheet in git mode: address, a destination that is not empty, the import switches")
{
    auto* model = new NewProjectSheetModel(NewProjectSheetModel::Dependencies{});
    model->setMode(u"git"_s);
    model->setGitURL(u"https://github.com/acme/orders-api.git"_s);
    const QString dest = ctx.homeDir + u"/code"_s;
    QDir().mkpath(dest + u"/notes"_s);
    model->takeCloneDestination(dest);
    return sheet(ctx, model, "NewProjectGit");
}
