// The built-in catalogue, the registry browser's search, filter and orders,
// and the install sheet's server.
#include "MCPWorld.h"

#include "agents/mcp/MCPCatalogue.h"
#include "agents/mcp/MCPSheetModels.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::mcp;
using namespace pellory::test;

namespace {

QStringList names(const QList<MCPRegistryItem>& items)
{
    QStringList list;
    for (const MCPRegistryItem& item : items)
        list.append(item.name);
    return list;
}

TEST(MCPCatalogueTest, HoldsThirtyThreeRankedUniqueEntries)
{
    const auto& items = catalogue();
    ASSERT_EQ(items.size(), 33);
    QSet<QString> ids, displayNames;
    int verified = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].popularityRank, i + 1);
        EXPECT_EQ(items[i].args.mid(0, 2), (QStringList{QStringLiteral("-y"), items[i].packageName}));
        EXPECT_EQ(QSet<QString>(items[i].requiredEnvVars.begin(), items[i].requiredEnvVars.end()).size(),
                  items[i].requiredEnvVars.size());
        ids.insert(items[i].id);
        displayNames.insert(items[i].name);
        verified += items[i].isVerified();
    }
    EXPECT_EQ(ids.size(), 33);
    EXPECT_EQ(displayNames.size(), 33);
    EXPECT_EQ(verified, 14);
}

struct FilterCase {
    const char* label;
    const char* search;
    const char* category;
    RegistrySortMode mode;
    QStringList expected; // the first names, or all when `all`
    bool all;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.label; }

class MCPRegistryFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(MCPRegistryFilterTest, ListsTheMatchingEntriesInOrder)
{
    const FilterCase& c = GetParam();
    const auto category = categoryFromRaw(QString::fromUtf8(c.category));
    const QStringList got = names(filteredItems(QString::fromUtf8(c.search), category, c.mode));
    if (c.all)
        EXPECT_EQ(got, c.expected);
    else
        EXPECT_EQ(got.mid(0, c.expected.size()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MCPRegistryFilterTest,
    ::testing::Values(
        FilterCase{"sql", "sql", "", RegistrySortMode::popularity, {"PostgreSQL", "SQLite", "MySQL"}, true},
        FilterCase{"sqlMixedCase", "sQL", "", RegistrySortMode::popularity, {"PostgreSQL", "SQLite", "MySQL"}, true},
        FilterCase{"databasesClaude", "claude", "Databases", RegistrySortMode::popularity, {"SQLite", "Supabase"}, true},
        FilterCase{"packageScopeNotSearched", "modelcontextprotocol", "", RegistrySortMode::popularity, {}, true},
        FilterCase{"commandNotSearched", "npx", "", RegistrySortMode::popularity, {}, true},
        FilterCase{"popularFirst", "", "", RegistrySortMode::popularity, {"Filesystem"}, false},
        FilterCase{"trendingFirst", "", "", RegistrySortMode::trending, {"Shopify"}, false},
        FilterCase{"byName", "", "", RegistrySortMode::name, {"AWS Knowledge Base", "Airtable"}, false},
        FilterCase{"byNamePrefix", "GitHub", "", RegistrySortMode::name, {"GitHub", "GitHub Actions"}, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MCPRegistryTest, CommunityListsNineteen)
{
    EXPECT_EQ(filteredItems(QStringLiteral("community"), std::nullopt, RegistrySortMode::popularity).size(), 19);
    EXPECT_EQ(filteredItems(QString(), std::nullopt, RegistrySortMode::popularity).size(), 33);
}

TEST(MCPRegistryTest, RawValuesMatchExactly)
{
    EXPECT_FALSE(categoryFromRaw(QStringLiteral("databases")).has_value());
    EXPECT_EQ(categoryFromRaw(QStringLiteral("DevOps")), MCPCategory::devOps);
    EXPECT_FALSE(sortModeFromRaw(QStringLiteral("A-Z")).has_value());
    EXPECT_EQ(sortModeFromRaw(QStringLiteral("A\u2013Z")), RegistrySortMode::name);
}

TEST(MCPRegistryTest, TappingTheSelectedChipAgainClearsTheFilter)
{
    MCPScreenModel model;
    model.toggleCategory(QStringLiteral("AI"));
    EXPECT_EQ(model.selectedCategory(), "AI");
    EXPECT_EQ(model.registryItems().size(), 5);
    model.toggleCategory(QStringLiteral("AI"));
    EXPECT_EQ(model.selectedCategory(), "");
    model.toggleCategory(QStringLiteral("Files"));
    model.toggleCategory(QString()); // "All"
    EXPECT_EQ(model.registryItems().size(), 33);
}

TEST(MCPRegistryTest, AManualServerNamedGithubMarksGitHubInstalled)
{
    MCPWorld world;
    auto manager = world.makeManager();
    manager->setServers({});
    EXPECT_FALSE(manager->isInstalled(QStringLiteral("github")));
    manager->addServer(server("github", {}, MCPConfigTarget::cursor, false));
    EXPECT_TRUE(manager->isInstalled(QStringLiteral("github")));
    MCPServer renamed = manager->servers().first();
    renamed.name = QStringLiteral("my-github");
    manager->updateServer(renamed);
    EXPECT_FALSE(manager->isInstalled(QStringLiteral("github")));
}

TEST(MCPRegistryTest, TheConfigFragmentOfGitHub)
{
    EXPECT_EQ(configFragment(*catalogueItem(QStringLiteral("github"))),
              QStringLiteral("{\n  \"mcpServers\": {\n    \"github\": {\n      \"command\": \"npx\",\n"
                             "      \"args\": [\"-y\", \"@modelcontextprotocol/server-github\"],\n"
                             "      \"env\": {\n        \"GITHUB_PERSONAL_ACCESS_TOKEN\": \"YOUR_VALUE\"\n      }\n"
                             "    }\n  }\n}"));
    EXPECT_FALSE(configFragment(*catalogueItem(QStringLiteral("memory"))).contains("env"));
}

TEST(MCPRegistryTest, InstallKeepsTypedValuesAndDropsEmptyOnes)
{
    MCPWorld world;
    auto manager = world.makeManager();
    MCPScreenModel screen;
    screen.setManager(manager.get());
    std::unique_ptr<MCPInstallModel> sheet(screen.installSheet(QStringLiteral("slack")));
    ASSERT_TRUE(sheet);
    sheet->setParent(nullptr);
    EXPECT_EQ(sheet->title(), "Install Slack");
    EXPECT_EQ(sheet->property("configTargetIndex").toInt(), 2); // Claude Code
    sheet->setValue(QStringLiteral("SLACK_BOT_TOKEN"), QStringLiteral("  "));
    sheet->install();
    const MCPServer installed = manager->servers().last();
    EXPECT_EQ(installed.name, "slack");
    EXPECT_EQ(installed.id.size(), 36);
    EXPECT_EQ(installed.env, (QMap<QString, QString>{{QStringLiteral("SLACK_BOT_TOKEN"), QStringLiteral("  ")}}));
    EXPECT_EQ(installed.notes, catalogueItem(QStringLiteral("slack"))->description);
    EXPECT_TRUE(world.entries(MCPConfigTarget::claudeCode).contains("slack"));
    EXPECT_TRUE(manager->isInstalled(QStringLiteral("slack")));
}

} // namespace
