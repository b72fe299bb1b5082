// The Drive screen's QML offscreen with its real view model: both layouts,
// the Empty Bin confirmation, the sign-in panel's states and the file
// browser's menu, rename and info sheet.
#include "DriveViewWorld.h"

#include "integrations/google/drive/GoogleDriveViewModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pellory::google;
using pellory::test::driveFile;
using pellory::test::DriveViewWorld;
using pellory::test::pollUntil;
using pellory::test::QmlScene;

namespace {

const QUrl kScreen(u"qrc:/Pellory/Integrations/Google/Drive/GoogleDriveView.qml"_s);
const QUrl kBrowser(u"qrc:/Pellory/Integrations/Google/Drive/GoogleDriveFileBrowserView.qml"_s);

// Views made by a list or a popup have no object parent, only a visual one.
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* inner : item->childItems()) {
        if (QQuickItem* found = findItem(inner, name))
            return found;
    }
    return nullptr;
}

template<typename T = QQuickItem>
T* child(QmlScene& scene, const QString& name)
{
    if (T* found = scene.rootObject()->findChild<T*>(name))
        return found;
    if constexpr (std::is_base_of_v<T, QQuickItem>)
        return findItem(scene.window()->contentItem(), name);
    return nullptr;
}

void click(QmlScene& scene, QQuickItem* item)
{
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, centre.toPoint());
    QCoreApplication::processEvents();
}

GoogleDriveViewModel* vmOf(QmlScene& scene)
{
    return qvariant_cast<GoogleDriveViewModel*>(scene.rootObject()->property("vm"));
}

} // namespace

TEST(DriveViews, SignedInShowsTheToolbarAndSignedOutTheSignInPanel)
{
    DriveViewWorld world;
    world.drive->setMyDriveFiles({driveFile(u"a"_s, u"Budget <b>2026</b>"_s)});
    QmlScene scene(QSize(1100, 700));
    ASSERT_TRUE(scene.loadClean(kScreen));
    auto* main = child(scene, u"driveMain"_s);
    auto* signIn = child(scene, u"driveSignIn"_s);
    ASSERT_TRUE(main && signIn);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(signIn->isVisible());
    EXPECT_TRUE(pollUntil([&] { return child(scene, u"driveRow_a"_s) != nullptr; }));
    EXPECT_TRUE(child(scene, u"syncButton"_s)->isVisible());
    EXPECT_FALSE(child(scene, u"emptyBinButton"_s)->isVisible());
    EXPECT_TRUE(child(scene, u"newFolderButton"_s)->isVisible());

    click(scene, child(scene, u"signOutButton"_s));
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(signIn->isVisible());
    EXPECT_FALSE(child(scene, u"driveFooter"_s)->isVisible());
    EXPECT_FALSE(child(scene, u"syncButton"_s)->isVisible());
    scene.expectNoWarnings();
}

TEST(DriveViews, EmptyBinAsksFirstAndCancelSendsNothing)
{
    DriveViewWorld world;
    world.drive->setMyDriveFiles({driveFile(u"a"_s, u"a"_s)});
    world.drive->setTrashedFiles({driveFile(u"t"_s, u"t"_s)});
    QmlScene scene(QSize(1100, 700));
    ASSERT_TRUE(scene.loadClean(kScreen));
    vmOf(scene)->selectSection(u"Bin"_s);
    auto* button = child(scene, u"emptyBinButton"_s);
    ASSERT_TRUE(button && button->isVisible());
    auto* confirm = child<QObject>(scene, u"emptyBinConfirm"_s);
    ASSERT_TRUE(confirm);

    click(scene, button);
    ASSERT_TRUE(pollUntil([&] { return confirm->property("opened").toBool(); }));
    QMetaObject::invokeMethod(confirm, "close");
    ASSERT_TRUE(pollUntil([&] { return !confirm->property("visible").toBool(); }));
    EXPECT_EQ(world.drive->trashedFiles().size(), 1);

    click(scene, button);
    ASSERT_TRUE(pollUntil([&] { return confirm->property("opened").toBool(); }));
    QMetaObject::invokeMethod(confirm, "confirm");
    ASSERT_TRUE(pollUntil([&] { return !world.sent("DELETE", "/drive/v3/files/trash").isEmpty(); }));
    EXPECT_TRUE(world.drive->trashedFiles().isEmpty());
    ASSERT_TRUE(pollUntil([&] { return !confirm->property("visible").toBool(); }));
    EXPECT_EQ(world.sent("DELETE", "/drive/v3/files/trash").size(), 1);
    scene.expectNoWarnings();
}

