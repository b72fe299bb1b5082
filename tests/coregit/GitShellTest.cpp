#include "core/async/Cancelled.h"
#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "core/git/GitShell.h"
#include "core/time/Clock.h"
#include "support/GitFixture.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <functional>
#include <signal.h>

using namespace pellory;
using pellory::test::GitFixture;
using pellory::test::runTask;

namespace {

// Points GitShell at another executable for one test.
class ScopedGitExecutable {
public:
    explicit ScopedGitExecutable(const QString& path) { GitShell::setExecutable(path); }
    ~ScopedGitExecutable() { GitShell::setExecutable({}); }
};

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// ---- the argument lists ---------------------------------------------------

// Each case runs one operation against a stand-in git that records every
// invocation: its working directory, then its arguments one per line.
struct ArgumentCase {
    const char* name;
    std::function<void(const QString& workingCopy)> call;
    QList<QStringList> expected; // per run: the arguments
    bool inWorkingCopy = true;
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

class GitShellArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(GitShellArguments, RunsGitWithTheseArguments)
{
    GitFixture fixture;
    const QString log = fixture.path(QStringLiteral("calls.log"));
    const QString workingCopy = fixture.path(QStringLiteral("wc"));
    QDir().mkpath(workingCopy);
    const ScopedGitExecutable fake(fixture.fakeGit(
        QStringLiteral("git"),
        QStringLiteral("{ echo \"@ $(pwd)\"; printf '%s\\n' \"$@\"; } >> '%1'").arg(log)));

    GetParam().call(workingCopy);

