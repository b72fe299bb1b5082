// The repository file source against the GitHub fake: its addresses, how a
// file becomes text, what a write and a delete send.
#include "GitHubTestWorld.h"

#include "integrations/github/GitHubFileDataSource.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;
using namespace pellory::github;
using namespace pellory::test;
using namespace Qt::StringLiterals;
using Response = FakeHttpServer::Response;

namespace {

struct SourceWorld : GitHubWorld {
    GitHubFileDataSource source{u"o"_s, u"r"_s, u"main"_s, service, &appState};
};

const QString placeholder = u"[Binary file — cannot display]"_s;

} // namespace

TEST(GitHubFileDataSource, PropertiesNeedNoRequest)
{
    SourceWorld world;
    const files::FileDataSource& source = world.source;
    EXPECT_EQ(source.sourceLabel(), u"main"_s);
    EXPECT_FALSE(source.isLocal());
    EXPECT_TRUE(source.canDelete());
    EXPECT_EQ(world.github.connectionCount(), 0);
}

TEST(GitHubFileDataSource, ListingAddressesAndFields)
{
    struct Case {
        QString path;
        QByteArray target;
    };
    for (const Case& c : {Case{QString(), "/repos/o/r/contents?ref=main"}, Case{u"src"_s, "/repos/o/r/contents/src?ref=main"},
                          Case{u"docs/my notes"_s, "/repos/o/r/contents/docs/my%20notes?ref=main"}}) {
        SCOPED_TRACE(c.target.toStdString());
        SourceWorld world;
        world.github.enqueue(Response::json(200, R"([{"name":"a","path":"a","sha":"1","type":"dir","url":"x"},
            {"name":"b.txt","path":"b.txt","sha":"2","size":3,"type":"file"}])").header("X-RateLimit-Remaining", "10"));
        const QList<files::FileTreeItem> items = runTask(world.source.listDirectory(c.path));
        ASSERT_EQ(items.size(), 2);
        EXPECT_TRUE(items[0].isDirectory());
        EXPECT_FALSE(items[0].size);
        EXPECT_EQ(items[1].size, 3);
        ASSERT_EQ(world.github.requests().size(), 1);
        const auto& request = world.github.requests()[0];
        EXPECT_EQ(request.target, c.target);
        QList<QByteArray> names;
        for (const auto& [name, value] : request.headers)
            names.append(name);
        EXPECT_EQ(names, (QList<QByteArray>{"Host", "Authorization", "Accept", "X-GitHub-Api-Version", "Connection"}));
        EXPECT_EQ(request.header("Authorization"), "Bearer t0ken");
        // The listing does not read the rate limit.
        EXPECT_EQ(world.appState.githubRateLimitRemaining(), 5000);
    }
}

TEST(GitHubFileDataSource, ListingFailures)
{
    SourceWorld notFound;
    notFound.github.enqueue(Response::json(404, R"({"message":"Not Found"})").header("X-RateLimit-Remaining", "7"));
    EXPECT_THROW(runTask(notFound.source.listDirectory(u"src"_s)), json::DecodeError);
    EXPECT_EQ(notFound.appState.githubRateLimitRemaining(), 5000);
    EXPECT_EQ(notFound.reports, 0);

    SourceWorld badEntry;
    badEntry.github.enqueue(Response::json(200, R"([{"name":"a","path":"a","sha":"1","type":"dir"},{"name":"b","path":"b","type":"file"}])"));
    EXPECT_THROW(runTask(badEntry.source.listDirectory(QString())), json::DecodeError);

    SourceWorld signedOut;
    signedOut.appState.setGithubToken(QString());
    try {
        runTask(signedOut.source.listDirectory(QString()));
        ADD_FAILURE() << "listed without a token";
    } catch (const GitHubError& error) {
        EXPECT_EQ(error.code(), GitHubError::Code::userAuthenticationRequired);
    }
    EXPECT_EQ(signedOut.github.connectionCount(), 0);
}

