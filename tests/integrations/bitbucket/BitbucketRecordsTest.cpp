// Bitbucket's wire records: what decodes, what fails the whole answer, the
// timestamp forms, repository names and commit author names.
#include "integrations/bitbucket/BitbucketRecords.h"
#include "integrations/bitbucket/BitbucketService.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

using namespace Qt::StringLiterals;
namespace json = pellory::json;
using namespace pellory::bitbucket;
using Kind = json::DecodeErrorKind;

namespace {

QByteArray pullRequestJson(const QByteArray& description = R"("Adds the thing")")
{
    return R"({"id":7,"title":"Fix","description":)" + description + R"(,"state":"OPEN",
        "author":{"display_name":"Ada"},
        "source":{"branch":{"name":"feature/x"}},"destination":{"branch":{"name":"main"}},
        "created_on":"2024-03-05T10:11:12.345+00:00","updated_on":"2024-03-06T08:00:00Z",
        "links":{"html":{"href":"https://example.test/pr/7"}}})";
}

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

template <class T>
T decodeBB(const QByteArray& bytes)
{
    return json::decode<T>(QByteArrayView(bytes), bitbucketDateRule());
}

// The failure of decoding `bytes`, or a test failure when it decodes.
std::optional<json::DecodeError> failureOf(const std::function<void()>& decode)
{
    try {
        decode();
    } catch (const json::DecodeError& error) {
        return error;
    }
    return std::nullopt;
}

BBRepo sampleRepo()
{
    return {u"{r-1}"_s, u"ws/repo"_s, true, u"git"_s, utc(2024, 3, 5, 10, 0, 0)};
}

} // namespace

TEST(BitbucketRecords, PullRequestPageDecodesEveryField)
{
    const auto page = decodeBB<BBPage<BBPullRequest>>(
        R"({"values":[)" + pullRequestJson() + R"(],"size":1,"page":1,"pagelen":10,"next":"https://x/?page=2"})");
    ASSERT_EQ(page.values.size(), 1);
    EXPECT_EQ(page.size, 1);
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(page.pagelen, 10);
    const BBPullRequest& pr = page.values.first();
    EXPECT_EQ(pr.id, 7);
    EXPECT_EQ(pr.title, u"Fix"_s);
    EXPECT_EQ(pr.description, u"Adds the thing"_s);
    EXPECT_EQ(pr.state, u"OPEN"_s);
    EXPECT_EQ(pr.author.displayName, u"Ada"_s);
    EXPECT_EQ(pr.source.branch.name, u"feature/x"_s);
    EXPECT_EQ(pr.destination.branch.name, u"main"_s);
    EXPECT_EQ(pr.createdOn, utc(2024, 3, 5, 10, 11, 12, 345));
    EXPECT_EQ(pr.updatedOn, utc(2024, 3, 6, 8, 0, 0));
    EXPECT_EQ(pr.links.html.href, u"https://example.test/pr/7"_s);
}

TEST(BitbucketRecords, PagesAndPullRequestsFailOrDecodeByPresence)
{
    struct Case {
        const char* name;
        QByteArray json;
        std::optional<Kind> failure; // none: decodes
    };
    const Case cases[] = {
        {"no values", R"({"size":0,"page":1})", Kind::KeyNotFound},
        {"values null", R"({"values":null})", Kind::ValueNotFound},
        {"values not a list", R"({"values":{}})", Kind::TypeMismatch},
        {"values alone", R"({"values":[]})", std::nullopt},
        {"next link ignored", R"({"values":[],"next":"https://x/?page=2","previous":1})", std::nullopt},
        {"null description fails the page",
         R"({"values":[)" + pullRequestJson() + "," + pullRequestJson("null") + "]}", Kind::ValueNotFound},
        {"numeric description", R"({"values":[)" + pullRequestJson("5") + "]}", Kind::TypeMismatch},
        {"id as text", R"({"values":[{"id":"7"}]})", Kind::TypeMismatch},
        {"size as text", R"({"values":[],"size":"1"})", Kind::TypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = failureOf([&] { (void)decodeBB<BBPage<BBPullRequest>>(c.json); });
        ASSERT_EQ(failure.has_value(), c.failure.has_value()) << (failure ? failure->what() : "decoded");
        if (failure) {
            EXPECT_EQ(failure->kind(), *c.failure) << failure->what();
        }
    }

    const auto bare = decodeBB<BBPage<BBPullRequest>>(R"({"values":[]})");
    EXPECT_FALSE(bare.size.has_value());
    EXPECT_FALSE(bare.page.has_value());
    EXPECT_FALSE(bare.pagelen.has_value());
}

TEST(BitbucketRecords, PipelineOptionalsStayAbsent)
{
    struct Case {
        const char* name;
        QByteArray json;
        std::optional<QDateTime> completedOn;
        std::optional<QString> refName;
        std::optional<QString> result;
    };
    const Case cases[] = {
        {"complete",
         R"({"uuid":"{p}","build_number":12,"state":{"name":"COMPLETED","result":{"name":"SUCCESSFUL"}},
             "created_on":"2024-03-05T10:00:00Z","completed_on":"2024-03-05T10:05:00.5+02:00",
             "target":{"ref_name":"main"}})",
         utc(2024, 3, 5, 8, 5, 0, 500), u"main"_s, u"SUCCESSFUL"_s},
        {"running, no ref",
         R"({"uuid":"{p}","build_number":12,"state":{"name":"IN_PROGRESS"},
             "created_on":"2024-03-05T10:00:00Z","target":{}})",
         std::nullopt, std::nullopt, std::nullopt},
        {"nulls",
         R"({"uuid":"{p}","build_number":12,"state":{"name":"PENDING","result":null},
             "created_on":"2024-03-05T10:00:00Z","completed_on":null,"target":{"ref_name":null}})",
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pipeline = decodeBB<BBPipeline>(c.json);
        EXPECT_EQ(pipeline.buildNumber, 12);
        EXPECT_EQ(pipeline.createdOn, utc(2024, 3, 5, 10, 0, 0));
        EXPECT_EQ(pipeline.completedOn, c.completedOn);
        EXPECT_EQ(pipeline.target.refName, c.refName);
        EXPECT_EQ(pipeline.state.result ? std::optional(pipeline.state.result->name) : std::nullopt, c.result);
    }

    // An optional of the wrong type still fails.
    const auto failure = failureOf([] {
        (void)decodeBB<BBPipeline>(R"({"uuid":"{p}","build_number":1,"state":{"name":"X"},
            "created_on":"2024-03-05T10:00:00Z","completed_on":5,"target":{}})");
    });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind(), Kind::TypeMismatch);
}