TEST(DriveViews, SigningInDisablesTheButtonAndAFailureShowsItsError)
{
    DriveViewWorld world(false);
    QmlScene scene(QSize(1100, 700));
    ASSERT_TRUE(scene.loadClean(kScreen));
    auto* button = child(scene, u"signInButton"_s);
    auto* error = child(scene, u"signInError"_s);
    ASSERT_TRUE(button && error);
    EXPECT_EQ(button->property("title").toString(), u"Sign in with Google"_s);
    EXPECT_FALSE(error->isVisible());

    click(scene, button);
    EXPECT_EQ(button->property("title").toString(), u"Signing in…"_s);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(child(scene, u"signInSpinner"_s)->isVisible());
    ASSERT_TRUE(pollUntil([&] { return world.auth->isSigningIn(); }));
    click(scene, child(scene, u"cancelSignIn"_s));
    ASSERT_TRUE(pollUntil([&] { return button->isEnabled(); }));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(button->property("title").toString(), u"Sign in with Google"_s);
    scene.expectNoWarnings();
}

TEST(DriveViews, BrowserMenuFollowsTheFileAndTheSection)
{
    DriveViewWorld world;
    DriveFile folder = driveFile(u"f"_s, u"F"_s, u"application/vnd.google-apps.folder"_s);
    DriveFile locked = driveFile(u"l"_s, u"L"_s);
    locked.capabilities.canShare = locked.capabilities.canRename = locked.capabilities.canTrash = false;
    QmlScene scene(QSize(900, 500));
    ASSERT_TRUE(scene.loadClean(kBrowser, {{u"files"_s, driveFileItems({folder, locked})}}));
    auto* browser = scene.rootObject();
    const auto shown = [&](const char* name) { return child<QObject>(scene, QString::fromLatin1(name))->property("visible").toBool(); };
    const auto text = [&](const char* name) { return child<QObject>(scene, QString::fromLatin1(name))->property("text").toString(); };

    QMetaObject::invokeMethod(browser, "showMenu", Q_ARG(QVariant, driveFileItem(folder)), Q_ARG(QVariant, true),
                              Q_ARG(QVariant, QVariant::fromValue(child(scene, u"driveRow_f"_s))));
    EXPECT_EQ(text("menuOpen"), u"Open Folder"_s);
    EXPECT_FALSE(shown("menuCopyLink"));
    EXPECT_TRUE(shown("menuShare"));
    EXPECT_EQ(text("menuBin"), u"Move to Bin"_s);

    QMetaObject::invokeMethod(browser, "showMenu", Q_ARG(QVariant, driveFileItem(locked)), Q_ARG(QVariant, true),
                              Q_ARG(QVariant, QVariant::fromValue(child(scene, u"driveRow_l"_s))));
    EXPECT_EQ(text("menuOpen"), u"Open"_s);
    EXPECT_TRUE(shown("menuCopyLink"));
    EXPECT_FALSE(shown("menuShare"));
    EXPECT_FALSE(shown("menuRename"));
    EXPECT_FALSE(shown("menuBin"));

    browser->setProperty("section", u"Bin"_s);
    EXPECT_TRUE(shown("menuBin"));
    EXPECT_EQ(text("menuBin"), u"Restore from Bin"_s);
    scene.expectNoWarnings();
}

TEST(DriveViews, RenameSubmitsTrimmedChangesOnly)
{
    DriveViewWorld world;
    const DriveFile file = driveFile(u"a"_s, u"Notes"_s);
    QmlScene scene(QSize(900, 500));
    ASSERT_TRUE(scene.loadClean(kBrowser, {{u"files"_s, driveFileItems({file})}}));
    auto* browser = scene.rootObject();
    QSignalSpy renamed(browser, SIGNAL(renameFile(QString, QString)));
    const auto submit = [&](const QString& text) {
        QMetaObject::invokeMethod(browser, "startRename", Q_ARG(QVariant, driveFileItem(file)));
        EXPECT_EQ(browser->property("renamingId").toString(), u"a"_s);
        EXPECT_EQ(browser->property("renameText").toString(), u"Notes"_s);
        browser->setProperty("renameText", text);
        QMetaObject::invokeMethod(browser, "submitRename", Q_ARG(QVariant, driveFileItem(file)));
        EXPECT_TRUE(browser->property("renamingId").toString().isEmpty());
        EXPECT_TRUE(browser->property("renameText").toString().isEmpty());
    };
    submit(u"Notes"_s);
    submit(u"   "_s);
    submit(u""_s);
    EXPECT_EQ(renamed.count(), 0);
    submit(u" \tPlans "_s);
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.at(0).at(0).toString(), u"a"_s);
    EXPECT_EQ(renamed.at(0).at(1).toString(), u"Plans"_s);

    QMetaObject::invokeMethod(browser, "startRename", Q_ARG(QVariant, driveFileItem(file)));
    QMetaObject::invokeMethod(browser, "cancelRename");
    EXPECT_TRUE(browser->property("renamingId").toString().isEmpty());
    EXPECT_EQ(renamed.count(), 1);
    scene.expectNoWarnings();
}

