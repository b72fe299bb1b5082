#include "app/window/FirstFrameWatcher.h"

namespace pellory {

FirstFrameWatcher::FirstFrameWatcher(QObject* parent)
    : QObject(parent)
{
    m_fallback.setSingleShot(true);
    m_fallback.setInterval(std::chrono::milliseconds(1000));
    connect(&m_fallback, &QTimer::timeout, this, &FirstFrameWatcher::markShown);
}

void FirstFrameWatcher::setWindow(QQuickWindow* window)
{
    if (window == m_window)
        return;
    disconnect(m_frame);
    m_window = window;
    emit windowChanged();
    if (!m_window || m_shown)
        return;
    // Swapped on the render thread where there is one; queued, so the rest is
    // built on the main thread once that frame is out.
    m_frame = connect(m_window, &QQuickWindow::frameSwapped, this, &FirstFrameWatcher::markShown,
                      Qt::QueuedConnection);
    m_fallback.start();
}

void FirstFrameWatcher::setFallback(std::chrono::milliseconds fallback)
{
    m_fallback.setInterval(fallback);
    if (m_fallback.isActive())
        m_fallback.start();
}

void FirstFrameWatcher::markShown()
{
    disconnect(m_frame);
    m_fallback.stop();
    if (m_shown)
        return;
    m_shown = true;
    emit shownChanged();
}

} // namespace pellory
