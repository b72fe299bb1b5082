// The Drive client against the loopback Google API: what each load sends and
// keeps, the labelled sample fallback, the full sync and sign-out, the
// optimistic file operations, the search and the sharing calls.
#include "core/time/Clock.h"
#include "integrations/google/drive/DriveSamples.h"
#include "integrations/google/drive/GoogleDriveService.h"
#include "support/FakeGoogle.h"
#include "support/RunTask.h"
#include "support/PollUntil.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimeZone>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace pellory::google;
using pellory::test::FakeGoogleApi;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;
namespace ptime = pellory::time;

namespace {

using Item = std::pair<QByteArray, QByteArray>;
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
constexpr const char* kFiles = "/drive/v3/files";

// A JSON reply that starts only after `delay`.
FakeHttpServer::Response slowJson(QByteArray body, std::chrono::milliseconds delay)
{
    return FakeHttpServer::Response(200).header("Content-Type", "application/json").pause(delay).body(std::move(body));
}

QByteArray filesJson(std::initializer_list<const char*> ids)
{
    QJsonArray files;
    for (const char* id : ids)
        files.append(QJsonObject{{u"id"_s, QString::fromUtf8(id)}, {u"name"_s, QString::fromUtf8(id)},
                                 {u"mimeType"_s, u"text/plain"_s}});
    return QJsonDocument(QJsonObject{{u"files"_s, files}}).toJson(QJsonDocument::Compact);
}

QStringList ids(const QList<DriveFile>& files)
{
    QStringList out;
    for (const DriveFile& f : files)
        out << f.id;
    return out;
}

QJsonObject bodyOf(const FakeHttpServer::Request& request) { return QJsonDocument::fromJson(request.body).object(); }

struct DriveWorld {
    ptime::ManualClock clock{kNow};
    ptime::ClockOverride pinned{clock};
    FakeGoogleApi api;
    bool signedIn = true;
    QString userName;
    QString userEmail;
    int googleSignOuts = 0;
    QList<QUrl> opened;

    std::unique_ptr<GoogleDriveService> make()
    {
        GoogleDriveService::Dependencies deps;
        deps.accessToken = [this]() -> QCoro::Task<QString> {
            if (!signedIn)
                throw std::runtime_error("not signed in");
            co_return u"ya29.good"_s;
        };
        deps.isAuthenticated = [this] { return signedIn; };
        deps.user = [this] { return std::pair{userName, userEmail}; };
        deps.setUser = [this](const QString& name, const QString& email) {
            userName = name;
            userEmail = email;
        };
        deps.signOutOfGoogle = [this] { ++googleSignOuts; };
        deps.openUrl = [this](const QUrl& url) { opened.append(url); };
        deps.baseUrl = api.baseUrl();
        return std::make_unique<GoogleDriveService>(std::move(deps));
    }

    // A service made signed out, so creation loads nothing.
    std::unique_ptr<GoogleDriveService> idle()
    {
        const bool was = signedIn;
        signedIn = false;
        auto service = make();
        signedIn = was;
        return service;
    }

    [[nodiscard]] QList<FakeHttpServer::Request> sent(const QByteArray& method, const QByteArray& path) const
    {
        return api.requestsTo(method, path);
    }
    [[nodiscard]] QList<FakeHttpServer::Request> filesQueries(const QByteArray& q) const
    {
        QList<FakeHttpServer::Request> out;
        for (const auto& r : api.requestsTo("GET", kFiles)) {
            if (QByteArray::fromPercentEncoding(FakeGoogleApi::queryItems(r).value(0).second) == q)
                out.append(r);
        }
        return out;
    }
};

} // namespace

TEST(GoogleDrive, CreatedSignedInSyncsOnceSignedOutSendsNothing)
{
    DriveWorld world;
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(200, filesJson({"a"})));
    auto service = world.make();
    ASSERT_TRUE(pellory::test::pollUntil([&] { return service->lastSyncDate().has_value(); }));
    EXPECT_EQ(world.sent("GET", kFiles).size(), 4);
    EXPECT_EQ(world.sent("GET", "/drive/v3/drives").size(), 1);
    EXPECT_EQ(world.sent("GET", "/drive/v3/about").size(), 1);

    DriveWorld quiet;
    auto idle = quiet.idle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(quiet.api.server.requests().isEmpty());
    EXPECT_TRUE(idle->myDriveFiles().isEmpty());
}