TEST(BitbucketRecords, TimestampsReadWithOrWithoutAFraction)
{
    struct Case {
        const char* name;
        QByteArray value;
        std::optional<QDateTime> moment;
        std::optional<Kind> failure;
        QString message;
    };
    const Case cases[] = {
        {"fraction, zero offset with colon", R"("2024-03-05T10:11:12.345+00:00")", utc(2024, 3, 5, 10, 11, 12, 345), {}, {}},
        {"whole seconds, zero offset with colon", R"("2024-03-05T10:11:12+00:00")", utc(2024, 3, 5, 10, 11, 12), {}, {}},
        {"six fraction digits", R"("2024-03-05T10:11:12.123456+00:00")", utc(2024, 3, 5, 10, 11, 12, 123), {}, {}},
        {"offset east", R"("2024-03-05T10:11:12+01:30")", utc(2024, 3, 5, 8, 41, 12), {}, {}},
        {"bare date", R"("2024-03-05")", {}, Kind::DataCorrupted, u"Cannot decode date: 2024-03-05"_s},
        {"no zone", R"("2024-03-05T10:11:12")", {}, Kind::DataCorrupted, u"Cannot decode date: 2024-03-05T10:11:12"_s},
        {"number", "1709633472", {}, Kind::TypeMismatch, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray json = R"({"hash":"abc","message":"m","author":{"raw":"A"},"date":)" + c.value + "}";
        if (c.moment) {
            EXPECT_EQ(decodeBB<BBCommit>(json).date, *c.moment);
            continue;
        }
        const auto failure = failureOf([&] { (void)decodeBB<BBCommit>(json); });
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind(), *c.failure);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(failure->message(), c.message);
        }
    }
}

TEST(BitbucketRecords, RepositoryNamesSplitAtEverySlash)
{
    struct Case {
        QString fullName;
        QString workspace;
        QString slug;
    };
    const Case cases[] = {
        {u""_s, u""_s, u""_s},
        {u"a"_s, u"a"_s, u"a"_s},
        {u"a/b/c"_s, u"a"_s, u"c"_s},
        {u"team/tools"_s, u"team"_s, u"tools"_s},
        {u"/x"_s, u""_s, u"x"_s},
        {u"x/"_s, u"x"_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName.toStdString());
        BBRepo repo = sampleRepo();
        repo.fullName = c.fullName;
        EXPECT_EQ(repo.workspace(), c.workspace);
        EXPECT_EQ(repo.slug(), c.slug);
    }
}

