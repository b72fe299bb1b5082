#include "support/GitFixture.h"
#include "tools/diff/engine/DiffEngine.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace pellory::diff;
using pellory::test::GitFixture;

namespace {

QString numbered(int count, const std::function<QString(int)>& line = {})
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << (line ? line(i) : QStringLiteral("line %1").arg(i));
    return lines.join(QLatin1Char('\n'));
}

TEST(LineDiff, EqualTextsHaveNoHunks)
{
    const FileDiff same = DiffEngine::diffTexts(QStringLiteral("a\nb\n"), QStringLiteral("a\nb\n"), 3);
    EXPECT_TRUE(same.hunks.isEmpty());
    EXPECT_EQ(same.additions, 0);
    EXPECT_EQ(same.deletions, 0);
    EXPECT_EQ(same.status, FileChangeStatus::Modified);
    EXPECT_EQ(same.oldPath.toStdString(), "Left");
    EXPECT_EQ(same.newPath.toStdString(), "Right");
    EXPECT_TRUE(DiffEngine::diffTexts(QString(), QString(), 3).hunks.isEmpty());
}

TEST(LineDiff, EmptyAgainstOneLine)
{
    const FileDiff diff = DiffEngine::diffTexts(QString(), QStringLiteral("a"), 3);
    ASSERT_EQ(diff.hunks.size(), 1);
    EXPECT_EQ(diff.hunks[0].header.toStdString(), "@@ -1,1 +1,1 @@");
    EXPECT_EQ(diff.additions, 1);
    EXPECT_EQ(diff.deletions, 1);
    ASSERT_EQ(diff.hunks[0].alignedPairs->size(), 1);
    EXPECT_TRUE(diff.hunks[0].alignedPairs->at(0).left);
    EXPECT_TRUE(diff.hunks[0].alignedPairs->at(0).right);
}

TEST(LineDiff, FinalLineFeedOnly)
{
    const FileDiff diff = DiffEngine::diffTexts(QStringLiteral("a\nb\n"), QStringLiteral("a\nb"), 3);
    ASSERT_EQ(diff.hunks.size(), 1);
    const DiffLine& last = diff.hunks[0].lines.last();
    EXPECT_EQ(last.kind, DiffLineKind::Removed);
    EXPECT_TRUE(last.content.isEmpty());
}

struct WindowCase {
    int first;
    int second;
    int hunks;
};

class LineDiffWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LineDiffWindows, ChangesShareAHunkWhenContextsTouch)
{
    const QString left = numbered(40);
    const QString right = numbered(40, [](int i) {
        return i == GetParam().first || i == GetParam().second ? QStringLiteral("changed %1").arg(i)
                                                               : QStringLiteral("line %1").arg(i);
    });
    EXPECT_EQ(DiffEngine::diffTexts(left, right, 3).hunks.size(), GetParam().hunks);
}

INSTANTIATE_TEST_SUITE_P(Spacing, LineDiffWindows,
                         ::testing::Values(WindowCase{10, 17, 1}, WindowCase{10, 18, 2}));

TEST(LineDiff, FirstAndLastLines)
{
    const FileDiff top = DiffEngine::diffTexts(numbered(10), QStringLiteral("x\n") + numbered(10).section('\n', 1), 3);
    ASSERT_EQ(top.hunks.size(), 1);
    EXPECT_EQ(top.hunks[0].oldStart, 1);
    EXPECT_EQ(top.hunks[0].newStart, 1);

    const FileDiff bottom = DiffEngine::diffTexts(numbered(10), numbered(9) + QStringLiteral("\nx"), 3);
    ASSERT_EQ(bottom.hunks.size(), 1);
    EXPECT_EQ(bottom.hunks[0].lines.last().kind, DiffLineKind::Added);
    EXPECT_EQ(bottom.hunks[0].header.toStdString(), "@@ -7,4 +7,4 @@");
}

