#pragma once

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QString>
#include <QUrl>

#include <functional>

namespace pellory::platform {

// Which way a folder went to the screen.
enum class RevealRoute { fileManager, defaultHandler, failed };

// Shows a folder in the desktop's file manager: org.freedesktop.FileManager1
// on the bus, else the default handler of folder addresses. The bus call is
// awaited, never waited for: a slow or stuck file manager leaves the window drawing.
class FolderReveal {
public:
    using DefaultHandler = std::function<bool(const QUrl&)>;

    // `bus`: where the file manager is asked; `fallback` opens a folder address
    // when it cannot be asked or says no (empty: the desktop's default handler).
    explicit FolderReveal(QDBusConnection bus = QDBusConnection::sessionBus(), DefaultHandler fallback = {});

    // `folder` is an absolute local path; the caller has checked that it is a folder.
    [[nodiscard]] QCoro::Task<RevealRoute> reveal(const QString& folder) const;

    // How long the file manager has to answer before the default handler takes over.
    static constexpr int answerTimeoutMs = 5000;

private:
    QDBusConnection m_bus;
    DefaultHandler m_fallback;
};

// Reveals `folder` through the session bus without anyone awaiting it; a failure is logged.
void revealFolderDetached(const QString& folder);

} // namespace pellory::platform