TEST(DriveViews, InfoSheetShowsDetailsAndCopiesTheLink)
{
    DriveViewWorld world;
    DriveFile file = driveFile(u"a"_s, u"Plan.pdf"_s, u"application/pdf"_s, 2048);
    file.ownerEmail = u"ada@example.com"_s;
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(kBrowser, {{u"files"_s, driveFileItems({file})}}));
    auto* browser = scene.rootObject();
    QSignalSpy copied(browser, SIGNAL(copyText(QString)));
    browser->setProperty("infoFile", driveFileItem(file));
    ASSERT_TRUE(pollUntil([&] { return child<QObject>(scene, u"infoPopup"_s)->property("opened").toBool(); }));
    ASSERT_TRUE(pollUntil([&] {
        auto* link = child(scene, u"infoCopyLink"_s);
        return link && link->width() > 0 && link->mapToScene({}).x() > 0;
    }));
    QMetaObject::invokeMethod(child(scene, u"infoCopyLink"_s), "clicked");
    ASSERT_EQ(copied.count(), 1);
    EXPECT_EQ(copied.at(0).at(0).toString(), *file.webViewLink);
    QMetaObject::invokeMethod(child(scene, u"infoDone"_s), "clicked");
    ASSERT_TRUE(pollUntil([&] { return !browser->property("infoFile").isValid() || browser->property("infoFile").isNull(); }));
    scene.expectNoWarnings();
}

TEST(DriveViews, ShareOpensTheSheetForTheFileAndDoneClosesIt)
{
    DriveViewWorld world;
    world.google.api.script("GET", "/drive/v3/files/a/permissions",
                            pellory::test::FakeHttpServer::Response::json(
                                200, R"({"permissions":[{"id":"o","type":"user","role":"owner","displayName":"Ada"}]})"));
    world.drive->setMyDriveFiles({driveFile(u"a"_s, u"Plan"_s)});
    QmlScene scene(QSize(1100, 700));
    ASSERT_TRUE(scene.loadClean(kScreen));
    vmOf(scene)->shareFile(u"a"_s);
    auto* popup = child<QObject>(scene, u"shareSheetPopup"_s);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(pollUntil([&] { return popup->property("opened").toBool(); }));
    ASSERT_TRUE(pollUntil([&] { return world.drive->selectedFilePermissions().size() == 1; }));
    ASSERT_TRUE(pollUntil([&] { return child(scene, u"ownerBadge"_s) != nullptr; }));
    EXPECT_TRUE(child(scene, u"ownerBadge"_s)->isVisible());
    EXPECT_FALSE(child(scene, u"roleMenu"_s)->isVisible());
    QMetaObject::invokeMethod(child(scene, u"shareDone"_s), "clicked");
    EXPECT_FALSE(vmOf(scene)->showShareSheet());
    ASSERT_TRUE(pollUntil([&] { return !popup->property("visible").toBool(); }));
    scene.expectNoWarnings();
}

TEST(DriveViews, StorageEmptyBinAsksFirst)
{
    DriveViewWorld world;
    world.drive->setMyDriveFiles({driveFile(u"a"_s, u"a"_s)});
    world.drive->setTrashedFiles({driveFile(u"t"_s, u"t"_s)});
    QmlScene scene(QSize(1100, 900));
    ASSERT_TRUE(scene.loadClean(kScreen));
    vmOf(scene)->selectSection(u"Storage"_s);
    ASSERT_TRUE(pollUntil([&] { return child(scene, u"storageEmptyBin"_s) != nullptr; }));
    auto* confirm = child<QObject>(scene, u"storageEmptyBinConfirm"_s);
    ASSERT_TRUE(confirm);
    QMetaObject::invokeMethod(child(scene, u"storageEmptyBin"_s), "activated");
    ASSERT_TRUE(pollUntil([&] { return confirm->property("opened").toBool(); }));
    QMetaObject::invokeMethod(confirm, "close");
    QCoreApplication::processEvents();
    EXPECT_EQ(world.drive->trashedFiles().size(), 1);
    EXPECT_TRUE(world.sent("DELETE", "/drive/v3/files/trash").isEmpty());
    QMetaObject::invokeMethod(confirm, "open");
    ASSERT_TRUE(pollUntil([&] { return confirm->property("opened").toBool(); }));
    QMetaObject::invokeMethod(confirm, "confirm");
    ASSERT_TRUE(pollUntil([&] { return world.sent("DELETE", "/drive/v3/files/trash").size() == 1; }));
    scene.expectNoWarnings();
}