TEST(GitHubFileDataSource, ReadingTurnsTheRecordIntoText)
{
    struct Case {
        const char* name;
        QByteArray members;
        QString text;
        bool binary;
    };
    const Case cases[] = {
        {"base64 with a line feed", R"("content":"aGk=\n","encoding":"base64")", u"hi"_s, false},
        {"another encoding keeps the text", R"("content":"aGk=\n","encoding":"utf-8")", u"aGk=\n"_s, false},
        {"no encoding keeps the text", R"("content":"plain")", u"plain"_s, false},
        {"no content", R"("encoding":"none")", placeholder, true},
        {"not UTF-8", R"("content":"/w==","encoding":"base64")", placeholder, true},
        {"carriage return before each line feed", R"("content":"aGVs\r\nbG8=\r\n","encoding":"base64")", placeholder, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceWorld world;
        world.github.enqueue(Response::json(200, R"({"name":"a","path":"a","sha":"blob1","size":2,)" + c.members + "}"));
        const files::FileText file = runTask(world.source.readFile(u"docs/a b.md"_s));
        EXPECT_EQ(file.content, c.text);
        EXPECT_EQ(file.isBinaryPlaceholder, c.binary);
        EXPECT_EQ(file.sha, u"blob1"_s);
        EXPECT_EQ(world.github.requests()[0].target, "/repos/o/r/contents/docs/a%20b.md?ref=main");
    }

    SourceWorld top;
    top.github.enqueue(Response::json(200, R"({"name":"a","path":"a","sha":"s","size":0})"));
    (void)runTask(top.source.readFile(QString()));
    EXPECT_EQ(top.github.requests()[0].target, "/repos/o/r/contents/?ref=main");
}

TEST(GitHubFileDataSource, WritingSendsACommit)
{
    struct Case {
        std::optional<QString> sha;
        QString sentSha;
    };
    for (const Case& c : {Case{std::nullopt, QString()}, Case{u"old1"_s, u"old1"_s}}) {
        SourceWorld world;
        world.github.enqueue(Response::json(200, R"({"content":{"name":"a","path":"a","sha":"newblob"},
            "commit":{"sha":"0123456789abcdef","message":"m"}})"));
        const files::FileWriteResult result = runTask(world.source.writeFile(u"dir/a.txt"_s, u"héllo"_s, u"Edit"_s, c.sha));
        EXPECT_EQ(result.status, u"Committed: 0123456"_s);
        EXPECT_EQ(result.sha, u"newblob"_s);
        const auto& request = world.github.requests()[0];
        EXPECT_EQ(request.method, "PUT");
        EXPECT_EQ(request.target, "/repos/o/r/contents/dir/a.txt");
        EXPECT_EQ(QJsonDocument::fromJson(request.body).object(),
                  (QJsonObject{{u"message"_s, u"Edit"_s}, {u"content"_s, QString::fromLatin1(u"héllo"_s.toUtf8().toBase64())},
                               {u"sha"_s, c.sentSha}, {u"branch"_s, u"main"_s}}));
    }

    SourceWorld shortSha;
    shortSha.github.enqueue(Response::json(200, R"({"content":null,"commit":{"sha":"abc","message":"m"}})"));
    const files::FileWriteResult result = runTask(shortSha.source.writeFile(u"a"_s, u"x"_s, u"m"_s, std::nullopt));
    EXPECT_EQ(result.status, u"Committed: abc"_s);
    EXPECT_FALSE(result.sha);

    SourceWorld refused;
    refused.github.enqueue(Response::json(409, R"({"message":"a does not match b"})"));
    try {
        runTask(refused.source.writeFile(u"a"_s, u"x"_s, u"m"_s, u"stale"_s));
        ADD_FAILURE() << "a refused write succeeded";
    } catch (const GitHubError& error) {
        EXPECT_EQ(error.description(), u"GitHub API error (409): a does not match b"_s);
    }
    EXPECT_EQ(refused.reports, 1);
}

TEST(GitHubFileDataSource, DeletingSendsExactlyThreeMembers)
{
    SourceWorld world;
    world.github.enqueue(Response::json(200, R"({"content":null,"commit":{"sha":"c","message":"m"}})"));
    runTask(world.source.deleteFile(u"dir/a.txt"_s, u"Remove"_s, u"blob1"_s));
    const auto& request = world.github.requests()[0];
    EXPECT_EQ(request.method, "DELETE");
    EXPECT_EQ(request.target, "/repos/o/r/contents/dir/a.txt");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(QJsonDocument::fromJson(request.body).object(),
              (QJsonObject{{u"message"_s, u"Remove"_s}, {u"sha"_s, u"blob1"_s}, {u"branch"_s, u"main"_s}}));
}
