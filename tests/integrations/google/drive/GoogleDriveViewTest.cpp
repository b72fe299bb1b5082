// The Drive screen against the loopback Google API: the list each section
// shows, the file actions each section hands out, folders and the new
// folder, the Bin, search, the sign-in, and the screen itself offscreen.
#include "DriveViewWorld.h"

#include "integrations/google/drive/GoogleDriveViewModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pellory::google;
using pellory::test::driveFile;
using pellory::test::DriveViewWorld;
using pellory::test::FakeHttpServer;
using pellory::test::pollUntil;

namespace {

QStringList namesOf(const QList<DriveFile>& files)
{
    QStringList out;
    for (const DriveFile& f : files)
        out << f.name;
    return out;
}

QStringList idsOf(const QVariantList& items)
{
    QStringList out;
    for (const QVariant& item : items)
        out << item.toMap().value(u"id"_s).toString();
    return out;
}

constexpr qint64 kMB = 1024 * 1024;

} // namespace

TEST(DriveScreen, StartsOnMyDriveInAListSortedByLastChange)
{
    DriveViewWorld world;
    world.drive->setMyDriveFiles({driveFile(u"mon"_s, u"Monday"_s, u"text/plain"_s, {}, 60 * 48),
                                  driveFile(u"wed"_s, u"Wednesday"_s, u"text/plain"_s, {}, 0),
                                  driveFile(u"tue"_s, u"Tuesday"_s, u"text/plain"_s, {}, 60 * 24)});
    GoogleDriveViewModel vm;
    EXPECT_EQ(vm.selectedSection(), u"My Drive"_s);
    EXPECT_EQ(vm.viewMode(), u"list"_s);
    EXPECT_EQ(vm.sortKey(), u"Last modified"_s);
    EXPECT_EQ(vm.typeFilter(), u"All types"_s);
    EXPECT_EQ(vm.filterLabel(), u"Filter"_s);
    EXPECT_EQ(idsOf(vm.files()), (QStringList{u"wed"_s, u"tue"_s, u"mon"_s}));
    EXPECT_TRUE(world.google.api.server.requests().isEmpty());
}

struct ShownCase {
    const char* name;
    QString sortKey;
    QString filter;
    QList<DriveFile> files;
    QStringList expected;
};

class DriveDisplayedFiles : public testing::TestWithParam<ShownCase> {};

