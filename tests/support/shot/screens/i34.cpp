// The focus screen in its three phases, and the settings panes of focus,
// notifications, privacy and provider keys, for pellory-shot.
#include "../ShotRegistry.h"

#include "engine/client/MarrowbyAPI.h"
#include "settings/ProviderKeysViewModel.h"
#include "support/RunTask.h"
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
    component.setData(("import QtQuick\nimport Pellory.Design\nimport Pellory.Focus\nimport Pellory.Settings\n"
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

namespace {

QObject* settingsPane(pellory::shot::ShotContext& ctx, const QString& pane, const QString& properties = {})
{
    return onBackground(ctx, pane + u" { anchors.fill: parent; "_s + properties + u" }"_s);
}

// Starts the engine stand-in and points the engine client at it; false without it.
bool withEngine(pellory::shot::ShotContext& ctx)
{
    const QString base = ctx.startEngine();
    if (base.isEmpty())
        return false;
    pellory::engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    return true;
}

} // namespace

PELLORY_SHOT("settings-focus", "The focus settings pane with its defaults")
{
    return settingsPane(ctx, u"FocusSettingsView"_s);
}

PELLORY_SHOT("settings-notifications", "The notification settings pane on the Normal profile")
{
    return settingsPane(ctx, u"NotificationSettingsView"_s);
}

PELLORY_SHOT("settings-privacy", "The privacy pane with analytics on and both lists")
{
    return settingsPane(ctx, u"PrivacySettingsView"_s);
}

PELLORY_SHOT("settings-providers", "The provider keys pane over the stand-in: a local server, a configured key and a test")
{
    if (!withEngine(ctx))
        return nullptr;
    auto* vm = new pellory::settings::ProviderKeysViewModel;
    vm->setKeyInput(u"anthropic"_s, u"sk-shot"_s);
    {
        auto save = vm->saveKey(u"anthropic"_s);
        pellory::test::runTask(std::move(save));
    }
    {
        auto test = vm->test(u"anthropic"_s);
        pellory::test::runTask(std::move(test));
    }
    QObject* pane = onBackground(ctx, u"property alias vm: pane.vm\nProviderKeysView { id: pane; anchors.fill: parent }"_s);
    if (pane)
        pane->setProperty("vm", QVariant::fromValue(vm));
    runFor(800);
    return pane;
}

PELLORY_SHOT("settings-provider-remove", "The provider keys pane asking before it removes a key")
{
    if (!withEngine(ctx))
        return nullptr;
    auto* vm = new pellory::settings::ProviderKeysViewModel;
    vm->setKeyInput(u"anthropic"_s, u"sk-shot"_s);
    {
        auto save = vm->saveKey(u"anthropic"_s);
        pellory::test::runTask(std::move(save));
    }
    // The dialog opens once the pane sits in the tool's window.
    QObject* pane = onBackground(ctx, u"property alias vm: pane.vm\n"
                                      u"Timer { interval: 200; running: true; onTriggered: pane.askRemoval(\"anthropic\", \"Anthropic\") }\n"
                                      u"ProviderKeysView { id: pane; anchors.fill: parent }"_s);
    if (!pane)
        return nullptr;
    pane->setProperty("vm", QVariant::fromValue(vm));
    return pane;
}
