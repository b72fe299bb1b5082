// The brain's GitHub readers and file explanation against the loopback
// GitHub fake: addresses and headers, sorting, the token rule, error objects,
// non-UTF-8 bodies, Base64 with line feeds, slow and dropped answers.

#include "projects/RepositoryReaders.h"

#include "core/http/HttpError.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "integrations/github/GitHubError.h"
#include "state/AppState.h"
#include "support/FakeGitHubBrain.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace pellory;
using namespace pellory::projects;
using namespace pellory::test;
using namespace Qt::StringLiterals;
using Response = FakeHttpServer::Response;
using Kind = GitHubTreeNode::NodeKind;

namespace {

class NoKeychain : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

struct ReaderWorld {
    ReaderWorld()
        : settings(home.filePath(u"pellory.ini"_s))
        , appState(settings, std::make_shared<NoKeychain>())
        , readers({&appState, github.baseUrl()})
    {
        appState.setGithubToken(u"tok"_s);
    }

    ScratchDir home;
    FakeGitHubBrain github;
    Settings settings;
    AppState appState;
    RepositoryReaders readers;
};

QStringList names(const QList<GitHubTreeNode>& nodes)
{
    QStringList out;
    for (const GitHubTreeNode& node : nodes)
        out.append(node.name);
    return out;
}

template <class F>
void expectDecodeErrorContaining(F&& call, const QString& text)
{
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const json::DecodeError& error) {
        EXPECT_TRUE(error.text().contains(text)) << error.text().toStdString();
    }
}

} // namespace

TEST(RepositoryReaders, WithoutTokenNothingIsSent)
{
    ReaderWorld world;
    world.appState.setGithubToken(QString());
    EXPECT_FALSE(world.readers.githubToken());
    EXPECT_THROW(runTask(world.readers.fetchRootTree(u"o"_s, u"r"_s, u"main"_s)), github::GitHubError);
    EXPECT_THROW(runTask(world.readers.fetchDirectoryContents(u"o"_s, u"r"_s, u"src"_s)), github::GitHubError);
    EXPECT_THROW(runTask(world.readers.fetchRecentCommits(u"o"_s, u"r"_s)), github::GitHubError);
    EXPECT_THROW(runTask(world.readers.fetchOpenPullRequests(u"o"_s, u"r"_s)), github::GitHubError);
    try {
        (void)runTask(world.readers.fetchRecentCommits(u"o"_s, u"r"_s));
    } catch (const github::GitHubError& error) {
        EXPECT_EQ(error.code(), github::GitHubError::Code::userAuthenticationRequired);
    }
    EXPECT_EQ(runTask(world.readers.fetchReadme(u"o"_s, u"r"_s)), std::nullopt);
    EXPECT_EQ(runTask(world.readers.explainFile(u"o"_s, u"r"_s, u"a.md"_s)), u"Connect GitHub to explain files."_s);
    EXPECT_EQ(world.github.server.connectionCount(), 0);
}

TEST(RepositoryReaders, RootTreeKeepsTopLevelFoldersFirst)
{
    ReaderWorld world;
    world.github.tree("acme", "web", "main", Response::json(200, R"({"sha":"x","tree":[
        {"path":"src","type":"tree","sha":"s1"},
        {"path":"src/main.c","type":"blob","sha":"s2"},
        {"path":"README.md","type":"blob","sha":"s3","size":10}]})"));
    const QList<GitHubTreeNode> nodes = runTask(world.readers.fetchRootTree(u"acme"_s, u"web"_s, u"main"_s));
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes[0].name, u"src"_s);
    EXPECT_EQ(nodes[0].id, u"s1"_s);
    EXPECT_EQ(nodes[0].type, Kind::tree);
    ASSERT_TRUE(nodes[0].children);
    EXPECT_TRUE(nodes[0].children->isEmpty());
    EXPECT_EQ(nodes[1].name, u"README.md"_s);
    EXPECT_EQ(nodes[1].type, Kind::blob);
    EXPECT_FALSE(nodes[1].children);
    EXPECT_FALSE(nodes[1].isExpanded);

    ASSERT_EQ(world.github.server.requests().size(), 1);
    const FakeHttpServer::Request& request = world.github.server.requests()[0];
    EXPECT_EQ(request.target, "/repos/acme/web/git/trees/main?recursive=0");
    EXPECT_EQ(request.header("Authorization"), "Bearer tok");
    EXPECT_EQ(request.header("Accept"), "application/vnd.github+json");
}

