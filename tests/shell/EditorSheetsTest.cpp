// The custom item editor and the group manager.
#include "shell/customitems/CustomItemEditorModel.h"
#include "shell/customitems/FaviconService.h"
#include "shell/sidebar/GroupManagerModel.h"
#include "state/ShellState.h"
#include "support/FakeHttpServer.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

using namespace pellory;
using pellory::test::FakeHttpServer;
using pellory::test::ScratchDir;

namespace {

class Editor : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_favicons.setLookupBase(m_server.url());
        m_editor.setFaviconService(&m_favicons);
        m_editor.setState(&m_state);
    }

    CustomMenuItem storeItem(std::optional<qint64> refresh = std::nullopt)
    {
        CustomMenuItem item;
        item.id = QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA");
        item.name = QStringLiteral("Grafana");
        item.urlString = QStringLiteral("https://127.0.0.1:4443/");
        item.iconName = QStringLiteral("gauge");
        item.useFavicon = false;
        item.colorHex = QStringLiteral("#9B59B6");
        item.autoRefreshSeconds = refresh;
        SidebarConfig config = m_state.sidebarConfig();
        config.addCustomItem(item);
        m_state.setSidebarConfig(config);
        return m_state.sidebarConfig().customItems.last();
    }

    void editing(const CustomMenuItem& item)
    {
        m_editor.setMode(QStringLiteral("edit"));
        m_editor.setEditItemID(item.id);
        m_editor.loadInitialValues();
    }

    static QByteArray png()
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    ScratchDir m_dir;
    FakeHttpServer m_server;
    FaviconService m_favicons{m_dir.filePath(QStringLiteral("favicons"))};
    ShellState m_state;
    CustomItemEditorModel m_editor;
};

} // namespace

TEST_F(Editor, NormalizesAddresses)
{
    const std::pair<const char*, const char*> cases[] = {
        {"localhost:3000", "https://localhost:3000"},
        {"  example.com \n", "https://example.com"},
        {"http://plain.example", "http://plain.example"},
        {"https://secure.example", "https://secure.example"},
        {"pellory://section/vault", "pellory://section/vault"},
        {"HTTPS://upper.example", "https://HTTPS://upper.example"},
        {"\t", ""},
    };
    for (const auto& [typed, stored] : cases) {
        m_editor.setUrlString(QString::fromUtf8(typed));
        EXPECT_EQ(m_editor.normalizedURL(), QString::fromUtf8(stored)) << typed;
    }
}

TEST_F(Editor, SaveNeedsANameAndAnAddress)
{
    m_editor.setUrlString(QStringLiteral("localhost:3000"));
    m_editor.setName(QStringLiteral("   "));
    EXPECT_FALSE(m_editor.isValid());
    m_editor.setName(QStringLiteral("\u2003Dev\t"));
    EXPECT_TRUE(m_editor.isValid());
    m_editor.setUrlString(QStringLiteral(" \t"));
    EXPECT_FALSE(m_editor.isValid());
    EXPECT_FALSE(m_editor.canFetch());
    m_editor.setUrlString(QStringLiteral("bad host name"));
    EXPECT_FALSE(m_editor.isValid());
}

TEST_F(Editor, AddStoresANewItemPlacedLast)
{
    m_editor.setName(QStringLiteral("  Dev server "));
    m_editor.setUrlString(QStringLiteral("localhost:3000"));
    m_editor.setIconName(QString());
    m_editor.setUseFavicon(false);
    m_editor.setColorHex(QStringLiteral("  #ff5733 \n"));
    m_editor.setAutoRefreshSeconds(30);
    m_editor.save(); // switch off: no interval stored
    const CustomMenuItem stored = m_state.sidebarConfig().customItems.last();
    EXPECT_EQ(stored.name, QStringLiteral("Dev server"));
    EXPECT_EQ(stored.urlString, QStringLiteral("https://localhost:3000"));
    EXPECT_EQ(stored.iconName, QStringLiteral("globe"));
    EXPECT_EQ(stored.colorHex, QStringLiteral("#ff5733"));
    EXPECT_FALSE(stored.autoRefreshSeconds.has_value());
    EXPECT_EQ(stored.sortOrder, 26);
    EXPECT_EQ(stored.id.size(), 36);
    EXPECT_EQ(stored.id, stored.id.toUpper());
}

