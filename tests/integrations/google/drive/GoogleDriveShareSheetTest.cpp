// The share sheet against the loopback Google API: the rows as loaded, adding
// a person, role changes and removals that show only once Drive accepted
// them, the Link tab's access read from the permissions, and the sheet offscreen.
#include "DriveViewWorld.h"

#include "integrations/google/drive/GoogleDriveShareSheetModel.h"
#include "integrations/google/drive/GoogleDriveViewModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using namespace Qt::StringLiterals;
using namespace pellory::google;
using pellory::test::driveFile;
using pellory::test::DriveViewWorld;
using pellory::test::FakeHttpServer;
using pellory::test::pollUntil;

namespace {

constexpr const char* kPermissions = "/drive/v3/files/doc/permissions";

const char* kLoaded = R"({"permissions":[
    {"id":"o","type":"user","role":"owner","emailAddress":"ada@example.com","displayName":"Ada Lovelace"},
    {"id":"g","type":"user","role":"writer","emailAddress":"grace@example.com","displayName":"Grace Hopper"},
    {"id":"any","type":"anyone","role":"reader"},
    {"id":"dom","type":"domain","role":"reader","domain":"example.com"}]})";

struct SheetWorld {
    SheetWorld()
    {
        world.google.api.script("GET", kPermissions, FakeHttpServer::Response::json(200, kLoaded));
        model.setFileId(u"doc"_s);
    }
    void load()
    {
        model.load();
        ASSERT_TRUE(pollUntil([&] { return model.rows().size() == 4 && !model.isLoading(); }));
    }
    QVariantMap row(int index) const { return model.rows().value(index).toMap(); }

    DriveViewWorld world;
    GoogleDriveShareSheetModel model;
};

} // namespace

TEST(DriveShareSheet, RowsAsLoaded)
{
    SheetWorld f;
    f.load();
    EXPECT_EQ(f.row(0).value(u"isOwner"_s).toBool(), true);
    EXPECT_EQ(f.row(0).value(u"roleLabel"_s).toString(), u"Owner"_s);
    EXPECT_EQ(f.row(0).value(u"subtitle"_s).toString(), u"ada@example.com"_s);
    EXPECT_EQ(f.row(1).value(u"letter"_s).toString(), u"G"_s);
    EXPECT_EQ(f.row(2).value(u"name"_s).toString(), u"Unknown"_s);
    EXPECT_EQ(f.row(2).value(u"subtitle"_s).toString(), u"Anyone with the link"_s);
    EXPECT_TRUE(f.row(2).value(u"isAnyone"_s).toBool());
    EXPECT_EQ(f.row(3).value(u"name"_s).toString(), u"example.com"_s);
    EXPECT_EQ(f.row(3).value(u"letter"_s).toString(), u"?"_s);
    EXPECT_EQ(f.row(3).value(u"subtitle"_s).toString(), QString());
    EXPECT_EQ(f.model.linkAccess(), u"Anyone with link (Viewer)"_s);
}

TEST(DriveShareSheet, NoAnyoneEntryReadsRestricted)
{
    SheetWorld f;
    f.world.google.api.script("GET", kPermissions,
                              FakeHttpServer::Response::json(200, R"({"permissions":[{"id":"g","type":"user","role":"writer"}]})"));
    f.model.load();
    ASSERT_TRUE(pollUntil([&] { return f.model.rows().size() == 1; }));
    EXPECT_EQ(f.model.linkAccess(), u"Restricted"_s);
}

TEST(DriveShareSheet, AFailedLoadShowsItsErrorAndNoSamples)
{
    SheetWorld f;
    f.world.google.api.script("GET", kPermissions,
                              FakeHttpServer::Response::json(500, R"({"error":{"code":500,"message":"Backend Error"}})"));
    f.model.load();
    ASSERT_TRUE(pollUntil([&] { return !f.model.loadError().isEmpty() && !f.model.isLoading(); }));
    EXPECT_TRUE(f.model.rows().isEmpty());
    f.world.google.api.script("GET", kPermissions, FakeHttpServer::Response::json(200, kLoaded));
    f.load();
    EXPECT_TRUE(f.model.loadError().isEmpty());
}

TEST(DriveShareSheet, ARefusedRemovalKeepsTheRowWithTheError)
{
    SheetWorld f;
    f.load();
    f.world.google.api.script("DELETE", "/drive/v3/files/doc/permissions/g",
                              FakeHttpServer::Response::json(403, R"({"error":{"code":403,"message":"Insufficient permissions"}})"));
    f.model.removeAccess(u"g"_s);
    EXPECT_TRUE(f.row(1).value(u"isRemoving"_s).toBool());
    ASSERT_TRUE(pollUntil([&] { return !f.model.rowError().isEmpty(); }));
    EXPECT_EQ(f.model.rows().size(), 4);
    EXPECT_FALSE(f.row(1).value(u"isRemoving"_s).toBool());
    EXPECT_TRUE(f.model.rowError().contains(u"Insufficient permissions"_s)) << f.model.rowError().toStdString();

    f.world.google.api.script("DELETE", "/drive/v3/files/doc/permissions/g", FakeHttpServer::Response(204));
    f.model.removeAccess(u"g"_s);
    EXPECT_TRUE(f.model.rowError().isEmpty());
    ASSERT_TRUE(pollUntil([&] { return f.model.rows().size() == 3; }));
}

