// The server and profile edit sheets and the server preview.
#include "MCPWorld.h"

#include "agents/mcp/MCPSheetModels.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::mcp;
using namespace pellory::test;

namespace {

struct ArgsCase {
    const char* text;
    QStringList args;
};

void PrintTo(const ArgsCase& c, std::ostream* os) { *os << c.text; }

class MCPArgumentsTest : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(MCPArgumentsTest, SplitsOnSpacesOnly)
{
    EXPECT_EQ(parseArguments(QString::fromUtf8(GetParam().text)), GetParam().args);
}

INSTANTIATE_TEST_SUITE_P(Texts, MCPArgumentsTest,
                         ::testing::Values(ArgsCase{"  a   b ", {"a", "b"}}, ArgsCase{"", {}},
                                           ArgsCase{"a\tb \"c d\"", {"a\tb", "\"c", "d\""}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MCPServerSheetTest, AddingStartsWithNpxAndSaveNeedsNameAndCommand)
{
    std::optional<MCPServer> saved;
    MCPServerEditModel sheet(std::nullopt, [&](const MCPServer& s) { saved = s; });
    EXPECT_EQ(sheet.title(), "Add MCP Server");
    EXPECT_EQ(sheet.property("command").toString(), "npx");
    EXPECT_EQ(sheet.property("configTargetIndex").toInt(), 2);
    EXPECT_FALSE(sheet.canSave());
    sheet.setName(QStringLiteral(" "));
    EXPECT_TRUE(sheet.canSave());
    sheet.setCommand(QString());
    EXPECT_FALSE(sheet.canSave());
    sheet.save();
    EXPECT_FALSE(saved);
}

TEST(MCPServerSheetTest, ANewServerGetsAnUpperCaseUuidAndTheLastDuplicateKeyWins)
{
    std::optional<MCPServer> saved;
    MCPServerEditModel sheet(std::nullopt, [&](const MCPServer& s) { saved = s; });
    sheet.setName(QStringLiteral("x"));
    sheet.setArgsText(QStringLiteral("  a   b "));
    sheet.setNewEnv(QStringLiteral("K"), QStringLiteral("1"));
    sheet.addEnvPair();
    EXPECT_EQ(sheet.property("newEnvKey").toString(), "");
    sheet.setNewEnv(QStringLiteral("K"), QStringLiteral("2"));
    sheet.addEnvPair();
    sheet.setNewEnv(QStringLiteral("GONE"), QStringLiteral("v"));
    sheet.addEnvPair();
    sheet.setPairKey(2, QString()); // a cleared key is dropped
    sheet.setNewEnv(QStringLiteral("EMPTY"), QString());
    sheet.addEnvPair();
    sheet.save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id.size(), 36);
    EXPECT_EQ(saved->id, saved->id.toUpper());
    EXPECT_EQ(saved->args, (QStringList{"a", "b"}));
    EXPECT_EQ(saved->env, (QMap<QString, QString>{{"K", "2"}, {"EMPTY", ""}}));
    EXPECT_TRUE(saved->enabled);
}

TEST(MCPServerSheetTest, RemovingTheMiddlePairKeepsTheOthersInOrder)
{
    MCPServerEditModel sheet(std::nullopt, {});
    for (const char* key : {"A", "B", "C"}) {
        sheet.setNewEnv(QString::fromUtf8(key), QString());
        sheet.addEnvPair();
    }
    sheet.removeEnvPair(1);
    ASSERT_EQ(sheet.pairs().size(), 2);
    EXPECT_EQ(sheet.pairs()[0].first, "A");
    EXPECT_EQ(sheet.pairs()[1].first, "C");
}

TEST(MCPServerSheetTest, AnEditKeepsIdAndEnabled)
{
    MCPServer original = server("old", {QStringLiteral("-y"), QStringLiteral("pkg")}, MCPConfigTarget::cursor, false);
    original.env = {{QStringLiteral("K"), QStringLiteral("v")}};
    std::optional<MCPServer> saved;
    MCPServerEditModel sheet(original, [&](const MCPServer& s) { saved = s; });
    EXPECT_EQ(sheet.title(), "Edit Server");
    EXPECT_EQ(sheet.property("argsText").toString(), "-y pkg");
    EXPECT_EQ(sheet.property("configTargetIndex").toInt(), 1);
    sheet.setName(QStringLiteral("new"));
    sheet.save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, original.id);
    EXPECT_FALSE(saved->enabled);
    EXPECT_EQ(saved->name, "new");
    EXPECT_EQ(saved->args, original.args);
    EXPECT_EQ(saved->env, original.env);
}

TEST(MCPPreviewTest, FiveLinesForABareServer)
{
    MCPServer bare = server("fs");
    EXPECT_EQ(configPreview(bare), QStringLiteral("\"mcpServers\": {\n  \"fs\": {\n    \"command\": \"npx\"\n  }\n}"));
}

TEST(MCPPreviewTest, SevenLinesWithArgumentsAndEnvironmentAndNoValues)
{
    MCPServer full = server("gh", {QStringLiteral("-y"), QStringLiteral("a b"), QStringLiteral("c")});
    full.env = {{QStringLiteral("TOKEN"), QStringLiteral("secret-value")}};
    const QString preview = configPreview(full);
    EXPECT_EQ(preview.split('\n').size(), 7);
    EXPECT_TRUE(preview.contains(QStringLiteral("    \"args\": [\"-y\", \"a b\", \"c\"]")));
    EXPECT_TRUE(preview.contains(QStringLiteral("    \"env\": { ... }")));
    EXPECT_FALSE(preview.contains(QStringLiteral("secret")));
    EXPECT_FALSE(preview.contains(QStringLiteral("TOKEN")));
}

TEST(MCPProfileSheetTest, SavingKeepsIdAndActiveAndOrdersIdsLikeTheServers)
{
    const QList<MCPServer> all{server("a"), server("b"), server("c")};
    MCPProfile original{QStringLiteral("P"), QStringLiteral("p"), {all[2].id, QStringLiteral("gone")}, QStringLiteral("~/x"), true};
    std::optional<MCPProfile> saved;
    MCPProfileEditModel sheet(original, all, [&](const MCPProfile& p) { saved = p; });
    EXPECT_EQ(sheet.title(), "Edit Profile");
    sheet.setServerSelected(all[0].id, true);
    sheet.setProjectPath(QString());
    sheet.save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, "P");
    EXPECT_TRUE(saved->isActive);
    EXPECT_EQ(saved->serverIds, (QStringList{all[0].id, all[2].id, QStringLiteral("gone")}));
    EXPECT_FALSE(saved->projectPath.has_value());
}