TEST_F(Editor, EditKeepsIdentityPlaceAndAnUnlistedInterval)
{
    const CustomMenuItem item = storeItem(45);
    editing(item);
    EXPECT_EQ(m_editor.title(), QStringLiteral("Edit Custom Item"));
    EXPECT_EQ(m_editor.name(), QStringLiteral("Grafana"));
    EXPECT_TRUE(m_editor.autoRefreshEnabled());
    EXPECT_EQ(m_editor.autoRefreshSeconds(), 45);
    EXPECT_TRUE(m_editor.isPresetSelected(QStringLiteral("#9B59B6")));
    m_editor.setName(QStringLiteral("Grafana (prod)"));
    m_editor.save();
    const CustomMenuItem stored = m_state.sidebarConfig().customItems.last();
    EXPECT_EQ(stored.id, item.id);
    EXPECT_EQ(stored.sortOrder, item.sortOrder);
    EXPECT_EQ(stored.name, QStringLiteral("Grafana (prod)"));
    EXPECT_EQ(stored.autoRefreshSeconds, 45);
}

TEST_F(Editor, SavingAnItemThatWasRemovedAddsNothing)
{
    const CustomMenuItem item = storeItem();
    editing(item);
    SidebarConfig config = m_state.sidebarConfig();
    config.customItems.clear();
    m_state.setSidebarConfig(config);
    m_editor.save();
    EXPECT_TRUE(m_state.sidebarConfig().customItems.isEmpty());
}

TEST_F(Editor, PresetSwatchesToggleIgnoringCaseAndHashes)
{
    m_editor.setColorHex(QStringLiteral("2ecc71#"));
    EXPECT_TRUE(m_editor.isPresetSelected(QStringLiteral("#2ECC71")));
    m_editor.togglePresetColor(QStringLiteral("#2ECC71"));
    EXPECT_EQ(m_editor.colorHex(), QString());
    m_editor.togglePresetColor(QStringLiteral("#3498DB"));
    EXPECT_EQ(m_editor.colorHex(), QStringLiteral("#3498DB"));
    EXPECT_EQ(CustomItemEditorModel::presetColor(QStringLiteral("#3498DB")), QColor(0x34, 0x98, 0xDB));
}

TEST_F(Editor, GroupChipsAndAGroupCreatedThenCancelledStays)
{
    m_editor.chooseNewGroup();
    EXPECT_TRUE(m_editor.showNewGroupField());
    m_editor.setNewGroupName(QStringLiteral(" \t "));
    EXPECT_FALSE(m_editor.canCreateGroup());
    m_editor.setNewGroupName(QStringLiteral("  Staging  "));
    m_editor.createGroup();
    ASSERT_EQ(m_state.sidebarConfig().groups.size(), 1);
    const SidebarGroup group = m_state.sidebarConfig().groups.first();
    EXPECT_EQ(group.name, QStringLiteral("Staging"));
    EXPECT_EQ(group.iconName, QStringLiteral("folder"));
    EXPECT_EQ(group.sortOrder, 26);
    EXPECT_EQ(m_editor.selectedGroupID(), group.id);
    EXPECT_FALSE(m_editor.showNewGroupField());
    EXPECT_EQ(m_editor.groups().size(), 1);
    // The sheet is cancelled: nothing else happens, the group stays.
    EXPECT_EQ(m_state.sidebarConfig().groups.size(), 1);

    // A typed name without Create is dropped on save.
    m_editor.chooseNoGroup();
    m_editor.chooseNewGroup();
    m_editor.setNewGroupName(QStringLiteral("Typed only"));
    m_editor.chooseGroup(group.id);
    m_editor.setName(QStringLiteral("x"));
    m_editor.setUrlString(QStringLiteral("127.0.0.1:4002"));
    m_editor.setUseFavicon(false);
    m_editor.save();
    EXPECT_EQ(m_state.sidebarConfig().groups.size(), 1);
    EXPECT_EQ(m_state.sidebarConfig().customItems.last().groupID, group.id);
}

