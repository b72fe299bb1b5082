#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QQuickItem>
#include <QQuickWindow>

class QQuickItem;
class QQuickWindow;
class QSystemTrayIcon;

namespace pellory::platform {

// A frameless, always-on-top panel window that hosts one QML item, opens next
// to the tray icon and closes when it loses focus (the tray popup).
class TrayPanel : public QObject {
    Q_OBJECT
public:
    explicit TrayPanel(QObject* parent = nullptr);
    ~TrayPanel() override;

    // Shows `item` in the panel, sized to the item's implicit size.
    void setContent(QQuickItem* item);
    [[nodiscard]] QQuickWindow* window() const { return m_window; }
    [[nodiscard]] bool isVisible() const;

    // Opens the panel with its top edge near `anchor`, kept inside the screen.
    void showNear(const QPoint& anchor);
    void hide();
    void toggleNear(const QPoint& anchor);

    // Where a panel of `size` opens for a click at `anchor` inside `screen`:
    // centred under the anchor, or above it near the bottom edge, never outside.
    [[nodiscard]] static QPoint placement(const QSize& size, const QPoint& anchor, const QRect& screen);

private:
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_content;
};

// The tray icon: shown while the desktop has a tray; a click toggles the panel.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(const QIcon& icon, const QString& toolTip, QObject* parent = nullptr);
    ~TrayIcon() override;

    [[nodiscard]] static bool isSystemTrayAvailable();
    void show();
    // The icon's area on screen when the tray tells it, else the cursor position.
    [[nodiscard]] QPoint anchor() const;

signals:
    void clicked();

private:
    QSystemTrayIcon* m_icon;
};

} // namespace pellory::platform
