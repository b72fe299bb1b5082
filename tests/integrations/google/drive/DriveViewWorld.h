#pragma once

// What the Drive screen and card tests share: the real sign-in on the
// in-memory secret store, a Drive client on the loopback Google API made
// signed out (so nothing loads by itself), and a recording desktop.

#include "GoogleTestWorld.h"

#include "integrations/google/calendar/CalendarContext.h"
#include "integrations/google/drive/DriveContext.h"
#include "integrations/google/drive/GoogleDriveService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace pellory::test {

inline const QDateTime kDriveNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

struct DriveViewWorld {
    explicit DriveViewWorld(bool signedIn = true)
        : google("UTC", kDriveNow)
    {
        auth = google.makeAuth();
        if (signedIn) {
            auth->saveTokens(QStringLiteral("ya29.good"), std::nullopt, 3600);
            auth->setUserDisplayName(QStringLiteral("Ada Lovelace"));
            auth->setUserEmail(QStringLiteral("ada@example.com"));
        }
        google::GoogleDriveService::Dependencies deps;
        deps.accessToken = []() -> QCoro::Task<QString> { co_return QStringLiteral("ya29.good"); };
        deps.isAuthenticated = [] { return false; };
        deps.signOutOfGoogle = [this] { auth->signOut(); };
        deps.openUrl = [this](const QUrl& url) { opened.append(url); };
        deps.baseUrl = google.api.baseUrl();
        drive = std::make_unique<google::GoogleDriveService>(std::move(deps));
        workspace.setConnected(true);
        google::DriveContext context;
        context.drive = drive.get();
        context.auth = auth.get();
        context.workspace = &workspace;
        if (signIn)
            context.signIn = [this] { return signIn(); };
        context.openUrl = [this](const QUrl& url) { opened.append(url); };
        context.copyText = [this](const QString& text) { copied.append(text); };
        context.showDriveSection = [this] { ++driveSectionShown; };
        google::DriveContext::use(std::move(context));
    }
    ~DriveViewWorld() { google::DriveContext::reset(); }
    DriveViewWorld(const DriveViewWorld&) = delete;
    DriveViewWorld& operator=(const DriveViewWorld&) = delete;

    // Replaces the sign-in the view models get (made after this call).
    void useSignIn(std::function<QCoro::Task<>()> fn)
    {
        signIn = std::move(fn);
        auto context = google::DriveContext::current();
        context.signIn = signIn;
        google::DriveContext::use(context);
    }

    // Answers every files list with `ids` (plain text files named as their ids).
    void answerFiles(std::initializer_list<const char*> ids)
    {
        QJsonArray files;
        for (const char* id : ids)
            files.append(QJsonObject{{QStringLiteral("id"), QString::fromUtf8(id)},
                                     {QStringLiteral("name"), QString::fromUtf8(id)},
                                     {QStringLiteral("mimeType"), QStringLiteral("text/plain")}});
        google.api.script("GET", "/drive/v3/files",
                          FakeHttpServer::Response::json(
                              200, QJsonDocument(QJsonObject{{QStringLiteral("files"), files}}).toJson()));
    }

    [[nodiscard]] QList<FakeHttpServer::Request> sent(const QByteArray& method, const QByteArray& path) const
    {
        return google.api.requestsTo(method, path);
    }

    GoogleWorld google;
    std::unique_ptr<google::GoogleAuthService> auth;
    std::unique_ptr<google::GoogleDriveService> drive;
    google::GoogleWorkspaceLink workspace;
    std::function<QCoro::Task<>()> signIn;
    QList<QUrl> opened;
    QStringList copied;
    int driveSectionShown = 0;
};

// A real (not sample) file for the lists.
inline google::DriveFile driveFile(const QString& id, const QString& name, const QString& mime = QStringLiteral("text/plain"),
                                   std::optional<qint64> size = std::nullopt, int minutesAgo = 0)
{
    google::DriveFile file;
    file.id = id;
    file.name = name;
    file.mimeType = mime;
    file.size = size;
    file.modifiedTime = kDriveNow.addSecs(-60 * qint64(minutesAgo));
    file.createdTime = file.modifiedTime;
    file.ownedByMe = true;
    file.webViewLink = QStringLiteral("https://drive.google.com/file/d/%1/view").arg(id);
    return file;
}

} // namespace pellory::test