TEST(RepositoryReaders, FolderListingSortsByCodePoints)
{
    struct Case {
        QByteArray listing;
        QStringList expected;
    };
    const QList<Case> cases{
        {R"([{"name":"b.txt","path":"d/b.txt","type":"file","sha":"1"},
             {"name":"A","path":"d/A","type":"dir","sha":"2"},
             {"name":"a.txt","path":"d/a.txt","type":"file","sha":"3"}])",
         {u"A"_s, u"a.txt"_s, u"b.txt"_s}},
        {R"([{"name":"a.txt","path":"a.txt","type":"file","sha":"1"},
             {"name":"B.txt","path":"B.txt","type":"file","sha":"2"}])",
         {u"B.txt"_s, u"a.txt"_s}},
        // "é" written decomposed sorts where the composed one does: after "z".
        {"[{\"name\":\"e\xcc\x81\",\"path\":\"x\",\"type\":\"file\",\"sha\":\"1\"},"
         "{\"name\":\"z\",\"path\":\"z\",\"type\":\"file\",\"sha\":\"2\"}]",
         {u"z"_s, u"e\u0301"_s}},
    };
    for (const Case& c : cases) {
        ReaderWorld world;
        world.github.contents("o", "r", "d", Response::json(200, c.listing));
        EXPECT_EQ(names(runTask(world.readers.fetchDirectoryContents(u"o"_s, u"r"_s, u"d"_s))), c.expected);
    }
}

TEST(RepositoryReaders, FolderPathWithSpaceIsEncoded)
{
    ReaderWorld world;
    world.github.contents("o", "r", "docs/my%20notes", Response::json(200, "[]"));
    EXPECT_TRUE(runTask(world.readers.fetchDirectoryContents(u"o"_s, u"r"_s, u"docs/my notes"_s)).isEmpty());
    ASSERT_EQ(world.github.server.requests().size(), 1);
    EXPECT_EQ(world.github.server.requests()[0].target, "/repos/o/r/contents/docs/my%20notes");
}

