#include "ui/design/UrlOpener.h"

#include "platform/appshell/ExternalBrowser.h"
#include "platform/desktop/FolderReveal.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcUrlOpener, "pellory.design.opener")

namespace pellory {

UrlOpener& UrlOpener::shared()
{
    static auto* instance = new UrlOpener(nullptr);
    return *instance;
}

UrlOpener* UrlOpener::create(QQmlEngine*, QJSEngine*)
{
    UrlOpener* opener = &shared();
    QQmlEngine::setObjectOwnership(opener, QQmlEngine::CppOwnership);
    return opener;
}

UrlOpener::UrlOpener(QObject* parent)
    : QObject(parent)
{
}

bool UrlOpener::isAllowed(const QUrl& url, MailPolicy mail)
{
    if (!url.isValid())
        return false;
    // QUrl keeps schemes in lower case, so "HTTPS:" compares equal here.
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return mail == AllowMail && !url.path().isEmpty();
    return false;
}

bool UrlOpener::open(const QUrl& url, MailPolicy mail)
{
    if (!isAllowed(url, mail)) {
        // Only the scheme: the rest of a refused address may be anything.
        qCWarning(lcUrlOpener).noquote() << "refused to open an address with the scheme"
                                         << (url.scheme().isEmpty() ? QStringLiteral("(none)") : url.scheme());
        return false;
    }
    return m_browser ? m_browser(url) : platform::openInDefaultBrowser(url);
}

bool UrlOpener::revealFolder(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isAbsolute() || !info.isDir()) {
        qCWarning(lcUrlOpener) << "not revealed, no such folder:" << path;
        return false;
    }
    const QString folder = QDir::cleanPath(info.absoluteFilePath());
    if (m_revealer)
        m_revealer(folder);
    else
        platform::revealFolderDetached(folder);
    return true;
}

} // namespace pellory
