#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

class QQmlEngine;

namespace pellory {

class AppState;

// The Settings window: built once on first use with the shared settings view
// model and the global state, then only shown and hidden.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    explicit SettingsWindowController(QObject* parent = nullptr);
    [[nodiscard]] static SettingsWindowController* shared();

    void setEngine(QQmlEngine* engine) { m_engine = engine; }
    // The state the window's content reads (the shared one unless set).
    void setAppState(AppState* state) { m_state = state; }
    // Shows the window (building it the first time), raised and focused.
    void show();
    [[nodiscard]] QQuickWindow* window() const { return m_window; }

private:
    QPointer<QQmlEngine> m_engine;
    QPointer<AppState> m_state;
    QPointer<QQuickWindow> m_window;
};

} // namespace pellory
