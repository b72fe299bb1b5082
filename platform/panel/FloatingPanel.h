#pragma once

#include <QList>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QSettings>

namespace pellory::platform {

// A small tool window that floats above the others. Its frame is saved under
// an autosave name and brought back inside a screen; closing only hides it,
// and so does the application losing focus after the panel was used.
class FloatingPanel : public QQuickWindow {
    Q_OBJECT
public:
    // `settings` holds the saved frame (the application's settings when null).
    FloatingPanel(QString autosaveName, QSize minimum, QSize maximum, QSize initial,
                  QSettings* settings = nullptr);
    ~FloatingPanel() override;

    [[nodiscard]] QString autosaveName() const { return m_autosaveName; }

    // Puts the saved frame back, kept inside one of the screens; without a
    // saved frame the panel is centred on the primary screen.
    void restoreFrame();
    void saveFrame();
    // Shows, raises and activates the panel, restoring its frame on the first show.
    void present();

    // `frame` moved and shrunk into the area it overlaps most (the first one
    // when it overlaps none), its size kept between `minimum` and `maximum`.
    [[nodiscard]] static QRect clampToAreas(const QRect& frame, const QList<QRect>& areas, QSize minimum,
                                            QSize maximum);

public slots:
    void onApplicationStateChanged(Qt::ApplicationState state);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void stickToAllWorkspaces();

    QString m_autosaveName;
    QSize m_initial;
    QSettings* m_settings;
    std::unique_ptr<QSettings> m_ownSettings;
    bool m_restored = false;
    bool m_wasActive = false;
};

} // namespace pellory::platform
