// The tray panel's figures and profile, the notification profile store and
// the symbol picker.
#include "core/settings/Settings.h"
#include "platform/appshell/AppShell.h"
#include "shell/tray/AgentCostService.h"
#include "state/AppSection.h"
#include "shell/tray/MenuBarViewModel.h"
#include "state/NotificationProfileManager.h"
#include "state/ShellState.h"
#include "shell/symbols/SymbolPicker.h"
#include "support/ScratchDir.h"
#include "ui/design/SymbolTable.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace pellory;
using pellory::test::ScratchDir;
using Status = AgentSession::Status;

namespace {

AgentSession session(Status status, qint64 size, qint64 used)
{
    return AgentSession{QStringLiteral("s"), status, size, used};
}

} // namespace

TEST(MenuBar, RunningLineCountsRunningSessionsOnly)
{
    EXPECT_EQ(MenuBarViewModel::runningText(0), QStringLiteral("0 agents running"));
    EXPECT_EQ(MenuBarViewModel::runningText(1), QStringLiteral("1 agent running"));
    EXPECT_EQ(MenuBarViewModel::runningText(2), QStringLiteral("2 agents running"));

    ScratchDir dir;
    Settings settings(dir.filePath(QStringLiteral("p.ini")));
    AgentCostService costs;
    NotificationProfileManager profiles(&settings);
    ShellState state;
    MenuBarViewModel model;
    model.setCostService(&costs);
    model.setProfileManager(&profiles);
    model.setState(&state);
    QSignalSpy changed(&model, &MenuBarViewModel::changed);
    costs.setSessions({session(Status::running, 0, 0), session(Status::completed, 100, 99), session(Status::paused, 10, 9)});
    EXPECT_EQ(model.runningText(), QStringLiteral("1 agent running"));
    EXPECT_FALSE(model.showContextWarning());
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(model.statusText(), QStringLiteral("Disconnected"));
    state.setEngineConnected(true);
    EXPECT_EQ(model.statusText(), QStringLiteral("Connected"));
}

TEST(MenuBar, ContextWarningAboveEightyPercent)
{
    const std::pair<AgentSession, bool> cases[] = {
        {session(Status::running, 0, 50), false},     {session(Status::running, 100, 80), false},
        {session(Status::running, 100, 81), true},    {session(Status::running, 1000, 1200), true},
        {session(Status::running, 200000, 160001), true},
    };
    for (const auto& [s, warns] : cases)
        EXPECT_EQ(MenuBarViewModel::contextWarning({s}), warns) << s.contextWindowUsed << "/" << s.contextWindowSize;
    // Only running sessions reach the check: the service filters them.
    AgentCostService costs;
    costs.setSessions({session(Status::completed, 100, 99)});
    EXPECT_FALSE(MenuBarViewModel::contextWarning(costs.activeSessions()));
}

TEST(MenuBar, TodaysSpendInUsDollars)
{
    // The C and POSIX locales have no money format: they read as en_US.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const struct {
        QLocale locale;
        double amount;
        const char* text;
    } cases[] = {
        {us, 0, "Today: $0.00"},
        {us, 12.5, "Today: $12.50"},
        {us, 1234.5, "Today: $1,234.50"},
        {QLocale(QStringLiteral("C")), 0, "Today: $0.00"},
        {QLocale(QStringLiteral("C")), 1234.5, "Today: $1,234.50"},
        {QLocale(QStringLiteral("POSIX")), 0, "Today: $0.00"},
        {QLocale(QStringLiteral("POSIX")), 12.5, "Today: $12.50"},
        {QLocale::c(), 3.456, "Today: $3.46"},
        // A real locale keeps its own format.
        {QLocale(QLocale::German, QLocale::Germany), 12.5, "Today: 12,50\u00a0$"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuBarViewModel::todayText(c.amount, c.locale), QString::fromUtf8(c.text))
            << c.locale.name().toStdString() << " " << c.amount;
}

TEST(MenuBar, TodaysSpendUnderTheProcessLocale)
{
    // The tray reads the process's locale, which is C under LC_ALL=C or POSIX.
    for (const char* name : {"C", "POSIX"}) {
        const QLocale before;
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        AgentCostService costs;
        MenuBarViewModel model;
        model.setCostService(&costs);
        EXPECT_EQ(model.todayText(), QStringLiteral("Today: $0.00")) << name;
        QLocale::setDefault(before);
    }
}

