#include "core/git/GitShell.h"
#include "support/GitFixture.h"
#include "support/RunTask.h"
#include "tools/files/LocalFileDataSource.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace pellory;
using namespace pellory::files;
using pellory::test::GitFixture;
using pellory::test::runTask;

namespace {

QStringList names(const QList<FileTreeItem>& items)
{
    QStringList out;
    for (const auto& item : items)
        out << item.name;
    return out;
}

// A working copy whose main tracks a bare upstream.
QString trackedCopy(GitFixture& git)
{
    const QString upstream = git.bareUpstream("upstream.git");
    const QString seed = git.initRepo("seed");
    git.git(seed, {"remote", "add", "origin", upstream});
    git.git(seed, {"push", "-u", "origin", "main"});
    return git.cloneOf(upstream, "work");
}

} // namespace

TEST(LocalFileDataSource, ListsFoldersFirstByNameIgnoringCaseWithoutHiddenEntries)
{
    GitFixture git;
    const QString root = git.path("plain");
    git.writeFile(root, "b.txt", "bee");
    git.writeFile(root, "A.md", "# A\n");
    git.writeFile(root, ".env", "SECRET=1");
    git.writeFile(root, "src/main.c", "int main(){}\n");
    git.writeFile(root, "docs/guide.md", "");
    LocalFileDataSource source(root);
    EXPECT_EQ(source.sourceLabel(), "Local");
    EXPECT_TRUE(source.isLocal());
    EXPECT_FALSE(source.canDelete());

    const auto top = runTask(source.listDirectory(QString()));
    EXPECT_EQ(names(top), (QStringList{"docs", "src", "A.md", "b.txt"}));
    EXPECT_EQ(top.at(0).type, "dir");
    EXPECT_EQ(top.at(0).size, std::nullopt);
    EXPECT_EQ(top.at(3).type, "file");
    EXPECT_EQ(top.at(3).size, 3);
    for (const auto& item : top)
        EXPECT_EQ(item.sha, "");

    const auto src = runTask(source.listDirectory("src"));
    ASSERT_EQ(src.size(), 1);
    EXPECT_EQ(src.first().path, "src/main.c");
    EXPECT_THROW(runTask(source.listDirectory("missing")), std::runtime_error);
}

TEST(LocalFileDataSource, ReadsUtf8AndRefusesOtherBytes)
{
    GitFixture git;
    const QString root = git.path("plain");
    git.writeFile(root, "ok.txt", "gr\xC3\xBC\xC3\x9F");
    git.writeFile(root, "bad.bin", "\xFF\xFE\x00x");
    LocalFileDataSource source(root);
    const FileText text = runTask(source.readFile("ok.txt"));
    EXPECT_EQ(text.content, QString::fromUtf8("grüß"));
    EXPECT_EQ(text.sha, "");
    EXPECT_THROW(runTask(source.readFile("bad.bin")), std::runtime_error);
    EXPECT_THROW(runTask(source.readFile("none.txt")), std::runtime_error);
    // Deleting does nothing and succeeds.
    runTask(source.deleteFile("ok.txt", "remove", ""));
    EXPECT_TRUE(QFile::exists(root + "/ok.txt"));
}

TEST(LocalFileDataSource, SaveCommitsOnlyTheSavedPathAndPushes)
{
    GitFixture git;
    const QString work = trackedCopy(git);
    // Something else staged stays out of the save's commit.
    git.writeFile(work, "other.txt", "staged elsewhere\n");
    git.git(work, {"add", "other.txt"});

    LocalFileDataSource source(work);
    const FileWriteResult result = runTask(source.writeFile("README.md", "# Changed\n", "Edit the readme", std::nullopt));
    EXPECT_EQ(result.status, "Committed & pushed locally");
    EXPECT_EQ(git.git(work, {"log", "-1", "--format=%s"}).trimmed(), "Edit the readme");
    EXPECT_EQ(git.git(work, {"show", "--name-only", "--format=", "HEAD"}).trimmed(), "README.md");
    EXPECT_EQ(git.git(work, {"diff", "--cached", "--name-only"}).trimmed(), "other.txt");
    // The upstream has the commit.
    EXPECT_EQ(git.git(work, {"rev-parse", "origin/main"}).trimmed(), git.head(work));
}

TEST(LocalFileDataSource, FailedStepsStopTheSaveAndUndoNothing)
{
    GitFixture git;
    const QString work = trackedCopy(git);
    LocalFileDataSource source(work);

    // The same text again: nothing to commit.
    const QByteArray committed = git.readFile(work, "README.md");
    try {
        runTask(source.writeFile("README.md", QString::fromUtf8(committed), "No change", std::nullopt));
        ADD_FAILURE() << "an unchanged file committed";
    } catch (const GitShell::ShellError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith("git exited 1: ")) << error.what();
    }

    // An empty message is refused at the commit; the text stays written and staged.
    EXPECT_THROW(runTask(source.writeFile("README.md", "new text\n", "", std::nullopt)), GitShell::ShellError);
    EXPECT_EQ(git.readFile(work, "README.md"), "new text\n");
    EXPECT_EQ(git.git(work, {"diff", "--cached", "--name-only"}).trimmed(), "README.md");

    // Without an upstream the commit stays local.
    const QString lone = git.initRepo("lone");
    LocalFileDataSource loneSource(lone);
    EXPECT_THROW(runTask(loneSource.writeFile("README.md", "local only\n", "Local edit", std::nullopt)), GitShell::ShellError);
    EXPECT_EQ(git.git(lone, {"log", "-1", "--format=%s"}).trimmed(), "Local edit");

    // Not a working copy: the file is written, then the add fails.
    const QString plain = git.path("plain");
    QDir().mkpath(plain);
    LocalFileDataSource plainSource(plain);
    EXPECT_THROW(runTask(plainSource.writeFile("notes.txt", "hi\n", "Save", std::nullopt)), GitShell::ShellError);
    EXPECT_EQ(git.readFile(plain, "notes.txt"), "hi\n");
}