TEST_P(DriveDisplayedFiles, FilterThenStableSort)
{
    DriveViewWorld world;
    GoogleDriveViewModel vm;
    vm.setSortKey(GetParam().sortKey);
    vm.setTypeFilter(GetParam().filter);
    EXPECT_EQ(namesOf(vm.displayedFiles(GetParam().files)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveDisplayedFiles,
    testing::Values(
        ShownCase{"ByNameWithoutCase",
                  u"Name"_s,
                  u"All types"_s,
                  {driveFile(u"1"_s, u"cherry"_s), driveFile(u"2"_s, u"Report"_s), driveFile(u"3"_s, u"apple"_s),
                   driveFile(u"4"_s, u"report"_s), driveFile(u"5"_s, u"Banana"_s)},
                  {u"apple"_s, u"Banana"_s, u"cherry"_s, u"Report"_s, u"report"_s}},
        ShownCase{"BySizeSizelessLastInOrder",
                  u"Storage used"_s,
                  u"All types"_s,
                  {driveFile(u"1"_s, u"folder"_s, u"application/vnd.google-apps.folder"_s),
                   driveFile(u"2"_s, u"one"_s, u"text/plain"_s, kMB), driveFile(u"3"_s, u"none"_s),
                   driveFile(u"4"_s, u"five"_s, u"text/plain"_s, 5 * kMB)},
                  {u"five"_s, u"one"_s, u"folder"_s, u"none"_s}},
        ShownCase{"ImagesByPrefix",
                  u"Name"_s,
                  u"Images"_s,
                  {driveFile(u"1"_s, u"a.png"_s, u"image/png"_s), driveFile(u"2"_s, u"b.pdf"_s, u"application/pdf"_s),
                   driveFile(u"3"_s, u"c.jpg"_s, u"image/jpeg"_s)},
                  {u"a.png"_s, u"c.jpg"_s}},
        ShownCase{"PdfsExactly",
                  u"Name"_s,
                  u"PDFs"_s,
                  {driveFile(u"1"_s, u"a"_s, u"application/pdf"_s), driveFile(u"2"_s, u"b"_s, u"application/pdfx"_s)},
                  {u"a"_s}},
        ShownCase{"AllKeepsFolders",
                  u"Name"_s,
                  u"All types"_s,
                  {driveFile(u"1"_s, u"b"_s, u"application/vnd.google-apps.folder"_s), driveFile(u"2"_s, u"a"_s)},
                  {u"a"_s, u"b"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DriveScreen, SearchShowsResultsInEverySectionButTheBin)
{
    DriveViewWorld world;
    world.drive->setMyDriveFiles({driveFile(u"mine"_s, u"mine"_s)});
    world.drive->setTrashedFiles({driveFile(u"t2"_s, u"zeta"_s), driveFile(u"t1"_s, u"alpha"_s)});
    world.answerFiles({"found"});
    GoogleDriveViewModel vm;
    vm.setSortKey(u"Name"_s);
    vm.setSearchText(u"c++"_s);
    ASSERT_TRUE(pollUntil([&] { return !world.drive->searchResults().isEmpty(); }));
    EXPECT_EQ(idsOf(vm.files()), QStringList{u"found"_s});
    vm.selectSection(u"Recent"_s);
    EXPECT_EQ(idsOf(vm.files()), QStringList{u"found"_s});
    vm.selectSection(u"Bin"_s);
    vm.setTypeFilter(u"PDFs"_s);
    // The Bin ignores search, filter and sort.
    EXPECT_EQ(idsOf(vm.files()), (QStringList{u"t2"_s, u"t1"_s}));

    vm.selectSection(u"My Drive"_s);
    vm.setTypeFilter(u"All types"_s);
    vm.clearSearch();
    EXPECT_EQ(idsOf(vm.files()), QStringList{u"mine"_s});
}

TEST(DriveScreen, NewFolderIsTrimmedAndGoesIntoTheInnermostFolder)
{
    DriveViewWorld world;
    world.drive->setMyDriveFiles({driveFile(u"f1"_s, u"Projects"_s, u"application/vnd.google-apps.folder"_s)});
    world.answerFiles({"inside"});
    GoogleDriveViewModel vm;

    vm.setNewFolderName(u" \t "_s);
    EXPECT_FALSE(vm.canCreateFolder());
    vm.submitNewFolder();
    EXPECT_EQ(vm.newFolderName(), u" \t "_s);

    vm.openFile(u"f1"_s);
    ASSERT_TRUE(pollUntil([&] { return world.drive->currentFolderFiles().size() == 1; }));
    EXPECT_EQ(vm.breadcrumbs(), QStringList{u"Projects"_s});
    EXPECT_EQ(idsOf(vm.files()), QStringList{u"inside"_s});

    vm.setShowNewFolderField(true);
    vm.setNewFolderName(u" Reports "_s);
    EXPECT_TRUE(vm.canCreateFolder());
    vm.submitNewFolder();
    EXPECT_FALSE(vm.showNewFolderField());
    EXPECT_TRUE(vm.newFolderName().isEmpty());
    ASSERT_TRUE(pollUntil([&] { return !world.sent("POST", "/drive/v3/files").isEmpty(); }));
    const auto body = QJsonDocument::fromJson(world.sent("POST", "/drive/v3/files").value(0).body).object();
    EXPECT_EQ(body.value(u"name"_s).toString(), u"Reports"_s);
    EXPECT_EQ(body.value(u"parents"_s).toArray(), QJsonArray{u"f1"_s});
    EXPECT_EQ(vm.files().value(0).toMap().value(u"name"_s).toString(), u"Reports"_s);

    vm.goToRoot();
    ASSERT_TRUE(pollUntil([&] { return vm.breadcrumbs().isEmpty(); }));
}

TEST(DriveScreen, EachSectionHandsOutOnlyItsActions)
{
    DriveViewWorld world;
    const DriveFile folder = driveFile(u"fold"_s, u"Folder"_s, u"application/vnd.google-apps.folder"_s);
    const DriveFile doc = driveFile(u"doc"_s, u"Doc"_s, u"application/vnd.google-apps.document"_s);
    world.drive->setMyDriveFiles({folder, doc});
    GoogleDriveViewModel vm;

    // My Drive: a document opens its page.
    vm.openFile(u"doc"_s);
    EXPECT_EQ(world.opened, QList<QUrl>{QUrl(*doc.webViewLink)});
    vm.copyLink(u"doc"_s);
    EXPECT_EQ(world.copied, QStringList{*doc.webViewLink});
    vm.shareFile(u"doc"_s);
    EXPECT_TRUE(vm.showShareSheet());
    EXPECT_EQ(vm.shareSheetFile().value(u"id"_s).toString(), u"doc"_s);
    vm.closeShareSheet();
    EXPECT_FALSE(vm.showShareSheet());

    // Recent: a folder opens its page instead of being entered; rename does nothing.
    world.google.api.script("GET", "/drive/v3/files", [](const FakeHttpServer::Request&) {
        return FakeHttpServer::Response::json(
            200, R"({"files":[{"id":"fold","name":"Folder","mimeType":"application/vnd.google-apps.folder",
                               "webViewLink":"https://drive.google.com/drive/folders/fold"}]})");
    });
    pellory::test::runTask(world.drive->loadRecentFiles());
    vm.selectSection(u"Recent"_s);
    world.opened.clear();
    vm.openFile(u"fold"_s);
    EXPECT_EQ(world.opened, QList<QUrl>{QUrl(u"https://drive.google.com/drive/folders/fold"_s)});
    EXPECT_TRUE(world.drive->folderStack().isEmpty());
    vm.renameFile(u"fold"_s, u"New"_s);

    // Bin: only restore does something.
    world.drive->setTrashedFiles({driveFile(u"gone"_s, u"Gone"_s)});
    vm.selectSection(u"Bin"_s);
    world.opened.clear();
    vm.openFile(u"gone"_s);
    vm.starFile(u"gone"_s);
    vm.copyLink(u"gone"_s);
    vm.shareFile(u"gone"_s);
    EXPECT_TRUE(world.opened.isEmpty());
    EXPECT_EQ(world.copied.size(), 1);
    EXPECT_FALSE(vm.showShareSheet());
    vm.trashFile(u"gone"_s);
    EXPECT_TRUE(world.drive->trashedFiles().isEmpty());
    ASSERT_TRUE(pollUntil([&] { return !world.sent("PATCH", "/drive/v3/files/gone").isEmpty(); }));
    EXPECT_TRUE(world.sent("PATCH", "/drive/v3/files/fold").isEmpty());
}

TEST(DriveScreen, LoadingPaneReplacesEverySectionWhileTheRootIsEmpty)
{
    DriveViewWorld world;
    world.google.api.script("GET", "/drive/v3/files",
                            FakeHttpServer::Response(200)
                                .header("Content-Type", "application/json")
                                .pause(std::chrono::milliseconds(400))
                                .body(R"({"files":[{"id":"a","name":"a","mimeType":"text/plain"}]})"));
    GoogleDriveViewModel vm;
    vm.sync();
    EXPECT_TRUE(vm.isSyncing());
    for (const QString& section : {u"My Drive"_s, u"Computers"_s, u"Storage"_s, u"Activity"_s}) {
        vm.selectSection(section);
        EXPECT_TRUE(vm.showLoading()) << section.toStdString();
    }
    ASSERT_TRUE(pollUntil([&] { return !world.drive->isLoading(); }));
    EXPECT_FALSE(vm.showLoading());
    EXPECT_FALSE(vm.isSyncing());
}

TEST(DriveScreen, EmptyBinOnlyInANonEmptyBin)
{
    DriveViewWorld world;
    GoogleDriveViewModel vm;
    vm.selectSection(u"Bin"_s);
    EXPECT_FALSE(vm.showEmptyBin());
    world.drive->setTrashedFiles({driveFile(u"t"_s, u"t"_s)});
    EXPECT_TRUE(vm.showEmptyBin());
    vm.selectSection(u"My Drive"_s);
    EXPECT_FALSE(vm.showEmptyBin());
}

TEST(DriveScreen, SampleListsRaiseTheBanner)
{
    DriveViewWorld world;
    GoogleDriveViewModel vm;
    world.drive->setMyDriveFiles({driveFile(u"a"_s, u"a"_s)}, true);
    EXPECT_TRUE(vm.showSampleBanner());
    vm.selectSection(u"Computers"_s);
    EXPECT_FALSE(vm.showSampleBanner());
    vm.selectSection(u"My Drive"_s);
    world.drive->setMyDriveFiles({driveFile(u"a"_s, u"a"_s)}, false);
    EXPECT_FALSE(vm.showSampleBanner());
}

TEST(DriveScreen, FooterNamesTheAccount)
{
    DriveViewWorld world;
    GoogleDriveViewModel vm;
    EXPECT_EQ(vm.avatarLetter(), u"A"_s);
    world.auth->setUserDisplayName(QString());
    EXPECT_EQ(vm.avatarLetter(), u"G"_s);
    world.auth->setUserDisplayName(u"émile"_s);
    EXPECT_EQ(vm.avatarLetter(), u"É"_s);
}

TEST(DriveScreen, SignOutClearsTheListsAndTheAccount)
{
    DriveViewWorld world;
    world.drive->setMyDriveFiles({driveFile(u"a"_s, u"a"_s)});
    GoogleDriveViewModel vm;
    vm.selectSection(u"Starred"_s);
    vm.signOut();
    EXPECT_FALSE(vm.isAuthenticated());
    EXPECT_TRUE(world.drive->myDriveFiles().isEmpty());
    EXPECT_EQ(vm.selectedSection(), u"Starred"_s);
}

TEST(DriveSignIn, CancelledSignInShowsItsErrorAndTheNextAttemptClearsIt)
{
    DriveViewWorld world(false);
    GoogleDriveViewModel vm;
    EXPECT_FALSE(vm.isAuthenticated());
    vm.authenticate();
    EXPECT_TRUE(vm.isAuthenticating());
    ASSERT_TRUE(pollUntil([&] { return world.auth->isSigningIn(); }));
    vm.cancelSignIn();
    ASSERT_TRUE(pollUntil([&] { return !vm.isAuthenticating(); }));
    EXPECT_EQ(vm.authError(), u"Google sign-in was cancelled."_s);

    world.useSignIn([&world]() -> QCoro::Task<> {
        world.auth->saveTokens(u"ya29.new"_s, std::nullopt, 3600);
        co_return;
    });
    GoogleDriveViewModel again;
    again.authenticate();
    EXPECT_TRUE(again.authErrorValue() == std::nullopt);
    ASSERT_TRUE(pollUntil([&] { return !again.isAuthenticating(); }));
    EXPECT_TRUE(again.isAuthenticated());
    EXPECT_TRUE(again.authError().isEmpty());
}

struct ColorCase {
    const char* name;
    std::optional<QString> rgb;
    QString color;
};

class SharedDriveColors : public testing::TestWithParam<ColorCase> {};

TEST_P(SharedDriveColors, ReadLeadingHexDigits)
{
    DriveSharedDrive drive{u"d"_s, u"Team"_s, GetParam().rgb, std::nullopt};
    EXPECT_EQ(sharedDriveItem(drive).value(u"color"_s).toString(), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedDriveColors,
                         testing::Values(ColorCase{"WithSign", u"#4285f4"_s, u"#4285f4"_s},
                                         ColorCase{"WithoutSign", u"4285f4"_s, u"#4285f4"_s},
                                         ColorCase{"Absent", std::nullopt, u"hvPrimary"_s},
                                         ColorCase{"NoDigits", u"#zz"_s, u"#000000"_s},
                                         ColorCase{"PartlyValid", u"#12xyz"_s, u"#000012"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SharedDriveCard, CreatedLineOnlyWithADate)
{
    DriveViewWorld world;
    DriveSharedDrive drive{u"d"_s, u"Team"_s, std::nullopt, pellory::test::kDriveNow.addDays(-1)};
    EXPECT_EQ(sharedDriveItem(drive).value(u"createdText"_s).toString(), u"Created yesterday"_s);
    drive.createdTime.reset();
    EXPECT_TRUE(sharedDriveItem(drive).value(u"createdText"_s).toString().isEmpty());
}

TEST(DriveFileItem, RowTextsForFoldersOwnersAndLinks)
{
    DriveViewWorld world;
    DriveFile folder = driveFile(u"f"_s, u"F"_s, u"application/vnd.google-apps.folder"_s);
    folder.shared = true;
    QVariantMap item = driveFileItem(folder);
    EXPECT_EQ(item.value(u"sizeText"_s).toString(), u"—"_s);
    EXPECT_FALSE(item.value(u"canCopyLink"_s).toBool());

    DriveFile other = driveFile(u"o"_s, u"O"_s);
    other.ownedByMe = false;
    other.webViewLink = QString();
    item = driveFileItem(other);
    EXPECT_EQ(item.value(u"ownerText"_s).toString(), u"—"_s);
    EXPECT_EQ(item.value(u"infoOwner"_s).toString(), QString());
    EXPECT_FALSE(item.value(u"canCopyLink"_s).toBool());
    EXPECT_TRUE(item.value(u"hasLinkRow"_s).toBool());
    other.webViewLink.reset();
    EXPECT_FALSE(driveFileItem(other).value(u"hasLinkRow"_s).toBool());
}