    QList<QStringList> runs;
    QStringList directories;
    for (const QString& line : readLines(log)) {
        if (line.startsWith(QStringLiteral("@ "))) {
            directories << line.mid(2);
            runs.append(QStringList());
        } else if (!runs.isEmpty()) {
            runs.last() << line;
        }
    }
    EXPECT_EQ(runs, GetParam().expected);
    for (const QString& dir : directories) {
        if (GetParam().inWorkingCopy)
            EXPECT_EQ(QDir(dir).canonicalPath(), QDir(workingCopy).canonicalPath());
        else
            EXPECT_EQ(QDir(dir).canonicalPath(), QDir::current().canonicalPath());
    }
}

QStringList args(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, GitShellArguments,
    ::testing::Values(
        ArgumentCase{"diff", [](const QString& wc) { runTask(GitShell::diff("main", "topic", 5, wc, {})); },
                     {args({"diff", "--unified=5", "--no-color", "main..topic"})}},
        ArgumentCase{"localBranches", [](const QString& wc) { runTask(GitShell::localBranches(wc, {})); },
                     {args({"branch", "--format=%(refname:short)"}), args({"tag", "--list", "--sort=-creatordate"}),
                      args({"branch", "-r", "--format=%(refname:short)"})}},
        ArgumentCase{"fileHistory",
                     [](const QString& wc) { runTask(GitShell::fileHistory("src/a b.txt", 200, wc, {})); },
                     {args({"log", "--follow", "--format=%H\t%s\t%an\t%ae\t%aI", "--numstat", "-200", "--",
                            "src/a b.txt"})}},
        ArgumentCase{"show", [](const QString& wc) { runTask(GitShell::show("abc123", "dir/f.txt", wc, {})); },
                     {args({"show", "abc123:dir/f.txt"})}},
        ArgumentCase{"diffFiles", [](const QString&) { runTask(GitShell::diffFiles("/l/a.txt", "/r/-b.txt", {})); },
                     {args({"diff", "--no-index", "--unified=5", "--no-color", "--", "/l/a.txt", "/r/-b.txt"})},
                     false},
        ArgumentCase{"conflictedFiles", [](const QString& wc) { runTask(GitShell::conflictedFiles(wc, {})); },
                     {args({"diff", "--name-only", "--diff-filter=U"})}},
        ArgumentCase{"add", [](const QString& wc) { runTask(GitShell::add("-rf.txt", wc, {})); },
                     {args({"add", "--", "-rf.txt"})}},
        ArgumentCase{"commit", [](const QString& wc) { runTask(GitShell::commit("-m message", wc, {})); },
                     {args({"commit", "-m", "-m message"})}},
        ArgumentCase{"commit of one path",
                     [](const QString& wc) { runTask(GitShell::commit("Save", wc, {}, {"notes/a.md"})); },
                     {args({"commit", "-m", "Save", "--", "notes/a.md"})}},
        ArgumentCase{"push", [](const QString& wc) { runTask(GitShell::push(wc, {})); }, {args({"push"})}},
        ArgumentCase{"initRepository", [](const QString& wc) { runTask(GitShell::initRepository(wc, {})); },
                     {args({"init"})}},
        ArgumentCase{"clone", [](const QString&) { runTask(GitShell::clone("https://host/r.git", "/tmp/dest", {})); },
                     {args({"clone", "--", "https://host/r.git", "/tmp/dest"})}, false},
        ArgumentCase{"resolveOurs", [](const QString& wc) { runTask(GitShell::resolveOurs("c.txt", wc, {})); },
                     {args({"checkout", "--ours", "--", "c.txt"}), args({"add", "--", "c.txt"})}},
        ArgumentCase{"resolveTheirs", [](const QString& wc) { runTask(GitShell::resolveTheirs("c.txt", wc, {})); },
                     {args({"checkout", "--theirs", "--", "c.txt"}), args({"add", "--", "c.txt"})}},
        ArgumentCase{"currentBranch", [](const QString& wc) { runTask(GitShell::currentBranch(wc, {})); },
                     {args({"branch", "--show-current"})}},
        ArgumentCase{"currentBranch without a folder",
                     [](const QString&) { runTask(GitShell::currentBranch(std::nullopt, {})); },
                     {args({"branch", "--show-current"})}, false},
        ArgumentCase{"aheadBehind", [](const QString& wc) { runTask(GitShell::aheadBehind(wc, {})); },
                     {args({"rev-list", "--left-right", "--count", "HEAD...@{upstream}"})}},
        ArgumentCase{"run", [](const QString& wc) { runTask(GitShell::run({"reset", "--soft", "HEAD~1"}, wc, {})); },
                     {args({"reset", "--soft", "HEAD~1"})}}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) {
        QString name = QString::fromUtf8(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

// ---- references that look like options -------------------------------------

struct RefusedCase {
    const char* name;
    std::function<void(const QString& workingCopy)> call;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class GitShellRefusesOptions : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(GitShellRefusesOptions, BeforeGitRuns)
{
    GitFixture fixture;
    const auto repo = fixture.changesRepo(QStringLiteral("repo"));
    const QStringList before = QDir(repo.path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList cwdBefore = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    try {
        GetParam().call(repo.path);
        ADD_FAILURE() << "the reference was not refused";
    } catch (const GitShell::RefusedArgument& refused) {
        EXPECT_TRUE(refused.message().contains(QStringLiteral("--output=x"))) << refused.what();
    }

    EXPECT_EQ(QDir(repo.path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), cwdBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, GitShellRefusesOptions,
    ::testing::Values(
        RefusedCase{"diff_base", [](const QString& wc) { runTask(GitShell::diff("--output=x", "HEAD", 5, wc, {})); }},
        RefusedCase{"diff_head", [](const QString& wc) { runTask(GitShell::diff("HEAD~1", "--output=x", 5, wc, {})); }},
        RefusedCase{"show", [](const QString& wc) { runTask(GitShell::show("--output=x", "keep.txt", wc, {})); }},
        RefusedCase{"clone", [](const QString& wc) {
                        runTask(GitShell::clone("--output=x", QDir(wc).filePath(QStringLiteral("copy")), {}));
                    }}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// ---- results against real repositories --------------------------------------

TEST(GitShell, DiffShowsRenameBinaryModeAndEmptyFile)
{
    GitFixture fixture;
    const auto repo = fixture.changesRepo(QStringLiteral("repo"));

    const QString diff = runTask(GitShell::diff(repo.base, repo.head, 5, repo.path, {}));

    EXPECT_TRUE(diff.contains(QStringLiteral("-keep line 5\n+keep line five\n"))) << diff.toStdString();
    EXPECT_TRUE(diff.contains(QStringLiteral("rename from old-name.txt\nrename to new-name.txt\n")));
    EXPECT_TRUE(diff.contains(QStringLiteral("Binary files a/image.bin and b/image.bin differ")));
    EXPECT_TRUE(diff.contains(QStringLiteral("diff --git a/script.sh b/script.sh\nold mode 100644\nnew mode 100755\n")));
    EXPECT_TRUE(diff.contains(QStringLiteral("diff --git a/empty.txt b/empty.txt\nnew file mode 100644\n")));
    // Five lines of context around the one changed line.
    EXPECT_TRUE(diff.contains(QStringLiteral("@@ -1,10 +1,10 @@")));
}

TEST(GitShell, DiffOfEqualRefsIsEmptyAndAFailureIsEmpty)
{
    GitFixture fixture;
    const auto repo = fixture.changesRepo(QStringLiteral("repo"));
    EXPECT_EQ(runTask(GitShell::diff(repo.head, repo.head, 5, repo.path, {})), QString());
    EXPECT_EQ(runTask(GitShell::diff(QStringLiteral("no-such-ref"), repo.head, 5, repo.path, {})), QString());
}

TEST(GitShell, ShowReadsAFileAtARevision)
{
    GitFixture fixture;
    const auto repo = fixture.changesRepo(QStringLiteral("repo"));
    const QString before = runTask(GitShell::show(repo.base, QStringLiteral("keep.txt"), repo.path, {}));
    EXPECT_TRUE(before.contains(QStringLiteral("keep line 5\n")));
    EXPECT_FALSE(before.contains(QStringLiteral("five")));
}

TEST(GitShell, AFailedRunCarriesCodeAndOutput)
{
    GitFixture fixture;
    const QString repo = fixture.initRepo(QStringLiteral("repo"));
    try {
        runTask(GitShell::show(QStringLiteral("HEAD"), QStringLiteral("missing.txt"), repo, {}));
        ADD_FAILURE() << "show of a missing file succeeded";
    } catch (const GitShell::ShellError& error) {
        EXPECT_EQ(error.code(), 128);
        EXPECT_TRUE(error.output().startsWith(QStringLiteral("fatal: "))) << error.what();
        EXPECT_EQ(error.message(), QStringLiteral("git exited 128: ") + error.output());
    }
}

TEST(GitShell, FileHistoryFollowsRenamesWithCounts)
{
    GitFixture fixture;
    const auto repo = fixture.changesRepo(QStringLiteral("repo"));

    const auto keep = runTask(GitShell::fileHistory(QStringLiteral("keep.txt"), 200, repo.path, {}));
    ASSERT_EQ(keep.size(), 2);
    EXPECT_EQ(keep[0].sha, repo.head);
    EXPECT_EQ(keep[0].message, QStringLiteral("The changes"));
    EXPECT_EQ(keep[0].authorName, QString::fromLatin1(GitFixture::kUserName));
    EXPECT_EQ(keep[0].authorEmail, QString::fromLatin1(GitFixture::kUserEmail));
    EXPECT_EQ(keep[0].additions, 1);
    EXPECT_EQ(keep[0].deletions, 1);
    EXPECT_EQ(keep[1].sha, repo.base);
    EXPECT_EQ(keep[1].additions, 10);
    EXPECT_EQ(keep[1].deletions, 0);
    EXPECT_LT(keep[1].date, keep[0].date);

    const auto moved = runTask(GitShell::fileHistory(QStringLiteral("new-name.txt"), 200, repo.path, {}));
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved[1].additions, 20);

    const auto limited = runTask(GitShell::fileHistory(QStringLiteral("keep.txt"), 1, repo.path, {}));
    EXPECT_EQ(limited.size(), 1);
}

TEST(GitShell, FileHistoryParsing)
{
    const QString sha1(40, QLatin1Char('a'));
    const QString sha2(40, QLatin1Char('b'));
    time::ManualClock clock(QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC));
    const time::ClockOverride pinned(clock);
    const QString output = QStringLiteral("preamble\tline\twith\tfive\tfields\n") + sha1
        + QStringLiteral("\tFix\tAda\tada@x.invalid\t2024-05-06T07:08:09+02:00\textra\n\n3\t1\tf.txt\n-\t-\timg.bin\n+2\t-1\tg.txt\n")
        + sha2 + QStringLiteral("\tOlder\tBo\tbo@x.invalid\tnot a date\n\n4\t0\tf.txt\n") + QStringLiteral("short\ta\tb\tc\td\n");

    const auto revisions = GitShell::parseFileHistory(output);

    ASSERT_EQ(revisions.size(), 2);
    EXPECT_EQ(revisions[0].sha, sha1);
    EXPECT_EQ(revisions[0].message, QStringLiteral("Fix"));
    EXPECT_EQ(revisions[0].authorName, QStringLiteral("Ada"));
    EXPECT_EQ(revisions[0].date, QDateTime(QDate(2024, 5, 6), QTime(5, 8, 9), Qt::UTC));
    EXPECT_EQ(revisions[0].additions, 5);
    EXPECT_EQ(revisions[0].deletions, 0);
    EXPECT_EQ(revisions[1].date, clock.now());
    EXPECT_EQ(revisions[1].additions, 4);
    EXPECT_EQ(revisions[1].deletions, 0);
}

TEST(GitShell, AheadBehindParsing)
{
    EXPECT_EQ(GitShell::parseAheadBehind(QStringLiteral("3\t1\n")), std::make_pair(3, 1));
    EXPECT_EQ(GitShell::parseAheadBehind(QStringLiteral("7\n")), std::make_pair(0, 0));
    EXPECT_EQ(GitShell::parseAheadBehind(QStringLiteral("a\t1\n")), std::make_pair(0, 0));
    EXPECT_EQ(GitShell::parseAheadBehind(QString()), std::make_pair(0, 0));
}

TEST(GitShell, LocalBranchesTakeTheTwentyNewestTags)
{
    GitFixture fixture;
    const QString upstream = fixture.bareUpstream(QStringLiteral("upstream.git"));
    const QString seed = fixture.initRepo(QStringLiteral("seed"));
    fixture.git(seed, {QStringLiteral("push"), QStringLiteral("-q"), upstream, QStringLiteral("main")});
    const QString repo = fixture.cloneOf(upstream, QStringLiteral("clone"));
    fixture.git(repo, {QStringLiteral("branch"), QStringLiteral("Zeta")});
    for (int i = 1; i <= 30; ++i) {
        // Annotated tags: each gets the fixture's next date, so "newest" is well defined.
        fixture.git(repo, {QStringLiteral("tag"), QStringLiteral("-a"), QStringLiteral("-m"), QStringLiteral("t"),
                           QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0'))});
    }

    const QStringList names = runTask(GitShell::localBranches(repo, {}));

    QStringList expected{QStringLiteral("Zeta"), QStringLiteral("main"), QStringLiteral("origin/HEAD"),
                         QStringLiteral("origin/main")};
    for (int i = 11; i <= 30; ++i)
        expected << QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(names.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));

    EXPECT_EQ(runTask(GitShell::localBranches(fixture.root(), {})), QStringList());
}

TEST(GitShell, LocalBranchesDropDuplicatesAndSortByCodePoint)
{
    GitFixture fixture;
    // Branches, then tags, then 25 remote branches, as three separate runs.
    const ScopedGitExecutable fake(fixture.fakeGit(QStringLiteral("git"), QStringLiteral(
        "case \"$1 $2\" in\n"
        "'branch --format=%(refname:short)') printf 'main\\nrelease\\nAlpha\\n' ;;\n"
        "'tag --list') printf 'release\\nv1\\n\\n' ;;\n"
        "'branch -r') i=1; while [ $i -le 25 ]; do echo \"r/b$i\"; i=$((i+1)); done ;;\n"
        "esac")));

    const QStringList names = runTask(GitShell::localBranches(fixture.root(), {}));

    QStringList expected{QStringLiteral("Alpha"), QStringLiteral("main"), QStringLiteral("release"), QStringLiteral("v1")};
    for (int i = 1; i <= 20; ++i)
        expected << QStringLiteral("r/b%1").arg(i);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
}

TEST(GitShell, ConflictedFilesAndResolution)
{
    for (const auto style : {GitFixture::ConflictStyle::Merge, GitFixture::ConflictStyle::Diff3}) {
        GitFixture fixture;
        auto repo = fixture.conflictRepo(QStringLiteral("repo"), {style});
        const QByteArray marked = fixture.readFile(repo.path, repo.file);
        EXPECT_TRUE(marked.contains("<<<<<<< HEAD\n"));
        EXPECT_EQ(marked.contains("|||||||"), style == GitFixture::ConflictStyle::Diff3);

        EXPECT_EQ(runTask(GitShell::conflictedFiles(repo.path, {})), QStringList{repo.file});

        if (style == GitFixture::ConflictStyle::Merge) {
            runTask(GitShell::resolveOurs(repo.file, repo.path, {}));
            EXPECT_EQ(fixture.readFile(repo.path, repo.file), repo.ours);
        } else {
            runTask(GitShell::resolveTheirs(repo.file, repo.path, {}));
            EXPECT_EQ(fixture.readFile(repo.path, repo.file), repo.theirs);
        }
        EXPECT_EQ(runTask(GitShell::conflictedFiles(repo.path, {})), QStringList());
    }
}

TEST(GitShell, ConflictFixtureWithBinaryAndDeletedFiles)
{
    GitFixture fixture;
    const auto repo = fixture.conflictRepo(QStringLiteral("repo"), {GitFixture::ConflictStyle::Merge, true, true});
    EXPECT_EQ(runTask(GitShell::conflictedFiles(repo.path, {})),
              (QStringList{QStringLiteral("conflict.txt"), QStringLiteral("gone.txt"), QStringLiteral("image.bin")}));
}

TEST(GitShell, ResolveWhoseCheckoutFailsStagesNothing)
{
    GitFixture fixture;
    const QString repo = fixture.initRepo(QStringLiteral("repo"));
    fixture.writeFile(repo, QStringLiteral("new.txt"), "untracked\n");

    EXPECT_THROW(runTask(GitShell::resolveTheirs(QStringLiteral("new.txt"), repo, {})), GitShell::ShellError);

    EXPECT_EQ(fixture.git(repo, {QStringLiteral("status"), QStringLiteral("--porcelain")}), QStringLiteral("?? new.txt\n"));
    EXPECT_EQ(runTask(GitShell::conflictedFiles(repo, {})), QStringList());
}

TEST(GitShell, CommitOnePathPushAndAheadBehind)
{
    GitFixture fixture;
    const QString upstream = fixture.bareUpstream(QStringLiteral("upstream.git"));
    const QString seed = fixture.initRepo(QStringLiteral("seed"));
    fixture.git(seed, {QStringLiteral("push"), QStringLiteral("-q"), upstream, QStringLiteral("main")});
    const QString repo = fixture.cloneOf(upstream, QStringLiteral("clone"));

    EXPECT_EQ(runTask(GitShell::currentBranch(repo, {})), QStringLiteral("main"));
    EXPECT_EQ(runTask(GitShell::aheadBehind(repo, {})), std::make_pair(0, 0));

    fixture.writeFile(repo, QStringLiteral("saved.md"), "saved\n");
    fixture.writeFile(repo, QStringLiteral("README.md"), "# Edited but not saved\n");
    runTask(GitShell::add(QStringLiteral("saved.md"), repo, {}));
    fixture.git(repo, {QStringLiteral("add"), QStringLiteral("README.md")});
    runTask(GitShell::commit(QStringLiteral("Save saved.md"), repo, {}, {QStringLiteral("saved.md")}));

    // Only the named path went into the commit; the other staged change stays staged.
    EXPECT_EQ(fixture.git(repo, {QStringLiteral("show"), QStringLiteral("--name-only"), QStringLiteral("--format=")}),
              QStringLiteral("saved.md\n"));
    EXPECT_EQ(fixture.git(repo, {QStringLiteral("status"), QStringLiteral("--porcelain")}), QStringLiteral("M  README.md\n"));
    EXPECT_EQ(runTask(GitShell::aheadBehind(repo, {})), std::make_pair(1, 0));

    runTask(GitShell::push(repo, {}));
    EXPECT_EQ(runTask(GitShell::aheadBehind(repo, {})), std::make_pair(0, 0));
    EXPECT_EQ(fixture.git(upstream, {QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%s")}),
              QStringLiteral("Save saved.md\n"));
}

TEST(GitShell, WithoutUpstreamAndDetached)
{
    GitFixture fixture;
    const QString repo = fixture.initRepo(QStringLiteral("repo"));
    EXPECT_EQ(runTask(GitShell::aheadBehind(repo, {})), std::make_pair(0, 0));
    fixture.git(repo, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("--detach")});
    EXPECT_EQ(runTask(GitShell::currentBranch(repo, {})), QString());
}

TEST(GitShell, InitAndClone)
{
    GitFixture fixture;
    const QString folder = fixture.path(QStringLiteral("fresh"));
    QDir().mkpath(folder);
    runTask(GitShell::initRepository(folder, {}));
    EXPECT_TRUE(QDir(folder).exists(QStringLiteral(".git")));

    const QString upstream = fixture.bareUpstream(QStringLiteral("upstream.git"));
    const QString seed = fixture.initRepo(QStringLiteral("seed"));
    fixture.git(seed, {QStringLiteral("push"), QStringLiteral("-q"), upstream, QStringLiteral("main")});
    const QString destination = fixture.path(QStringLiteral("cloned"));
    runTask(GitShell::clone(upstream, destination, {}));
    EXPECT_EQ(fixture.readFile(destination, QStringLiteral("README.md")), QByteArray("# Fixture\n"));
}

TEST(GitShell, DiffFilesOfEqualAndDifferentFiles)
{
    GitFixture fixture;
    const QString root = fixture.root();
    fixture.writeFile(root, QStringLiteral("a.txt"), "one\ntwo\n");
    fixture.writeFile(root, QStringLiteral("b.txt"), "one\ntwo\n");
    fixture.writeFile(root, QStringLiteral("c.txt"), "one\nthree\n");

    EXPECT_EQ(runTask(GitShell::diffFiles(fixture.path(QStringLiteral("a.txt")), fixture.path(QStringLiteral("b.txt")), {})),
              QString());
    const QString diff =
        runTask(GitShell::diffFiles(fixture.path(QStringLiteral("a.txt")), fixture.path(QStringLiteral("c.txt")), {}));
    EXPECT_TRUE(diff.contains(QStringLiteral("@@ -1,2 +1,2 @@\n one\n-two\n+three\n"))) << diff.toStdString();
    EXPECT_EQ(runTask(GitShell::diffFiles(fixture.path(QStringLiteral("none.txt")), fixture.path(QStringLiteral("c.txt")), {})),
              QString());
}

// ---- the process itself -----------------------------------------------------

TEST(GitShell, RunCollectsBothStreamsLargeOutputNoStdinNoPrompt)
{
    GitFixture fixture;
    const ScopedGitExecutable fake(fixture.fakeGit(
        QStringLiteral("git"),
        QStringLiteral("cat\necho \"prompt=$GIT_TERMINAL_PROMPT\"\nhead -c 300000 /dev/zero | tr '\\0' x\necho\necho err >&2")));

    const QString output = runTask(GitShell::run({QStringLiteral("anything")}, std::nullopt, {}));

    EXPECT_TRUE(output.startsWith(QStringLiteral("prompt=0\n")));
    EXPECT_EQ(output.count(QLatin1Char('x')), 300000);
    EXPECT_TRUE(output.endsWith(QStringLiteral("x\nerr\n")));
}

TEST(GitShell, AStreamThatIsNotUtf8CountsAsEmpty)
{
    GitFixture fixture;
    const ScopedGitExecutable fake(fixture.fakeGit(QStringLiteral("git"), QStringLiteral("printf '\\377\\376'\necho err >&2")));
    EXPECT_EQ(runTask(GitShell::run({}, std::nullopt, {})), QStringLiteral("err\n"));
}

TEST(GitShell, WithoutAnExecutable)
{
    GitFixture fixture;
    const QString repo = fixture.initRepo(QStringLiteral("repo"));
    const ScopedGitExecutable missing(fixture.path(QStringLiteral("no-git-here")));

    EXPECT_THROW(runTask(GitShell::run({QStringLiteral("status")}, repo, {})), ProcessStartFailed);
    EXPECT_THROW(runTask(GitShell::add(QStringLiteral("README.md"), repo, {})), ProcessStartFailed);
    EXPECT_EQ(runTask(GitShell::diff(QStringLiteral("HEAD"), QStringLiteral("HEAD"), 5, repo, {})), QString());
    EXPECT_EQ(runTask(GitShell::aheadBehind(repo, {})), std::make_pair(0, 0));
    EXPECT_EQ(runTask(GitShell::localBranches(repo, {})), QStringList());
    EXPECT_EQ(runTask(GitShell::conflictedFiles(repo, {})), QStringList());
}

TEST(GitShell, ACancelledRunLeavesNoProcess)
{
    GitFixture fixture;
    const QString pidFile = fixture.path(QStringLiteral("pid"));
    const ScopedGitExecutable fake(
        fixture.fakeGit(QStringLiteral("git"), QStringLiteral("echo $$ > '%1'\nexec sleep 60").arg(pidFile)));

    bool cancelled = false;
    auto handle = TaskHandle::start("git-cancel", [&cancelled](std::stop_token stop) -> QCoro::Task<> {
        QStringList fetch{QStringLiteral("fetch")};
        try {
            co_await GitShell::run(std::move(fetch), std::nullopt, stop);
        } catch (const Cancelled&) {
            cancelled = true;
            throw;
        }
    });

    pid_t pid = 0;
    ASSERT_TRUE(test::pollUntil([&] {
        const QStringList lines = readLines(pidFile);
        pid = lines.isEmpty() ? 0 : pid_t(lines.first().toInt());
        return pid > 0;
    }));
    ASSERT_EQ(::kill(pid, 0), 0) << "the stand-in git should be running";

    handle.cancel();

    EXPECT_TRUE(test::pollUntil([&] { return !handle.isRunning(); }));
    EXPECT_TRUE(cancelled);
    // Gone and reaped: a zombie would still answer signal 0.
    EXPECT_TRUE(test::pollUntil([&] { return ::kill(pid, 0) != 0 && errno == ESRCH; }));
}

} // namespace
