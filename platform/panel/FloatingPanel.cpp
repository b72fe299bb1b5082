#include "platform/panel/FloatingPanel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace pellory::platform {

FloatingPanel::FloatingPanel(QString autosaveName, QSize minimum, QSize maximum, QSize initial,
                             QSettings* settings)
    : m_autosaveName(std::move(autosaveName))
    , m_initial(initial)
    , m_settings(settings)
{
    if (!m_settings) {
        m_ownSettings = std::make_unique<QSettings>();
        m_settings = m_ownSettings.get();
    }
    setFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(minimum);
    setMaximumSize(maximum);
    resize(initial.expandedTo(minimum).boundedTo(maximum));
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &FloatingPanel::onApplicationStateChanged);
}

FloatingPanel::~FloatingPanel() = default;

QRect FloatingPanel::clampToAreas(const QRect& frame, const QList<QRect>& areas, QSize minimum, QSize maximum)
{
    if (areas.isEmpty())
        return frame;
    QRect area = areas.first();
    qint64 best = 0;
    for (const QRect& candidate : areas) {
        const QRect overlap = candidate.intersected(frame);
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && size > best) {
            best = size;
            area = candidate;
        }
    }
    // The limits win over a screen smaller than the minimum.
    const QSize size = frame.size().boundedTo(area.size()).expandedTo(minimum).boundedTo(maximum);
    QRect result(frame.topLeft(), size);
    if (result.right() > area.right())
        result.moveRight(area.right());
    if (result.bottom() > area.bottom())
        result.moveBottom(area.bottom());
    if (result.left() < area.left())
        result.moveLeft(area.left());
    if (result.top() < area.top())
        result.moveTop(area.top());
    return result;
}

void FloatingPanel::restoreFrame()
{
    m_restored = true;
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();

    const QRect saved = m_settings->value(m_autosaveName).toRect();
    if (saved.isValid()) {
        setGeometry(clampToAreas(saved, areas, minimumSize(), maximumSize()));
        return;
    }
    if (!areas.isEmpty()) {
        QRect centred(QPoint(), size());
        centred.moveCenter(areas.first().center());
        setGeometry(clampToAreas(centred, areas, minimumSize(), maximumSize()));
    }
}

void FloatingPanel::saveFrame()
{
    m_settings->setValue(m_autosaveName, geometry());
    m_settings->sync();
}

void FloatingPanel::present()
{
    if (!m_restored)
        restoreFrame();
    m_wasActive = false;
    show();
    raise();
    requestActivate();
}

void FloatingPanel::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Only after the panel has had the focus: the tray's own popup closing as
    // the panel opens must not hide it again.
    if (state == Qt::ApplicationActive) {
        m_wasActive = isVisible();
        return;
    }
    if (m_wasActive && isVisible()) {
        m_wasActive = false;
        saveFrame();
        hide();
    }
}

bool FloatingPanel::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        saveFrame();
        hide();
        event->ignore();
        return true;
    }
    return QQuickWindow::event(event);
}

void FloatingPanel::showEvent(QShowEvent* event)
{
    stickToAllWorkspaces();
    QQuickWindow::showEvent(event);
}

void FloatingPanel::stickToAllWorkspaces()
{
#if QT_CONFIG(xcb)
    // The offscreen platform can offer the X11 interface too, without a display.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    auto atom = [connection](const char* name) -> xcb_atom_t {
        const auto cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return value;
    };
    const xcb_atom_t desktop = atom("_NET_WM_DESKTOP");
    if (desktop == XCB_ATOM_NONE)
        return;
    const auto window = xcb_window_t(winId());
    // 0xFFFFFFFF asks for every workspace; a window manager without workspaces ignores it.
    const uint32_t all = 0xFFFFFFFFu;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, desktop, XCB_ATOM_CARDINAL, 32, 1, &all);

    // A mapped window asks the window manager through the root window.
    if (const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = desktop;
        message.data.data32[0] = all;
        message.data.data32[1] = 1; // from a normal application
        xcb_send_event(connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }
    xcb_flush(connection);
#endif
}

} // namespace pellory::platform
