// The frame's part of the application state: selection rules and the stored
// sidebar arrangement.
#include "core/settings/Settings.h"
#include "state/ShellState.h"
#include "state/SidebarConfigStore.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QSignalSpy>

using namespace pellory;
using pellory::test::ScratchDir;

TEST(ShellState, AnySectionButBrowserClearsTheCustomItem)
{
    ShellState state;
    QSignalSpy sections(&state, &ShellState::selectedSectionChanged);
    QSignalSpy items(&state, &ShellState::selectedCustomItemIDChanged);
    state.setSelectedCustomItemID(QStringLiteral("A"));
    state.setSelectedSection(AppSection::browser);
    EXPECT_EQ(state.selectedCustomItemID(), QStringLiteral("A"));
    state.setSelectedSection(AppSection::browser); // the same section: nobody is told
    EXPECT_EQ(sections.count(), 1);
    state.setSelectedSection(AppSection::vault);
    EXPECT_FALSE(state.selectedCustomItemID().has_value());
    EXPECT_EQ(items.count(), 2);
    state.setSelectedSection(AppSection::dashboard);
    EXPECT_EQ(items.count(), 2); // already none
}

TEST(ShellState, SelectedCustomItemComesFromTheArrangement)
{
    ShellState state;
    SidebarConfig config = state.sidebarConfig();
    CustomMenuItem item;
    item.id = QStringLiteral("X");
    item.name = QStringLiteral("Docs");
    config.customItems.append(item);
    state.setSidebarConfig(config);
    EXPECT_FALSE(state.selectedCustomItem().has_value());
    state.setSelectedCustomItemID(QStringLiteral("X"));
    ASSERT_TRUE(state.selectedCustomItem().has_value());
    EXPECT_EQ(state.selectedCustomItem()->name, QStringLiteral("Docs"));
    state.setSelectedCustomItemID(QStringLiteral("Y"));
    EXPECT_FALSE(state.selectedCustomItem().has_value());
}

TEST(ShellState, OnlyChangesNotifyObservers)
{
    ShellState state;
    QSignalSpy engine(&state, &ShellState::isEngineConnectedChanged);
    QSignalSpy approvals(&state, &ShellState::pendingApprovalCountChanged);
    state.setEngineConnected(false);
    state.setEngineConnected(true);
    state.setPendingApprovalCount(0);
    state.setPendingApprovalCount(3);
    EXPECT_EQ(engine.count(), 1);
    EXPECT_EQ(approvals.count(), 1);
}

class SidebarStore : public ::testing::Test {
protected:
    QString file() const { return m_dir.filePath(QStringLiteral("pellory.ini")); }
    ScratchDir m_dir;
};

TEST_F(SidebarStore, NothingStoredGivesTheDefaultAndWritesNothing)
{
    Settings settings(file());
    SidebarConfigStore store(settings);
    ShellState state(&store);
    EXPECT_EQ(state.sidebarConfig(), SidebarConfig::defaultConfig());
    EXPECT_FALSE(settings.contains(QStringLiteral("sidebarConfig")));
}

TEST_F(SidebarStore, EditsAreStoredAndReadBackWithMissingSections)
{
    {
        Settings settings(file());
        SidebarConfigStore store(settings);
        ShellState state(&store);
        QSignalSpy changes(&state, &ShellState::sidebarConfigChanged);
        SidebarConfig config = state.sidebarConfig();
        config.toggleSectionVisibility(QStringLiteral("vault"));
        config.items.removeIf([](const SidebarItemConfig& i) { return i.sectionRawValue == QLatin1String("browser"); });
        state.setSidebarConfig(config);
        EXPECT_EQ(changes.count(), 1);
    }
    Settings settings(file());
    SidebarConfigStore store(settings);
    ShellState state(&store);
    const SidebarConfig loaded = state.sidebarConfig();
    ASSERT_EQ(loaded.items.size(), 26);
    EXPECT_FALSE(loaded.items[12].isVisible); // vault stayed hidden
    EXPECT_EQ(loaded.items.last().sectionRawValue, QStringLiteral("browser")); // merged back in
}

TEST_F(SidebarStore, UnreadableBytesGiveTheDefaultAndSurviveTheFirstWrite)
{
    const QString garbage = QStringLiteral("{\"items\": [ not json");
    {
        QSettings raw(file(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("sidebarConfig"), garbage);
    }
    Settings settings(file());
    SidebarConfigStore store(settings);
    ShellState state(&store);
    EXPECT_EQ(state.sidebarConfig(), SidebarConfig::defaultConfig());
    // Reading alone leaves the stored bytes where they are.
    EXPECT_EQ(settings.find<QString>(QStringLiteral("sidebarConfig")), garbage);
    EXPECT_FALSE(settings.contains(QLatin1String(SidebarConfigStore::kBackupKey)));

    SidebarConfig config = state.sidebarConfig();
    config.toggleSectionVisibility(QStringLiteral("github"));
    state.setSidebarConfig(config);
    ASSERT_TRUE(store.backupKeyUsed().has_value());
    EXPECT_EQ(settings.find<QString>(*store.backupKeyUsed()), garbage);
    EXPECT_TRUE(SidebarConfig::fromJson(*settings.find<QJsonObject>(QStringLiteral("sidebarConfig"))).has_value());

    // A second write does not touch the backup again.
    state.setSidebarConfig(SidebarConfig::defaultConfig());
    EXPECT_EQ(settings.find<QString>(QLatin1String(SidebarConfigStore::kBackupKey)), garbage);
}

TEST_F(SidebarStore, ValidJsonOfTheWrongShapeIsKeptToo)
{
    Settings settings(file());
    settings.setValue<QJsonObject>(QStringLiteral("sidebarConfig"), QJsonObject{{"groups", QJsonArray{}}});
    SidebarConfigStore store(settings);
    ShellState state(&store);
    EXPECT_EQ(state.sidebarConfig(), SidebarConfig::defaultConfig());
    state.setSidebarConfig(SidebarConfig::defaultConfig());
    ASSERT_TRUE(store.backupKeyUsed().has_value());
    EXPECT_EQ(settings.find<QJsonObject>(*store.backupKeyUsed()), (QJsonObject{{"groups", QJsonArray{}}}));
}

TEST_F(SidebarStore, AnEarlierBackupIsNeverOverwritten)
{
    Settings settings(file());
    settings.setValue<QString>(QLatin1String(SidebarConfigStore::kBackupKey), QStringLiteral("older garbage"));
    settings.setValue<QString>(QStringLiteral("sidebarConfig"), QStringLiteral("newer garbage"));
    SidebarConfigStore store(settings);
    ShellState state(&store);
    state.setSidebarConfig(SidebarConfig::defaultConfig());
    EXPECT_EQ(settings.find<QString>(QLatin1String(SidebarConfigStore::kBackupKey)), QStringLiteral("older garbage"));
    ASSERT_TRUE(store.backupKeyUsed().has_value());
    EXPECT_NE(*store.backupKeyUsed(), QLatin1String(SidebarConfigStore::kBackupKey));
    EXPECT_EQ(settings.find<QString>(*store.backupKeyUsed()), QStringLiteral("newer garbage"));
}
