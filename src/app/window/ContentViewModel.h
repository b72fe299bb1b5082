#pragma once

#include "state/AppState.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pellory {

// The screen a section shows in the detail area.
struct SectionScreen {
    QUrl url;
    QVariantMap properties;
};

namespace sectionscreens {
// The screen of `section` (a placeholder for screens other areas still build).
[[nodiscard]] SectionScreen screenFor(AppSection section);
// The task board with a model of its own over `state` (the shared state when null).
[[nodiscard]] SectionScreen kanbanScreen(AppState* state = nullptr);
// The web content of a custom sidebar item.
[[nodiscard]] SectionScreen customItemScreen(const CustomMenuItem& item);
// True when the running app has the QML file at `url` (qrc:/ paths).
[[nodiscard]] bool hasQml(const QUrl& url);
} // namespace sectionscreens

// Decides what the main window's detail area shows and whether the quick
// launcher lies over it.
class ContentViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QUrl screenUrl READ screenUrl NOTIFY screenChanged)
    Q_PROPERTY(QVariantMap screenProperties READ screenProperties NOTIFY screenChanged)
    // Changes whenever a new screen must be built (another section or custom item).
    Q_PROPERTY(QString screenIdentity READ screenIdentity NOTIFY screenChanged)
    Q_PROPERTY(bool showQuickLauncher READ showQuickLauncher WRITE setShowQuickLauncher NOTIFY showQuickLauncherChanged)

public:
    explicit ContentViewModel(QObject* parent = nullptr);

    [[nodiscard]] AppState* appState() const { return m_state; }
    void setAppState(AppState* state);
    [[nodiscard]] QUrl screenUrl() const { return m_screen.url; }
    [[nodiscard]] QVariantMap screenProperties() const { return m_screen.properties; }
    [[nodiscard]] QString screenIdentity() const { return m_identity; }
    [[nodiscard]] bool showQuickLauncher() const { return m_showQuickLauncher; }
    void setShowQuickLauncher(bool show);
    // "quickLauncherRequested": opens a closed launcher and closes an open one.
    Q_INVOKABLE void toggleQuickLauncher();

signals:
    void appStateChanged();
    void screenChanged();
    void showQuickLauncherChanged();

private:
    void refresh();

    QPointer<AppState> m_state;
    SectionScreen m_screen;
    QString m_identity;
    bool m_showQuickLauncher = false;
};

} // namespace pellory
