// The rail's tiles and the selection changes it makes.
#include "shell/customitems/FaviconService.h"
#include "state/ShellState.h"
#include "shell/sidebar/SidebarViewModel.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace pellory;
using pellory::test::ScratchDir;

namespace {

class Rail : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_viewModel.setFaviconService(&m_favicons);
        m_viewModel.setState(&m_state);
        // Never leaves the machine: lookups go to a closed local port.
        m_favicons.setLookupBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
    }

    QStringList tileIds() const
    {
        QStringList ids;
        for (const auto& row : const_cast<Rail*>(this)->m_viewModel.entries()->rows())
            ids << row.value(QStringLiteral("entryId")).toString();
        return ids;
    }
    QVariantMap tile(const QString& id)
    {
        for (const auto& row : m_viewModel.entries()->rows())
            if (row.value(QStringLiteral("entryId")).toString() == id)
                return row;
        ADD_FAILURE() << "no tile " << id.toStdString();
        return {};
    }

    static CustomMenuItem item(const QString& id, const QString& url, std::optional<QString> group = std::nullopt)
    {
        CustomMenuItem custom;
        custom.id = id;
        custom.name = QStringLiteral("Item ") + id;
        custom.urlString = url;
        custom.iconName = QString();
        custom.groupID = std::move(group);
        return custom;
    }

    ScratchDir m_dir;
    FaviconService m_favicons{m_dir.filePath(QStringLiteral("favicons"))};
    ShellState m_state;
    SidebarViewModel m_viewModel;
};

} // namespace

TEST_F(Rail, DefaultArrangementShowsNineteenSectionTiles)
{
    EXPECT_EQ(tileIds().size(), 19);
    EXPECT_EQ(tileIds().first(), QStringLiteral("section:dashboard"));
    EXPECT_FALSE(tileIds().contains(QStringLiteral("section:settings")));
    EXPECT_TRUE(tile(QStringLiteral("section:dashboard")).value(QStringLiteral("isSelected")).toBool());
    EXPECT_EQ(tile(QStringLiteral("section:github")).value(QStringLiteral("templateImage")).toString(),
              QStringLiteral("icon-github"));
    EXPECT_EQ(tile(QStringLiteral("section:vault")).value(QStringLiteral("title")).toString(), QStringLiteral("Vault"));
}

TEST_F(Rail, OnlyTheAgentHubTileCarriesTheApprovalsBadge)
{
    m_state.setPendingApprovalCount(3);
    EXPECT_EQ(tile(QStringLiteral("section:vuvuzeriHub")).value(QStringLiteral("badgeCount")).toInt(), 3);
    EXPECT_EQ(tile(QStringLiteral("section:dashboard")).value(QStringLiteral("badgeCount")).toInt(), 0);
    m_state.setPendingApprovalCount(0);
    EXPECT_EQ(tile(QStringLiteral("section:vuvuzeriHub")).value(QStringLiteral("badgeCount")).toInt(), 0);
}

TEST_F(Rail, ACustomItemSelectionLeavesTheBrowserTileUnhighlighted)
{
    SidebarConfig config = m_state.sidebarConfig();
    config.addCustomItem(item(QStringLiteral("A"), QStringLiteral("http://localhost:3000")));
    m_state.setSidebarConfig(config);
    m_viewModel.selectCustomItem(QStringLiteral("A"));
    EXPECT_EQ(m_state.selectedSection(), AppSection::browser);
    EXPECT_EQ(m_state.selectedCustomItemID(), QStringLiteral("A"));
    EXPECT_TRUE(tile(QStringLiteral("custom:A")).value(QStringLiteral("isSelected")).toBool());
    EXPECT_FALSE(tile(QStringLiteral("section:browser")).value(QStringLiteral("isSelected")).toBool());
    EXPECT_TRUE(tile(QStringLiteral("custom:A")).value(QStringLiteral("isLocalhost")).toBool());
    EXPECT_EQ(tile(QStringLiteral("custom:A")).value(QStringLiteral("iconName")).toString(), QStringLiteral("globe"));

    m_viewModel.selectSection(QStringLiteral("browser"));
    EXPECT_FALSE(m_state.selectedCustomItemID().has_value());
    EXPECT_TRUE(tile(QStringLiteral("section:browser")).value(QStringLiteral("isSelected")).toBool());
    EXPECT_FALSE(tile(QStringLiteral("custom:A")).value(QStringLiteral("isSelected")).toBool());

    m_viewModel.selectCustomItem(QStringLiteral("A"));
    m_viewModel.selectSettings();
    EXPECT_TRUE(m_viewModel.settingsSelected());
    EXPECT_FALSE(m_state.selectedCustomItemID().has_value());
}