TEST(GoogleDrive, LoadsSendTheirQueriesInOrderWithTheToken)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(200, filesJson({"x", "y"})));
    runTask(service->loadRecentFiles());
    const auto recent = world.sent("GET", kFiles);
    ASSERT_EQ(recent.size(), 1);
    EXPECT_EQ(recent[0].header("Authorization"), "Bearer ya29.good");
    EXPECT_EQ(recent[0].header("Content-Type"), QByteArray());
    const auto items = FakeGoogleApi::queryItems(recent[0]);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], (Item{"q", "trashed%20%3D%20false"}));
    EXPECT_EQ(items[2], (Item{"orderBy", "viewedByMeTime%20desc"}));
    EXPECT_EQ(items[3], (Item{"pageSize", "50"}));
    EXPECT_EQ(ids(service->recentFiles()), (QStringList{u"x"_s, u"y"_s}));
    EXPECT_FALSE(service->isSample(DriveList::recent));

    runTask(service->loadStarred());
    const auto starred = world.filesQueries("starred = true and trashed = false");
    ASSERT_EQ(starred.size(), 1);
    EXPECT_EQ(FakeGoogleApi::queryItems(starred[0]).size(), 3); // no orderBy
}

TEST(GoogleDrive, RootAndFolderLoadsFillTheirOwnList)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(200, filesJson({"top"})));
    runTask(service->loadFolder(u"root"_s));
    EXPECT_EQ(ids(service->myDriveFiles()), QStringList{u"top"_s});
    EXPECT_TRUE(service->currentFolderFiles().isEmpty());
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(500, R"({"error":{"code":500}})"));
    runTask(service->loadFolder(u"folder1"_s));
    EXPECT_EQ(ids(service->myDriveFiles()), QStringList{u"top"_s});
    EXPECT_EQ(service->currentFolderFiles().value(0).name, u"iOS App"_s);
    EXPECT_TRUE(service->isSample(DriveList::currentFolder));
    EXPECT_FALSE(service->isSample(DriveList::myDrive));
}

struct ReplyCase {
    const char* name;
    FakeHttpServer::Response response;
    qsizetype count; // -1: the samples
};

class GoogleDriveRecentReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(GoogleDriveRecentReply, StoresTheListOrFlaggedSamples)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, GetParam().response);
    runTask(service->loadRecentFiles());
    if (GetParam().count < 0) {
        EXPECT_EQ(ids(service->recentFiles()), ids(sampleRecentFiles()));
        EXPECT_TRUE(service->isSample(DriveList::recent));
    } else {
        EXPECT_EQ(service->recentFiles().size(), GetParam().count);
        EXPECT_FALSE(service->isSample(DriveList::recent));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoogleDriveRecentReply,
    testing::Values(ReplyCase{"EmptyList", FakeHttpServer::Response::json(200, R"({"files":[]})"), 0},
                    ReplyCase{"TwoFiles", FakeHttpServer::Response::json(200, filesJson({"a", "b"})), 2},
                    ReplyCase{"ErrorObject", FakeHttpServer::Response::json(200, R"({"error":{"code":403}})"), -1},
                    ReplyCase{"Unauthorized", FakeHttpServer::Response::json(401, R"({"error":{}})"), -1},
                    ReplyCase{"ServerError", FakeHttpServer::Response::json(500, "oops"), -1},
                    ReplyCase{"NoFilesMember", FakeHttpServer::Response::json(200, R"({"kind":"x"})"), -1},
                    ReplyCase{"FileWithoutName",
                              FakeHttpServer::Response::json(200, R"({"files":[{"id":"a","mimeType":"m"}]})"), -1},
                    ReplyCase{"Drop", FakeHttpServer::Response::drop(), -1}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(GoogleDrive, SignedOutSyncStoresFlaggedSamplesAndClearsFlags)
{
    DriveWorld world;
    auto service = world.idle();
    world.signedIn = false;
    service->setIsSyncing(true);
    QSignalSpy loading(service.get(), &GoogleDriveService::isLoadingChanged);
    runTask(service->syncAll());
    EXPECT_TRUE(world.api.server.requests().isEmpty());
    EXPECT_EQ(ids(service->recentFiles()), ids(sampleRecentFiles()));
    EXPECT_EQ(service->myDriveFiles().size(), 10);
    EXPECT_EQ(service->sharedWithMeFiles().size(), 5);
    EXPECT_EQ(service->starredFiles().size(), 2);
    EXPECT_EQ(service->sharedDrives().size(), 3);
    EXPECT_EQ(service->activityItems().size(), 8);
    EXPECT_EQ(service->storageQuota().usage, 8'650'000'000);
    for (DriveList list : {DriveList::myDrive, DriveList::sharedWithMe, DriveList::recent, DriveList::starred,
                           DriveList::sharedDrives, DriveList::quota})
        EXPECT_TRUE(service->isSample(list));
    EXPECT_FALSE(service->isLoading());
    EXPECT_FALSE(service->isSyncing());
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(service->lastSyncDate(), kNow);
}

TEST(GoogleDrive, QuotaLoadSetsTheUserAndAFailureKeepsARealQuota)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", "/drive/v3/about", FakeHttpServer::Response::json(200, R"({
        "storageQuota":{"limit":"16106127360","usage":"3221225472","usageInDrive":"3000","usageInDriveTrash":"10"},
        "user":{"displayName":"Ann Lee","emailAddress":"ann@example.com"}})"));
    runTask(service->loadStorageQuota());
    EXPECT_EQ(service->storageQuota().usage, 3221225472);
    EXPECT_EQ(world.userName, u"Ann Lee"_s);
    EXPECT_EQ(FakeGoogleApi::queryItems(world.sent("GET", "/drive/v3/about").value(0)),
              (QList<Item>{{"fields", "storageQuota,user"}}));

    world.api.script("GET", "/drive/v3/about", FakeHttpServer::Response::json(500, "{}"));
    world.userName.clear();
    runTask(service->loadStorageQuota());
    EXPECT_EQ(service->storageQuota().usage, 3221225472);
    EXPECT_FALSE(service->isSample(DriveList::quota));
    EXPECT_TRUE(world.userName.isEmpty());

    // An empty account holds a usage of 0, which a failure replaces.
    service->setStorageQuota({std::nullopt, 0, 0, 0});
    runTask(service->loadStorageQuota());
    EXPECT_EQ(service->storageQuota().usage, 8'650'000'000);
    EXPECT_TRUE(service->isSample(DriveList::quota));
}

TEST(GoogleDrive, SignOutEmptiesEverythingButThePermissions)
{
    DriveWorld world;
    auto service = world.idle();
    world.signedIn = false;
    runTask(service->syncAll());
    runTask(service->search(u"Road"_s));
    service->signOut();
    EXPECT_EQ(world.googleSignOuts, 1);
    EXPECT_TRUE(service->myDriveFiles().isEmpty() && service->recentFiles().isEmpty()
                && service->sharedDrives().isEmpty() && service->activityItems().isEmpty()
                && service->searchResults().isEmpty());
    EXPECT_EQ(service->storageQuota().usage, 0);
    EXPECT_EQ(service->lastSyncDate(), std::nullopt);
    EXPECT_FALSE(service->isSample(DriveList::recent));
}

namespace {

DriveFile realFile(const char* id, bool starred = false)
{
    DriveFile f;
    f.id = QString::fromUtf8(id);
    f.name = f.id;
    f.mimeType = u"text/plain"_s;
    f.starred = starred;
    return f;
}

} // namespace

TEST(GoogleDriveOperations, StarAndUnstar)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(200, filesJson({"a", "b", "a"})));
    runTask(service->loadRecentFiles());
    runTask(service->toggleStar(realFile("a")));
    EXPECT_TRUE(service->recentFiles()[0].starred);
    EXPECT_FALSE(service->recentFiles()[2].starred);
    EXPECT_EQ(ids(service->starredFiles()), QStringList{u"a"_s});
    const auto patch = world.sent("PATCH", "/drive/v3/files/a");
    ASSERT_EQ(patch.size(), 1);
    EXPECT_EQ(patch[0].query(), "fields=starred");
    EXPECT_EQ(patch[0].header("Content-Type"), "application/json");
    EXPECT_EQ(bodyOf(patch[0]), (QJsonObject{{u"starred"_s, true}}));

    runTask(service->toggleStar(realFile("a")));
    runTask(service->toggleStar(realFile("a", true)));
    EXPECT_TRUE(service->starredFiles().isEmpty()); // both copies go
}

TEST(GoogleDriveOperations, TrashRestoreAndEmpty)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(200, filesJson({"a", "b"})));
    runTask(service->loadFolder(u"root"_s));
    runTask(service->loadRecentFiles());
    service->setTrashedFiles({realFile("old")});
    runTask(service->moveToTrash(realFile("a")));
    EXPECT_EQ(ids(service->myDriveFiles()), QStringList{u"b"_s});
    EXPECT_EQ(ids(service->recentFiles()), QStringList{u"b"_s});
    EXPECT_EQ(ids(service->trashedFiles()), (QStringList{u"a"_s, u"old"_s}));
    EXPECT_TRUE(service->trashedFiles()[0].trashed);
    EXPECT_EQ(bodyOf(world.sent("PATCH", "/drive/v3/files/a").value(0)), (QJsonObject{{u"trashed"_s, true}}));

    runTask(service->restoreFromTrash(service->trashedFiles()[0]));
    EXPECT_EQ(ids(service->myDriveFiles()), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_FALSE(service->myDriveFiles()[0].trashed);

    runTask(service->emptyTrash());
    EXPECT_TRUE(service->trashedFiles().isEmpty());
    const auto emptied = world.sent("DELETE", "/drive/v3/files/trash");
    ASSERT_EQ(emptied.size(), 1);
    EXPECT_TRUE(emptied[0].body.isEmpty());
    EXPECT_EQ(emptied[0].header("Content-Type"), QByteArray());
}