TEST_F(Editor, ReturnFillsAMissingNameWithTheHost)
{
    m_server.on("/s2/favicons", FakeHttpServer::Response(404));
    m_editor.setUrlString(QStringLiteral("127.0.0.1:4000/app"));
    m_editor.submitURL();
    EXPECT_EQ(m_editor.name(), QStringLiteral("127.0.0.1"));
    m_editor.setName(QStringLiteral(" "));
    m_editor.setUrlString(QStringLiteral("127.0.0.1:4001"));
    m_editor.submitURL();
    EXPECT_EQ(m_editor.name(), QStringLiteral(" "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_editor.isFetchingFavicon(); }, 20000));
}

TEST_F(Editor, APreviewIsRekeyedToTheNewItemOnAdd)
{
    m_server.on("/s2/favicons", FakeHttpServer::Response(200).body(png()));
    m_editor.setName(QStringLiteral("Local"));
    m_editor.setUrlString(QStringLiteral("http://127.0.0.1:4000"));
    m_editor.fetchFaviconPreview();
    EXPECT_TRUE(m_editor.isFetchingFavicon());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_editor.isFetchingFavicon(); }, 20000));
    ASSERT_FALSE(m_editor.faviconPreview().isEmpty());
    EXPECT_FALSE(m_favicons.cachedFavicon(m_editor.previewItemID()).isNull());

    m_editor.save();
    const QString newID = m_state.sidebarConfig().customItems.last().id;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_favicons.cachedFavicon(newID).isNull(); }, 20000));
    EXPECT_TRUE(m_favicons.cachedFavicon(m_editor.previewItemID()).isNull());
}

TEST_F(Editor, AFetchThatFindsNothingClearsThePreview)
{
    m_server.on("/s2/favicons", FakeHttpServer::Response(404));
    const CustomMenuItem item = storeItem();
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    m_favicons.saveFavicon(icon, item.id);
    m_editor.setMode(QStringLiteral("edit"));
    m_editor.setEditItemID(item.id);
    m_editor.appear(); // cached preview first, then a fresh fetch
    EXPECT_FALSE(m_editor.faviconPreview().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_editor.isFetchingFavicon(); }, 20000));
    EXPECT_TRUE(m_editor.faviconPreview().isEmpty());
}

TEST_F(Editor, DeleteRemovesTheItemAndItsFavicon)
{
    const CustomMenuItem item = storeItem();
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    m_favicons.saveFavicon(icon, item.id);
    editing(item);
    QSignalSpy close(&m_editor, &CustomItemEditorModel::closeRequested);
    m_editor.deleteItem();
    EXPECT_TRUE(m_state.sidebarConfig().customItems.isEmpty());
    EXPECT_TRUE(m_favicons.cachedFavicon(item.id).isNull());
    EXPECT_EQ(close.count(), 1);
}

class Groups : public ::testing::Test {
protected:
    void SetUp() override { m_model.setState(&m_state); }
    ShellState m_state;
    GroupManagerModel m_model;
};

TEST_F(Groups, EmptyStateFormsAndCreation)
{
    EXPECT_TRUE(m_model.showEmptyState());
    m_model.openNewGroupForm();
    EXPECT_FALSE(m_model.showEmptyState());
    m_model.closeNewGroupForm();
    EXPECT_TRUE(m_model.showEmptyState());

    m_model.openNewGroupForm();
    m_model.setNewGroupName(QStringLiteral(" \t "));
    EXPECT_FALSE(m_model.canConfirm());
    m_model.setNewGroupName(QStringLiteral("\nTools\t "));
    m_model.setNewGroupIcon(QString());
    m_model.createGroup();
    ASSERT_EQ(m_model.rowCount(), 1);
    const SidebarGroup group = m_state.sidebarConfig().groups.first();
    EXPECT_EQ(group.name, QStringLiteral("\nTools")); // line breaks are not trimmed here
    EXPECT_EQ(group.iconName, QStringLiteral("folder"));
    EXPECT_FALSE(m_model.showNewGroupForm());
    EXPECT_EQ(m_model.newGroupIcon(), QStringLiteral("folder"));
    EXPECT_EQ(m_model.data(m_model.index(0), GroupManagerModel::MemberCountTextRole).toString(),
              QStringLiteral("0 items"));
}

