#include "support/GitFixture.h"
#include "tools/diff/engine/DiffEngine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

using namespace pellory::diff;
using pellory::test::GitFixture;

namespace {

std::string str(const QString& s) { return s.toStdString(); }

TEST(DiffParser, NoGitHeadersGivesNothing)
{
    EXPECT_TRUE(DiffEngine::parseUnifiedDiff(QStringLiteral("--- a.txt\n+++ b.txt\n@@ -1 +1 @@\n-a\n+b\n")).isEmpty());
    EXPECT_TRUE(DiffEngine::parseUnifiedDiff(QString()).isEmpty());
}

TEST(DiffParser, NewFile)
{
    const auto files = DiffEngine::parseUnifiedDiff(QStringLiteral(
        "diff --git a/n.txt b/n.txt\nnew file mode 100644\nindex 0000000..1111111\n--- /dev/null\n+++ b/n.txt\n"
        "@@ -0,0 +1,3 @@\n+one\n+two\n+three\n"));
    ASSERT_EQ(files.size(), 1);
    const FileDiff& f = files[0];
    EXPECT_EQ(f.status, FileChangeStatus::Added);
    EXPECT_EQ(str(f.oldPath), "/dev/null");
    EXPECT_EQ(str(f.newPath), "n.txt");
    EXPECT_EQ(f.additions, 3);
    ASSERT_EQ(f.hunks.size(), 1);
    const DiffHunk& h = f.hunks[0];
    EXPECT_EQ(h.oldStart, 0);
    EXPECT_EQ(h.oldCount, 0);
    EXPECT_EQ(h.newStart, 1);
    EXPECT_EQ(h.newCount, 3);
    ASSERT_EQ(h.lines.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(h.lines[k].kind, DiffLineKind::Added);
        EXPECT_EQ(h.lines[k].rightNumber, k + 1);
        EXPECT_FALSE(h.lines[k].leftNumber);
    }
    ASSERT_TRUE(h.alignedPairs);
    EXPECT_EQ(h.alignedPairs->size(), 3);
}

TEST(DiffParser, DeletedRenameAndBinarySections)
{
    const auto files = DiffEngine::parseUnifiedDiff(QStringLiteral(
        "commit abc\n\n"
        "diff --git a/d.txt b/d.txt\ndeleted file mode 100644\n--- a/d.txt\n+++ /dev/null\n@@ -1 +0,0 @@\n-gone\n"
        "diff --git a/old b/new\nsimilarity index 100%\nrename from old\nrename to new\n"
        "diff --git a/r1 b/r2\nsimilarity index 80%\nrename from r1\nrename to r2\n--- a/r1x\n+++ b/r2x\n@@ -1 +1 @@\n-a\n+b\n"
        "diff --git a/i.bin b/i.bin\nindex 1..2 100644\nBinary files a/i.bin and b/i.bin differ\n"
        "diff --git a/j.bin b/j.bin\n--- a/j.bin\n+++ b/j.bin\nBinary files a/j.bin and b/j.bin differ\n"
        "diff --git a/c1 b/c2\nsimilarity index 100%\ncopy from c1\ncopy to c2\n"
        "diff --git a/c3 b/c4\ncopy from c3\ncopy to c4\n--- a/c3\n+++ b/c4\n"
        "diff --git a/last b/last\n"
        "diff --git a/x b/x"));
    ASSERT_EQ(files.size(), 5);
    EXPECT_EQ(files[0].status, FileChangeStatus::Deleted);
    EXPECT_EQ(str(files[0].newPath), "/dev/null");
    EXPECT_EQ(files[0].hunks[0].oldCount, 1); // start without count: count 1
    EXPECT_EQ(files[0].hunks[0].newCount, 0);
    EXPECT_EQ(files[0].deletions, 1);

    EXPECT_EQ(files[1].status, FileChangeStatus::Renamed);
    EXPECT_EQ(str(files[1].oldPath), "old");
    EXPECT_EQ(str(files[1].newPath), "new");
    EXPECT_TRUE(files[1].hunks.isEmpty());

    EXPECT_EQ(files[2].status, FileChangeStatus::Renamed);
    EXPECT_EQ(str(files[2].oldPath), "r1x");
    EXPECT_EQ(str(files[2].newPath), "r2x");

    EXPECT_TRUE(files[3].isBinary);
    EXPECT_EQ(str(files[3].newPath), "j.bin");

    EXPECT_EQ(files[4].status, FileChangeStatus::Modified);
    EXPECT_EQ(str(files[4].oldPath), "c3");
}

TEST(DiffParser, HunkLinesAndNumbers)
{
    const auto files = DiffEngine::parseUnifiedDiff(QStringLiteral(
        "diff --git a/f b/f\n--- a/f\n+++ b/f\n"
        "@@ -10,3 +10,4 @@ fn main\n ctx\n-old\n\\ No newline at end of file\n+new\n+++plus\n---minus\n\n tail\n"
        "@@@ -1,1 -1,1 +1,1 @@@\n x\n"));
    ASSERT_EQ(files.size(), 1);
    ASSERT_EQ(files[0].hunks.size(), 2);
    const DiffHunk& h = files[0].hunks[0];
    EXPECT_EQ(str(h.header), "@@ -10,3 +10,4 @@ fn main");
    ASSERT_EQ(h.lines.size(), 7);
    EXPECT_EQ(h.lines[0].leftNumber, 10);
    EXPECT_EQ(h.lines[1].kind, DiffLineKind::Removed);
    EXPECT_EQ(h.lines[1].leftNumber, 11);
    EXPECT_EQ(h.lines[2].kind, DiffLineKind::Added); // the marker line made no record
    EXPECT_EQ(h.lines[2].rightNumber, 11);
    EXPECT_EQ(h.lines[3].kind, DiffLineKind::Context); // "+++plus"
    EXPECT_EQ(str(h.lines[3].content), "+++plus");
    EXPECT_EQ(h.lines[3].leftNumber, 12);
    EXPECT_EQ(h.lines[3].rightNumber, 12);
    EXPECT_EQ(str(h.lines[4].content), "---minus");
    EXPECT_EQ(h.lines[5].kind, DiffLineKind::Context); // an empty line inside the hunk
    EXPECT_EQ(str(h.lines[5].content), "");
    EXPECT_EQ(str(h.lines[6].content), "tail");
    EXPECT_EQ(h.lines[6].rightNumber, 15);

    const DiffHunk& combined = files[0].hunks[1];
    EXPECT_EQ(combined.oldStart, 1);
    EXPECT_EQ(combined.oldCount, 0);
    EXPECT_EQ(combined.newStart, 1);
    EXPECT_EQ(combined.newCount, 0);
    EXPECT_EQ(combined.lines.size(), 1); // the trailing empty line gives no record
}

TEST(DiffParser, CarriageReturnsStay)
{
    const auto files = DiffEngine::parseUnifiedDiff(
        QStringLiteral("diff --git a/f b/f\r\n--- a/f\r\n+++ b/f\r\n@@ -1 +1 @@\r\n-a\r\n+b\r\n"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(str(files[0].oldPath), "f\r");
    EXPECT_EQ(str(files[0].hunks[0].lines[0].content), "a\r");
}

// Line texts share their hunk's storage; each must still act as a string of its own.
TEST(DiffParser, LineTextsActAsTheirOwnStrings)
{
    QString content;
    {
        auto files = DiffEngine::parseUnifiedDiff(QStringLiteral(
            "diff --git a/f b/f\n--- a/f\n+++ b/f\n@@ -1,3 +1,3 @@\n-alpha\n+beta\n gamma\n\n"));
        ASSERT_EQ(files.size(), 1);
        QList<DiffLine>& lines = files[0].hunks[0].lines;
        ASSERT_EQ(lines.size(), 4);
        for (const DiffLine& line : std::as_const(lines)) {
            EXPECT_EQ(line.content.utf16()[line.content.size()], u'\0') << str(line.content);
            EXPECT_FALSE(line.content.isNull());
        }
        EXPECT_EQ(str(lines[3].content), "");

        lines[0].content.append(QStringLiteral("-longer-than-before"));
        lines[1].content[0] = QLatin1Char('B');
        EXPECT_EQ(str(lines[0].content), "alpha-longer-than-before");
        EXPECT_EQ(str(lines[1].content), "Beta");
        EXPECT_EQ(str(lines[2].content), "gamma");
        EXPECT_EQ(str(files[0].hunks[0].alignedPairs->at(0).left->content), "alpha");
        EXPECT_EQ(str(files[0].hunks[0].alignedPairs->at(0).right->content), "beta");
        content = lines[2].content;
    }
    // Outlives the parse and still grows once it holds the storage alone.
    EXPECT_EQ(str(content), "gamma");
    content += QStringLiteral(" and delta");
    EXPECT_EQ(str(content), "gamma and delta");
    EXPECT_EQ(content.utf16()[content.size()], u'\0');
}

// A large text is cut at "diff --git" lines and parsed in shares; the result
// equals parsing each file's text alone, whatever lies at the cuts.
TEST(DiffParser, SharedParseEqualsFileByFileParse)
{
    QRandomGenerator random(77);
    QStringList sections;
    // What ends a file right before the next "diff --git" line.
    const QStringList tails{QStringLiteral(" last\n"), QStringLiteral("+end\n\\ No newline at end of file\n"),
                            QStringLiteral("\n"), QStringLiteral(" diff --git a/x b/x\n"),
                            QStringLiteral("-diff --git in text\n")};
    for (int f = 0; f < 2600; ++f) {
        const QString name = QStringLiteral("dir/f%1.txt").arg(f);
        QString section = QStringLiteral("diff --git a/%1 b/%1\n").arg(name);
        if (f % 97 == 5) {
            sections << section + QStringLiteral("Binary files a/%1 and b/%1 differ\n").arg(name);
            continue;
        }
        if (f % 89 == 3) {
            sections << section
                    + QStringLiteral("similarity index 100%\nrename from %1\nrename to %1.moved\n").arg(name);
            continue;
        }
        section += QStringLiteral("--- a/%1\n+++ b/%1\n").arg(name);
        for (int h = 0; h < 6; ++h) {
            section += QStringLiteral("@@ -%1,30 +%1,30 @@ context\n").arg(h * 50 + 1);
            for (int l = 0; l < 30; ++l) {
                const int roll = int(random.bounded(10));
                const QChar sigil = roll < 3 ? QLatin1Char('-') : roll < 6 ? QLatin1Char('+') : QLatin1Char(' ');
                section += sigil + QString::number(random.generate64(), 36) + QStringLiteral(" é\n");
            }
        }
        section += tails[f % tails.size()];
        sections << section;
    }
    const QString whole = QStringLiteral("preamble line\n\n") + sections.join(QString());
    ASSERT_GT(whole.size(), 8'000'000); // enough for several shares

    const auto files = DiffEngine::parseUnifiedDiff(whole);
    QList<FileDiff> expected;
    for (const QString& section : std::as_const(sections))
        expected += DiffEngine::parseUnifiedDiff(section);
    ASSERT_EQ(files.size(), expected.size());
    for (qsizetype f = 0; f < files.size(); ++f) {
        const FileDiff& a = files[f];
        const FileDiff& b = expected[f];
        ASSERT_EQ(str(a.oldPath), str(b.oldPath));
        EXPECT_EQ(str(a.newPath), str(b.newPath));
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.isBinary, b.isBinary);
        EXPECT_EQ(a.additions, b.additions);
        EXPECT_EQ(a.deletions, b.deletions);
        ASSERT_EQ(a.hunks.size(), b.hunks.size()) << str(a.newPath);
        for (qsizetype h = 0; h < a.hunks.size(); ++h) {
            const DiffHunk& x = a.hunks[h];
            const DiffHunk& y = b.hunks[h];
            EXPECT_EQ(str(x.header), str(y.header));
            ASSERT_EQ(x.lines.size(), y.lines.size()) << str(a.newPath) << " hunk " << h;
            for (qsizetype l = 0; l < x.lines.size(); ++l) {
                EXPECT_EQ(x.lines[l].kind, y.lines[l].kind);
                EXPECT_EQ(str(x.lines[l].content), str(y.lines[l].content));
                EXPECT_EQ(x.lines[l].leftNumber, y.lines[l].leftNumber);
                EXPECT_EQ(x.lines[l].rightNumber, y.lines[l].rightNumber);
            }
            ASSERT_TRUE(x.alignedPairs && y.alignedPairs);
            EXPECT_EQ(x.alignedPairs->size(), y.alignedPairs->size());
        }
    }
    // Every file's last line survives its cut: the tails are all there.
    auto lastLine = [&files](const QString& path) {
        const auto file = std::find_if(files.begin(), files.end(), [&](const FileDiff& f) { return f.newPath == path; });
        return file == files.end() || file->hunks.isEmpty() ? DiffLine{} : file->hunks.back().lines.back();
    };
    EXPECT_EQ(lastLine(QStringLiteral("dir/f8.txt")).kind, DiffLineKind::Context);
    EXPECT_EQ(str(lastLine(QStringLiteral("dir/f8.txt")).content), "diff --git a/x b/x");
    EXPECT_EQ(lastLine(QStringLiteral("dir/f9.txt")).kind, DiffLineKind::Removed);
    EXPECT_EQ(str(lastLine(QStringLiteral("dir/f9.txt")).content), "diff --git in text");
}

// Numstat from git itself for the same diff text: one "added<TAB>deleted<TAB>path" per file.
QStringList gitNumstat(GitFixture& fixture, const QString& patchFile)
{
    QProcess process;
    process.setWorkingDirectory(fixture.root());
    process.start(QStringLiteral("/usr/bin/git"), {QStringLiteral("apply"), QStringLiteral("--numstat"), patchFile});
    process.waitForFinished(120000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(DiffParser, CountsMatchGitApplyOnAThirtyMegabyteDiff)
{
    GitFixture fixture;
    const QString repo = fixture.initRepo(QStringLiteral("repo"));
    QRandomGenerator random(2314);
    const int fileCount = 240;
    const int linesPerFile = 4000;
    auto line = [&random](int width) {
        QByteArray text(width, 'a');
        for (char& c : text)
            c = char('a' + random.bounded(26));
        return text;
    };
    std::vector<std::vector<QByteArray>> contents(fileCount);
    for (int f = 0; f < fileCount; ++f) {
        QByteArray text;
        for (int l = 0; l < linesPerFile; ++l) {
            contents[size_t(f)].push_back(line(30 + random.bounded(40)));
            text += contents[size_t(f)].back() + '\n';
        }
        fixture.writeFile(repo, QStringLiteral("src/f%1.txt").arg(f), text);
    }
    const QString base = fixture.commitAll(repo, QStringLiteral("base"));
    QDir(repo).mkpath(QStringLiteral("moved"));
    for (int f = 0; f < fileCount; ++f) {
        const QString path = QStringLiteral("src/f%1.txt").arg(f);
        if (f % 40 == 7) {
            QFile::remove(QDir(repo).filePath(path));
            continue;
        }
        if (f % 40 == 9) {
            fixture.git(repo, {QStringLiteral("mv"), path, QStringLiteral("moved/f%1.txt").arg(f)});
            continue;
        }
        QByteArray text;
        for (const QByteArray& l : contents[size_t(f)]) {
            const int roll = int(random.bounded(100));
            if (roll < 40)
                continue;                       // deleted
            if (roll < 80)
                text += line(20) + '\n';       // replaced
            else
                text += l + '\n';
        }
        fixture.writeFile(repo, path, text);
    }
    fixture.writeFile(repo, QStringLiteral("added.txt"), "new\nfile\n");
    const QString head = fixture.commitAll(repo, QStringLiteral("head"));

    const QString diff = fixture.git(repo, {QStringLiteral("diff"), QStringLiteral("-M"), base, head});
    ASSERT_GT(diff.size(), 30'000'000);
    const QString patchFile = fixture.path(QStringLiteral("all.patch"));
    fixture.writeFile(fixture.root(), QStringLiteral("all.patch"), diff.toUtf8());

    const auto files = DiffEngine::parseUnifiedDiff(diff);
    // git apply names a deleted file by its old path and every other one by its new path.
    QStringList ours;
    for (const FileDiff& f : files) {
        const QString path = f.status == FileChangeStatus::Deleted ? f.oldPath : f.newPath;
        ours << QStringLiteral("%1\t%2\t%3").arg(f.additions).arg(f.deletions).arg(path);
    }
    const QStringList theirs = gitNumstat(fixture, patchFile);
    ASSERT_EQ(ours.size(), theirs.size());
    for (qsizetype k = 0; k < ours.size(); ++k)
        EXPECT_EQ(str(ours[k]), str(theirs[k]));
}

} // namespace
