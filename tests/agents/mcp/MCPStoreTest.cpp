// The MCP server manager against real client files, settings on a temporary
// INI file and the in-memory keychain.
#include "MCPWorld.h"
#include "support/PollUntil.h"

#include <QFileInfo>
#include <QJsonArray>

#include <filesystem>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::mcp;
using namespace pellory::test;

namespace {

using T = MCPConfigTarget;

class MCPStoreTest : public ::testing::Test {
protected:
    MCPWorld world;
};

TEST_F(MCPStoreTest, FirstLaunchShowsTheBuiltInServersWithoutWritingAnything)
{
    auto manager = world.makeManager();
    ASSERT_EQ(manager->servers().size(), 3);
    EXPECT_EQ(manager->servers()[0].name, "filesystem");
    EXPECT_EQ(manager->servers()[1].name, "github");
    EXPECT_EQ(manager->servers()[2].name, "postgres");
    EXPECT_FALSE(manager->servers()[2].enabled);
    EXPECT_EQ(manager->servers()[2].configTarget, T::cursor);
    EXPECT_EQ(manager->selectedConfigTarget(), T::claudeCode);
    EXPECT_FALSE(world.settings.contains(MCPServerManager::serversKey()));
    EXPECT_FALSE(QFileInfo::exists(world.path(T::claudeCode)));
}

TEST_F(MCPStoreTest, AStoredListWithABadRecordFallsBackToTheBuiltInServers)
{
    world.settings.setValue<QString>(MCPServerManager::serversKey(),
                                     R"([{"id":"A","name":"x","command":"npx","args":[],"env":{},"transport":"tcp",)"
                                     R"("enabled":true,"configTarget":"Cursor","notes":""}])");
    world.settings.setValue<QString>(MCPServerManager::profilesKey(),
                                     R"([{"id":"P","name":"p","serverIds":[]}])");
    auto manager = world.makeManager();
    EXPECT_EQ(manager->servers().size(), 3);
    EXPECT_TRUE(manager->profiles().isEmpty());
}

TEST_F(MCPStoreTest, EnvironmentValuesGoToTheKeychainAndOnlyNamesToTheSettings)
{
    {
        auto manager = world.makeManager();
        MCPServer s = server("linear", {QStringLiteral("-y"), QStringLiteral("@linear/mcp")});
        s.env = {{QStringLiteral("LINEAR_API_KEY"), QStringLiteral("lin_secret")}, {QStringLiteral("EMPTY"), QString()}};
        manager->addServer(s);
        const QString account = MCPServerManager::secretAccount(s.id, QStringLiteral("LINEAR_API_KEY"));
        ASSERT_TRUE(pollUntil([&] { return world.store->item(QStringLiteral("app.test.MCP"), account).has_value(); }));
        EXPECT_EQ(*world.store->item(QStringLiteral("app.test.MCP"), account), "lin_secret");
        const QString stored = world.settings.value<QString>(MCPServerManager::serversKey(), QString());
        EXPECT_FALSE(stored.contains(QStringLiteral("lin_secret")));
        EXPECT_TRUE(stored.contains(QStringLiteral("LINEAR_API_KEY")));
        // The client needs the value to start the server.
        EXPECT_EQ(world.entries(T::claudeCode)["linear"].toObject()["env"].toObject()["LINEAR_API_KEY"].toString(),
                  "lin_secret");
    }
    auto relaunched = world.makeManager();
    ASSERT_EQ(relaunched->servers().size(), 4);
    EXPECT_EQ(relaunched->servers().last().env.value(QStringLiteral("LINEAR_API_KEY")), "lin_secret");
    EXPECT_EQ(relaunched->servers().last().env.value(QStringLiteral("EMPTY")), "");
    // The detail never carries a value.
    const QVariantMap item = relaunched->serverItem(relaunched->servers().last().id);
    EXPECT_FALSE(QJsonDocument::fromVariant(item).toJson().contains("lin_secret"));
}

TEST_F(MCPStoreTest, DeletingAServerRemovesItsSecrets)
{
    auto manager = world.makeManager();
    MCPServer s = server("sentry");
    s.env = {{QStringLiteral("TOKEN"), QStringLiteral("t")}};
    manager->addServer(s);
    const QString account = MCPServerManager::secretAccount(s.id, QStringLiteral("TOKEN"));
    ASSERT_TRUE(pollUntil([&] { return world.store->item(QStringLiteral("app.test.MCP"), account).has_value(); }));
    manager->deleteServer(s.id);
    EXPECT_FALSE(world.store->item(QStringLiteral("app.test.MCP"), account).has_value());
}

TEST_F(MCPStoreTest, ANewClientFileIsOwnerOnlyAndAnExistingOneKeepsItsMode)
{
    auto manager = world.makeManager();
    manager->addServer(server("a", {}, T::cursor));
    using std::filesystem::perms;
    const auto mode = [](const QString& path) { return std::filesystem::status(path.toStdString()).permissions() & perms::all; };
    EXPECT_EQ(mode(world.path(T::cursor)), perms::owner_read | perms::owner_write);
    EXPECT_EQ(mode(QFileInfo(world.path(T::cursor)).absolutePath()), perms::owner_all);
    EXPECT_EQ(world.entries(T::cursor)["a"].toObject().keys(), QStringList{"command"});

    manager->addServer(server("d", {}, T::claudeDesktop));
    EXPECT_EQ(mode(world.home.filePath(QStringLiteral(".config"))), perms::owner_all);
    EXPECT_EQ(mode(world.home.filePath(QStringLiteral(".config/Claude"))), perms::owner_all);

    world.writeFile(T::claudeCode, R"({"mcpServers":{}})");
    QFile::setPermissions(world.path(T::claudeCode), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    manager->addServer(server("b"));
    EXPECT_TRUE(QFileInfo(world.path(T::claudeCode)).permissions() & QFile::ReadOther);
}

QStringList* capturedWarnings = nullptr;

TEST_F(MCPStoreTest, AFailedWriteIsLoggedAndTheStoreStillSaves)
{
    QFile blocker(world.home.filePath(QStringLiteral(".cursor")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    QStringList warnings;
    capturedWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (capturedWarnings)
            capturedWarnings->append(text);
    });
    auto manager = world.makeManager();
    manager->addServer(server("a", {}, T::cursor));
    qInstallMessageHandler(previous);
    capturedWarnings = nullptr;
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("[MCPServerManager] ")));
    EXPECT_TRUE(world.settings.value<QString>(MCPServerManager::serversKey(), QString()).contains(QStringLiteral("\"a\"")));
}