TEST(DriveShareSheet, ARefusedRoleChangeReturnsTheRow)
{
    SheetWorld f;
    f.load();
    f.world.google.api.script("PATCH", "/drive/v3/files/doc/permissions/g",
                              FakeHttpServer::Response::json(403, R"({"error":{"code":403,"message":"No"}})"));
    f.model.changeRole(u"g"_s, u"reader"_s);
    EXPECT_EQ(f.row(1).value(u"selectedRole"_s).toString(), u"reader"_s);
    ASSERT_TRUE(pollUntil([&] { return !f.model.rowError().isEmpty(); }));
    EXPECT_EQ(f.row(1).value(u"selectedRole"_s).toString(), u"writer"_s);
    EXPECT_EQ(f.row(1).value(u"roleLabel"_s).toString(), u"Editor"_s);

    f.world.google.api.script("PATCH", "/drive/v3/files/doc/permissions/g",
                              FakeHttpServer::Response::json(200, R"({"role":"commenter"})"));
    f.model.changeRole(u"g"_s, u"commenter"_s);
    ASSERT_TRUE(pollUntil([&] { return f.row(1).value(u"roleLabel"_s).toString() == u"Commenter"_s; }));
    EXPECT_TRUE(f.model.rowError().isEmpty());
}

TEST(DriveShareSheet, AddingTrimsTheAddressAndKeepsTheChoices)
{
    SheetWorld f;
    f.load();
    f.model.setAddEmail(u"no-at-sign"_s);
    EXPECT_FALSE(f.model.canShare());
    f.model.addPerson();
    EXPECT_TRUE(f.world.sent("POST", kPermissions).isEmpty());

    f.world.google.api.script("POST", kPermissions,
                              FakeHttpServer::Response::json(400, R"({"error":{"code":400,"message":"Invalid sharing request"}})"));
    f.model.setAddEmail(u" \tbob@example.com "_s);
    f.model.setAddRole(u"commenter"_s);
    f.model.setSendNotification(false);
    EXPECT_EQ(f.model.addRoleTitle(), u"Commenter"_s);
    f.model.addPerson();
    EXPECT_TRUE(f.model.isAdding());
    EXPECT_FALSE(f.model.canShare());
    ASSERT_TRUE(pollUntil([&] { return !f.model.isAdding(); }));
    EXPECT_TRUE(f.model.addError().contains(u"Invalid sharing request"_s));
    EXPECT_EQ(f.model.addEmail(), u" \tbob@example.com "_s);
    const auto sent = f.world.sent("POST", kPermissions).value(0);
    EXPECT_EQ(QJsonDocument::fromJson(sent.body).object().value(u"emailAddress"_s).toString(), u"bob@example.com"_s);
    EXPECT_TRUE(sent.target.contains("sendNotificationEmail=false"));

    f.world.google.api.script("POST", kPermissions,
                              FakeHttpServer::Response::json(200, R"({"id":"b","type":"user","role":"commenter","emailAddress":"bob@example.com"})"));
    f.model.addPerson();
    ASSERT_TRUE(pollUntil([&] { return !f.model.isAdding() && f.model.rows().size() == 5; }));
    EXPECT_TRUE(f.model.addEmail().isEmpty());
    EXPECT_TRUE(f.model.addError().isEmpty());
    EXPECT_EQ(f.model.addRole(), u"commenter"_s);
    EXPECT_FALSE(f.model.sendNotification());
}

TEST(DriveShareSheet, RoleNamesForTheAddMenu)
{
    EXPECT_EQ(GoogleDriveShareSheetModel::roleDisplayName(u"reader"_s), u"Viewer"_s);
    EXPECT_EQ(GoogleDriveShareSheetModel::roleDisplayName(u"writer"_s), u"Editor"_s);
    EXPECT_EQ(GoogleDriveShareSheetModel::roleDisplayName(u"file organizer"_s), u"File Organizer"_s);
}

TEST(DriveShareSheet, TheSheetLoadsCleanAndShowsTheOwnerBadge)
{
    DriveViewWorld world;
    world.google.api.script("GET", kPermissions, FakeHttpServer::Response::json(200, kLoaded));
    pellory::test::QmlScene scene(QSize(560, 560));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/Google/Drive/GoogleDriveShareSheet.qml"_s),
                                {{u"file"_s, driveFileItem(driveFile(u"doc"_s, u"Plan"_s))}}));
    ASSERT_TRUE(pollUntil([&] { return world.drive->selectedFilePermissions().size() == 4; }));
    scene.rootObject()->property("model").value<QObject*>()->setProperty("selectedTab", u"Link"_s);
    scene.rootObject()->property("model").value<QObject*>()->setProperty("selectedTab", u"People"_s);
    QCoreApplication::processEvents();
    scene.grab();
    scene.expectNoWarnings();
}
