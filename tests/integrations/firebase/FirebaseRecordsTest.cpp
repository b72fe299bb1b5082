// The records built from Google's JSON, their derived texts and the health score.

#include "FirebaseFixture.h"

#include "core/json/Json.h"

using namespace pellory;
using namespace pellory::test;
using namespace pellory::firebase;

namespace {

template <class Record>
auto build(const QByteArray& json)
{
    const json::Document document(json);
    return Record::fromJSON(document.root());
}

} // namespace

struct ValueCase {
    const char* name;
    QByteArray json;
    FirestoreValue::Kind kind;
    QString display;
};

class FirestoreValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FirestoreValueTest, BuildsAndShows)
{
    const FirestoreValue value = build<FirestoreValue>(GetParam().json);
    EXPECT_EQ(value.kind, GetParam().kind);
    EXPECT_EQ(value.displayValue(), GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FirestoreValueTest,
    ::testing::Values(ValueCase{"integerText", R"({"integerValue":"42"})", FirestoreValue::Kind::integer, "42"},
                      ValueCase{"integerNumber", R"({"integerValue":42})", FirestoreValue::Kind::integer, "42"},
                      ValueCase{"wholeDouble", R"({"doubleValue":3})", FirestoreValue::Kind::double_, "3"},
                      ValueCase{"double", R"({"doubleValue":3.14159265})", FirestoreValue::Kind::double_, "3.142"},
                      ValueCase{"string", R"({"stringValue":"hi"})", FirestoreValue::Kind::string, "\"hi\""},
                      ValueCase{"null", R"({"nullValue":null})", FirestoreValue::Kind::null, "null"},
                      ValueCase{"emptyArray", R"({"arrayValue":{}})", FirestoreValue::Kind::null, "null"},
                      ValueCase{"emptyMap", R"({"mapValue":{}})", FirestoreValue::Kind::null, "null"},
                      ValueCase{"array", R"({"arrayValue":{"values":[{"stringValue":"a"}]}})", FirestoreValue::Kind::array, "[1 items]"},
                      ValueCase{"map", R"({"mapValue":{"fields":{"a":{},"b":{}}}})", FirestoreValue::Kind::map, "{2 fields}"},
                      ValueCase{"halfGeo", R"({"geoPointValue":{"latitude":1.5}})", FirestoreValue::Kind::null, "null"},
                      ValueCase{"geo", R"({"geoPointValue":{"latitude":1,"longitude":-0.25}})", FirestoreValue::Kind::geoPoint, "(1.0, -0.25)"},
                      ValueCase{"reference", R"({"referenceValue":"projects/p/databases/(default)/documents/users/abc"})",
                                FirestoreValue::Kind::reference, "abc"},
                      ValueCase{"bytes", R"({"bytesValue":"AAE="})", FirestoreValue::Kind::bytes, "<bytes>"},
                      ValueCase{"boolean", R"({"booleanValue":false})", FirestoreValue::Kind::boolean, "false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirebaseRecords, UsersProvidersAndInitials)
{
    EXPECT_FALSE(build<FirebaseAuthUser>(R"({"email":"a@b"})").has_value());
    const auto user = build<FirebaseAuthUser>(R"({"localId":"u","providerUserInfo":[]})");
    ASSERT_TRUE(user && user->providerUserInfo);
    EXPECT_TRUE(user->providerUserInfo->isEmpty());
    EXPECT_EQ(user->initials(), QStringLiteral("??"));

    FirebaseAuthUser named;
    named.displayName = QStringLiteral("blue");
    EXPECT_EQ(named.initials(), QStringLiteral("BL"));
    named.displayName = QStringLiteral("blue  sky team");
    EXPECT_EQ(named.initials(), QStringLiteral("BS"));
    named.displayName.reset();
    named.email = QStringLiteral("zed@x");
    EXPECT_EQ(named.initials(), QStringLiteral("ZE"));

    const ProviderInfo other{QStringLiteral("oidc.acme"), {}, QStringLiteral("m@x"), {}};
    EXPECT_EQ(other.label(), QStringLiteral("oidc.acme"));
    EXPECT_EQ(other.icon(), QStringLiteral("person.fill"));
    EXPECT_EQ(other.id(), QStringLiteral("oidc.acmem@x"));
    EXPECT_EQ((ProviderInfo{QStringLiteral("github.com"), {}, {}, {}}).label(), QStringLiteral("GitHub"));
}

TEST(FirebaseRecords, HostingTextNumbersAndStorageSizes)
{
    const auto numberCount = build<FirebaseHostingRelease>(R"({"name":"r","releaseTime":"t","version":{"fileCount":12,"versionBytes":"1048576"}})");
    ASSERT_TRUE(numberCount);
    EXPECT_EQ(numberCount->fileCountText(), QStringLiteral("\u2014"));
    EXPECT_EQ(numberCount->sizeText(), QStringLiteral("1024 KB"));
    EXPECT_EQ(numberCount->type, QStringLiteral("DEPLOY"));

    for (const auto& [size, text] : {std::pair{"1024", "1024 B"}, std::pair{"1025", "1.0 KB"}, std::pair{"x12", "0 B"},
                                     std::pair{"1048576", "1024.0 KB"}, std::pair{"1073741824", "1024.0 MB"},
                                     std::pair{"3221225472", "3.0 GB"}}) {
        StorageObject object;
        object.size = QString::fromLatin1(size);
        EXPECT_EQ(object.formattedSize(), QString::fromUtf8(text)) << size;
    }
    StorageObject typed;
    for (const auto& [type, icon] : {std::pair{"image/png", "photo"}, std::pair{"application/pdf", "doc.richtext"},
                                     std::pair{"application/json", "doc.text"}, std::pair{"application/gzip", "archivebox"},
                                     std::pair{"font/woff", "doc"}}) {
        typed.contentType = QString::fromLatin1(type);
        EXPECT_EQ(typed.icon(), QString::fromLatin1(icon)) << type;
    }
}

TEST(FirebaseRecords, FunctionsRegionTriggerAndRules)
{
    const auto function = build<CloudFunction>(R"({"name":"projects/p/locations/r1/functions/f","url":"https://x","eventTrigger":{"eventType":"google.cloud.firestore.document.v1.written"}})");
    ASSERT_TRUE(function);
    EXPECT_EQ(function->region(), QStringLiteral("r1"));
    EXPECT_EQ(function->shortName(), QStringLiteral("f"));
    EXPECT_EQ(function->triggerLabel(), QStringLiteral("HTTP"));
    EXPECT_EQ(function->state, QStringLiteral("UNKNOWN"));
    CloudFunction bare;
    bare.name = QStringLiteral("f");
    EXPECT_EQ(bare.region(), QStringLiteral("unknown"));
    bare.eventTrigger = CloudFunction::EventTrigger{QStringLiteral("google.pubsub.topic.publish"), {}};
    EXPECT_EQ(bare.triggerLabel(), QStringLiteral("Pub/Sub"));

    FirebaseRuleset rules;
    rules.files = {{"a", "ALLOW READ, WRITE: IF TRUE;"}};
    EXPECT_EQ(rules.openAccessLevel(), RulesAccessLevel::open);
    rules.files = {{"a", "allow read, write:if true"}};
    EXPECT_EQ(rules.openAccessLevel(), RulesAccessLevel::secure);
}

struct ScoreCase {
    const char* name;
    int verified;  // of 10 users, -1 for no users
    int functions;
    int failed;
    QString rules; // empty: no ruleset
    std::optional<int> releaseAgeDays;
    bool fractionalRelease;
    bool mfa;
    FirebaseHealthScore expected;
};

class FirebaseScoreTest : public FirebaseFixture, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(FirebaseScoreTest, AreasScoreFromWhatIsHeld)
{
    const ScoreCase& c = GetParam();
    FirebaseService::Sections sections;
    sections.collections = {FirestoreCollectionInfo{"c", 1, {}, {}}};
    if (c.verified >= 0) {
        sections.authSummary.totalUsers = 10;
        sections.authSummary.emailVerifiedCount = c.verified;
    }
    sections.authSummary.mfaEnabled = c.mfa;
    for (int i = 0; i < c.functions; ++i) {
        CloudFunction f;
        f.name = QStringLiteral("f%1").arg(i);
        f.state = i < c.failed ? QStringLiteral("FAILED") : QStringLiteral("ACTIVE");
        sections.functions.append(f);
    }
    sections.buckets = {StorageBucket{"b", "b", {}, {}, {}, {}, false}};
    if (!c.rules.isEmpty())
        sections.activeRuleset = FirebaseRuleset{"r", "t", {{"f", c.rules}}};
    if (c.releaseAgeDays) {
        FirebaseHostingRelease release;
        release.name = QStringLiteral("r");
        const QDateTime at = clock.now().addDays(-*c.releaseAgeDays);
        release.releaseTime = at.toString(c.fractionalRelease ? Qt::ISODateWithMs : Qt::ISODate);
        sections.hostingReleases = {release};
    }
    service->setSections(sections);
    service->computeHealthScore();
    EXPECT_EQ(service->healthScore(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirebaseScoreTest,
    ::testing::Values(ScoreCase{"nineVerified", 9, 0, 0, {}, {}, false, false, {20, 15, 0, 0, 15, 0}},
                      ScoreCase{"eightVerified", 8, 0, 0, {}, {}, false, false, {20, 8, 0, 0, 15, 0}},
                      ScoreCase{"fiveVerified", 5, 0, 0, {}, {}, false, false, {20, 0, 0, 0, 15, 0}},
                      ScoreCase{"noUsersNoMfaPoints", -1, 0, 0, {}, {}, false, true, {20, 0, 0, 0, 15, 0}},
                      ScoreCase{"oneOfFourFailed", 0, 4, 1, {}, {}, false, false, {20, 0, 0, 10, 15, 0}},
                      ScoreCase{"twoOfFourFailed", 0, 4, 2, {}, {}, false, false, {20, 0, 0, 0, 15, 0}},
                      ScoreCase{"oneOfThreeFailed", 0, 3, 1, {}, {}, false, false, {20, 0, 0, 0, 15, 0}},
                      ScoreCase{"openRules", 0, 0, 0, "allow read: if true;", {}, false, false, {20, 0, 0, 0, 15, 0}},
                      ScoreCase{"secureRules", 0, 0, 0, "allow read: if request.auth != null;", {}, false, false, {20, 0, 0, 0, 15, 10}},
                      ScoreCase{"recentFractionalRelease", 0, 0, 0, {}, 1, true, false, {20, 0, 15, 0, 15, 0}},
                      ScoreCase{"oldRelease", 0, 0, 0, {}, 8, false, false, {20, 0, 5, 0, 15, 0}},
                      ScoreCase{"everything", 9, 2, 0, "allow read: if false;", 0, false, true, {20, 20, 15, 20, 15, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirebaseRecords, GradesAndColours)
{
    using Role = data::DisplayColor::Role;
    for (const auto& [total, grade, role] : {std::tuple{100, "A+", Role::hvSuccess}, std::tuple{90, "A+", Role::hvSuccess},
                                            std::tuple{89, "A", Role::hvSuccess}, std::tuple{80, "A", Role::hvSuccess},
                                            std::tuple{79, "B", Role::hvWarning}, std::tuple{59, "D", Role::hvDanger},
                                            std::tuple{49, "F", Role::hvDanger}, std::tuple{0, "F", Role::hvDanger}}) {
        const FirebaseHealthScore score{total, 0, 0, 0, 0, 0};
        EXPECT_EQ(score.grade(), QString::fromLatin1(grade)) << total;
        EXPECT_EQ(score.color().role, role) << total;
    }
}
