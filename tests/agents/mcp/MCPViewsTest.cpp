// The MCP screens offscreen over a manager on a temporary home, settings file
// and the in-memory keychain.
#include "MCPWorld.h"

#include "agents/mcp/MCPSheetModels.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::mcp;
using namespace pellory::test;

namespace {

QQuickItem* find(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = find(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* find(QmlScene& scene, const char* name)
{
    QQuickItem* item = find(scene.window()->contentItem(), QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << "no item named " << name;
    return item;
}

bool shown(QQuickItem* item)
{
    for (QQuickItem* it = item; it; it = it->parentItem()) {
        if (!it->isVisible() || it->opacity() == 0)
            return false;
    }
    return item != nullptr;
}

void type(QmlScene& scene, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(scene.window(), *c);
}

void click(QmlScene& scene, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, centre.toPoint());
    QCoreApplication::processEvents();
}

const QUrl managerUrl(QStringLiteral("qrc:/Pellory/Agents/Mcp/MCPManagerView.qml"));

class MCPViewsTest : public ::testing::Test {
protected:
    MCPWorld world;
    std::unique_ptr<MCPServerManager> manager = world.makeManager();
    QmlScene scene{QSize(1200, 800)};
};

TEST_F(MCPViewsTest, NoServersShowsTheEmptyStateAndBrowseRegistryOpensTheRegistry)
{
    manager->setServers({});
    ASSERT_TRUE(scene.loadClean(managerUrl, {{QStringLiteral("manager"), QVariant::fromValue(manager.get())}}));
    QQuickItem* browse = find(scene, "browseRegistryButton");
    EXPECT_TRUE(shown(browse));
    click(scene, browse);
    EXPECT_EQ(scene.rootObject()->property("selectedTab").toInt(), 2);
    scene.expectNoWarnings();
}

TEST_F(MCPViewsTest, TheDetailMasksValuesAndDeletingClearsTheSelection)
{
    QList<MCPServer> servers = manager->servers();
    servers[1].env = {{QStringLiteral("A_TOKEN"), QStringLiteral("abc")}, {QStringLiteral("B_EMPTY"), QString()}};
    manager->setServers(servers);
    const QString id = servers[1].id;
    ASSERT_TRUE(scene.loadClean(managerUrl, {{QStringLiteral("manager"), QVariant::fromValue(manager.get())},
                                             {QStringLiteral("selectedServerId"), id}}));
    QStringList values;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName() == QLatin1String("envValue"))
            values.append(item->property("text").toString());
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    collect(scene.window()->contentItem());
    EXPECT_EQ(values, (QStringList{QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022"), QStringLiteral("(not set)")}));
    EXPECT_EQ(find(scene, "configPreview")->property("text").toString().split('\n').size(), 7);

    click(scene, find(scene, "deleteButton"));
    QObject* confirm = scene.rootObject()->findChild<QObject*>(QStringLiteral("deleteConfirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->property("title").toString(), "Delete \"github\"?");
    EXPECT_EQ(confirm->property("message").toString(),
              "This will remove the server from Tollan and from the Claude Code config file.");
    QMetaObject::invokeMethod(confirm, "confirm");
    QCoreApplication::processEvents();
    EXPECT_FALSE(manager->server(id).has_value());
    EXPECT_EQ(scene.rootObject()->property("selectedServerId").toString(), "");
    EXPECT_TRUE(shown(find(scene, "addServerButton")));
    scene.expectNoWarnings();
}

TEST_F(MCPViewsTest, AddingThroughTheSheetStoresAndWritesTheServer)
{
    ASSERT_TRUE(scene.loadClean(managerUrl, {{QStringLiteral("manager"), QVariant::fromValue(manager.get())}}));
    click(scene, find(scene, "addServerButton")); // the empty detail's button
    ASSERT_TRUE(pollUntil([&] { return shown(find(scene.window()->contentItem(), QStringLiteral("nameField"))); }));
    QQuickItem* save = find(scene, "saveButton");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(find(scene, "commandField")->property("text").toString(), "npx");
    QQuickItem* name = find(scene, "nameField");
    name->forceActiveFocus();
    type(scene, "notes");
    QQuickItem* args = find(scene, "argsField");
    args->forceActiveFocus();
    type(scene, "  -y   pkg ");
    EXPECT_TRUE(save->isEnabled());
    click(scene, save);
    ASSERT_EQ(manager->servers().size(), 4);
    EXPECT_EQ(manager->servers().last().name, "notes");
    EXPECT_EQ(manager->servers().last().args, (QStringList{"-y", "pkg"}));
    EXPECT_EQ(manager->servers().last().configTarget, MCPConfigTarget::claudeCode);
    EXPECT_TRUE(world.entries(MCPConfigTarget::claudeCode).contains("notes"));
    EXPECT_TRUE(pollUntil([&] { return !shown(find(scene.window()->contentItem(), QStringLiteral("nameField"))); }));
    scene.expectNoWarnings();
}

TEST_F(MCPViewsTest, FlippingARowSwitchTogglesOnceAndShowsTheStoredState)
{
    ASSERT_TRUE(scene.loadClean(managerUrl, {{QStringLiteral("manager"), QVariant::fromValue(manager.get())}}));
    int changes = 0;
    QObject::connect(manager.get(), &MCPServerManager::serversChanged, [&] { ++changes; });
    QQuickItem* toggle = find(scene, "serverSwitch"); // the first row: "filesystem", enabled
    click(scene, toggle);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(manager->servers().first().enabled);
    EXPECT_FALSE(find(scene, "serverSwitch")->property("checked").toBool());
}

TEST_F(MCPViewsTest, ActivatingAProfileFromItsRowMakesItTheActiveOne)
{
    MCPScreenModel screen;
    screen.setManager(manager.get());
    const QString first = manager->servers()[0].id;
    manager->addProfile(MCPProfile{QStringLiteral("A"), QStringLiteral("A"), {first}, std::nullopt, true});
    manager->addProfile(MCPProfile{QStringLiteral("B"), QStringLiteral("B"), {}, std::nullopt, false});
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/Mcp/MCPProfileView.qml")),
                                {{QStringLiteral("manager"), QVariant::fromValue(manager.get())},
                                 {QStringLiteral("screenModel"), QVariant::fromValue(&screen)}}));
    QList<QQuickItem*> activate;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName() == QLatin1String("activateButton") && shown(item))
            activate.append(item);
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    collect(scene.window()->contentItem());
    ASSERT_EQ(activate.size(), 1); // only B offers it
    click(scene, activate.first());
    EXPECT_FALSE(manager->profile(QStringLiteral("A"))->isActive);
    EXPECT_TRUE(manager->profile(QStringLiteral("B"))->isActive);
    // B holds no servers: every server is off now.
    for (const MCPServer& s : manager->servers())
        EXPECT_FALSE(s.enabled) << s.name.toStdString();
    scene.expectNoWarnings();
}

TEST_F(MCPViewsTest, TheImportTooltipNamesTheChosenClient)
{
    ASSERT_TRUE(scene.loadClean(managerUrl, {{QStringLiteral("manager"), QVariant::fromValue(manager.get())}}));
    QQuickItem* import = find(scene, "importButton");
    EXPECT_EQ(import->property("toolTip").toString(), "Import from Claude Code config");
    manager->setSelectedConfigTarget(MCPConfigTarget::claudeDesktop);
    EXPECT_EQ(import->property("toolTip").toString(), "Import from Claude Desktop config");
}

TEST_F(MCPViewsTest, InstallingFromTheRegistryMarksTheEntryInstalled)
{
    manager->setServers({});
    ASSERT_TRUE(scene.loadClean(managerUrl, {{QStringLiteral("manager"), QVariant::fromValue(manager.get())},
                                             {QStringLiteral("selectedTab"), 2}}));
    QMetaObject::invokeMethod(scene.rootObject(), "selectRegistryItem", Q_ARG(QVariant, QStringLiteral("sequential-thinking")));
    QCoreApplication::processEvents();
    EXPECT_EQ(find(scene, "commandLine")->property("text").toString(),
              "npx -y @modelcontextprotocol/server-sequential-thinking");
    EXPECT_TRUE(shown(find(scene, "downloadNotice")));
    click(scene, find(scene, "headerInstallButton"));
    ASSERT_TRUE(pollUntil([&] { return shown(find(scene.window()->contentItem(), QStringLiteral("installTitle"))); }));
    EXPECT_EQ(find(scene, "installTitle")->property("text").toString(), "Install Sequential Thinking");
    click(scene, find(scene, "installButton"));
    ASSERT_EQ(manager->servers().size(), 1);
    EXPECT_EQ(manager->servers().first().name, "sequential-thinking");
    ASSERT_TRUE(pollUntil([&] { return shown(find(scene.window()->contentItem(), QStringLiteral("installedBadge"))); }));
    EXPECT_FALSE(shown(find(scene, "headerInstallButton")));
    EXPECT_TRUE(world.entries(MCPConfigTarget::claudeCode).contains("sequential-thinking"));
    scene.expectNoWarnings();
}

TEST_F(MCPViewsTest, EachCopyOnTheDetailSheetToastsCopied)
{
    MCPScreenModel screen;
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/Mcp/MCPRegistryItemDetailView.qml")),
                                {{QStringLiteral("item"), screen.registryItem(QStringLiteral("github"))},
                                 {QStringLiteral("isInstalled"), false},
                                 {QStringLiteral("screenModel"), QVariant::fromValue(&screen)}}));
    QQuickItem* toast = find(scene, "copiedToast");
    EXPECT_FALSE(shown(toast));
    scene.rootObject()->setProperty("selectedTab", 2);
    QCoreApplication::processEvents();
    click(scene, find(scene, "copyFragmentButton"));
    EXPECT_TRUE(shown(toast));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), configFragment(*catalogueItem(QStringLiteral("github"))));
    // It goes away by itself after two seconds.
    EXPECT_TRUE(pollUntil([&] { return !shown(toast); }, std::chrono::seconds(10)));

    scene.rootObject()->setProperty("selectedTab", 1);
    QCoreApplication::processEvents();
    QList<QQuickItem*> copies;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName() == QLatin1String("copyButton") && shown(item))
            copies.append(item);
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    collect(scene.window()->contentItem());
    ASSERT_EQ(copies.size(), 2); // install, and one export line
    click(scene, copies[1]);
    EXPECT_TRUE(shown(toast));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "export GITHUB_PERSONAL_ACCESS_TOKEN=\"your_value_here\"");
    scene.expectNoWarnings();
}

TEST_F(MCPViewsTest, EverySheetLoadsClean)
{
    MCPScreenModel screen;
    screen.setManager(manager.get());
    manager->addProfile(MCPProfile{QStringLiteral("P"), QStringLiteral("p"), {}, std::nullopt, false});
    const struct {
        const char* file;
        QObject* sheet;
    } sheets[] = {
        {"MCPServerEditSheet.qml", screen.newServerSheet()},
        {"ProfileEditSheet.qml", screen.editProfileSheet(QStringLiteral("P"))},
        {"MCPInstallSheet.qml", screen.installSheet(QStringLiteral("memory"))},
    };
    for (const auto& entry : sheets) {
        QmlScene sheetScene;
        EXPECT_TRUE(sheetScene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/Mcp/") + QString::fromLatin1(entry.file)),
                                         {{QStringLiteral("sheet"), QVariant::fromValue(entry.sheet)}}))
            << entry.file;
    }
    QmlScene profiles;
    EXPECT_TRUE(profiles.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/Mcp/MCPProfileView.qml")),
                                   {{QStringLiteral("manager"), QVariant::fromValue(manager.get())},
                                    {QStringLiteral("screenModel"), QVariant::fromValue(&screen)}}));
}

} // namespace
