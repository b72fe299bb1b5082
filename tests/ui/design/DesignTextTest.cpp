// Wording rules of the design components: initials, count bubbles, relative
// timestamps and diff line kinds.
#include "ui/design/DesignHelpers.h"
#include "ui/design/DiffLines.h"
#include "ui/design/Timestamps.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace pellory;

namespace {

struct LocaleGuard {
    QLocale previous;
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(previous); }
};

} // namespace

TEST(Initials, TakesTheFirstCharacterOfTheFirstTwoWords)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("ada lovelace byron"), QStringLiteral("AL")},
        {QStringLiteral("  grace  "), QStringLiteral("G")},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("    "), QStringLiteral("")},
        {QStringLiteral("élan vital"), QStringLiteral("ÉV")},
        // A decomposed "é" (e + combining acute) stays one character.
        {QStringLiteral("e\u0301lan vital"), QStringLiteral("E\u0301V")},
        // An emoji made of several code points is never split.
        {QStringLiteral("\U0001F469\u200D\U0001F4BB dev"), QStringLiteral("\U0001F469\u200D\U0001F4BBD")},
        {QStringLiteral("straße"), QStringLiteral("S")},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(DesignHelpers::initials(name), expected) << name.toStdString();
}

TEST(CountBadge, HidesZeroAndCapsAtNinetyNine)
{
    const std::tuple<int, QString, int> cases[] = {
        {0, QString(), 5},   {-3, QString(), 5}, {7, QStringLiteral("7"), 5},
        {42, QStringLiteral("42"), 4}, {99, QStringLiteral("99"), 4}, {100, QStringLiteral("99+"), 4},
        {5000, QStringLiteral("99+"), 4},
    };
    for (const auto& [count, text, padding] : cases) {
        EXPECT_EQ(DesignHelpers::countBadgeText(count), text) << count;
        if (count > 0)
            EXPECT_EQ(DesignHelpers::countBadgePadding(count), padding) << count;
    }
}

TEST(SourceBadge, NamesEachSource)
{
    EXPECT_EQ(DesignHelpers::sourceBadgeText(QStringLiteral("github")), QStringLiteral("GH"));
    EXPECT_EQ(DesignHelpers::sourceBadgeText(QStringLiteral("bitbucket")), QStringLiteral("BB"));
    EXPECT_EQ(DesignHelpers::sourceBadgeText(QStringLiteral("local")), QStringLiteral("Local"));
    EXPECT_EQ(DesignHelpers::sourceRawValue(IssueSource::bitbucket), QStringLiteral("bitbucket"));
}

TEST(RelativeTimestamp, WordsEachIntervalBoundary)
{
    LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime now = QDateTime::currentDateTime();
    const auto ago = [&now](double seconds) { return now.addMSecs(-static_cast<qint64>(seconds * 1000)); };
    const std::pair<double, QString> cases[] = {
        {0, QStringLiteral("just now")},      {59.9, QStringLiteral("just now")}, {60, QStringLiteral("1m ago")},
        {3599, QStringLiteral("59m ago")},    {3600, QStringLiteral("1h ago")},   {86399, QStringLiteral("23h ago")},
        {86400, QStringLiteral("1d ago")},    {604799, QStringLiteral("6d ago")},
        {-3600, QStringLiteral("just now")}, // an hour in the future
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(hvtimestamp::relativeText(ago(seconds), now), expected) << seconds;

    const QDateTime weekOld = ago(604800);
    EXPECT_EQ(hvtimestamp::relativeText(weekOld, now), QLocale().toString(weekOld.date(), QStringLiteral("MMM d")));
}

TEST(RelativeTimestamp, OldDatesShowMonthAndDayOnly)
{
    LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime date(QDate(2019, 3, 14), QTime(9, 30));
    EXPECT_EQ(hvtimestamp::relativeText(date, QDateTime(QDate(2024, 1, 1), QTime(0, 0))), QStringLiteral("Mar 14"));
    EXPECT_EQ(hvtimestamp::text(date, hvtimestamp::Style::shortDate), QStringLiteral("Mar 14"));
    EXPECT_TRUE(hvtimestamp::text(date, hvtimestamp::Style::absolute).startsWith(QStringLiteral("Mar 14, 2019")));
}

TEST(DiffLines, ClassifiesByLineStart)
{
    const auto lines = parseDiffLines(QStringLiteral("+++ b/file\n+added\n@@ -1 +1 @@"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].type, DiffLineType::context);
    EXPECT_EQ(lines[1].type, DiffLineType::added);
    EXPECT_EQ(lines[2].type, DiffLineType::hunk);
    EXPECT_EQ(lines[0].text, QStringLiteral("+++ b/file"));

    const std::pair<QString, DiffLineType> cases[] = {
        {QStringLiteral("-"), DiffLineType::removed},      {QStringLiteral("--- a/file"), DiffLineType::context},
        {QStringLiteral(" kept"), DiffLineType::context},  {QStringLiteral("@@"), DiffLineType::hunk},
        {QStringLiteral("+"), DiffLineType::added},        {QStringLiteral(""), DiffLineType::context},
        {QStringLiteral("@ one"), DiffLineType::context},
    };
    for (const auto& [line, type] : cases)
        EXPECT_EQ(classifyDiffLine(line), type) << line.toStdString();
}

TEST(DiffLines, SplitsAtEveryNewline)
{
    EXPECT_EQ(parseDiffLines(QString()).size(), 1);
    const auto withTrailing = parseDiffLines(QStringLiteral("+a\n-b\n"));
    ASSERT_EQ(withTrailing.size(), 3);
    EXPECT_EQ(withTrailing[2].text, QString());
    EXPECT_EQ(withTrailing[2].type, DiffLineType::context);
}

TEST(DiffLineModel, ShowsEmptyLinesAsOneSpace)
{
    DiffLineModel model;
    model.setDiff(QStringLiteral("+a\n\n-b"));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1), DiffLineModel::TextRole).toString(), QStringLiteral(" "));
    EXPECT_EQ(model.data(model.index(2), DiffLineModel::TypeRole).toString(), QStringLiteral("removed"));
}
