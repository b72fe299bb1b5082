#include "StateDirFixture.h"

#include "engine/supervisor/MarrowbyConfig.h"

#include <QFileInfo>

#include <sys/stat.h>

using namespace pellory;
using pellory::test::StateDirTest;

namespace {

const char* const goldenTail =
    "\n"
    "[task_watcher]\n"
    "enabled = false\n"
    "check_interval_secs = 60\n"
    "budget_pause_enabled = true\n"
    "max_dispatch_per_cycle = 2\n"
    "\n"
    "# Session compaction (LLM-based context management)\n"
    "[compaction]\n"
    "threshold = 80                          # Compact when messages exceed this count\n"
    "keep_recent = 20                        # Keep this many recent messages after compaction\n"
    "max_summary_tokens = 1024               # Max tokens for LLM summary";

QByteArray golden(const char* head)
{
    return QByteArray(head) + goldenTail;
}

int permissions(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

} // namespace

class MarrowbyConfigTest : public StateDirTest {};

TEST_F(MarrowbyConfigTest, FirstConfigMatchesTheGoldenFileForEachDetection)
{
    struct Case {
        const char* name;
        QHash<QByteArray, QByteArray> environment;
        QByteArray secrets;
        QByteArray expected;
    };
    const Case cases[] = {
        {"nothing anywhere falls back to a local ollama", {}, {},
         golden("# Marrowby config — managed by Pellory\n"
                "api_listen = \"127.0.0.1:4200\"\n"
                "\n"
                "[default_model]\n"
                "provider = \"ollama\"\n"
                "model = \"llama3.2\"\n"
                "api_key_env = \"\"\n"
                "base_url = \"http://localhost:11434/v1\"\n")},
        {"groq in the environment", {{"GROQ_API_KEY", "gsk_1"}}, {},
         golden("# Marrowby config — managed by Pellory\n"
                "api_listen = \"127.0.0.1:4200\"\n"
                "\n"
                "[default_model]\n"
                "provider = \"groq\"\n"
                "model = \"llama-3.3-70b-versatile\"\n"
                "api_key_env = \"GROQ_API_KEY\"\n")},
        {"an empty groq variable hides the file's value", {{"GROQ_API_KEY", ""}},
         "GROQ_API_KEY=gsk_file\nANTHROPIC_API_KEY='sk-ant-1'\n",
         golden("# Marrowby config — managed by Pellory\n"
                "api_listen = \"127.0.0.1:4200\"\n"
                "\n"
                "[default_model]\n"
                "provider = \"anthropic\"\n"
                "model = \"claude-sonnet-4-6\"\n"
                "api_key_env = \"ANTHROPIC_API_KEY\"\n")},
        {"google key alone means gemini", {{"GOOGLE_API_KEY", "AIza1"}}, {},
         golden("# Marrowby config — managed by Pellory\n"
                "api_listen = \"127.0.0.1:4200\"\n"
                "\n"
                "[default_model]\n"
                "provider = \"gemini\"\n"
                "model = \"gemini-2.0-flash\"\n"
                "api_key_env = \"GOOGLE_API_KEY\"\n")},
        {"openrouter from secrets.env", {}, "OPENROUTER_API_KEY=\"or-1\"\n",
         golden("# Marrowby config — managed by Pellory\n"
                "api_listen = \"127.0.0.1:4200\"\n"
                "\n"
                "[default_model]\n"
                "provider = \"openrouter\"\n"
                "model = \"openrouter/auto\"\n"
                "api_key_env = \"OPENROUTER_API_KEY\"\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("config.toml"));
        QFile::remove(path("secrets.env"));
        for (const char* name : {"GROQ_API_KEY", "GEMINI_API_KEY", "ANTHROPIC_API_KEY", "OPENROUTER_API_KEY",
                                 "GOOGLE_API_KEY"})
            qunsetenv(name);
        for (auto it = c.environment.begin(); it != c.environment.end(); ++it)
            qputenv(it.key().constData(), it.value());
        if (!c.secrets.isEmpty())
            write("secrets.env", c.secrets);
        const QByteArray secretsBefore = read("secrets.env");

        MarrowbyConfigManager::writeConfig(MarrowbyConfigManager::detectProvider());

        EXPECT_EQ(read("config.toml").toStdString(), c.expected.toStdString());
        EXPECT_TRUE(QFileInfo(path("data")).isDir());
        EXPECT_TRUE(QFileInfo(path("agents")).isDir());
        // A detected key is never copied into secrets.env.
        EXPECT_EQ(read("secrets.env"), secretsBefore);
        EXPECT_TRUE(MarrowbyConfigManager::configExists());
    }
}

TEST_F(MarrowbyConfigTest, ValuesAreEscapedAndTheFileStaysValid)
{
    MarrowbyConfigManager::EngineConfig config;
    config.provider = QStringLiteral("evil\"\n[server]\nport = 1");
    config.model = QStringLiteral("m\\x");
    config.apiKeyEnvVar = QStringLiteral("KEY");
    MarrowbyConfigManager::writeConfig(config);
    const QString text = QString::fromUtf8(read("config.toml"));
    EXPECT_TRUE(text.contains(QStringLiteral("provider = \"evil\\\"\\n[server]\\nport = 1\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("model = \"m\\\\x\""))) << text.toStdString();
    // The injected table never became a real one.
    EXPECT_EQ(MarrowbyConfigReader::parse(text).port, 4200);
}

TEST_F(MarrowbyConfigTest, ConfigExistsNeedsTheDefaultModelWords)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> content;
        bool expected;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, false},
        {"empty file", QByteArray(""), false},
        {"all three words", QByteArray("[default_model]\nprovider = \"x\"\nmodel = \"y\"\n"), true},
        {"words in comments count", QByteArray("# [default_model] provider model\n"), true},
        {"no section", QByteArray("provider = \"x\"\nmodel = \"y\"\n"), false},
        {"invalid UTF-8", QByteArray("[default_model]\nprovider model \xff\xfe"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("config.toml"));
        if (c.content)
            write("config.toml", *c.content);
        EXPECT_EQ(MarrowbyConfigManager::configExists(), c.expected);
    }
}

TEST_F(MarrowbyConfigTest, SecretFilesParseQuotesCommentsAndOverrides)
{
    write(".env", "# comment\nA=from-env\nB = 'single'\nEMPTY=\nNOEQUALS\n=value\nQ='\n");
    write("secrets.env", "A=\"from-secrets\"\n  C = plain value  \n");
    const auto values = MarrowbyConfigManager::readSecretFiles();
    EXPECT_EQ(values.value("A"), "from-secrets");
    EXPECT_EQ(values.value("B"), "single");
    EXPECT_EQ(values.value("C"), "plain value");
    EXPECT_EQ(values.value("Q"), "'");
    EXPECT_FALSE(values.contains("EMPTY"));
    EXPECT_FALSE(values.contains(""));
    EXPECT_EQ(values.size(), 4);
}

TEST_F(MarrowbyConfigTest, StoringAKeyKeepsEveryOtherLineAndIsPrivate)
{
    write("secrets.env", "# my notes\nMY_GROQ_API_KEY=other\nGROQ_API_KEY=old\n\n# tail comment\nZ=1\n");
    ::chmod(QFile::encodeName(path("secrets.env")).constData(), 0644);
    MarrowbyConfigManager::EngineConfig config = MarrowbyConfigManager::detectProvider();
    config.provider = QStringLiteral("groq");
    config.apiKeyEnvVar = QStringLiteral("GROQ_API_KEY");
    config.apiKey = QStringLiteral("gsk_new");
    MarrowbyConfigManager::writeConfig(config);

    EXPECT_EQ(read("secrets.env").toStdString(),
              "# my notes\nMY_GROQ_API_KEY=other\nGROQ_API_KEY=gsk_new\n\n# tail comment\nZ=1\n");
    EXPECT_EQ(permissions(path("secrets.env")), 0600);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(stateDir).entryList({"secrets.env*"}, QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(MarrowbyConfigTest, SecretsFileIsCreatedWithAHeaderOrExtended)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> before;
        QByteArray after;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "# Marrowby secrets — managed by Pellory\nOPENAI_API_KEY=sk-1\n"},
        {"empty file", QByteArray(""), "# Marrowby secrets — managed by Pellory\nOPENAI_API_KEY=sk-1\n"},
        {"other keys", QByteArray("\n\nA=1\n\n\n"), "A=1\nOPENAI_API_KEY=sk-1\n"},
        {"name only in a comment", QByteArray("# set OPENAI_API_KEY later\n"),
         "# set OPENAI_API_KEY later\nOPENAI_API_KEY=sk-1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("secrets.env"));
        if (c.before)
            write("secrets.env", *c.before);
        MarrowbyConfigManager::EngineConfig config;
        config.provider = QStringLiteral("openai");
        config.model = QStringLiteral("gpt-4o");
        config.apiKeyEnvVar = QStringLiteral("OPENAI_API_KEY");
        config.apiKey = QStringLiteral("sk-1");
        MarrowbyConfigManager::writeConfig(config);
        EXPECT_EQ(read("secrets.env").toStdString(), c.after.toStdString());
        EXPECT_EQ(permissions(path("secrets.env")), 0600);
    }
}

TEST_F(MarrowbyConfigTest, AKeyWithALineBreakIsRefusedAndNothingIsInjected)
{
    write("secrets.env", "A=1\n");
    MarrowbyConfigManager::EngineConfig config;
    config.provider = QStringLiteral("openai");
    config.model = QStringLiteral("gpt-4o");
    config.apiKeyEnvVar = QStringLiteral("OPENAI_API_KEY");
    config.apiKey = QStringLiteral("sk-1\nEVIL=2");
    EXPECT_THROW(MarrowbyConfigManager::writeConfig(config), ConfigWriteError);
    EXPECT_EQ(read("secrets.env"), "A=1\n");
}

TEST_F(MarrowbyConfigTest, WritingFailsWhenTheStateFolderIsAFile)
{
    QDir().mkpath(QFileInfo(stateDir).path());
    QFile blocker(stateDir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(MarrowbyConfigManager::writeConfig(MarrowbyConfigManager::detectProvider()), ConfigWriteError);
}

TEST_F(MarrowbyConfigTest, ProviderKeyDetection)
{
    struct Case {
        const char* name;
        QByteArray env;
        QByteArray secrets;
        bool expected;
    };
    const Case cases[] = {
        {"nothing", "", "", false},
        {"key in secrets", "", "ANTHROPIC_API_KEY=sk-ant-1\n", true},
        {"empty value", "", "OPENAI_API_KEY=\n", false},
        {"empty quotes", "GEMINI_API_KEY=\"\"\n", "", false},
        {"subscription token in .env", "ANTHROPIC_SUBSCRIPTION_TOKEN=t\n", "", true},
        {"other provider only", "", "DEEPSEEK_API_KEY=x\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(".env", c.env);
        write("secrets.env", c.secrets);
        EXPECT_EQ(MarrowbyConfigManager::hasProviderKey(), c.expected);
    }
}

TEST_F(MarrowbyConfigTest, ProvidersTableHasTheFiveRowsInOrder)
{
    const auto& rows = MarrowbyConfigManager::providers();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].id, "anthropic");
    EXPECT_EQ(rows[0].name, "Anthropic (Claude)");
    EXPECT_EQ(rows[3].defaultModel, "llama-3.3-70b-versatile");
    EXPECT_EQ(rows[4].id, "ollama");
    EXPECT_TRUE(rows[4].apiKeyEnvVar.isEmpty());
    for (const auto& row : rows.mid(0, 4))
        EXPECT_TRUE(row.apiKeyPlaceholder.endsWith("...")) << row.id.toStdString();
}

TEST_F(MarrowbyConfigTest, ReaderParsesServerAndApiSections)
{
    struct Case {
        const char* name;
        QString text;
        MarrowbyConfigReader::EngineConfig expected;
    };
    const Case cases[] = {
        {"the app's own first config", MarrowbyConfigManager::configText(MarrowbyConfigManager::detectProvider()), {}},
        {"port abc keeps the default", "[server]\nport = abc\n", {}},
        {"signed port", "[server]\nport = +5000\nhost = \"0.0.0.0\"\n", {std::nullopt, 5000, "0.0.0.0"}},
        {"token trimmed", "[api]\ntoken = '  tok  '\n", {QString("tok"), 4200, "127.0.0.1"}},
        {"blank token", "[api]\ntoken = \"  \"\n", {}},
        {"later lines win", "[server]\nport = 1\nport = 2\n", {std::nullopt, 2, "127.0.0.1"}},
        {"port outside the section", "port = 9\n[other]\nport = 8\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MarrowbyConfigReader::parse(c.text), c.expected);
    }
}

TEST_F(MarrowbyConfigTest, ReadConfigUsesTheConfigPathVariableOrDefaults)
{
    auto result = MarrowbyConfigReader::readConfig();
    ASSERT_TRUE(std::holds_alternative<MarrowbyConfigReader::EngineConfig>(result));
    EXPECT_EQ(std::get<MarrowbyConfigReader::EngineConfig>(result).port, 4200);

    const QString other = scratch.filePath("other.toml");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[server]\nport = 4300\n");
    file.close();
    qputenv("MARROWBY_CONFIG_PATH", ("  " + other + "\n").toLocal8Bit());
    result = MarrowbyConfigReader::readConfig();
    ASSERT_TRUE(std::holds_alternative<MarrowbyConfigReader::EngineConfig>(result));
    EXPECT_EQ(std::get<MarrowbyConfigReader::EngineConfig>(result).port, 4300);

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[server]\nport = \xff\n");
    file.close();
    result = MarrowbyConfigReader::readConfig();
    ASSERT_TRUE(std::holds_alternative<MarrowbyConfigReader::ReadError>(result));
    EXPECT_EQ(std::get<MarrowbyConfigReader::ReadError>(result).description(),
              "Config file not found at " + other + ". Ensure Marrowby has been run at least once.");
}