TEST_F(Groups, BothFormsShareTheirFields)
{
    SidebarConfig config = m_state.sidebarConfig();
    config.groups.append(SidebarGroup{QStringLiteral("G"), QStringLiteral("Work"), QStringLiteral("briefcase"),
                                      QStringLiteral("#ff0000"), false, 40});
    config.assignGroup(QStringLiteral("vault"), QStringLiteral("G"));
    m_state.setSidebarConfig(config);
    EXPECT_EQ(m_model.data(m_model.index(0), GroupManagerModel::MemberCountTextRole).toString(), QStringLiteral("1 item"));

    m_model.openNewGroupForm();
    m_model.startEditing(QStringLiteral("G"));
    EXPECT_EQ(m_model.newGroupName(), QStringLiteral("Work"));
    EXPECT_TRUE(m_model.showNewGroupForm());
    EXPECT_TRUE(m_model.data(m_model.index(0), GroupManagerModel::IsEditingRole).toBool());
    m_model.openNewGroupForm(); // clears the edit form's fields too
    EXPECT_EQ(m_model.newGroupName(), QString());
    EXPECT_EQ(m_model.newGroupIcon(), QStringLiteral("folder"));

    m_model.setNewGroupName(QStringLiteral("  Workshop "));
    m_model.saveGroup(QStringLiteral("G"));
    const SidebarGroup saved = m_state.sidebarConfig().groups.first();
    EXPECT_EQ(saved.name, QStringLiteral("Workshop"));
    EXPECT_EQ(saved.sortOrder, 40);
    EXPECT_EQ(saved.colorHex, QStringLiteral("#ff0000"));
    EXPECT_FALSE(saved.isVisible);
    EXPECT_FALSE(m_model.editingGroupID().has_value());
}

TEST_F(Groups, DeletingUngroupsSectionsBeforeCustomItems)
{
    SidebarConfig config = m_state.sidebarConfig();
    config.groups.append(SidebarGroup{QStringLiteral("G"), QStringLiteral("Work"), QString(), std::nullopt, true, 26});
    config.assignGroup(QStringLiteral("vault"), QStringLiteral("G"));
    config.assignGroup(QStringLiteral("github"), QStringLiteral("G"));
    CustomMenuItem item;
    item.id = QStringLiteral("C");
    item.groupID = QStringLiteral("G");
    config.addCustomItem(item);
    m_state.setSidebarConfig(config);
    EXPECT_EQ(m_model.data(m_model.index(0), GroupManagerModel::MemberCountTextRole).toString(), QStringLiteral("3 items"));
    EXPECT_EQ(m_model.data(m_model.index(0), GroupManagerModel::IconNameRole).toString(), QStringLiteral("folder"));

    m_model.deleteGroup(QStringLiteral("G"));
    EXPECT_EQ(m_model.rowCount(), 0);
    QStringList tail;
    for (const auto& entry : m_state.sidebarConfig().allEntries())
        tail << entry.id();
    EXPECT_EQ(tail.mid(tail.size() - 3), (QStringList{"section:github", "section:vault", "custom:C"}));
}

TEST_F(Groups, ListedInStoredOrder)
{
    SidebarConfig config;
    config.groups = {SidebarGroup{QStringLiteral("B"), QStringLiteral("Second"), QString(), std::nullopt, true, 9},
                     SidebarGroup{QStringLiteral("A"), QStringLiteral("First"), QString(), std::nullopt, true, 1}};
    m_state.setSidebarConfig(config);
    EXPECT_EQ(m_model.data(m_model.index(0), GroupManagerModel::NameRole).toString(), QStringLiteral("Second"));
    m_model.openNewGroupForm();
    m_model.setNewGroupName(QStringLiteral("Third"));
    m_model.createGroup();
    EXPECT_EQ(m_model.data(m_model.index(2), GroupManagerModel::NameRole).toString(), QStringLiteral("Third"));
}
