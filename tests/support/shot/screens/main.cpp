#include "../ShotRegistry.h"

#include "app/PelloryApp.h"

#include <QDir>
#include <QQmlEngine>

PELLORY_SHOT("main", "The whole main window")
{
    pellory::PelloryApp::Options options;
    options.runStartupWhenShown = false;
    options.objectStorePath = QDir(ctx.homeDir).filePath(QStringLiteral("objects.sqlite"));
    auto* app = new pellory::PelloryApp(options, ctx.engine);
    app->setShowOnboarding(false);
    app->startupCoordinator()->setComplete(true);
    QObject* window = pellory::shot::createQml(ctx, QStringLiteral("qrc:/Pellory/App/Main.qml"),
                                               QVariantMap{{QStringLiteral("app"), QVariant::fromValue(app)}});
    // The menu bar and the content come after the first frame.
    pellory::shot::waitForProperty(window, "built");
    return window;
}