TEST(MCPProfileSheetTest, ANewProfileIsInactiveWithAFreshId)
{
    std::optional<MCPProfile> saved;
    MCPProfileEditModel sheet(std::nullopt, {}, [&](const MCPProfile& p) { saved = p; });
    EXPECT_EQ(sheet.title(), "Create Profile");
    EXPECT_FALSE(sheet.canSave());
    sheet.setName(QStringLiteral("w"));
    sheet.save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id.size(), 36);
    EXPECT_FALSE(saved->isActive);
}

TEST(MCPProfilesTest, CountTextAndToggleOfADuplicatedId)
{
    MCPWorld world;
    auto manager = world.makeManager();
    const QString id = manager->servers()[0].id;
    manager->addProfile(MCPProfile{QStringLiteral("P"), QStringLiteral("p"), {id, id}, std::nullopt, false});
    EXPECT_EQ(manager->profileItem(QStringLiteral("P"))["countText"].toString(), "2 servers");
    manager->toggleProfileServer(QStringLiteral("P"), id);
    EXPECT_EQ(manager->profileItem(QStringLiteral("P"))["countText"].toString(), "0 servers");
    manager->toggleProfileServer(QStringLiteral("P"), id);
    EXPECT_EQ(manager->profileItem(QStringLiteral("P"))["countText"].toString(), "1 server");
    // Membership changes never touch servers.
    EXPECT_TRUE(manager->servers()[0].enabled);
}

} // namespace