TEST(LineDiff, TwoLinesReplacedByThree)
{
    const FileDiff diff = DiffEngine::diffTexts(QStringLiteral("a\nb\nc\nd"), QStringLiteral("a\nx\ny\nz\nd"), 3);
    ASSERT_EQ(diff.hunks.size(), 1);
    QString sigils;
    for (const DiffLine& line : diff.hunks[0].lines)
        sigils += line.sigil;
    EXPECT_EQ(sigils.toStdString(), " --+++ ");
    const auto& rows = *diff.hunks[0].alignedPairs;
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[1].left && rows[1].right);
    EXPECT_TRUE(rows[2].left && rows[2].right);
    EXPECT_FALSE(rows[3].left);
    EXPECT_EQ(rows[3].right->content.toStdString(), "z");
}

TEST(LineDiff, TrailingBlanksDifferAndCanonicalFormsMatch)
{
    EXPECT_EQ(DiffEngine::diffTexts(QStringLiteral("a "), QStringLiteral("a"), 3).hunks.size(), 1);
    // "é" precomposed against "e" with a combining acute accent.
    EXPECT_TRUE(DiffEngine::diffTexts(QStringLiteral("caf\u00e9"), QStringLiteral("cafe\u0301"), 3).hunks.isEmpty());
}

TEST(LineDiff, AMoveIsADeleteAndAnInsert)
{
    const FileDiff diff = DiffEngine::diffTexts(QStringLiteral("m\na\nb\nc"), QStringLiteral("a\nb\nc\nm"), 3);
    EXPECT_EQ(diff.additions, 1);
    EXPECT_EQ(diff.deletions, 1);
}

TEST(LineDiff, TheWalkPrefersEqualsAtTheEnd)
{
    // Walking back from the end matches the last "a", so the first new line is the insertion.
    const auto ops = DiffEngine::longestCommonSubsequence({QStringLiteral("a")}, {QStringLiteral("a"), QStringLiteral("a")});
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0].kind, DiffEngine::EditOperation::Kind::Insert);
    EXPECT_EQ(ops[0].newIndex, 0);
    EXPECT_EQ(ops[1].kind, DiffEngine::EditOperation::Kind::Equal);
}

// A plain full-table walk, to hold the bit-parallel one to the exact script.
QList<DiffEngine::EditOperation> referenceScript(const QStringList& a, const QStringList& b)
{
    const qsizetype m = a.size(), n = b.size();
    std::vector<std::vector<qint64>> c(size_t(m + 1), std::vector<qint64>(size_t(n + 1), 0));
    for (qsizetype i = 1; i <= m; ++i)
        for (qsizetype j = 1; j <= n; ++j)
            c[i][j] = a[i - 1] == b[j - 1] ? c[i - 1][j - 1] + 1 : std::max(c[i - 1][j], c[i][j - 1]);
    QList<DiffEngine::EditOperation> ops;
    qsizetype i = m, j = n;
    using K = DiffEngine::EditOperation::Kind;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && a[i - 1] == b[j - 1]) {
            ops.prepend({K::Equal, i - 1, j - 1});
            --i, --j;
        } else if (j > 0 && (i == 0 || c[i][j - 1] >= c[i - 1][j])) {
            ops.prepend({K::Insert, std::nullopt, j - 1});
            --j;
        } else {
            ops.prepend({K::Delete, i - 1, std::nullopt});
            --i;
        }
    }
    return ops;
}

QStringList randomLines(QRandomGenerator& random, int count, int vocabulary)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines << QStringLiteral("w%1").arg(random.bounded(vocabulary));
    return lines;
}

TEST(LineDiff, ScriptEqualsTheFullTableWalk)
{
    QRandomGenerator random(77);
    for (int round = 0; round < 60; ++round) {
        const QStringList a = randomLines(random, int(random.bounded(150)), 1 + int(random.bounded(8)));
        const QStringList b = randomLines(random, int(random.bounded(150)), 1 + int(random.bounded(8)));
        ASSERT_EQ(DiffEngine::longestCommonSubsequence(a, b), referenceScript(a, b)) << "round " << round;
    }
}

TEST(LineDiff, ScriptEqualsTheFullTableWalkOverManyRowBlocks)
{
    // Long enough that the walk back crosses several blocks of recomputed rows.
    QRandomGenerator random(79);
    for (int round = 0; round < 6; ++round) {
        const QStringList a = randomLines(random, 300 + int(random.bounded(900)), 2 + int(random.bounded(30)));
        const QStringList b = randomLines(random, 300 + int(random.bounded(900)), 2 + int(random.bounded(30)));
        ASSERT_EQ(DiffEngine::longestCommonSubsequence(a, b), referenceScript(a, b)) << "round " << round;
    }
}

