#include "app/window/SettingsWindowController.h"

#include "placeholders/SettingsViewModel.h"
#include "state/AppState.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

namespace pellory {

SettingsWindowController::SettingsWindowController(QObject* parent)
    : QObject(parent)
{
}

SettingsWindowController* SettingsWindowController::shared()
{
    static QPointer<SettingsWindowController> controller;
    if (!controller)
        controller = new SettingsWindowController(QCoreApplication::instance());
    return controller;
}

void SettingsWindowController::show()
{
    if (!m_window) {
        if (!m_engine)
            return;
        AppState* state = m_state ? m_state.data() : AppState::shared();
        QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Pellory/App/window/SettingsWindow.qml")));
        auto* window = qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{QStringLiteral("vm"), QVariant::fromValue(placeholder::SettingsViewModel::shared())},
             {QStringLiteral("appState"), QVariant::fromValue(state)}}));
        if (!window) {
            qWarning().noquote() << "[Settings]" << component.errorString();
            return;
        }
        QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
        connect(this, &QObject::destroyed, window, &QObject::deleteLater);
        m_window = window;
    }
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

} // namespace pellory
