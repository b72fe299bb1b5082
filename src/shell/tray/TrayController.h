#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QQmlComponent;
class QQmlEngine;

namespace pellory {

namespace platform {
class TrayIcon;
class TrayPanel;
} // namespace platform

class MenuBarViewModel;

// Puts the app in the system tray: the tray icon, and the tray panel with the
// menu-bar content, opened by a click on the icon. The panel's view is built a
// slice at a time after the icon shows; a click before it is done finishes it
// at once.
class TrayController : public QObject {
    Q_OBJECT
public:
    TrayController(QQmlEngine* engine, MenuBarViewModel* viewModel, QObject* parent = nullptr);
    ~TrayController() override;

    // Shows the icon; false (and nothing shown) when the desktop has no tray.
    bool install();
    [[nodiscard]] platform::TrayPanel* panel() const { return m_panel.get(); }
    [[nodiscard]] platform::TrayIcon* icon() const { return m_icon.get(); }
    // True once the panel's view is built.
    [[nodiscard]] bool isPanelReady() const;

private:
    class PanelIncubator;

    void buildPanel();
    void finishPanel();

    QQmlEngine* m_engine;
    QPointer<MenuBarViewModel> m_viewModel;
    std::unique_ptr<platform::TrayIcon> m_icon;
    std::unique_ptr<platform::TrayPanel> m_panel;
    std::unique_ptr<QQmlComponent> m_component;
    std::unique_ptr<PanelIncubator> m_incubator;
};

} // namespace pellory
