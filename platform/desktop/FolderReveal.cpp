#include "platform/desktop/FolderReveal.h"

#include "core/async/TaskHandle.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDesktopServices>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFolderReveal, "pellory.platform.desktop")

namespace pellory::platform {

namespace {

// Takes its arguments by value: the FolderReveal that started it may be gone
// by the time the file manager answers.
QCoro::Task<RevealRoute> revealOn(QDBusConnection bus, FolderReveal::DefaultHandler fallback, QString folder)
{
    const QUrl url = QUrl::fromLocalFile(folder);
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowFolders"));
        call << QStringList{url.toString(QUrl::FullyEncoded)} << QString();
        const QDBusPendingCall pending = bus.asyncCall(call, FolderReveal::answerTimeoutMs);
        const QDBusMessage answer = co_await pending;
        if (answer.type() == QDBusMessage::ReplyMessage)
            co_return RevealRoute::fileManager;
        qCInfo(lcFolderReveal) << "the file manager did not show the folder:" << answer.errorName()
                               << answer.errorMessage();
    }
    const bool opened = fallback ? fallback(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        qCWarning(lcFolderReveal) << "no program could show the folder" << folder;
        co_return RevealRoute::failed;
    }
    co_return RevealRoute::defaultHandler;
}

} // namespace

FolderReveal::FolderReveal(QDBusConnection bus, DefaultHandler fallback)
    : m_bus(std::move(bus))
    , m_fallback(std::move(fallback))
{
}

QCoro::Task<RevealRoute> FolderReveal::reveal(const QString& folder) const
{
    return revealOn(m_bus, m_fallback, folder);
}

void revealFolderDetached(const QString& folder)
{
    startDetached("reveal folder", FolderReveal().reveal(folder));
}

} // namespace pellory::platform