TEST(LineDiff, ScriptsPastTheTableAreStillMinimal)
{
    struct Case {
        const char* name;
        int oldCount, newCount, vocabulary;
    };
    // Close texts take the middle-snake search; texts that differ almost
    // everywhere run past its bound and take the bit-parallel split.
    const Case cases[] = {{"few words", 700, 650, 6}, {"mostly different", 1500, 1500, 100000}, {"close", 3000, 2900, 40}};
    QRandomGenerator random(78);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList a = randomLines(random, c.oldCount, c.vocabulary);
        QStringList b = c.vocabulary == 40 ? a.mid(60) : randomLines(random, c.newCount, c.vocabulary);
        if (c.vocabulary == 40)
            for (int k = 0; k < 40; ++k)
                b.insert(int(random.bounded(b.size())), QStringLiteral("fresh %1").arg(k));
        const auto exact = DiffEngine::longestCommonSubsequence(a, b);
        DiffEngine::setExactTableLimitBits(64 * 20);
        const auto split = DiffEngine::longestCommonSubsequence(a, b);
        DiffEngine::setExactTableLimitBits(0);
        auto equals = [](const QList<DiffEngine::EditOperation>& ops) {
            return std::count_if(ops.begin(), ops.end(),
                                 [](const auto& op) { return op.kind == DiffEngine::EditOperation::Kind::Equal; });
        };
        EXPECT_EQ(equals(split), equals(exact));
        EXPECT_EQ(split.size(), exact.size());
        // Each script must rebuild the new text from the old one, in order.
        QStringList rebuilt;
        qsizetype nextOld = 0, nextNew = 0;
        for (const auto& op : split) {
            if (op.oldIndex) {
                EXPECT_EQ(*op.oldIndex, nextOld++);
            }
            if (op.newIndex) {
                EXPECT_EQ(*op.newIndex, nextNew++);
            }
            if (op.kind == DiffEngine::EditOperation::Kind::Equal) {
                EXPECT_EQ(a[*op.oldIndex], b[*op.newIndex]);
                rebuilt << a[*op.oldIndex];
            } else if (op.kind == DiffEngine::EditOperation::Kind::Insert) {
                rebuilt << b[*op.newIndex];
            }
        }
        EXPECT_EQ(nextOld, a.size());
        EXPECT_EQ(rebuilt, b);
    }
}

TEST(LineDiff, TotalsEqualGitMinimalNumstat)
{
    GitFixture fixture;
    QRandomGenerator random(4242);
    for (int round = 0; round < 12; ++round) {
        const int count = 200 + int(random.bounded(800));
        const QStringList base = randomLines(random, count, 40);
        QStringList changed;
        for (const QString& line : base) {
            const int roll = int(random.bounded(100));
            if (roll < 8)
                continue;
            if (roll < 16)
                changed << QStringLiteral("new %1").arg(random.bounded(30));
            changed << line;
        }
        const QString left = base.join(QLatin1Char('\n')) + QLatin1Char('\n');
        const QString right = changed.join(QLatin1Char('\n')) + QLatin1Char('\n');
        fixture.writeFile(fixture.root(), QStringLiteral("left.txt"), left.toUtf8());
        fixture.writeFile(fixture.root(), QStringLiteral("right.txt"), right.toUtf8());
        int code = 0;
        const QString numstat = fixture.git(fixture.root(),
                                            {QStringLiteral("diff"), QStringLiteral("--no-index"), QStringLiteral("--minimal"),
                                             QStringLiteral("--numstat"), QStringLiteral("left.txt"), QStringLiteral("right.txt")},
                                            &code);
        const QStringList fields = numstat.split(QLatin1Char('\t'));
        ASSERT_GE(fields.size(), 2) << numstat.toStdString();

        const FileDiff ours = DiffEngine::diffTexts(left, right, 3);
        EXPECT_EQ(ours.additions, fields[0].toLongLong()) << "round " << round;
        EXPECT_EQ(ours.deletions, fields[1].toLongLong()) << "round " << round;
    }
}

} // namespace
