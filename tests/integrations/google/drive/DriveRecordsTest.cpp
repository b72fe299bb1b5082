// Drive records: strict reply decoding, the wire-file conversion with its
// defaults, the quota conversion, and the texts, symbols and colours of
// files, roles and activity.
#include "core/json/Json.h"
#include "core/time/Clock.h"
#include "integrations/google/drive/DriveRecords.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace pellory::google;
namespace json = pellory::json;
namespace ptime = pellory::time;

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

struct PinnedClock : testing::Test {
    ptime::ManualClock clock{kNow};
    ptime::ClockOverride pinned{clock};
};

DriveFile convert(const QByteArray& fileJson)
{
    return json::decode<DriveFilesResponse>("{\"files\":[" + fileJson + "]}").files.at(0).toDriveFile();
}

} // namespace

struct BodyCase {
    const char* name;
    QByteArray body;
    bool decodes;
};

class DriveFilesBody : public testing::TestWithParam<BodyCase> {};

TEST_P(DriveFilesBody, DecodesWholeOrNotAtAll)
{
    if (GetParam().decodes)
        EXPECT_NO_THROW((void)json::decode<DriveFilesResponse>(GetParam().body));
    else
        EXPECT_THROW((void)json::decode<DriveFilesResponse>(GetParam().body), json::DecodeError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveFilesBody,
    testing::Values(
        BodyCase{"Minimal", R"({"files":[{"id":"a","name":"n","mimeType":"m"}]})", true},
        BodyCase{"EmptyList", R"({"files":[]})", true},
        BodyCase{"UnknownKeys", R"({"kind":"x","files":[{"id":"a","name":"n","mimeType":"m","z":{}}]})", true},
        BodyCase{"NullOptionals", R"({"files":[{"id":"a","name":"n","mimeType":"m","size":null,"owners":null}]})",
                 true},
        BodyCase{"OneFileWithoutName",
                 R"({"files":[{"id":"a","name":"n","mimeType":"m"},{"id":"b","mimeType":"m"}]})", false},
        BodyCase{"NullName", R"({"files":[{"id":"a","name":null,"mimeType":"m"}]})", false},
        BodyCase{"NoFilesMember", R"({"kind":"drive#fileList"})", false},
        BodyCase{"ErrorObject", R"({"error":{"code":401,"message":"Invalid Credentials"}})", false},
        BodyCase{"SizeAsNumber", R"({"files":[{"id":"a","name":"n","mimeType":"m","size":12}]})", false},
        BodyCase{"FlagAsText", R"({"files":[{"id":"a","name":"n","mimeType":"m","starred":"true"}]})", false}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST(DriveFilesBody, EmptyListDecodesToNoFiles)
{
    EXPECT_TRUE(json::decode<DriveFilesResponse>(QByteArray(R"({"files":[]})")).files.isEmpty());
}

using DriveFileConversion = PinnedClock;

TEST_F(DriveFileConversion, ReadsDatesOnlyWithAFraction)
{
    const DriveFile exact = convert(R"({"id":"a","name":"n","mimeType":"m",
        "modifiedTime":"2024-05-01T10:15:30.123Z","createdTime":"2024-05-01T10:15:30Z"})");
    EXPECT_EQ(exact.modifiedTime, QDateTime(QDate(2024, 5, 1), QTime(10, 15, 30, 123), QTimeZone::utc()));
    EXPECT_EQ(exact.createdTime, kNow);
    EXPECT_EQ(convert(R"({"id":"a","name":"n","mimeType":"m"})").modifiedTime, kNow);
}

struct SizeCase {
    const char* name;
    const char* text;
    std::optional<qint64> size;
};

class DriveFileSize : public testing::TestWithParam<SizeCase> {};

TEST_P(DriveFileSize, IsSignAndDigitsWithinInt64)
{
    const QByteArray body = R"({"id":"a","name":"n","mimeType":"m","size":")" + QByteArray(GetParam().text) + "\"}";
    EXPECT_EQ(convert(body).size, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveFileSize,
    testing::Values(SizeCase{"Plain", "1048576", 1048576}, SizeCase{"Plus", "+7", 7}, SizeCase{"Minus", "-5", -5},
                    SizeCase{"Empty", "", std::nullopt}, SizeCase{"TrailingSpace", "12 ", std::nullopt},
                    SizeCase{"Fraction", "1.5", std::nullopt},
                    SizeCase{"BeyondInt64", "9223372036854775808", std::nullopt},
                    SizeCase{"Int64Max", "9223372036854775807", std::numeric_limits<qint64>::max()}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(DriveFileConversion, TakesTheFirstOwnerAndDefaults)
{
    const DriveFile two = convert(R"({"id":"a","name":"n","mimeType":"m","owners":[
        {"displayName":"Ann","emailAddress":"ann@example.com"},{"displayName":"Bob","emailAddress":"bob@example.com"}],
        "lastModifyingUser":{"displayName":"Cy"},"sharingUser":{}})");
    EXPECT_EQ(two.ownerDisplayName, u"Ann"_s);
    EXPECT_EQ(two.ownerEmail, u"ann@example.com"_s);
    EXPECT_EQ(two.lastModifyingUserName, u"Cy"_s);
    EXPECT_EQ(two.sharingUser, std::nullopt);

    const DriveFile nameless = convert(R"({"id":"a","name":"n","mimeType":"m","owners":[{"emailAddress":"x@y.z"}]})");
    EXPECT_EQ(nameless.ownerDisplayName, QString());
    EXPECT_EQ(nameless.ownerEmail, u"x@y.z"_s);

    const DriveFile bare = convert(R"({"id":"a","name":"n","mimeType":"m","owners":[]})");
    EXPECT_EQ(bare.ownerDisplayName, QString());
    EXPECT_EQ(bare.ownerEmail, std::nullopt);
    EXPECT_FALSE(bare.ownedByMe || bare.starred || bare.trashed || bare.shared);
    EXPECT_TRUE(bare.parents.isEmpty());
    EXPECT_EQ(bare.capabilities, DriveCapabilities{});
}

TEST_F(DriveFileConversion, CapabilitiesDefaultToTrue)
{
    DriveCapabilities onlyEdit;
    onlyEdit.canEdit = false;
    EXPECT_EQ(convert(R"({"id":"a","name":"n","mimeType":"m","capabilities":{"canEdit":false}})").capabilities,
              onlyEdit);
    EXPECT_EQ(convert(R"({"id":"a","name":"n","mimeType":"m","capabilities":{"canEdit":null}})").capabilities,
              DriveCapabilities{});
}

TEST(DriveAbout, ConvertsTheQuotaAndNeedsTheTrashFigure)
{
    const auto about = json::decode<DriveAboutResponse>(QByteArray(
        R"({"storageQuota":{"usage":"abc","usageInDrive":"200","usageInDriveTrash":"30"},
            "user":{"displayName":"Ann","emailAddress":"ann@example.com"}})"));
    const DriveStorageQuota quota = about.storageQuota.toStorageQuota();
    EXPECT_EQ(quota.limit, std::nullopt);
    EXPECT_EQ(quota.usage, 0);
    EXPECT_EQ(quota.usageInDrive, 200);
    EXPECT_EQ(quota.usageInTrash, 30);
    EXPECT_EQ(about.user.displayName, u"Ann"_s);

    EXPECT_THROW((void)json::decode<DriveAboutResponse>(QByteArray(
                     R"({"storageQuota":{"limit":"1","usage":"1","usageInDrive":"1","usageInTrash":"1"},
                         "user":{"displayName":"Ann","emailAddress":"a"}})")),
                 json::DecodeError);
}

TEST(DriveSharedDrives, ReadsCreationOnlyWithAFraction)
{
    const auto reply = json::decode<DriveDrivesResponse>(QByteArray(
        R"({"drives":[{"id":"1","name":"A","createdTime":"2023-02-03T04:05:06.789Z"},{"id":"2","name":"B"},
                      {"id":"3","name":"C","createdTime":"2023-02-03T04:05:06Z","colorRgb":"#4285f4"}]})"));
    ASSERT_EQ(reply.drives.size(), 3);
    EXPECT_EQ(reply.drives[0].createdTime, QDateTime(QDate(2023, 2, 3), QTime(4, 5, 6, 789), QTimeZone::utc()));
    EXPECT_EQ(reply.drives[1].createdTime, std::nullopt);
    EXPECT_EQ(reply.drives[2].createdTime, std::nullopt);
    EXPECT_EQ(reply.drives[2].colorRgb, u"#4285f4"_s);
    EXPECT_THROW((void)json::decode<DriveDrivesResponse>(QByteArray(R"({"error":{}})")), json::DecodeError);
}

TEST(DrivePermissions, NeedIdTypeAndRole)
{
    const auto ok = json::decode<DrivePermissionsResponse>(
        QByteArray(R"({"permissions":[{"id":"anyoneWithLink","type":"anyone","role":"reader"}]})"));
    ASSERT_EQ(ok.permissions.size(), 1);
    EXPECT_EQ(ok.permissions[0].emailAddress, std::nullopt);
    EXPECT_THROW((void)json::decode<DrivePermissionsResponse>(
                     QByteArray(R"({"permissions":[{"id":"1","type":"user"}]})")),
                 json::DecodeError);
}

struct RoleCase {
    const char* role;
    const char* label;
    const char* color;
};

class DrivePermissionRole : public testing::TestWithParam<RoleCase> {};

TEST_P(DrivePermissionRole, HasLabelAndColour)
{
    DrivePermission p;
    p.role = QString::fromUtf8(GetParam().role);
    EXPECT_EQ(p.roleLabel(), QString::fromUtf8(GetParam().label));
    EXPECT_EQ(p.roleColor(), QString::fromUtf8(GetParam().color));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrivePermissionRole,
                         testing::Values(RoleCase{"owner", "Owner", "hvWarning"}, RoleCase{"writer", "Editor", "hvPrimary"},
                                         RoleCase{"commenter", "Commenter", "hvSuccess"},
                                         RoleCase{"reader", "Viewer", "secondary"},
                                         RoleCase{"organizer", "Organizer", "secondary"},
                                         RoleCase{"fileOrganizer", "Content Manager", "secondary"},
                                         RoleCase{"custom", "Custom", "secondary"},
                                         RoleCase{"customRole", "Customrole", "secondary"},
                                         RoleCase{"Owner", "Owner", "secondary"}, RoleCase{"", "", "secondary"}));

TEST(DriveActions, LabelsInsertValuesAsTheyAre)
{
    EXPECT_EQ(DriveAction::rename(u"a"_s, u"b"_s).label(), u"Renamed from \"a\" to \"b\""_s);
    EXPECT_EQ(DriveAction::move(u"x"_s, u"y"_s).label(), u"Moved to y"_s);
    EXPECT_EQ(DriveAction::share(u"Team"_s, u"Editor"_s).label(), u"Shared with Team as Editor"_s);
    EXPECT_EQ(DriveAction::permissionChange(u"writer"_s).label(), u"Changed permissions to writer"_s);
    EXPECT_EQ(DriveAction::of(DriveAction::Kind::restore).label(), u"Restored from Trash"_s);
    EXPECT_EQ(DriveAction::of(DriveAction::Kind::delete_).color(), u"hvDanger"_s);
    EXPECT_EQ(DriveAction::of(DriveAction::Kind::comment).icon(), u"bubble.left.fill"_s);
}

TEST(DriveActivity, TargetFollowsTheMimeType)
{
    DriveActivityItem item;
    EXPECT_EQ(item.targetIcon(), u"doc.fill"_s);
    EXPECT_EQ(item.targetColor(), u"secondary"_s);
    item.targetMimeType = u"application/vnd.google-apps.folder"_s;
    EXPECT_EQ(item.targetIcon(), u"folder.fill"_s);
    EXPECT_EQ(item.targetColor(), u"#4285F5"_s);
}

TEST(DriveRecordHashing, FollowsEquality)
{
    DriveFile a;
    a.id = u"a"_s;
    a.modifiedTime = kNow;
    DriveFile b = a;
    EXPECT_EQ(qHash(a), qHash(b));
    b.ownerEmail = QString();
    EXPECT_NE(a, b); // an empty address is not an absent one
    EXPECT_NE(qHash(a), qHash(b));
    b = a;
    b.capabilities.canTrash = false;
    EXPECT_NE(qHash(a), qHash(b));

    DrivePermission p{u"1"_s, u"user"_s, u"reader"_s};
    DrivePermission q = p;
    EXPECT_EQ(qHash(p), qHash(q));
    q.deleted = false;
    EXPECT_NE(qHash(p), qHash(q));
}