TEST(RepositoryReaders, ReadmeOnlyFromStatus200AndUtf8)
{
    struct Case {
        const char* name;
        Response response;
        std::optional<QString> expected;
    };
    const QList<Case> cases{
        {"ok", Response::text(200, "# Web \xe2\x9c\x93"), u"# Web \u2713"_s},
        {"not found", FakeGitHubBrain::error(404, "Not Found"), std::nullopt},
        {"not utf-8", Response::text(200, "caf\xe9"), std::nullopt},
        {"unauthorized", FakeGitHubBrain::error(401, "Bad credentials"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderWorld world;
        world.github.readme("o", "r", c.response);
        EXPECT_EQ(runTask(world.readers.fetchReadme(u"o"_s, u"r"_s)), c.expected);
        ASSERT_EQ(world.github.server.requests().size(), 1);
        EXPECT_EQ(world.github.server.requests()[0].header("Accept"), "application/vnd.github.raw+json");
    }
}

TEST(RepositoryReaders, CommitsAndPullRequests)
{
    ReaderWorld world;
    world.github.commits("o", "r", Response::json(200, FakeGitHubBrain::commitsJson({
        {"c1", "feat: login\n\nbody", "Ann", "2026-12-01T10:00:00Z"}, {"c2", "fix: x", "Bob", ""}})));
    world.github.pulls("o", "r", Response::json(200, FakeGitHubBrain::pullsJson(2)));
    const QList<github::GitHubCommit> commits = runTask(world.readers.fetchRecentCommits(u"o"_s, u"r"_s));
    ASSERT_EQ(commits.size(), 2);
    EXPECT_EQ(commits[0].sha, u"c1"_s);
    EXPECT_EQ(commits[0].commit.author.date, QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC));
    EXPECT_FALSE(commits[1].commit.author.date);
    EXPECT_EQ(runTask(world.readers.fetchOpenPullRequests(u"o"_s, u"r"_s)).size(), 2);
    const QList<QByteArray> targets{world.github.server.requests()[0].target, world.github.server.requests()[1].target};
    EXPECT_EQ(targets, (QList<QByteArray>{"/repos/o/r/commits?per_page=10", "/repos/o/r/pulls?state=open&per_page=5"}));
}

TEST(RepositoryReaders, ErrorObjectsFailAsDecodingNamingGitHubsWords)
{
    struct Case {
        int status;
        QByteArray message;
    };
    for (const Case& c : {Case{409, "Git Repository is empty."}, Case{401, "Bad credentials"}, Case{403, "API rate limit exceeded"},
                          Case{404, "Not Found"}}) {
        SCOPED_TRACE(c.status);
        ReaderWorld world;
        world.github.commits("o", "r", FakeGitHubBrain::error(c.status, c.message));
        world.github.tree("o", "r", "main", FakeGitHubBrain::error(c.status, c.message));
        const QString expected = u"GitHub answered %1: %2"_s.arg(c.status).arg(QString::fromUtf8(c.message));
        expectDecodeErrorContaining([&] { (void)runTask(world.readers.fetchRecentCommits(u"o"_s, u"r"_s)); }, expected);
        expectDecodeErrorContaining([&] { (void)runTask(world.readers.fetchRootTree(u"o"_s, u"r"_s, u"main"_s)); },
                                    expected);
    }
    // A body of the wrong shape without GitHub's words keeps the decoder's own text.
    ReaderWorld world;
    world.github.pulls("o", "r", Response::json(200, R"({"items":[]})"));
    EXPECT_THROW(runTask(world.readers.fetchOpenPullRequests(u"o"_s, u"r"_s)), json::DecodeError);
}

TEST(RepositoryReaders, TransportFailuresPassThrough)
{
    ReaderWorld world;
    world.github.commits("o", "r", Response::drop());
    EXPECT_THROW(runTask(world.readers.fetchRecentCommits(u"o"_s, u"r"_s)), http::TransportError);
    world.github.readme("o", "r", Response::drop());
    EXPECT_THROW(runTask(world.readers.fetchReadme(u"o"_s, u"r"_s)), http::TransportError);
}

TEST(RepositoryReaders, SlowAnswerIsAwaited)
{
    ReaderWorld world;
    world.github.pulls("o", "r", Response::json(200, FakeGitHubBrain::pullsJson(1)).pause(std::chrono::milliseconds(300)));
    EXPECT_EQ(runTask(world.readers.fetchOpenPullRequests(u"o"_s, u"r"_s)).size(), 1);
}

TEST(RepositoryReaders, ExplainFileDecodesBase64WithLineFeeds)
{
    ReaderWorld world;
    QByteArray swift;
    for (int i = 0; i < 39; ++i)
        swift += "// line\n";
    swift += "struct Home: View {}";
    world.github.contents("o", "r", "App/My%20Home.swift", FakeGitHubBrain::file(swift));
    EXPECT_EQ(runTask(world.readers.explainFile(u"o"_s, u"r"_s, u"App/My Home.swift"_s)),
              u"My Home.swift: SwiftUI view (~40 lines) defining UI components."_s);
}

TEST(RepositoryReaders, ExplainFileFallbacks)
{
    struct Case {
        const char* name;
        Response response;
        QString expected;
    };
    const QList<Case> cases{
        {"no content", FakeGitHubBrain::error(404, "Not Found"), u"Could not decode file content."_s},
        {"carriage return", Response::json(200, R"({"content":"aGk=\r\n"})"), u"Could not decode file content."_s},
        {"space", Response::json(200, R"({"content":"aG k="})"), u"Could not decode file content."_s},
        {"not utf-8", Response::json(200, R"({"content":"/w=="})"), u"x.txt: TXT file (~1 lines)."_s},
        {"empty", Response::json(200, R"({"content":""})"), u"x.txt: TXT file (~1 lines)."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderWorld world;
        world.github.contents("o", "r", "x.txt", c.response);
        EXPECT_EQ(runTask(world.readers.explainFile(u"o"_s, u"r"_s, u"x.txt"_s)), c.expected);
    }
    ReaderWorld world;
    world.github.contents("o", "r", "src", Response::json(200, R"([{"name":"a","path":"src/a","type":"file","sha":"1"}])"));
    EXPECT_THROW(runTask(world.readers.explainFile(u"o"_s, u"r"_s, u"src"_s)), json::DecodeError);
}

TEST(RepositoryReaders, ExplainFileLooksAtFirst3000Characters)
{
    ReaderWorld world;
    QByteArray text;
    for (int i = 0; i < 10000; ++i)
        text += "abcdefghij\n";
    world.github.contents("o", "r", "big.log", FakeGitHubBrain::file(text));
    EXPECT_EQ(runTask(world.readers.explainFile(u"o"_s, u"r"_s, u"big.log"_s)), u"big.log: LOG file (~273 lines)."_s);
}