TEST(MenuBar, OpeningTheMainWindowSelectsTheSection)
{
    ShellState state;
    MenuBarViewModel model;
    model.setState(&state);
    QSignalSpy dismissed(&model, &MenuBarViewModel::dismissRequested);
    model.openMainWindow(QStringLiteral("focusMode"));
    EXPECT_EQ(state.selectedSection(), AppSection::focusMode);
    EXPECT_FALSE(platform::AppShell::shared().isTrayOnly());
    EXPECT_EQ(dismissed.count(), 1);
}

TEST(MenuBar, BrainDumpAsksTheAppForThePanelAndCloses)
{
    MenuBarViewModel model;
    QSignalSpy requested(&model, &MenuBarViewModel::brainDumpRequested);
    QSignalSpy dismissed(&model, &MenuBarViewModel::dismissRequested);
    model.showBrainDump();
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(dismissed.count(), 1);
}

TEST(NotificationProfile, ChoiceIsStoredAndSurvivesARestart)
{
    ScratchDir dir;
    const QString file = dir.filePath(QStringLiteral("p.ini"));
    {
        Settings settings(file);
        NotificationProfileManager profiles(&settings);
        EXPECT_EQ(profiles.currentProfile(), NotificationProfile::normal);
        MenuBarViewModel model;
        model.setProfileManager(&profiles);
        QSignalSpy changed(&profiles, &NotificationProfileManager::currentProfileChanged);
        model.setProfileIndex(0);
        EXPECT_EQ(model.profileLabel(), QStringLiteral("Deep Work"));
        EXPECT_EQ(model.profileSymbol(), QStringLiteral("moon.fill"));
        profiles.setCurrentProfile(NotificationProfile::deepWork); // the same value: stored, nobody told
        EXPECT_EQ(changed.count(), 1);
    }
    Settings settings(file);
    EXPECT_EQ(settings.find<QString>(QStringLiteral("notificationProfile")), QStringLiteral("deepWork"));
    NotificationProfileManager restarted(&settings);
    EXPECT_EQ(restarted.currentProfile(), NotificationProfile::deepWork);
    settings.setValue<QString>(QStringLiteral("notificationProfile"), QStringLiteral("loud"));
    EXPECT_EQ(NotificationProfileManager(&settings).currentProfile(), NotificationProfile::normal);
}

TEST(SymbolPicker, FiltersByContiguousCaseInsensitiveText)
{
    EXPECT_EQ(SymbolPickerModel::symbols().size(), 278);
    EXPECT_EQ(SymbolPickerModel::symbols().first(), QStringLiteral("globe"));
    QStringList copy = SymbolPickerModel::symbols();
    EXPECT_EQ(copy.removeDuplicates(), 0);
    const qsizetype listed = SymbolPickerModel::entries().size();
    // Outline and filled pairs that draw one glyph are one cell: the gear pairs.
    const QStringList gear{"gearshape", "gearshape.2"};
    EXPECT_EQ(SymbolPickerModel::filteredSymbols(QStringLiteral("gear")), gear);
    EXPECT_EQ(SymbolPickerModel::filteredSymbols(QStringLiteral("GEAR")), gear);
    EXPECT_EQ(SymbolPickerModel::filteredSymbols(QStringLiteral("folder")),
              (QStringList{"folder", "folder.fill", "folder.badge.plus"}));
    EXPECT_TRUE(SymbolPickerModel::filteredSymbols(QStringLiteral(" ")).isEmpty());
    EXPECT_EQ(SymbolPickerModel::filteredSymbols(QString()).size(), listed);

    SymbolPickerModel model;
    EXPECT_EQ(model.countText(), QString::number(listed) + QStringLiteral(" symbols"));
    model.setSearchText(QStringLiteral(" "));
    EXPECT_EQ(model.countText(), QStringLiteral("0 symbols"));
    model.setSearchText(QStringLiteral("tornado"));
    EXPECT_EQ(model.countText(), QStringLiteral("1 symbols"));
    EXPECT_EQ(model.data(model.index(0), SymbolPickerModel::NameRole).toString(), QStringLiteral("tornado"));
    EXPECT_EQ(SymbolPickerModel::footerSymbol(QString()), QStringLiteral("globe"));
    EXPECT_EQ(SymbolPickerModel::footerSymbol(QStringLiteral("custom.saved")), QStringLiteral("custom.saved"));
}