TEST_F(MCPStoreTest, WritesKeepUnknownMembersAndSortKeys)
{
    world.writeFile(T::claudeDesktop, R"({"theme":"dark","mcpServers":{"z":{"command":"zz","cwd":"/tmp"},)"
                                      R"("a":{"command":"old","disabled":true}}})");
    auto manager = world.makeManager();
    MCPServer s = server("a", {QStringLiteral("-y"), QStringLiteral("pkg")}, T::claudeDesktop);
    s.transport = MCPTransport::sse;
    manager->addServer(s);
    const QJsonObject doc = world.document(T::claudeDesktop);
    EXPECT_EQ(doc["theme"].toString(), "dark");
    const QJsonObject a = doc["mcpServers"].toObject()["a"].toObject();
    EXPECT_EQ(a["command"].toString(), "npx");
    EXPECT_EQ(a["transport"].toString(), "sse");
    EXPECT_TRUE(a["disabled"].toBool());
    EXPECT_EQ(doc["mcpServers"].toObject()["z"].toObject()["cwd"].toString(), "/tmp");
    const QByteArray bytes = world.readFile(T::claudeDesktop);
    EXPECT_LT(bytes.indexOf("\"a\""), bytes.indexOf("\"z\""));
}

TEST_F(MCPStoreTest, AFileThatIsNotJsonIsLeftByteForByte)
{
    const QByteArray garbage = "{ this is not json, // the user's own notes\n";
    world.writeFile(T::claudeCode, garbage);
    auto manager = world.makeManager();
    manager->addServer(server("a"));
    manager->importFromConfig(T::claudeCode);
    manager->deleteServer(manager->servers().last().id);
    EXPECT_EQ(world.readFile(T::claudeCode), garbage);
    EXPECT_EQ(manager->servers().size(), 3);
}

struct ImportCase {
    const char* label;
    QByteArray file;
    QStringList names;
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.label; }

class MCPImportTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(MCPImportTest, ReadsOnlyFilesOfTheExpectedForm)
{
    MCPWorld world;
    if (!GetParam().file.isNull())
        world.writeFile(T::cursor, GetParam().file);
    QStringList names;
    for (const MCPServer& s : readServersFromConfig(world.home.path(), T::cursor))
        names.append(s.name);
    names.sort();
    EXPECT_EQ(names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MCPImportTest,
    ::testing::Values(
        ImportCase{"valid", R"({"extra":1,"mcpServers":{"b":{"command":"x","foo":2},"a":{"command":"y","args":["1"]}}})",
                   {"a", "b"}},
        ImportCase{"missing", QByteArray(), {}},
        ImportCase{"notJson", "not json", {}},
        ImportCase{"noServers", R"({"other":{}})", {}},
        ImportCase{"entryWithoutCommand", R"({"mcpServers":{"a":{"command":"x"},"b":{"args":[]}}})", {}},
        ImportCase{"argsOfWrongType", R"({"mcpServers":{"a":{"command":"x","args":[1]}}})", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MCPStoreTest, UpperCaseSSEReadsAsStdio)
{
    world.writeFile(T::claudeCode, R"({"mcpServers":{"a":{"command":"x","transport":"SSE"},"b":{"command":"x","transport":"sse"}}})");
    for (const MCPServer& s : readServersFromConfig(world.home.path(), T::claudeCode))
        EXPECT_EQ(s.transport, s.name == "b" ? MCPTransport::sse : MCPTransport::stdio) << s.name.toStdString();
}

TEST_F(MCPStoreTest, ImportingTwiceAddsOnceAndNamesOfOtherClientsDoNotBlock)
{
    world.writeFile(T::claudeCode, R"({"mcpServers":{"github":{"command":"x"},"postgres":{"command":"y"},"new":{"command":"z"}}})");
    auto manager = world.makeManager();
    manager->importFromConfig(T::claudeCode);
    manager->importFromConfig(T::claudeCode);
    QStringList names;
    for (const MCPServer& s : manager->servers())
        names.append(s.name);
    // "github" exists for Claude Code already; "postgres" only for Cursor.
    EXPECT_EQ(names.size(), 5);
    EXPECT_EQ(names.count("github"), 1);
    EXPECT_EQ(names.count("postgres"), 2);
    EXPECT_EQ(names.count("new"), 1);
    EXPECT_TRUE(world.settings.contains(MCPServerManager::serversKey()));
}

TEST_F(MCPStoreTest, DeletingTheBuiltInGithubLeavesTheUsersOwnDifferingEntry)
{
    world.writeFile(T::claudeCode, R"({"mcpServers":{"github":{"command":"docker","args":["run","gh"]}}})");
    auto manager = world.makeManager();
    const QString githubId = manager->servers()[1].id;
    manager->deleteServer(githubId);
    EXPECT_EQ(world.entries(T::claudeCode)["github"].toObject()["command"].toString(), "docker");
    EXPECT_EQ(manager->servers().size(), 2);
}

TEST_F(MCPStoreTest, RemovingASharedNameHandsTheEntryToTheOtherServer)
{
    auto manager = world.makeManager();
    MCPServer first = server("dup", {QStringLiteral("one")});
    MCPServer second = server("dup", {QStringLiteral("two")});
    manager->addServer(first);
    manager->addServer(second);
    manager->toggleServer(second.id);
    EXPECT_EQ(world.entries(T::claudeCode)["dup"].toObject()["args"].toArray(), QJsonArray{"one"});
}

TEST_F(MCPStoreTest, ToggleRemovesAndWritesBack)
{
    auto manager = world.makeManager();
    MCPServer s = server("t", {QStringLiteral("-y")});
    manager->addServer(s);
    manager->toggleServer(s.id);
    EXPECT_FALSE(world.entries(T::claudeCode).contains("t"));
    EXPECT_FALSE(manager->server(s.id)->enabled);
    manager->toggleServer(s.id);
    EXPECT_TRUE(world.entries(T::claudeCode).contains("t"));
}

TEST_F(MCPStoreTest, AddingADisabledServerTouchesNoFile)
{
    auto manager = world.makeManager();
    manager->addServer(server("off", {}, T::cursor, false));
    EXPECT_FALSE(QFileInfo::exists(world.path(T::cursor)));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(world.path(T::cursor)).absolutePath()));
}

TEST_F(MCPStoreTest, RenamingMovesTheEntryAndRetargetingLeavesTheFormerFile)
{
    auto manager = world.makeManager();
    MCPServer s = server("old", {QStringLiteral("x")});
    manager->addServer(s);
    s.name = QStringLiteral("new");
    manager->updateServer(s);
    EXPECT_FALSE(world.entries(T::claudeCode).contains("old"));
    EXPECT_TRUE(world.entries(T::claudeCode).contains("new"));
    s.configTarget = T::cursor;
    manager->updateServer(s);
    EXPECT_FALSE(world.entries(T::claudeCode).contains("new"));
    EXPECT_TRUE(world.entries(T::cursor).contains("new"));
}

TEST_F(MCPStoreTest, ActivatingBOverAChangesOnlyWhatDiffersAndKeepsOtherMembers)
{
    auto manager = world.makeManager();
    manager->setServers({});
    MCPServer s1 = server("s1", {QStringLiteral("1")});
    MCPServer s2 = server("s2", {QStringLiteral("2")}, T::claudeCode, false);
    MCPServer s3 = server("s3", {QStringLiteral("3")});
    for (const MCPServer& s : {s1, s2, s3})
        manager->addServer(s);
    // The user's own member and entry, and a marker in s1's entry that a rewrite would lose.
    QJsonObject doc = world.document(T::claudeCode);
    doc["userSetting"] = 7;
    QJsonObject servers = doc["mcpServers"].toObject();
    servers["mine"] = QJsonObject{{"command", "mine"}};
    QJsonObject e1 = servers["s1"].toObject();
    e1["marker"] = true;
    servers["s1"] = e1;
    doc["mcpServers"] = servers;
    world.writeFile(T::claudeCode, QJsonDocument(doc).toJson());

    manager->addProfile(MCPProfile{QStringLiteral("A"), QStringLiteral("A"), {s1.id, s3.id}, std::nullopt, true});
    manager->addProfile(MCPProfile{QStringLiteral("B"), QStringLiteral("B"), {s1.id, s2.id}, std::nullopt, false});
    manager->activateProfile(QStringLiteral("B"));

    EXPECT_FALSE(manager->profile(QStringLiteral("A"))->isActive);
    EXPECT_TRUE(manager->profile(QStringLiteral("B"))->isActive);
    EXPECT_TRUE(manager->server(s2.id)->enabled);
    EXPECT_FALSE(manager->server(s3.id)->enabled);
    const QJsonObject after = world.document(T::claudeCode);
    EXPECT_EQ(after["userSetting"].toInt(), 7);
    const QJsonObject entries = after["mcpServers"].toObject();
    EXPECT_TRUE(entries.contains("mine"));
    EXPECT_TRUE(entries.contains("s2"));
    EXPECT_FALSE(entries.contains("s3"));
    EXPECT_TRUE(entries["s1"].toObject()["marker"].toBool()); // s1 was left alone
}

TEST_F(MCPStoreTest, ActivatingAnUnknownIdClearsEveryProfileAndChangesNoServer)
{
    auto manager = world.makeManager();
    manager->addProfile(MCPProfile{QStringLiteral("A"), QStringLiteral("A"), {}, std::nullopt, true});
    const QList<MCPServer> before = manager->servers();
    manager->activateProfile(QStringLiteral("nope"));
    EXPECT_FALSE(manager->profile(QStringLiteral("A"))->isActive);
    EXPECT_EQ(manager->servers(), before);
}

TEST_F(MCPStoreTest, DeletingAServerTakesItOutOfEveryProfile)
{
    auto manager = world.makeManager();
    const QString id = manager->servers()[0].id;
    manager->addProfile(MCPProfile{QStringLiteral("A"), QStringLiteral("A"), {id, QStringLiteral("x"), id}, std::nullopt, false});
    manager->deleteServer(id);
    EXPECT_EQ(manager->profile(QStringLiteral("A"))->serverIds, QStringList{"x"});
}

TEST_F(MCPStoreTest, ProfilesRoundTripWithAndWithoutAProjectPath)
{
    {
        auto manager = world.makeManager();
        manager->addProfile(MCPProfile{QStringLiteral("A"), QStringLiteral("A"), {QStringLiteral("1")}, QStringLiteral("~/p"), false});
        manager->addProfile(MCPProfile{QStringLiteral("B"), QStringLiteral("B"), {}, std::nullopt, true});
    }
    auto relaunched = world.makeManager();
    ASSERT_EQ(relaunched->profiles().size(), 2);
    EXPECT_EQ(relaunched->profiles()[0].projectPath, QStringLiteral("~/p"));
    EXPECT_FALSE(relaunched->profiles()[1].projectPath.has_value());
    EXPECT_TRUE(relaunched->profiles()[1].isActive);
}

TEST_F(MCPStoreTest, TheRegistryHookAddsThroughTheRealStore)
{
    auto manager = world.makeManager();
    data::MCPServerRegistry& hook = *manager;
    hook.addServer(server("stripe"));
    EXPECT_TRUE(world.entries(T::claudeCode).contains("stripe"));
    EXPECT_TRUE(manager->isInstalled(QStringLiteral("stripe")));
}

} // namespace
