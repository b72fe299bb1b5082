#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QQmlEngine;

namespace pellory {

namespace platform {
class TrayIcon;
class TrayPanel;
} // namespace platform

class MenuBarViewModel;

// Puts the app in the system tray: the tray icon, and the tray panel with the
// menu-bar content, opened by a click on the icon.
class TrayController : public QObject {
    Q_OBJECT
public:
    TrayController(QQmlEngine* engine, MenuBarViewModel* viewModel, QObject* parent = nullptr);
    ~TrayController() override;

    // Shows the icon; false (and nothing shown) when the desktop has no tray.
    bool install();
    [[nodiscard]] platform::TrayPanel* panel() const { return m_panel.get(); }

private:
    QQmlEngine* m_engine;
    QPointer<MenuBarViewModel> m_viewModel;
    std::unique_ptr<platform::TrayIcon> m_icon;
    std::unique_ptr<platform::TrayPanel> m_panel;
};

} // namespace pellory
