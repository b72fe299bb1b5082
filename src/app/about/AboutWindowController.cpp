#include "app/about/AboutWindowController.h"

#include "core/AppInfo.h"
#include "core/settings/Settings.h"
#include "ui/design/UrlOpener.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>

#ifndef PELLORY_BUILD_NUMBER
#define PELLORY_BUILD_NUMBER ""
#endif
#ifndef PELLORY_WEBSITE_URL
#define PELLORY_WEBSITE_URL "https://pellory.app"
#endif
#ifndef PELLORY_TWITTER_URL
#define PELLORY_TWITTER_URL "https://x.com/pelloryapp"
#endif
#ifndef PELLORY_GITHUB_URL
#define PELLORY_GITHUB_URL "https://github.com/pellory"
#endif

namespace pellory {

AboutViewModel::AboutViewModel(QObject* parent)
    : QObject(parent)
    , m_opener([](const QUrl& url) { UrlOpener::shared().open(url); })
{
}

QString AboutViewModel::description() const
{
    return QStringLiteral("Pellory brings your GitHub workflow, AI agents, local dev environment, and team activity "
                          "into a single, focused hub — so you ship faster with less context switching.");
}

QString AboutViewModel::versionText(const std::optional<QString>& shortVersion, const std::optional<QString>& build)
{
    const QString dash = QStringLiteral("—");
    return QStringLiteral("Version %1 (%2)").arg(shortVersion.value_or(dash), build.value_or(dash));
}

QString AboutViewModel::versionText() const
{
    const QString version = appinfo::version();
    const QString build = QString::fromLatin1(PELLORY_BUILD_NUMBER);
    return versionText(version.isEmpty() ? std::nullopt : std::optional<QString>(version),
                       build.isEmpty() ? std::nullopt : std::optional<QString>(build));
}

QString AboutViewModel::copyright() const
{
    return QStringLiteral("© %1 The Pellory developers. All rights reserved.").arg(QDate::currentDate().year());
}

QString AboutViewModel::websiteURL() const { return QString::fromLatin1(PELLORY_WEBSITE_URL); }
QString AboutViewModel::twitterURL() const { return QString::fromLatin1(PELLORY_TWITTER_URL); }
QString AboutViewModel::githubURL() const { return QString::fromLatin1(PELLORY_GITHUB_URL); }

bool AboutViewModel::openLink(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.host().isEmpty())
        return false;
    if (m_opener)
        m_opener(parsed);
    return true;
}

AboutWindowController::AboutWindowController(QObject* parent)
    : QObject(parent)
{
}

AboutWindowController* AboutWindowController::shared()
{
    static QPointer<AboutWindowController> controller;
    if (!controller)
        controller = new AboutWindowController(QCoreApplication::instance());
    return controller;
}

void AboutWindowController::show()
{
    if (m_window && m_window->isVisible()) {
        m_window->raise();
        m_window->requestActivate();
        return;
    }
    if (!m_engine)
        return;
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Pellory/App/about/AboutWindow.qml")));
    auto* window = qobject_cast<QQuickWindow*>(component.create());
    if (!window) {
        qWarning().noquote() << "[About]" << component.errorString();
        return;
    }
    // The previous, closed window goes; the new one keeps its place.
    if (m_window)
        m_window->deleteLater();
    connect(this, &QObject::destroyed, window, &QObject::deleteLater);
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    m_window = window;
    place(window);
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

QPoint AboutWindowController::placement(const QSize& size, const std::optional<QPoint>& saved,
                                        const QList<QRect>& screens, const QRect& screen)
{
    if (saved) {
        // Restored only where the title bar can still be grabbed on some screen.
        const QRect titleBar(*saved, QSize(size.width(), 28));
        for (const QRect& area : screens)
            if (area.intersects(titleBar))
                return *saved;
    }
    return {screen.x() + (screen.width() - size.width()) / 2, screen.y() + (screen.height() - size.height()) / 2};
}

void AboutWindowController::place(QQuickWindow* window)
{
    std::optional<QPoint> saved;
    if (const auto frame = Settings::app().find<QJsonObject>(QString::fromLatin1(frameAutosaveKey))) {
        const QJsonValue x = frame->value(QStringLiteral("x"));
        const QJsonValue y = frame->value(QStringLiteral("y"));
        if (x.isDouble() && y.isDouble())
            saved = QPoint(x.toInt(), y.toInt());
    }
    QList<QRect> areas;
    for (QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    window->setPosition(placement(window->size(), saved, areas, area));

    // Remembered whenever the user moves it and when it closes.
    connect(window, &QWindow::xChanged, this, [this, window] {
        if (window->isVisible())
            savePosition(window);
    });
    connect(window, &QWindow::yChanged, this, [this, window] {
        if (window->isVisible())
            savePosition(window);
    });
    connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
        if (!visible)
            savePosition(window);
    });
}

void AboutWindowController::savePosition(QQuickWindow* window)
{
    Settings::app().setValue(QString::fromLatin1(frameAutosaveKey),
                             QJsonObject{{QStringLiteral("x"), window->x()}, {QStringLiteral("y"), window->y()}});
}

} // namespace pellory
