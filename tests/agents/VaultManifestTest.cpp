// The vault access manifest: the golden example, name overrides, where the
// grant lands, and user texts that stay inside their strings.
#include "agents/form/VaultManifestBuilder.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <toml++/toml.h>

using namespace pellory;
using namespace pellory::agents;

namespace {

QString build(const QString& templateName, const QString& override, QSet<QString> read = {}, QSet<QString> write = {},
              const QString& root = QStringLiteral(":/Agents"))
{
    return buildVaultManifest({templateName, override, std::move(read), std::move(write)}, root);
}

toml::table parse(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return toml::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
}

QStringList strings(const toml::table& table, const char* key)
{
    QStringList list;
    if (const toml::array* array = table["capabilities"][key].as_array())
        for (const auto& value : *array)
            list.append(QString::fromStdString(value.value_or(std::string())));
    return list;
}

// A scratch templates folder holding one manifest.
struct Templates {
    explicit Templates(const QString& name, const QByteArray& text)
    {
        QDir().mkpath(dir.filePath(name));
        QFile file(dir.filePath(name + QStringLiteral("/agent.toml")));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    test::ScratchDir dir;
};

} // namespace

TEST(VaultManifest, TheGoldenExample)
{
    const QString text = build("planner", "My Bot", {"notes/**"});
    EXPECT_EQ(text.split('\n'), (QStringList{
                                    R"(name = "planner-my-bot")",
                                    R"(module = "builtin:chat")",
                                    "[capabilities]",
                                    R"(tools = ["vault_orient", "vault_read", "vault_search", "vault_create", "vault_update"])",
                                    "",
                                    "# Vault access granted via Tollan",
                                    R"(vault_read = ["notes/**"])",
                                    R"(vault_write = ["01_agents/my-bot/**"])",
                                }));
}

TEST(VaultManifest, NoOverrideUsesTheTemplateNameForNameAndFolder)
{
    const toml::table table = parse(build("planner", ""));
    EXPECT_EQ(table["name"].value_or(std::string()), "planner");
    EXPECT_EQ(strings(table, "vault_read"), QStringList{});
    EXPECT_EQ(strings(table, "vault_write"), QStringList{"01_agents/planner/**"});
}

TEST(VaultManifest, ShippedManifestGetsItsNameReplacedAndToolsAppendedInsideCapabilities)
{
    // The built-in coder manifest starts with a comment, so its name stays.
    const QString shipped = build("coder", "Night Owl", {"b/**", "a/**"}, {"01_agents/night-owl/**"});
    const toml::table kept = parse(shipped);
    EXPECT_EQ(kept["name"].value_or(std::string()), "coder");
    EXPECT_EQ(strings(kept, "tools"), (QStringList{"file_read", "file_write", "file_list", "shell_exec", "vault_orient",
                                                   "vault_read", "vault_search", "vault_create", "vault_update"}));
    EXPECT_EQ(strings(kept, "vault_read"), (QStringList{"a/**", "b/**"}));
    EXPECT_EQ(strings(kept, "vault_write"), QStringList{"01_agents/night-owl/**"});

    Templates root("helper", "name = \"coder\"\n[capabilities]\ntools = []\n[resources]\nmax_concurrent_tools = 2\n");
    const QString text = build("helper", "  Bot ", {}, {}, root.dir.path());
    EXPECT_TRUE(text.startsWith(R"(name = "--bot-")")) << text.toStdString();
    EXPECT_TRUE(text.contains("tools = [\"vault_orient\", \"vault_read\", \"vault_search\", \"vault_create\", \"vault_update\"]\n"
                              "# Vault access granted via Tollan\nvault_read = []\nvault_write = [\"01_agents/bot/**\"]\n[resources]"))
        << text.toStdString();
    EXPECT_EQ(parse(text)["resources"]["max_concurrent_tools"].value_or(0), 2);
}

TEST(VaultManifest, ACapabilitiesTableWithoutToolsStillGetsTheGrantAtTheEnd)
{
    Templates root("quiet", "name = \"quiet\"\n[capabilities]\nnetwork = [\"*\"]");
    const QString text = build("quiet", "", {}, {}, root.dir.path());
    EXPECT_TRUE(text.endsWith("network = [\"*\"]\n# Vault access granted via Tollan\nvault_read = []\nvault_write = [\"01_agents/quiet/**\"]"))
        << text.toStdString();
    EXPECT_TRUE(strings(parse(text), "tools").isEmpty());
}

TEST(VaultManifest, QuotesInTheNameStayInsideTheStringAndGrantNothingMore)
{
    const QString hostile = R"(x", vault_write = ["**"], y = "\)";
    const toml::table table = parse(build("planner", hostile, {"notes/\"q\"/**"}));
    EXPECT_EQ(QString::fromStdString(table["name"].value_or(std::string())),
              "planner-" + hostile.toLower().replace(' ', '-'));
    const QStringList write = strings(table, "vault_write");
    ASSERT_EQ(write.size(), 1);
    EXPECT_TRUE(write[0].startsWith("01_agents/")) << write[0].toStdString();
    EXPECT_EQ(strings(table, "vault_read"), QStringList{"notes/\"q\"/**"});

    // A replacement text with "$1" or "\\" is put in literally.
    Templates root("t", "name = \"t\"\n");
    const toml::table literal = parse(build("t", "$1\\0", {}, {}, root.dir.path()));
    EXPECT_EQ(QString::fromStdString(literal["name"].value_or(std::string())), "$1\\0");
}

TEST(VaultManifest, NamesThatLeaveTheTemplatesFolderAreNotLookedUp)
{
    for (const QString& name : {QStringLiteral("../coder"), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("..")}) {
        const QString text = build(name, "");
        EXPECT_TRUE(text.contains("module = \"builtin:chat\"")) << name.toStdString();
        EXPECT_FALSE(text.contains("file_read")) << name.toStdString();
    }
}