TEST(GoogleDriveOperations, NewFolderAndRename)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(200, filesJson({"a"})));
    runTask(service->loadFolder(u"root"_s));
    runTask(service->createFolder(u"Reports"_s, u"root"_s));
    const DriveFile folder = service->myDriveFiles().value(0);
    EXPECT_EQ(folder.name, u"Reports"_s);
    EXPECT_EQ(folder.id.size(), 36);
    EXPECT_EQ(folder.ownerDisplayName, u"You"_s);
    EXPECT_EQ(folder.ownerEmail, std::nullopt);
    EXPECT_EQ(folder.createdTime, kNow);
    const auto post = world.sent("POST", kFiles).value(0);
    EXPECT_EQ(bodyOf(post), (QJsonObject{{u"name"_s, u"Reports"_s},
                                         {u"mimeType"_s, u"application/vnd.google-apps.folder"_s},
                                         {u"parents"_s, QJsonArray{u"root"_s}}}));

    runTask(service->renameFile(realFile("a"), u"b"_s));
    EXPECT_EQ(service->myDriveFiles()[1].name, u"b"_s);
    EXPECT_EQ(bodyOf(world.sent("PATCH", "/drive/v3/files/a").value(0)), (QJsonObject{{u"name"_s, u"b"_s}}));
}

TEST(GoogleDriveOperations, SampleItemsSendNothingAndChangeNothing)
{
    DriveWorld world;
    auto service = world.idle();
    world.signedIn = false;
    runTask(service->syncAll());
    world.signedIn = true;
    const DriveFile doc = service->myDriveFiles()[3];
    runTask(service->toggleStar(doc));
    runTask(service->moveToTrash(doc));
    runTask(service->renameFile(doc, u"x"_s));
    runTask(service->createFolder(u"New"_s, u"root"_s));
    EXPECT_TRUE(world.api.server.requests().isEmpty());
    EXPECT_EQ(ids(service->myDriveFiles()), ids(sampleMyDriveFiles()));
    EXPECT_TRUE(service->trashedFiles().isEmpty());
}

struct SearchCase {
    const char* name;
    QString text;
    QByteArray q;
};

class GoogleDriveSearchLiteral : public testing::TestWithParam<SearchCase> {};

