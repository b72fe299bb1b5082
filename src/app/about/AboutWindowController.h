#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include <QQmlEngine>

namespace pellory {

// What the About window shows; texts fixed by the controller.
class AboutViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QString copyright READ copyright CONSTANT)
    Q_PROPERTY(QString websiteURL READ websiteURL CONSTANT)
    Q_PROPERTY(QString twitterURL READ twitterURL CONSTANT)
    Q_PROPERTY(QString githubURL READ githubURL CONSTANT)

public:
    explicit AboutViewModel(QObject* parent = nullptr);

    [[nodiscard]] QString tagline() const { return QStringLiteral("Your developer command center."); }
    [[nodiscard]] QString description() const;
    // "Version <short> (<build>)", an em dash for what the build does not name.
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] QString copyright() const;
    [[nodiscard]] QString websiteURL() const;
    [[nodiscard]] QString twitterURL() const;
    [[nodiscard]] QString githubURL() const;

    [[nodiscard]] static QString versionText(const std::optional<QString>& shortVersion,
                                             const std::optional<QString>& build);

    // Opens a valid address in the default browser; anything else does nothing.
    Q_INVOKABLE bool openLink(const QString& url);
    void setOpener(std::function<void(const QUrl&)> opener) { m_opener = std::move(opener); }

private:
    std::function<void(const QUrl&)> m_opener;
};

// Shows the one About window: brings a visible one forward, else builds a new one.
class AboutWindowController : public QObject {
    Q_OBJECT
public:
    explicit AboutWindowController(QObject* parent = nullptr);
    [[nodiscard]] static AboutWindowController* shared();

    // The window's frame is remembered under the autosave name "AboutPellory".
    static constexpr const char* frameAutosaveKey = "windowFrame.AboutPellory";

    void setEngine(QQmlEngine* engine) { m_engine = engine; }
    void show();
    [[nodiscard]] QQuickWindow* window() const { return m_window; }

    // Where a window of `size` opens: the saved position while it still lies on
    // one of the screens, else centred on `screen`.
    [[nodiscard]] static QPoint placement(const QSize& size, const std::optional<QPoint>& saved,
                                          const QList<QRect>& screens, const QRect& screen);

private:
    void place(QQuickWindow* window);
    void savePosition(QQuickWindow* window);

    QPointer<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
};

} // namespace pellory
