// The focus screen in its three phases, and the settings panes of focus,
// notifications, privacy and provider keys, for pellory-shot.
#include "../ShotRegistry.h"

#include "tools/focus/FocusModeViewModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QObject* onBackground(pellory::shot::ShotContext& ctx, const QString& qml)
{
    QQmlComponent component(ctx.engine);
    component.setData(("import QtQuick\nimport Pellory.Design\nimport Pellory.Focus\n"
                       "Rectangle { color: Theme.hvBackground\n" + qml + "\n}").toUtf8(),
                      QUrl(u"qrc:/shot/i34.qml"_s));
    QObject* object = component.create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
    return object;
}

void runFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

const QString kFocusScreen = u"FocusModeView { anchors.fill: parent }"_s;

} // namespace

PELLORY_SHOT("focus-idle", "The focus screen on a fresh start: 25:00, Ready, Start Focus")
{
    return onBackground(ctx, kFocusScreen);
}

PELLORY_SHOT("focus-running", "The focus screen counting down a work session, with rain chosen")
{
    auto& model = pellory::focus::FocusModeViewModel::shared();
    model.setSelectedSound(pellory::focus::AmbientSound::rain);
    model.start();
    runFor(2300);
    return onBackground(ctx, kFocusScreen);
}

PELLORY_SHOT("focus-break", "The focus screen during the break after one finished session")
{
    auto& model = pellory::focus::FocusModeViewModel::shared();
    model.start();
    auto end = model.completeSession();
    runFor(1300);
    return onBackground(ctx, kFocusScreen);
}