TEST_F(Rail, GroupsFanOutTheirMembersAndHighlightWhenOneIsSelected)
{
    SidebarConfig config = m_state.sidebarConfig();
    config.groups.append(SidebarGroup{QStringLiteral("G"), QStringLiteral("Work"), QString(), QStringLiteral("#ff8000"), true, 2});
    config.assignGroup(QStringLiteral("vault"), QStringLiteral("G"));
    config.addCustomItem(item(QStringLiteral("M"), QStringLiteral("https://example.com"), QStringLiteral("G")));
    config.items.append(SidebarItemConfig{QStringLiteral("retiredSection"), true, 3, QStringLiteral("G")});
    config.toggleSectionVisibility(QStringLiteral("vault")); // hidden members stay in the fan-out
    m_state.setSidebarConfig(config);

    EXPECT_FALSE(tileIds().contains(QStringLiteral("section:vault")));
    const QVariantMap group = tile(QStringLiteral("group:G"));
    EXPECT_EQ(group.value(QStringLiteral("iconName")).toString(), QStringLiteral("folder"));
    EXPECT_TRUE(group.value(QStringLiteral("hasColorDot")).toBool());
    EXPECT_FALSE(group.value(QStringLiteral("isHighlighted")).toBool());
    const QVariantList members = group.value(QStringLiteral("members")).toList();
    ASSERT_EQ(members.size(), 3);
    QStringList memberIds;
    for (const auto& member : members)
        memberIds << member.toMap().value(QStringLiteral("entryId")).toString();
    EXPECT_TRUE(memberIds.contains(QStringLiteral("section:retiredSection")));
    const auto retired = members[memberIds.indexOf(QStringLiteral("section:retiredSection"))].toMap();
    EXPECT_FALSE(retired.value(QStringLiteral("known")).toBool());
    EXPECT_EQ(retired.value(QStringLiteral("title")).toString(), QStringLiteral("retiredSection"));

    m_viewModel.selectEntry(QStringLiteral("custom:M"));
    EXPECT_EQ(m_state.selectedSection(), AppSection::browser);
    EXPECT_EQ(m_state.selectedCustomItemID(), QStringLiteral("M"));
    EXPECT_TRUE(tile(QStringLiteral("group:G")).value(QStringLiteral("isHighlighted")).toBool());

    // An unknown section or a group member changes nothing.
    m_viewModel.selectEntry(QStringLiteral("section:retiredSection"));
    m_viewModel.selectEntry(QStringLiteral("group:G"));
    EXPECT_EQ(m_state.selectedCustomItemID(), QStringLiteral("M"));

    m_viewModel.selectEntry(QStringLiteral("section:vault"));
    EXPECT_EQ(m_state.selectedSection(), AppSection::vault);
    EXPECT_TRUE(tile(QStringLiteral("group:G")).value(QStringLiteral("isHighlighted")).toBool());

    // Hiding the group removes its tile.
    config = m_state.sidebarConfig();
    config.toggleGroupVisibility(QStringLiteral("G"));
    m_state.setSidebarConfig(config);
    EXPECT_FALSE(tileIds().contains(QStringLiteral("group:G")));
}

