// Google Drive screens for pellory-shot: the Drive screen in each section and
// state, its sheets and the Drive cards, over a Drive client filled with the
// built-in sample Drive as real data (Tuesday 10 March 2026, 12:00) and no network.
#include "../ShotRegistry.h"

#include "core/time/Clock.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/calendar/CalendarContext.h"
#include "integrations/google/drive/DriveContext.h"
#include "integrations/google/drive/DriveSamples.h"
#include "integrations/google/drive/GoogleDriveService.h"
#include "integrations/google/drive/GoogleDriveShareSheetModel.h"
#include "integrations/google/drive/GoogleDriveViewModel.h"

#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

using namespace pellory;
using namespace pellory::google;
using namespace Qt::StringLiterals;
using shot::ShotContext;

namespace {

struct DriveShotWorld {
    DriveShotWorld()
        : clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)).toUTC())
        , pinned(clock)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        GoogleAuthService::Dependencies authDeps;
        authDeps.keychain = &keychain;
        authDeps.baseUrl = QUrl(u"http://127.0.0.1:9"_s);
        auth = std::make_unique<GoogleAuthService>(std::move(authDeps));
        auth->saveTokens(u"shot-token"_s, std::nullopt, 3600);
        auth->setUserDisplayName(u"Ada Lovelace"_s);
        auth->setUserEmail(u"ada@example.com"_s);
        GoogleDriveService::Dependencies deps;
        // No network here: every request fails before it is sent.
        deps.accessToken = []() -> QCoro::Task<QString> {
            throw GoogleAuthError(GoogleAuthError::Kind::notAuthenticated);
            co_return QString();
        };
        deps.isAuthenticated = [] { return false; };
        deps.baseUrl = QUrl(u"http://127.0.0.1:9"_s);
        drive = std::make_unique<GoogleDriveService>(std::move(deps));
        workspace.setConnected(true);
        DriveContext context;
        context.drive = drive.get();
        context.auth = auth.get();
        context.workspace = &workspace;
        context.signIn = [this]() -> QCoro::Task<> {
            if (signInFails)
                throw GoogleAuthError(GoogleAuthError::Kind::oauthError, u"access_denied"_s);
            co_return;
        };
        context.openUrl = [](const QUrl&) {};
        context.copyText = [](const QString&) {};
        context.showDriveSection = [] {};
        DriveContext::use(context);
    }

    // The sample Drive, shown as if it had loaded.
    void fill()
    {
        drive->setMyDriveFiles(sampleMyDriveFiles());
        QList<DriveFile> trashed;
        for (const DriveFile& file : sampleMyDriveFiles().mid(5, 3)) {
            DriveFile gone = file;
            gone.trashed = true;
            trashed.append(gone);
        }
        drive->setTrashedFiles(trashed);
    }

    time::ManualClock clock;
    time::ClockOverride pinned;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain{{.store = store, .serviceName = u"app.pellory.Shot"_s, .log = [](const QString&) {}}};
    std::unique_ptr<GoogleAuthService> auth;
    std::unique_ptr<GoogleDriveService> drive;
    GoogleWorkspaceLink workspace;
    bool signInFails = false;
};

DriveShotWorld& world()
{
    static DriveShotWorld* made = new DriveShotWorld;
    return *made;
}

QObject* view(ShotContext& ctx, const char* name, const QVariantMap& properties = {})
{
    return shot::createQml(ctx, u"qrc:/Pellory/Integrations/Google/Drive/%1.qml"_s.arg(QLatin1String(name)), properties);
}

// The screen with its own view model, set up by `prepare` before it is drawn.
QObject* screen(ShotContext& ctx, const std::function<void(GoogleDriveViewModel&)>& prepare = {})
{
    auto* vm = new GoogleDriveViewModel;
    if (prepare)
        prepare(*vm);
    return view(ctx, "GoogleDriveView", {{u"vm"_s, QVariant::fromValue(vm)}});
}

} // namespace

PELLORY_SHOT("drive-my-drive-list", "The Drive screen's My Drive as a list of rows")
{
    world().fill();
    return screen(ctx);
}

PELLORY_SHOT("drive-my-drive-grid", "The Drive screen's My Drive as a grid of cards")
{
    world().fill();
    return screen(ctx, [](GoogleDriveViewModel& vm) { vm.setViewMode(u"grid"_s); });
}

