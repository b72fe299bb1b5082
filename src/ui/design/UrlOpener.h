#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace pellory {

// The one way out of the app to the desktop: web addresses go to the default
// browser, mail addresses only where the caller allows them, folders to the
// file manager. Anything else is refused and logged, so an address that came
// from outside can never start a program or open a local file. Main thread only.
class UrlOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum MailPolicy { RefuseMail, AllowMail };
    Q_ENUM(MailPolicy)

    static UrlOpener& shared();
    static UrlOpener* create(QQmlEngine*, QJSEngine*);
    explicit UrlOpener(QObject* parent);

    // Whether `url` may leave the app: http and https with a host, and mailto
    // with an address where `mail` allows it.
    [[nodiscard]] static bool isAllowed(const QUrl& url, MailPolicy mail);

    // Hands an allowed address to the default browser; false when refused or nothing opened it.
    Q_INVOKABLE bool open(const QUrl& url, MailPolicy mail = RefuseMail);
    // Shows an existing folder (an absolute path) in the file manager; false for anything else.
    Q_INVOKABLE bool revealFolder(const QString& path);

    // Tests record instead of starting programs; an empty function restores the desktop's.
    using Browser = std::function<bool(const QUrl&)>;
    using Revealer = std::function<void(const QString& folder)>;
    void setBrowser(Browser browser) { m_browser = std::move(browser); }
    void setRevealer(Revealer revealer) { m_revealer = std::move(revealer); }

private:
    Browser m_browser;
    Revealer m_revealer;
};

} // namespace pellory
