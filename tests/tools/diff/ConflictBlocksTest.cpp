#include "support/GitFixture.h"
#include "tools/diff/engine/ConflictBlocks.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace pellory::diff;
using pellory::test::GitFixture;

namespace {

QStringList lines(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

TEST(ConflictBlocks, ContextAndSections)
{
    const QString text = QStringLiteral(
        "p1\np2\np3\np4\np5\np6\n<<<<<<< HEAD\nours\n||||||| base\nbase\n=======\ntheirs\n>>>>>>> feature\n"
        "s1\ns2\n<<<<<<<\nmine\n=======\n>>>>>>>\n<<<<<<< x\n");
    const auto blocks = parseConflictBlocks(text);
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[0].contextBefore, lines({"p3", "p4", "p5", "p6"}));
    EXPECT_EQ(blocks[0].oursLines, lines({"ours"}));
    EXPECT_EQ(blocks[0].baseLines, lines({"base"}));
    EXPECT_EQ(blocks[0].theirsLines, lines({"theirs"}));
    EXPECT_EQ(blocks[0].contextAfter, lines({"s1", "s2"}));
    EXPECT_EQ(blocks[1].contextBefore, lines({"s1", "s2"}));
    EXPECT_TRUE(blocks[1].baseLines.isEmpty());
    EXPECT_TRUE(blocks[1].contextAfter.isEmpty()); // followed directly by a start marker
    // The last line opens a block that runs to the end: it holds the trailing empty line.
    EXPECT_EQ(blocks[2].oursLines, lines({""}));
    EXPECT_TRUE(blocks[2].contextAfter.isEmpty());
    for (const auto& block : blocks) {
        EXPECT_EQ(block.resolution, ConflictResolution::Unresolved);
        EXPECT_FALSE(block.id.isNull());
    }
}

TEST(ConflictBlocks, MarkersOutsideBlocksAreText)
{
    const QString text = QStringLiteral("=======\n>>>>>>> x\n<<<<<<< a\n1\n=======\n2\n>>>>>>> b\nend");
    auto blocks = parseConflictBlocks(text);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].contextBefore, lines({"=======", ">>>>>>> x"}));
    blocks[0].resolution = ConflictResolution::Theirs;
    EXPECT_EQ(resolvedText(blocks, text).toStdString(), "=======\n>>>>>>> x\n2\nend");
}

struct ResolutionCase {
    ConflictResolution resolution;
    const char* custom;
    const char* expected;
};

class ConflictResolutions : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ConflictResolutions, Rebuild)
{
    const QString text = QStringLiteral("top\n<<<<<<< a\nO1\nO2\n=======\nT1\n>>>>>>> b\nbottom\n");
    auto blocks = parseConflictBlocks(text);
    ASSERT_EQ(blocks.size(), 1);
    blocks[0].resolution = GetParam().resolution;
    blocks[0].customContent = QString::fromUtf8(GetParam().custom);
    EXPECT_EQ(resolvedText(blocks, text).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Each, ConflictResolutions,
    ::testing::Values(ResolutionCase{ConflictResolution::Ours, "", "top\nO1\nO2\nbottom\n"},
                      ResolutionCase{ConflictResolution::Theirs, "", "top\nT1\nbottom\n"},
                      ResolutionCase{ConflictResolution::Base, "", "top\nbottom\n"},
                      ResolutionCase{ConflictResolution::Both, "", "top\nO1\nO2\nT1\nbottom\n"},
                      ResolutionCase{ConflictResolution::Custom, "c1\nc2", "top\nc1\nc2\nbottom\n"},
                      ResolutionCase{ConflictResolution::Custom, "", "top\n\nbottom\n"},
                      ResolutionCase{ConflictResolution::Unresolved, "",
                                     "top\n<<<<<<< a\nO1\nO2\n=======\nT1\n>>>>>>> b\nbottom\n"}));

TEST(ConflictBlocks, ExtraStartMarkersStayAndCrlfKeepsCarriageReturns)
{
    const QString text = QStringLiteral("<<<<<<< a\r\nx\r\n=======\r\ny\r\n>>>>>>> b\r\n<<<<<<< c\r\nz\r\n");
    auto blocks = parseConflictBlocks(text);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].oursLines, lines({"x\r"}));
    blocks.removeLast();
    blocks[0].resolution = ConflictResolution::Ours;
    EXPECT_EQ(resolvedText(blocks, text).toStdString(), "x\r\n<<<<<<< c\r\nz\r\n");
}

// git merge-file on seeded triples: rebuilding its diff3 output with every
// block resolved one way must equal git's own --ours, --theirs and --union.
TEST(ConflictBlocks, RebuildEqualsGitMergeFile)
{
    GitFixture fixture;
    QRandomGenerator random(9001);
    const QString root = fixture.root();
    int conflictsSeen = 0;
    for (int round = 0; round < 20; ++round) {
        QStringList base;
        for (int k = 0; k < 60; ++k)
            base << QStringLiteral("line %1").arg(k);
        auto mutate = [&random](QStringList text, const char* tag) {
            for (qsizetype k = 0; k < text.size(); ++k) {
                if (random.bounded(100) < 10)
                    text[k] = QStringLiteral("%1 %2").arg(QString::fromLatin1(tag)).arg(random.bounded(1000));
            }
            return text;
        };
        const QString ours = mutate(base, "ours").join(QLatin1Char('\n')) + QLatin1Char('\n');
        const QString theirs = mutate(base, "theirs").join(QLatin1Char('\n')) + QLatin1Char('\n');
        fixture.writeFile(root, QStringLiteral("ours.txt"), ours.toUtf8());
        fixture.writeFile(root, QStringLiteral("base.txt"), (base.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        fixture.writeFile(root, QStringLiteral("theirs.txt"), theirs.toUtf8());
        // Every run in diff3 style, so git cuts the conflicting regions the same way each time.
        auto mergeFile = [&](const QString& option) {
            int code = 0;
            QStringList args{QStringLiteral("merge-file"), QStringLiteral("-p"), QStringLiteral("--diff3")};
            if (!option.isEmpty())
                args << option;
            args << QStringLiteral("ours.txt") << QStringLiteral("base.txt") << QStringLiteral("theirs.txt");
            return fixture.git(root, args, &code);
        };
        const QString marked = mergeFile(QString());
        auto blocks = parseConflictBlocks(marked);
        conflictsSeen += int(blocks.size());
        const std::pair<ConflictResolution, QString> ways[] = {{ConflictResolution::Ours, QStringLiteral("--ours")},
                                                               {ConflictResolution::Theirs, QStringLiteral("--theirs")},
                                                               {ConflictResolution::Both, QStringLiteral("--union")}};
        for (const auto& [resolution, option] : ways) {
            for (auto& block : blocks)
                block.resolution = resolution;
            EXPECT_EQ(resolvedText(blocks, marked).toStdString(), mergeFile(option).toStdString())
                << "round " << round << " " << option.toStdString();
        }
    }
    EXPECT_GT(conflictsSeen, 20);
}

} // namespace
