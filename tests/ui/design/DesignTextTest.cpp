// Wording rules of the design components: initials, count bubbles, relative
// timestamps and diff line kinds.
#include "core/time/Clock.h"
#include "ui/design/DesignHelpers.h"
#include "ui/design/DiffLines.h"
#include "ui/design/Theme.h"
#include "ui/design/Timestamps.h"

#include <gtest/gtest.h>

#include <QKeySequence>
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

TEST(RelativeTimestamp, ReadsTheProcessClock)
{
    LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime now(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
    time::ManualClock clock(now);
    const time::ClockOverride use(clock);
    // The interval boundaries themselves are the relative family's (core/time).
    const std::pair<qint64, QString> cases[] = {
        {59, QStringLiteral("just now")},
        {5 * 60, QStringLiteral("5m ago")},
        {3 * 3600, QStringLiteral("3h ago")},
        {6 * 86400, QStringLiteral("6d ago")},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(hvtimestamp::text(now.addSecs(-seconds), hvtimestamp::Style::relative), expected) << seconds;
        EXPECT_EQ(DesignHelpers::timestampText(now.addSecs(-seconds), QStringLiteral("relative")), expected) << seconds;
        EXPECT_EQ(DesignHelpers::relativeText(now.addSecs(-seconds)), expected) << seconds;
    }
    clock.advance(std::chrono::hours(1));
    EXPECT_EQ(DesignHelpers::relativeText(now), QStringLiteral("1h ago"));
}

TEST(RelativeTimestamp, OldDatesShowMonthAndDayOnly)
{
    LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedStates));
    time::ManualClock clock(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    const time::ClockOverride use(clock);
    const QDateTime date(QDate(2019, 3, 14), QTime(9, 30));
    EXPECT_EQ(hvtimestamp::text(date, hvtimestamp::Style::relative), QStringLiteral("Mar 14"));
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

TEST(Contrast, FollowsTheWcagFormula)
{
    const struct {
        QColor a;
        QColor b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x00, 0x52, 0xCC), Qt::white, 6.82},
        {QColor(0x6E, 0x54, 0x94), QColor(0x16, 0x18, 0x1D), 2.84},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Theme::contrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString() << " on " << c.b.name().toStdString();
        EXPECT_NEAR(Theme::contrastRatio(c.b, c.a), c.ratio, 0.01);
    }
    // Half-transparent white over black is mid grey.
    EXPECT_EQ(Theme::composite(QColor(255, 255, 255, 128), Qt::black).red(), 128);
}

TEST(Contrast, ABadgeColourThatReadsIsKept)
{
    // Already legible: untouched. Too faint: moved toward white in the dark
    // look and toward black in the light one, just far enough.
    const QColor legible(0xFF, 0xD6, 0x0A);
    EXPECT_EQ(Theme::shared().badgeTextColor(legible, true), legible);
    for (const bool dark : {true, false}) {
        const QColor faint = dark ? QColor(0x6E, 0x54, 0x94) : QColor(0xA3, 0x85, 0xFF);
        const QColor text = Theme::shared().badgeTextColor(faint, dark);
        EXPECT_NE(text, faint);
        if (dark)
            EXPECT_GT(text.lightnessF(), faint.lightnessF());
        else
            EXPECT_LT(text.lightnessF(), faint.lightnessF());
        QColor tint = faint;
        tint.setAlphaF(0.15f);
        double worst = 21;
        for (const QColor& surface : Theme::surfaces(dark))
            worst = std::min(worst, Theme::contrastRatio(text, Theme::composite(tint, surface)));
        EXPECT_GE(worst, 4.5);
        EXPECT_LT(worst, 5.2) << "moved further than needed";
    }
}

TEST(Shortcut, ReadsAsAMenuShowsIt)
{
    const struct {
        QVariant shortcut;
        const char* text;
    } cases[] = {
        {QStringLiteral("Ctrl+1"), "Ctrl+1"},
        {QStringLiteral("Ctrl+K"), "Ctrl+K"},
        {QStringLiteral("Ctrl+,"), "Ctrl+,"},
        {QVariant::fromValue(QKeySequence(Qt::CTRL | Qt::Key_0)), "Ctrl+0"},
        {QVariant(static_cast<int>(QKeySequence::Copy)), "Ctrl+C"},
        {QString(), ""},
        {QVariant(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesignHelpers::shortcutText(c.shortcut), QString::fromLatin1(c.text)) << c.shortcut.toString().toStdString();
}
