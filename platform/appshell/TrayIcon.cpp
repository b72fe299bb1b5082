#include "platform/appshell/TrayIcon.h"

#include "platform/appshell/AppShell.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtMath>
#include <QSystemTrayIcon>

#include <algorithm>

namespace pellory::platform {

TrayPanel::TrayPanel(QObject* parent)
    : QObject(parent)
    , m_window(new QQuickWindow())
{
    m_window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_window->setColor(Qt::transparent);
    m_window->setTitle(QStringLiteral("Pellory"));
    AppShell::markAsPanel(m_window);
    connect(m_window, &QQuickWindow::activeChanged, this, [this] {
        if (m_window && !m_window->isActive() && m_window->isVisible())
            m_window->hide();
    });
}

TrayPanel::~TrayPanel()
{
    delete m_window;
}

void TrayPanel::setContent(QQuickItem* item)
{
    m_content = item;
    if (!item)
        return;
    item->setParentItem(m_window->contentItem());
    const auto resize = [this] {
        if (!m_content)
            return;
        const QSize size(qCeil(m_content->implicitWidth()), qCeil(m_content->implicitHeight()));
        m_content->setSize(size);
        m_window->resize(size);
    };
    connect(item, &QQuickItem::implicitWidthChanged, this, resize);
    connect(item, &QQuickItem::implicitHeightChanged, this, resize);
    resize();
}

bool TrayPanel::isVisible() const
{
    return m_window && m_window->isVisible();
}

QPoint TrayPanel::placement(const QSize& size, const QPoint& anchor, const QRect& screen)
{
    int x = anchor.x() - size.width() / 2;
    int y = anchor.y() + 8;
    if (y + size.height() > screen.bottom())
        y = anchor.y() - size.height() - 8;
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() - size.width() + 1));
    y = std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() - size.height() + 1));
    return {x, y};
}

void TrayPanel::showNear(const QPoint& anchor)
{
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    m_window->setPosition(placement(m_window->size(), anchor, area));
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void TrayPanel::hide()
{
    if (m_window)
        m_window->hide();
}

void TrayPanel::toggleNear(const QPoint& anchor)
{
    if (isVisible())
        hide();
    else
        showNear(anchor);
}

TrayIcon::TrayIcon(const QIcon& icon, const QString& toolTip, QObject* parent)
    : QObject(parent)
    , m_icon(new QSystemTrayIcon(icon, this))
{
    m_icon->setToolTip(toolTip);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
            emit clicked();
    });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isSystemTrayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::show()
{
    m_icon->show();
}

QPoint TrayIcon::anchor() const
{
    const QRect area = m_icon->geometry();
    if (area.isValid() && !area.isEmpty())
        return {area.center().x(), area.bottom()};
    return QCursor::pos();
}

} // namespace pellory::platform