TEST_P(GoogleDriveSearchLiteral, ReachesDriveAsTyped)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(200, filesJson({"hit"})));
    runTask(service->search(GetParam().text));
    const auto sent = world.sent("GET", kFiles);
    ASSERT_EQ(sent.size(), 1);
    const QByteArray q = QByteArray::fromPercentEncoding(FakeGoogleApi::queryItems(sent[0]).value(0).second);
    EXPECT_EQ(q, GetParam().q);
    EXPECT_EQ(ids(service->searchResults()), QStringList{u"hit"_s});
    EXPECT_FALSE(service->isSearching());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoogleDriveSearchLiteral,
    testing::Values(SearchCase{"Quote", u"O'Neil"_s, R"(name contains 'O\'Neil' and trashed = false)"},
                    SearchCase{"Backslash", u"a\\b"_s, R"(name contains 'a\\b' and trashed = false)"},
                    SearchCase{"Plus", u"c++"_s, "name contains 'c++' and trashed = false"},
                    SearchCase{"Reserved", u"a&b=c#d"_s, "name contains 'a&b=c#d' and trashed = false"}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(GoogleDriveSearch, EmptyTextClearsAndSendsNothing)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(200, filesJson({"hit"})));
    runTask(service->search(u"x"_s));
    runTask(service->search(QString()));
    EXPECT_TRUE(service->searchResults().isEmpty());
    EXPECT_EQ(world.sent("GET", kFiles).size(), 1);
}

TEST(GoogleDriveSearch, OnlyTheLatestSearchLands)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, [](const FakeHttpServer::Request& request) {
        if (request.query().contains("first"))
            return slowJson(filesJson({"old"}), 300ms);
        return FakeHttpServer::Response::json(200, filesJson({"new"}));
    });
    QCoro::Task<> first = service->search(u"first"_s);
    runTask(service->search(u"second"_s));
    EXPECT_EQ(ids(service->searchResults()), QStringList{u"new"_s});
    EXPECT_FALSE(service->isSearching());
    runTask(std::move(first));
    EXPECT_EQ(ids(service->searchResults()), QStringList{u"new"_s});
}

TEST(GoogleDriveSearch, FailureFiltersTheLoadedLists)
{
    DriveWorld world;
    auto service = world.idle();
    world.signedIn = false;
    runTask(service->syncAll());
    runTask(service->search(u"road"_s));
    // doc1 is in My Drive and in recents: once per list.
    EXPECT_EQ(ids(service->searchResults()), (QStringList{u"doc1"_s, u"doc1"_s}));
}

TEST(GoogleDriveFolders, OpenAndGoBack)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(200, filesJson({"in"})));
    runTask(service->loadFolder(u"root"_s));
    DriveFile folder = realFile("f1");
    runTask(service->openFolder(folder));
    runTask(service->openFolder(realFile("f2")));
    EXPECT_EQ(service->folderStack().size(), 2);
    EXPECT_EQ(&service->currentFiles(), &service->currentFolderFiles());
    runTask(service->navigateToBreadcrumb(0));
    EXPECT_EQ(service->folderStack(), (QList<DriveFolderEntry>{{u"f1"_s, u"f1"_s}}));
    runTask(service->navigateToBreadcrumb(-1));
    EXPECT_TRUE(service->folderStack().isEmpty());
    EXPECT_EQ(&service->currentFiles(), &service->myDriveFiles());
}

TEST(GoogleDriveSharing, LoadErrorShowsNoSamples)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", "/drive/v3/files/a b/permissions",
                     FakeHttpServer::Response::json(403, R"({"error":{"code":403,"message":"Forbidden here"}})"));
    world.api.script("GET", "/drive/v3/files/a%20b/permissions",
                     FakeHttpServer::Response::json(403, R"({"error":{"code":403,"message":"Forbidden here"}})"));
    runTask(service->loadPermissions(u"a b"_s));
    EXPECT_TRUE(service->selectedFilePermissions().isEmpty());
    EXPECT_EQ(service->permissionsError(), u"Forbidden here"_s);
    EXPECT_FALSE(service->isLoadingPermissions());
}