TEST(BitbucketRecords, RepositoriesCompareAndHashOnAllFields)
{
    const BBRepo base = sampleRepo();
    const std::pair<const char*, std::function<void(BBRepo&)>> changes[] = {
        {"uuid", [](BBRepo& r) { r.uuid = u"{r-2}"_s; }},
        {"fullName", [](BBRepo& r) { r.fullName = u"ws/other"_s; }},
        {"isPrivate", [](BBRepo& r) { r.isPrivate = false; }},
        {"scm", [](BBRepo& r) { r.scm = u"hg"_s; }},
        {"updatedOn", [](BBRepo& r) { r.updatedOn = r.updatedOn.addSecs(1); }},
    };
    QSet<BBRepo> set{base};
    for (const auto& [field, change] : changes) {
        SCOPED_TRACE(field);
        BBRepo other = base;
        change(other);
        EXPECT_NE(other, base);
        EXPECT_FALSE(set.contains(other));
        set.insert(other);
    }
    EXPECT_EQ(set.size(), 6);

    BBRepo same = base;
    EXPECT_EQ(same, base);
    EXPECT_EQ(qHash(same, 17), qHash(base, 17));
    EXPECT_TRUE(set.contains(same));

    const BBRepo decoded = decodeBB<BBRepo>(
        R"({"uuid":"{r-1}","full_name":"ws/repo","is_private":true,"scm":"git","updated_on":"2024-03-05T10:00:00.000+00:00","language":"c"})");
    EXPECT_EQ(decoded, base);
    const auto wrongFlag = failureOf([] {
        (void)decodeBB<BBRepo>(R"({"uuid":"u","full_name":"a/b","is_private":"yes","scm":"git","updated_on":"2024-03-05T10:00:00Z"})");
    });
    ASSERT_TRUE(wrongFlag.has_value());
    EXPECT_EQ(wrongFlag->kind(), Kind::TypeMismatch);
}

TEST(BitbucketRecords, CommitAuthorNames)
{
    struct Case {
        const char* name;
        QByteArray author;
        QString displayName;
    };
    const Case cases[] = {
        {"matched user wins over raw", R"({"raw":"Someone Else <s@e.org>","user":{"display_name":"Ada L","account_id":"1"}})", u"Ada L"_s},
        {"user name kept as sent", R"({"raw":"Ada","user":{"display_name":"  Ada  "}})", u"  Ada  "_s},
        {"name before the address", R"({"raw":"  Ada Lovelace <ada@example.org>"})", u"Ada Lovelace"_s},
        {"tabs trimmed", "{\"raw\":\"\\tAda\\t<a@b>\"}", u"Ada"_s},
        {"starts with the address", R"({"raw":"<ada@example.org>"})", u""_s},
        {"no address", R"({"raw":"  Ada  "})", u"Ada"_s},
        {"line break kept", "{\"raw\":\"Ada\\n <a@b>\"}", u"Ada\n"_s},
        {"null user", R"({"raw":"Ada <a@b>","user":null})", u"Ada"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto commit = decodeBB<BBCommit>(
            R"({"hash":"abc","message":"m","date":"2024-03-05T10:00:00Z","author":)" + c.author + "}");
        EXPECT_EQ(commit.author.displayName(), c.displayName);
    }
}

TEST(BitbucketRecords, EncodingWritesTheSameKeysAndLeavesAbsentOptionalsOut)
{
    const auto pipeline = decodeBB<BBPipeline>(
        R"({"uuid":"{p}","build_number":3,"state":{"name":"IN_PROGRESS"},"created_on":"2024-03-05T10:00:00Z","target":{}})");
    const QJsonObject written = json::toJsonValue(pipeline, bitbucketWriteDateRule()).toObject();
    EXPECT_EQ(written.keys(), (QStringList{u"build_number"_s, u"created_on"_s, u"state"_s, u"target"_s, u"uuid"_s}));
    EXPECT_EQ(written.value("state"_L1).toObject().keys(), QStringList{u"name"_s});
    EXPECT_TRUE(written.value("target"_L1).toObject().isEmpty());
    EXPECT_EQ(written.value("created_on"_L1).toString(), u"2024-03-05T10:00:00.000Z"_s);

    // Read back, every record is what it was, milliseconds included.
    const auto pr = decodeBB<BBPullRequest>(pullRequestJson());
    EXPECT_EQ(decodeBB<BBPullRequest>(json::encode(pr, bitbucketWriteDateRule())), pr);
    const auto commit = decodeBB<BBCommit>(
        R"({"hash":"abc","message":"m","date":"2024-03-05T10:00:00Z","author":{"raw":"A <a@b>","user":{"display_name":"A"}}})");
    EXPECT_EQ(decodeBB<BBCommit>(json::encode(commit, bitbucketWriteDateRule())), commit);
    const BBRepo repo = sampleRepo();
    EXPECT_EQ(decodeBB<BBRepo>(json::encode(repo, bitbucketWriteDateRule())), repo);
}

TEST(BitbucketRecords, ResponseRecordsOfTheClient)
{
    using Service = BitbucketService;
    const auto empty = json::decode<Service::BBUserResponse>(QByteArrayView("{}"));
    EXPECT_EQ(empty, Service::BBUserResponse{});
    const auto user = json::decode<Service::BBUserResponse>(QByteArrayView(R"({"display_name":"Ada","account_id":"5"})"));
    EXPECT_EQ(user.displayName, u"Ada"_s);
    EXPECT_EQ(user.accountId, u"5"_s);
    EXPECT_EQ(json::decode<Service::BranchItem>(QByteArrayView(R"({"name":"main","target":{}})")).name, u"main"_s);
    EXPECT_THROW((void)json::decode<Service::TagItem>(QByteArrayView(R"({"name":null})")), json::DecodeError);
}
