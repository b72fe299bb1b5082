// The main window on its project brain section, for pellory-shot.
#include "../ShotRegistry.h"

#include "app/PelloryApp.h"
#include "projects/ProjectBrainService.h"
#include "shell/splash/StartupCoordinator.h"
#include "state/AppState.h"

#include <QDir>
#include <QQmlEngine>
#include <QVariant>

using namespace pellory;
using namespace Qt::StringLiterals;

PELLORY_SHOT("app-project-brain", "The main window on the Project Brain section: a stored brain of the selected repository, GitHub not connected")
{
    auto& brain = projects::ProjectBrainService::shared();
    projects::ProjectBrain stored;
    stored.repoFullName = u"acme/storefront"_s;
    stored.summary = u"storefront is Customer-facing shop on Next.js. It uses React/Next.js, Stripe, TypeScript."_s;
    stored.techStack = {u"React/Next.js"_s, u"Stripe"_s, u"TypeScript"_s};
    stored.stateOfCodebase = projects::CodebaseState::healthy;
    stored.recentActivity = {{u"a1"_s, u"Added the one-page checkout"_s, QDateTime::currentDateTimeUtc().addDays(-1),
                              u"Ada"_s, projects::RecentActivityItem::ActivityType::commit}};
    stored.lastAnalyzed = QDateTime::currentDateTimeUtc().addDays(-1);
    brain.setBrain(stored.repoFullName, stored);
    github::GitHubRepo repo;
    repo.id = 1;
    repo.name = u"storefront"_s;
    repo.fullName = stored.repoFullName;
    repo.owner.login = u"acme"_s;
    brain.setSelectedRepo(repo);

    PelloryApp::Options options;
    options.runStartupWhenShown = false;
    options.objectStorePath = QDir(ctx.homeDir).filePath(u"objects.sqlite"_s);
    auto* app = new PelloryApp(options, ctx.engine);
    app->setShowOnboarding(false);
    app->startupCoordinator()->setComplete(true);
    app->appState()->setSelectedSection(AppSection::projectBrain);
    QObject* window = shot::createQml(ctx, u"qrc:/Pellory/App/Main.qml"_s, {{u"app"_s, QVariant::fromValue(app)}});
    shot::waitForProperty(window, "built");
    return window;
}