PELLORY_SHOT("drive-bin", "The Drive screen's Bin with three files and Empty Bin")
{
    world().fill();
    return screen(ctx, [](GoogleDriveViewModel& vm) { vm.selectSection(u"Bin"_s); });
}

PELLORY_SHOT("drive-empty-bin-confirm", "The question before the Bin is emptied")
{
    world().fill();
    QObject* made = screen(ctx, [](GoogleDriveViewModel& vm) { vm.selectSection(u"Bin"_s); });
    // Opened once the screen is in its window.
    if (auto* dialog = made ? made->findChild<QObject*>(u"emptyBinConfirm"_s) : nullptr)
        QTimer::singleShot(0, dialog, [dialog] { QMetaObject::invokeMethod(dialog, "open"); });
    return made;
}

PELLORY_SHOT("drive-shared-drives", "The Drive screen's Shared Drives as a grid of drive cards")
{
    world().fill();
    world().drive->setSharedDrives(sampleSharedDrives());
    return screen(ctx, [](GoogleDriveViewModel& vm) { vm.selectSection(u"Shared Drives"_s); });
}

PELLORY_SHOT("drive-shared-drives-empty", "The Shared Drives section without any shared drive")
{
    world().fill();
    world().drive->setSharedDrives({});
    return screen(ctx, [](GoogleDriveViewModel& vm) { vm.selectSection(u"Shared Drives"_s); });
}

PELLORY_SHOT("drive-computers", "The Drive screen's Computers section")
{
    world().fill();
    return screen(ctx, [](GoogleDriveViewModel& vm) { vm.selectSection(u"Computers"_s); });
}

PELLORY_SHOT("drive-sign-in", "The Drive sign-in panel beside the sidebar")
{
    world().auth->signOut();
    return screen(ctx);
}

PELLORY_SHOT("drive-sample-banner", "My Drive showing the labelled sample set")
{
    world().drive->setMyDriveFiles(sampleMyDriveFiles(), true);
    return screen(ctx);
}

PELLORY_SHOT("drive-sign-in-error", "The Drive sign-in panel after a failed sign-in")
{
    world().auth->signOut();
    world().signInFails = true;
    return screen(ctx, [](GoogleDriveViewModel& vm) { vm.authenticate(); });
}

PELLORY_SHOT("drive-folder-breadcrumbs", "My Drive two folders down, with the folder path in the toolbar")
{
    world().fill();
    world().drive->setOpenFolder({{u"folder1"_s, u"Projects"_s}, {u"folder1b"_s, u"Q2 Launch"_s}},
                                 sampleFolderFiles(u"folder1"_s));
    return screen(ctx);
}

PELLORY_SHOT("drive-loading", "The Drive screen while the first load runs")
{
    world().drive->setMyDriveFiles({});
    world().drive->setIsLoading(true);
    return screen(ctx);
}

namespace {

DrivePermission permission(const char* id, const char* type, const char* role, std::optional<QString> name,
                           std::optional<QString> email)
{
    DrivePermission p;
    p.id = QString::fromLatin1(id);
    p.type = QString::fromLatin1(type);
    p.role = QString::fromLatin1(role);
    p.displayName = std::move(name);
    p.emailAddress = std::move(email);
    return p;
}

QObject* shareSheet(ShotContext& ctx, const QString& tab, std::optional<QString> error = std::nullopt)
{
    world().fill();
    DriveFile file;
    for (const DriveFile& candidate : sampleMyDriveFiles()) {
        if (!candidate.isFolder() && candidate.webViewLink) {
            file = candidate;
            break;
        }
    }
    world().drive->setPermissionsForPreview(
        {permission("o", "user", "owner", u"Ada Lovelace"_s, u"ada@example.com"_s),
         permission("g", "user", "writer", u"Grace Hopper"_s, u"grace@example.com"_s),
         permission("a", "user", "commenter", std::nullopt, u"alan@example.com"_s),
         permission("any", "anyone", "reader", std::nullopt, std::nullopt)},
        error);
    auto* model = new GoogleDriveShareSheetModel;
    model->setFileId(file.id);
    model->setSelectedTab(tab);
    return view(ctx, "GoogleDriveShareSheet",
                {{u"file"_s, driveFileItem(file)}, {u"model"_s, QVariant::fromValue(model)}, {u"loadOnShow"_s, false}});
}

} // namespace

PELLORY_SHOT("drive-share-people", "The share sheet's People tab with an owner, two people and a public link")
{
    return shareSheet(ctx, u"People"_s);
}