TEST_F(Rail, TilesKeepTheirRowsWhenTheArrangementChanges)
{
    QSignalSpy resets(m_viewModel.entries(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(m_viewModel.entries(), &QAbstractItemModel::rowsMoved);
    SidebarConfig config = m_state.sidebarConfig();
    config.moveEntries({0}, 3);
    m_state.setSidebarConfig(config);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GE(moves.count(), 1);
    EXPECT_EQ(tileIds().indexOf(QStringLiteral("section:dashboard")), 2);
}

TEST_F(Rail, EngineDotTooltipFollowsTheConnection)
{
    EXPECT_EQ(m_viewModel.engineTooltip(), QStringLiteral("Gateway disconnected"));
    QSignalSpy changed(&m_viewModel, &SidebarViewModel::changed);
    m_state.setEngineConnected(true);
    EXPECT_EQ(m_viewModel.engineTooltip(), QStringLiteral("Gateway connected"));
    EXPECT_GE(changed.count(), 1);
}

TEST_F(Rail, AnEmptyArrangementShowsNoTiles)
{
    m_state.setSidebarConfig(SidebarConfig());
    EXPECT_TRUE(tileIds().isEmpty());
}

TEST_F(Rail, FaviconsComeFromTheCacheAndOnlyTheRailTileFetches)
{
    const QString id = QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA");
    SidebarConfig config = m_state.sidebarConfig();
    CustomMenuItem off = item(QStringLiteral("OFF"), QStringLiteral("http://127.0.0.1:9"));
    off.useFavicon = false;
    config.addCustomItem(off);
    config.addCustomItem(item(id, QStringLiteral("http://127.0.0.1:9")));
    m_state.setSidebarConfig(config);

    EXPECT_EQ(m_viewModel.loadFavicon(QStringLiteral("OFF")), QString());
    EXPECT_EQ(m_viewModel.cachedFavicon(id), QString());
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    m_favicons.saveFavicon(icon, id);
    EXPECT_TRUE(m_viewModel.cachedFavicon(id).startsWith(QStringLiteral("data:image/png;base64,")));
    EXPECT_EQ(m_viewModel.loadFavicon(id), m_viewModel.cachedFavicon(id));
}

TEST_F(Rail, SelectedRowIsTheTileThatShowsTheSelection)
{
    SidebarConfig config = m_state.sidebarConfig();
    config.groups.append(SidebarGroup{QStringLiteral("G"), QStringLiteral("Work"), QString(), std::nullopt, true, 500});
    config.assignGroup(QStringLiteral("gmailDashboard"), QStringLiteral("G"));
    m_state.setSidebarConfig(config);
    QSignalSpy moved(&m_viewModel, &SidebarViewModel::selectedRowChanged);
    const struct {
        AppSection section;
        QString tileId; // empty: no tile shows it
    } cases[] = {
        {AppSection::stripeDashboard, QStringLiteral("section:stripeDashboard")},
        {AppSection::gmailDashboard, QStringLiteral("group:G")}, // inside a group: the group's tile
        {AppSection::dashboard, QStringLiteral("section:dashboard")},
        {AppSection::teamFeed, QString()},                       // hidden by default
        {AppSection::settings, QString()},                       // the footer's own tile
        {AppSection::diffMerge, QStringLiteral("section:diffMerge")},
    };
    int expectedSignals = 0;
    int previous = m_viewModel.selectedRow();
    for (const auto& c : cases) {
        m_state.setSelectedSection(c.section);
        const int row = m_viewModel.selectedRow();
        EXPECT_EQ(row, c.tileId.isEmpty() ? -1 : static_cast<int>(tileIds().indexOf(c.tileId)))
            << appsection::rawValue(c.section).toStdString();
        expectedSignals += row != previous ? 1 : 0;
        previous = row;
    }
    EXPECT_EQ(moved.count(), expectedSignals);
    // A change that keeps the selection where it is says nothing.
    m_state.setPendingApprovalCount(7);
    EXPECT_EQ(moved.count(), expectedSignals);
}