TEST(SymbolPicker, ListsEachDrawnGlyphOnceAndFindsItByEveryName)
{
    // Every catalogue name lands in exactly one cell, in catalogue order, and
    // no two cells draw the same outline.
    QStringList names;
    QSet<QByteArray> outlines;
    for (const auto& entry : SymbolPickerModel::entries()) {
        ASSERT_FALSE(entry.aliases.isEmpty());
        EXPECT_EQ(entry.aliases.first(), entry.name);
        names += entry.aliases;
        const QByteArray outline = SymbolTable::outlineKey(entry.name);
        EXPECT_FALSE(outlines.contains(outline)) << entry.name.toStdString();
        outlines.insert(outline);
        for (const QString& alias : entry.aliases)
            EXPECT_EQ(SymbolTable::outlineKey(alias), outline) << alias.toStdString();
    }
    QStringList sorted = names;
    QStringList catalogue = SymbolPickerModel::symbols();
    sorted.sort();
    catalogue.sort();
    EXPECT_EQ(sorted, catalogue);
    EXPECT_LT(SymbolPickerModel::entries().size(), 278);

    SymbolPickerModel model;
    const struct {
        const char* name;
        const char* cell; // the cell that stands for it
    } cases[] = {
        {"key", "key"},             {"key.fill", "key"},      // two glyph names, one drawing
        {"gearshape.fill", "gearshape"}, {"gearshape.2.fill", "gearshape.2"},
        {"speedometer", "gauge"},   {"icloud", "cloud"},
        {"lock", "lock"},           {"lock.fill", "lock.fill"}, // outline and filled differ here
        {"tornado", "tornado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = model.indexOf(QString::fromLatin1(c.name));
        ASSERT_GE(row, 0);
        EXPECT_EQ(model.data(model.index(row), SymbolPickerModel::NameRole).toString(), QString::fromLatin1(c.cell));
        EXPECT_TRUE(model.data(model.index(row), SymbolPickerModel::AliasesRole).toStringList().contains(QString::fromLatin1(c.name)));
        // A search for a folded name finds its cell.
        EXPECT_TRUE(SymbolPickerModel::filteredSymbols(QString::fromLatin1(c.name)).contains(QString::fromLatin1(c.cell)));
    }
    EXPECT_EQ(model.indexOf(QStringLiteral("custom.saved")), -1);
}

TEST(SymbolPicker, EverySymbolNameTheFrameUsesHasAGlyph)
{
    // The picker's names, the sections' icons and every other symbol the
    // frame and the design components draw.
    QSet<QString> names(SymbolPickerModel::symbols().begin(), SymbolPickerModel::symbols().end());
    for (const AppSection section : appsection::allCases())
        names.insert(appsection::iconName(section));
    for (const char* other :
         {"magnifyingglass", "xmark.circle.fill", "exclamationmark.triangle.fill", "exclamationmark.triangle",
          "arrow.clockwise", "xmark", "doc.on.doc", "checkmark", "wifi.exclamationmark", "circle.lefthalf.filled",
          "sun.max.fill", "moon.fill", "chevron.left", "chevron.right", "safari", "trash", "arrow.down.circle",
          "folder.badge.plus", "plus", "pencil", "folder.badge.questionmark", "person.badge.clock", "timer", "bell",
          "bell.badge.fill", "bolt.fill", "scope", "power", "globe", "folder", "gearshape"})
        names.insert(QString::fromLatin1(other));
    EXPECT_EQ(names.size(), 290);
    for (const QString& name : names) {
        EXPECT_TRUE(SymbolTable::isKnown(name)) << name.toStdString();
        EXPECT_NE(SymbolTable::glyphName(name), SymbolTable::fallbackGlyphName()) << name.toStdString();
    }
}