PELLORY_SHOT("drive-share-link", "The share sheet's Link tab with the link and its general access")
{
    return shareSheet(ctx, u"Link"_s);
}

PELLORY_SHOT("drive-share-error", "The share sheet when the permissions could not be loaded")
{
    world().drive->setPermissionsForPreview({}, u"The caller does not have permission"_s);
    world().fill();
    const DriveFile file = sampleMyDriveFiles().value(0);
    auto* model = new GoogleDriveShareSheetModel;
    model->setFileId(file.id);
    return view(ctx, "GoogleDriveShareSheet",
                {{u"file"_s, driveFileItem(file)}, {u"model"_s, QVariant::fromValue(model)}, {u"loadOnShow"_s, false}});
}

PELLORY_SHOT("drive-file-info", "A file's info sheet with owner, dates and link")
{
    world();
    DriveFile file = sampleMyDriveFiles().value(5);
    file.ownerEmail = u"ada@example.com"_s;
    file.lastModifyingUserName = u"Grace Hopper"_s;
    return view(ctx, "DriveFileInfoSheet", {{u"file"_s, driveFileItem(file)}});
}

namespace {

constexpr qint64 kGiB = qint64(1) << 30;

// A plain page holding one Drive card at its dashboard size.
QObject* cardPage(ShotContext& ctx, const char* card, QSize size)
{
    QQmlComponent component(ctx.engine);
    component.setData(QStringLiteral(R"(import QtQuick
import Pellory.Design
import Pellory.Integrations.Google.Drive
Rectangle {
    color: Theme.hvBackground
    %3 { anchors.centerIn: parent; width: %1; height: %2 }
})").arg(size.width()).arg(size.height()).arg(QLatin1String(card)).toUtf8(),
                      QUrl(QStringLiteral("qrc:/shot/DriveCardPage.qml")));
    QObject* object = component.create();
    if (!object)
        qWarning().noquote() << component.errorString();
    return object;
}

// The quota, recents and activity as a finished sync leaves them.
void fillSynced()
{
    world().fill();
    world().drive->setStorageQuota({15 * kGiB, 3 * kGiB + 400 * (qint64(1) << 20), 3 * kGiB, 400 * (qint64(1) << 20)});
    world().drive->setRecentFiles(sampleRecentFiles());
    world().drive->setActivityItems(sampleActivity());
    world().drive->setLastSyncDateForPreview(world().clock.now());
}

} // namespace

PELLORY_SHOT("drive-storage", "The Drive screen's Storage section with quota, figures, kinds, Bin and tips")
{
    fillSynced();
    return screen(ctx, [](GoogleDriveViewModel& vm) { vm.selectSection(u"Storage"_s); });
}

PELLORY_SHOT("drive-activity", "The Drive screen's Activity section grouped by day with person chips")
{
    fillSynced();
    return screen(ctx, [](GoogleDriveViewModel& vm) { vm.selectSection(u"Activity"_s); });
}

PELLORY_SHOT("card-drive-storage-widget", "The Google Drive storage widget with usage and the last ten files")
{
    fillSynced();
    return cardPage(ctx, "GoogleDriveStorageWidget", {380, 460});
}

PELLORY_SHOT("card-drive-storage-widget-not-connected", "The Google Drive storage widget without Google Workspace")
{
    fillSynced();
    world().workspace.setConnected(false);
    return cardPage(ctx, "GoogleDriveStorageWidget", {380, 460});
}

PELLORY_SHOT("card-drive-recent", "The recent Drive files card with four files")
{
    fillSynced();
    return cardPage(ctx, "GoogleDriveRecentCard", {340, 220});
}

PELLORY_SHOT("card-drive-recent-not-connected", "The recent Drive files card without Google Workspace")
{
    fillSynced();
    world().workspace.setConnected(false);
    return cardPage(ctx, "GoogleDriveRecentCard", {340, 220});
}

PELLORY_SHOT("card-drive-storage-badge", "The Drive storage badge with its usage bar")
{
    fillSynced();
    return cardPage(ctx, "GoogleDriveStorageBadge", {190, 32});
}

PELLORY_SHOT("card-drive-storage-badge-not-connected", "The Drive storage badge without Google Workspace")
{
    fillSynced();
    world().workspace.setConnected(false);
    return cardPage(ctx, "GoogleDriveStorageBadge", {190, 32});
}