TEST(GoogleDriveSharing, ChangesApplyOnlyAfterA2xx)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", "/drive/v3/files/f/permissions", FakeHttpServer::Response::json(200, R"({"permissions":[
        {"id":"p1","type":"user","role":"writer","emailAddress":"a@example.com"},
        {"id":"anyoneWithLink","type":"anyone","role":"reader"}]})"));
    runTask(service->loadPermissions(u"f"_s));
    ASSERT_EQ(service->selectedFilePermissions().size(), 2);

    world.api.script("DELETE", "/drive/v3/files/f/permissions/p1", FakeHttpServer::Response::json(403, "{}"));
    EXPECT_THROW(runTask(service->removePermission(u"f"_s, u"p1"_s)), DriveRequestError);
    EXPECT_EQ(service->selectedFilePermissions().size(), 2);

    world.api.script("PATCH", "/drive/v3/files/f/permissions/p1", FakeHttpServer::Response::json(200, "{}"));
    runTask(service->updatePermission(u"f"_s, u"p1"_s, u"commenter"_s));
    EXPECT_EQ(service->selectedFilePermissions()[0].role, u"commenter"_s);

    world.api.script("POST", "/drive/v3/files/f/permissions", FakeHttpServer::Response::json(200,
        R"({"id":"p2","type":"user","role":"reader","emailAddress":"b@example.com"})"));
    runTask(service->share(u"f"_s, u"b@example.com"_s, u"reader"_s, false));
    const auto post = world.sent("POST", "/drive/v3/files/f/permissions").value(0);
    EXPECT_EQ(post.query(), "sendNotificationEmail=false&fields=id,type,role,emailAddress,displayName");
    EXPECT_EQ(service->selectedFilePermissions().size(), 3);
}

TEST(GoogleDrive, OpensOnlyValidLinks)
{
    DriveWorld world;
    auto service = world.idle();
    DriveFile f = realFile("a");
    service->openInBrowser(f);
    f.webViewLink = u"https://docs.google.com/d/a"_s;
    service->openInBrowser(f);
    EXPECT_EQ(world.opened, QList<QUrl>{QUrl(u"https://docs.google.com/d/a"_s)});
}

TEST(GoogleDrive, EqualListsAreStoredSilently)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, FakeHttpServer::Response::json(200, filesJson({"a"})));
    QSignalSpy recent(service.get(), &GoogleDriveService::recentFilesChanged);
    QSignalSpy drives(service.get(), &GoogleDriveService::sharedDrivesChanged);
    runTask(service->loadRecentFiles());
    world.clock.advance(0ms);
    runTask(service->loadRecentFiles());
    EXPECT_EQ(recent.count(), 1);
    runTask(service->loadSharedDrives());
    runTask(service->loadSharedDrives());
    EXPECT_EQ(drives.count(), 2); // shared drives announce every assignment
}

TEST(GoogleDrive, OverlappingLoadsKeepTheLastReply)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", kFiles, [](const FakeHttpServer::Request& request) {
        if (QByteArray::fromPercentEncoding(request.query()).contains("'slow' in parents"))
            return slowJson(filesJson({"slow"}), 300ms);
        return FakeHttpServer::Response::json(200, filesJson({"fast"}));
    });
    QCoro::Task<> slow = service->loadFolder(u"slow"_s);
    runTask(service->loadFolder(u"fast"_s));
    EXPECT_EQ(ids(service->currentFolderFiles()), QStringList{u"fast"_s});
    runTask(std::move(slow));
    EXPECT_EQ(ids(service->currentFolderFiles()), QStringList{u"slow"_s});
}

TEST(GoogleDrive, SyncingFlagIsTheCallers)
{
    DriveWorld world;
    auto service = world.idle();
    world.api.script("GET", "/drive/v3/about", slowJson("{}", 200ms));
    QSignalSpy syncing(service.get(), &GoogleDriveService::isSyncingChanged);
    runTask(service->syncAll());
    EXPECT_EQ(syncing.count(), 0);
    service->setIsSyncing(true);
    QCoro::Task<> sync = service->syncAll();
    EXPECT_TRUE(service->isSyncing());
    runTask(std::move(sync));
    EXPECT_FALSE(service->isSyncing());
}
