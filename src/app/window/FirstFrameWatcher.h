#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace pellory {

// Says, on the main thread, when a window has put its first frame on screen,
// so that what the first frame does not show is built right after it rather
// than before it. A window that shows no frame in time (hidden, minimised) is
// taken as shown after `fallback`, so nothing waits on it for ever.
class FirstFrameWatcher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit FirstFrameWatcher(QObject* parent = nullptr);

    [[nodiscard]] QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    [[nodiscard]] bool shown() const { return m_shown; }
    void setFallback(std::chrono::milliseconds fallback);

signals:
    void windowChanged();
    void shownChanged();

private:
    void markShown();

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frame;
    QTimer m_fallback;
    bool m_shown = false;
};

} // namespace pellory
