#include "AgentsTestSupport.h"
#include "agents/form/AgentFormViewModel.h"
#include "agents/workshop/BundledTemplate.h"
#include "support/RunTask.h"

#include <toml++/toml.h>

#include <QSet>
#include <QSignalSpy>

#include <clocale>

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

// Every message logged while it lives, as "category|text".
struct LogCapture {
    LogCapture()
    {
        current = this;
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (current)
                current->lines.append(QString::fromLatin1(context.category ? context.category : "") + QLatin1Char('|') + text);
        });
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    [[nodiscard]] bool contains(const QString& line) const { return lines.contains(line); }
    QStringList lines;
    QtMessageHandler previous = nullptr;
    static inline LogCapture* current = nullptr;
};

engine::EngineModelChoice model(const QString& id, const QString& provider, std::optional<bool> available = true)
{
    engine::EngineModelChoice choice;
    choice.id = id;
    choice.name = id;
    choice.provider = provider;
    choice.available = available;
    return choice;
}

BundledTemplate twoFallbackTemplate()
{
    BundledTemplate bundled;
    bundled.id = QStringLiteral("scout");
    bundled.name = QStringLiteral("Scout");
    bundled.version = QStringLiteral("2.0.0");
    bundled.description = QStringLiteral("Finds things.");
    bundled.author = QStringLiteral("Team");
    bundled.tags = {QStringLiteral("a"), QStringLiteral("b")};
    bundled.model.provider = QStringLiteral("anthropic");
    bundled.model.model = QStringLiteral("sonnet");
    bundled.model.apiKeyEnv = QStringLiteral("ANTHROPIC_API_KEY");
    bundled.model.maxTokens = 8192;
    bundled.model.temperature = 0.2;
    bundled.model.systemPrompt = QStringLiteral("Find.");
    BundledTemplate::ModelConfig first;
    first.provider = QStringLiteral("openai");
    first.model = QStringLiteral("gpt-4o");
    BundledTemplate::ModelConfig second;
    second.model = QStringLiteral("haiku");
    bundled.fallbackModels = {first, second};
    bundled.resources = {5000, 2};
    bundled.capabilities.tools = {QStringLiteral("file_read")};
    bundled.capabilities.memoryRead = {QStringLiteral("*")};
    bundled.capabilities.shell = {QStringLiteral("ls"), QStringLiteral("cat")};
    return bundled;
}

} // namespace

TEST(AgentForm, BlankFormDefaults)
{
    auto form = AgentFormViewModel::init();
    EXPECT_EQ(form->name(), "");
    EXPECT_EQ(form->modelId(), "default");
    EXPECT_EQ(form->author(), "You");
    EXPECT_EQ(form->version(), "0.1.0");
    EXPECT_EQ(form->maxTokens(), 4096);
    EXPECT_EQ(form->temperature(), 0.5);
    EXPECT_TRUE(form->enableTools() && form->enableNetwork() && form->enableMemoryRead() && form->enableMemoryWrite());
    EXPECT_FALSE(form->enableAgentMessage() || form->enableShell());
    EXPECT_EQ(form->networkPatterns(), "*");
    EXPECT_EQ(form->memoryReadPatterns(), "*");
    EXPECT_EQ(form->memoryWritePatterns(), "self.*");
    EXPECT_TRUE(form->useSoulBuilder());
    EXPECT_EQ(form->soulTone(), "Professional");
    EXPECT_EQ(form->prefilledFromTemplate(), std::nullopt);
    EXPECT_FALSE(form->canDeploy());
}

TEST(AgentForm, PrefilledFromABundledTemplate)
{
    auto form = AgentFormViewModel::initPrefilled(twoFallbackTemplate());
    EXPECT_EQ(form->name(), "Scout");
    EXPECT_EQ(form->tagsText(), "a, b");
    EXPECT_EQ(form->modelId(), "default");
    EXPECT_EQ(form->recommendedModel(), "sonnet");
    EXPECT_EQ(form->recommendedApiKeyEnv(), "ANTHROPIC_API_KEY");
    EXPECT_EQ(form->maxTokens(), 8192);
    EXPECT_FALSE(form->useSoulBuilder());
    ASSERT_EQ(form->recommendedFallbacks().size(), 2);
    EXPECT_EQ(form->recommendedFallbacks().at(0).model, "gpt-4o");
    ASSERT_EQ(form->fallbackModels().size(), 2);
    EXPECT_EQ(form->fallbackModels().at(0).modelId, "default");
    EXPECT_EQ(form->fallbackModels().at(1).modelId, "default");
    EXPECT_NE(form->fallbackModels().at(0).id, form->fallbackModels().at(1).id);
    // An empty capability list turns it off and empties its text.
    EXPECT_FALSE(form->enableNetwork());
    EXPECT_EQ(form->networkPatterns(), "");
    EXPECT_TRUE(form->enableShell());
    EXPECT_EQ(form->shellPatterns(), "ls, cat");
    EXPECT_EQ(form->maxLLMTokensPerHour(), 5000);
    EXPECT_EQ(form->prefilledFromTemplate(), std::optional<QString>("Scout"));
    EXPECT_EQ(form->emoji(), "");
}

TEST(AgentForm, ForEditingFromAnEngineRecord)
{
    const QString defaultTools = AgentFormViewModel::init()->toolsList();
    engine::AgentTemplate bare;
    bare.name = QStringLiteral("Bare");
    auto form = AgentFormViewModel::initForEditing(bare);
    EXPECT_EQ(form->modelId(), "default");
    EXPECT_EQ(form->toolsList(), defaultTools);
    EXPECT_EQ(form->prefilledFromTemplate(), std::optional<QString>("Bare"));

    engine::AgentTemplate empty = bare;
    empty.skills = QList<QString>{};
    empty.model = QStringLiteral("m1");
    form = AgentFormViewModel::initForEditing(empty);
    EXPECT_EQ(form->toolsList(), "");
    EXPECT_EQ(form->modelId(), "m1");
    EXPECT_TRUE(form->enableTools());
}

TEST(AgentForm, CustomAfterCoderClearsTextsAndKeepsSettings)
{
    auto form = AgentFormViewModel::init();
    form->applyPreset(PersonalityPreset::coder);
    EXPECT_EQ(form->name(), "Code Agent");
    EXPECT_EQ(form->emoji(), QString::fromUtf8("\U0001F4BB"));
    EXPECT_EQ(form->prefilledFromTemplate(), std::optional<QString>("Coder"));
    EXPECT_FALSE(form->useSoulBuilder());
    form->setModelId(QStringLiteral("m1"));
    form->setEnableShell(true);
    form->applyPreset(PersonalityPreset::custom);
    EXPECT_EQ(form->name(), "");
    EXPECT_EQ(form->emoji(), "");
    EXPECT_EQ(form->agentDescription(), "");
    EXPECT_EQ(form->systemPrompt(), "");
    EXPECT_TRUE(form->useSoulBuilder());
    EXPECT_EQ(form->prefilledFromTemplate(), std::nullopt);
    EXPECT_EQ(form->modelId(), "m1");
    EXPECT_TRUE(form->enableShell());
    EXPECT_EQ(presetFromRawValue(QStringLiteral("Coder")), std::nullopt);
    EXPECT_EQ(presetFromRawValue(QStringLiteral("writer")), PersonalityPreset::writer);
}

struct SoulCase {
    const char* role;
    const char* tone;
    const char* description;
    const char* expertise;
    const char* goals;
    const char* expected; // nullptr: the prompt stays as it was
};

class SoulPrompt : public ::testing::TestWithParam<SoulCase> {};

TEST_P(SoulPrompt, Composes)
{
    const SoulCase& c = GetParam();
    auto form = AgentFormViewModel::init();
    form->setSystemPrompt(QStringLiteral("before"));
    form->setSoulRole(QString::fromUtf8(c.role));
    form->setSoulTone(QString::fromUtf8(c.tone));
    form->setAgentDescription(QString::fromUtf8(c.description));
    form->setSoulExpertise(QString::fromUtf8(c.expertise));
    form->setSoulGoals(QString::fromUtf8(c.goals));
    form->composeSoulPrompt();
    EXPECT_EQ(form->systemPrompt(), QString::fromUtf8(c.expected ? c.expected : "before"));
}

INSTANTIATE_TEST_SUITE_P(
    AgentForm, SoulPrompt,
    ::testing::Values(SoulCase{"", "Professional", "", "", "", nullptr},
                      SoulCase{"  ", "Professional", "a helper", "", "", "You are a helper."},
                      SoulCase{"tax adviser", "Professional", "", "", "",
                               "You are tax adviser.\nYour communication style is professional."},
                      SoulCase{"", "Friendly", "", "", "", "Your communication style is friendly."},
                      SoulCase{"", "Professional", "", " , ,", "", "\n## Expertise"},
                      SoulCase{"tax adviser", "Friendly", "", "memory safety, , async", "",
                               "You are tax adviser.\nYour communication style is friendly.\n\n## Expertise\n"
                               "- memory safety\n- async"},
                      SoulCase{"", "Professional", "", "", "\n  ship it \n\n  test it\n",
                               "\n## Goals\n- ship it\n- test it"}));

TEST(AgentForm, TagsKeepOrderAndDuplicates)
{
    auto form = AgentFormViewModel::init();
    form->setTagsText(QStringLiteral(" a , , b, a "));
    EXPECT_EQ(form->tags(), (QStringList{"a", "b", "a"}));
}

// ---- Model choice ----

TEST(AgentFormModels, SelectableProvidersAndResolution)
{
    auto form = AgentFormViewModel::init();
    form->setAvailableModels({model("off", "x", false), model("absent", "y", std::nullopt), model("on", "openai")});
    ASSERT_EQ(form->selectableModels().size(), 1);
    EXPECT_EQ(form->selectableModels().first().id, "on");
    EXPECT_EQ(form->availableProviders(), QStringList{"openai"});

    form->setAvailableModels({model("a", "openai"), model("b", "anthropic"), model("c", "openai")});
    EXPECT_EQ(form->availableProviders(), (QStringList{"anthropic", "openai"}));
    form->setModelId(QStringLiteral("b"));
    EXPECT_EQ(form->selectedProvider(), "anthropic");
    form->setModelId(QStringLiteral("zzz"));
    EXPECT_EQ(form->selectedProvider(), "default");

    const QList<engine::EngineModelChoice> models{model("Claude-Sonnet-4", "anthropic"), model("claude-opus-4", "anthropic")};
    EXPECT_EQ(AgentFormViewModel::resolveRecommendedModel(QStringLiteral("sonnet"), models), "Claude-Sonnet-4");
    EXPECT_EQ(AgentFormViewModel::resolveRecommendedModel(QStringLiteral("gpt"), models), "default");
    EXPECT_EQ(AgentFormViewModel::resolveRecommendedModel(QStringLiteral("default"), models), "default");
    EXPECT_EQ(AgentFormViewModel::resolveRecommendedModel(QStringLiteral("x"), {}), "default");
    const QList<engine::EngineModelChoice> exact{model("claude-opus-4-big", "anthropic"), model("claude-opus-4", "anthropic")};
    EXPECT_EQ(AgentFormViewModel::resolveRecommendedModel(QStringLiteral("claude-opus-4"), exact), "claude-opus-4");
}

// ---- Manifest ----

TEST(AgentFormManifest, ResearcherExampleByteForByte)
{
    auto form = AgentFormViewModel::init();
    form->applyPreset(PersonalityPreset::researcher);
    const QString expected = QStringLiteral(R"(name = "Research Agent"
version = "0.1.0"
description = "Performs deep research, synthesizes information, and provides comprehensive analysis."
author = "You"
module = "builtin:chat"

[model]
provider = "default"
model = "default"
max_tokens = 4096
temperature = 0.5
system_prompt = """You are a meticulous research agent. Your approach:
- Gather information from multiple sources before forming conclusions
- Cite sources and provide evidence for claims
- Present balanced perspectives on complex topics
- Organize findings in clear, structured formats
- Flag uncertainties and knowledge gaps honestly"""

[resources]
max_llm_tokens_per_hour = 100000
max_concurrent_tools = 5

[capabilities]
tools = ["file_read", "file_write", "file_list", "shell_exec", "web_search", "web_fetch", "memory_store", "memory_recall"]
network = ["*"]
memory_read = ["*"]
memory_write = ["self.*"])");
    EXPECT_EQ(form->buildManifest(), expected);
}

struct ManifestCase {
    const char* label;
    std::function<void(AgentFormViewModel&)> edit;
    std::vector<const char*> present; // lines the manifest holds
    std::vector<const char*> absent;  // starts of lines it must not hold
};

class ManifestEdges : public ::testing::TestWithParam<ManifestCase> {};

// Every value the form wrote reads back equal through a real TOML reader.
void expectReadsBack(const AgentFormViewModel& form, const QString& manifest)
{
    toml::table table;
    try {
        table = toml::parse(manifest.toStdString());
    } catch (const toml::parse_error& error) {
        FAIL() << error.what() << "\n" << manifest.toStdString();
    }
    const auto text = [&](const char* path) { return QString::fromStdString(table.at_path(path).value_or(std::string("<none>"))); };
    const auto blankTrimmed = [](QString s) {
        while (!s.isEmpty() && (s.front().category() == QChar::Separator_Space || s.front() == u'\t'))
            s.remove(0, 1);
        while (!s.isEmpty() && (s.back().category() == QChar::Separator_Space || s.back() == u'\t'))
            s.chop(1);
        return s;
    };
    EXPECT_EQ(text("name"), blankTrimmed(form.name()));
    EXPECT_EQ(text("version"), form.version());
    if (!form.agentDescription().isEmpty())
        EXPECT_EQ(text("description"), form.agentDescription());
    if (!form.systemPrompt().isEmpty())
        EXPECT_EQ(text("model.system_prompt"), form.systemPrompt());
    EXPECT_EQ(text("model.model"), form.modelId());
    EXPECT_EQ(table.at_path("model.max_tokens").value_or(qint64(-1)), form.maxTokens());
    EXPECT_EQ(table.at_path("model.temperature").value_or(-1.0), form.temperature());
    EXPECT_EQ(table.at_path("resources.max_llm_tokens_per_hour").value_or(qint64(-1)), form.maxLLMTokensPerHour());
    QStringList tags;
    if (const auto* array = table.at_path("tags").as_array())
        for (const auto& item : *array)
            tags.append(QString::fromStdString(item.value_or(std::string())));
    EXPECT_EQ(tags, form.tags());
    if (form.enableTools() && !form.toolsList().isEmpty()) {
        const auto* tools = table.at_path("capabilities.tools").as_array();
        ASSERT_NE(tools, nullptr);
        QStringList items;
        for (const auto& item : *tools)
            items.append(QString::fromStdString(item.value_or(std::string())));
        QStringList expected;
        for (const QString& piece : form.toolsList().split(QLatin1Char(',')))
            if (!blankTrimmed(piece).isEmpty())
                expected.append(blankTrimmed(piece));
        EXPECT_EQ(items, expected);
    }
}

TEST_P(ManifestEdges, WritesAndReadsBack)
{
    const ManifestCase& c = GetParam();
    auto form = AgentFormViewModel::init();
    form->setName(QStringLiteral("Agent"));
    c.edit(*form);
    const QString manifest = form->buildManifest();
    const QStringList lines = manifest.split(QLatin1Char('\n'));
    for (const char* line : c.present)
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << manifest.toStdString();
    for (const char* start : c.absent)
        for (const QString& line : lines)
            EXPECT_FALSE(line.startsWith(QString::fromUtf8(start))) << start << "\n" << manifest.toStdString();
    expectReadsBack(*form, manifest);
}

INSTANTIATE_TEST_SUITE_P(
    AgentForm, ManifestEdges,
    ::testing::Values(
        ManifestCase{"trimmed name, untrimmed others",
                     [](AgentFormViewModel& f) {
                         f.setName(QStringLiteral("  Spaced\t"));
                         f.setVersion(QStringLiteral(" 1.0 "));
                         f.setAgentDescription(QStringLiteral(" d "));
                         f.setModelId(QStringLiteral(" m "));
                     },
                     {"name = \"Spaced\"", "version = \" 1.0 \"", "description = \" d \"", "model = \" m \"", "provider = \"default\""},
                     {}},
        ManifestCase{"quote and backslash",
                     [](AgentFormViewModel& f) {
                         f.setName(QStringLiteral("a\"b\\c"));
                         f.setTagsText(QStringLiteral("x\"y"));
                     },
                     {"name = \"a\\\"b\\\\c\"", "tags = [\"x\\\"y\"]"},
                     {}},
        ManifestCase{"removed lines and an author of blanks",
                     [](AgentFormViewModel& f) { f.setAuthor(QStringLiteral("  ")); },
                     {"author = \"  \""},
                     {"description =", "tags =", "system_prompt ="}},
        ManifestCase{"empty author removed", [](AgentFormViewModel& f) { f.setAuthor(QString()); }, {}, {"author ="}},
        ManifestCase{"commas-only tags against a commas-only capability",
                     [](AgentFormViewModel& f) {
                         f.setTagsText(QStringLiteral(" , ,"));
                         f.setNetworkPatterns(QStringLiteral(" , "));
                     },
                     {"network = []"},
                     {"tags ="}},
        ManifestCase{"tools off or empty",
                     [](AgentFormViewModel& f) {
                         f.setEnableTools(false);
                         f.setEnableShell(true);
                     },
                     {},
                     {"tools =", "shell ="}},
        ManifestCase{"all capabilities off",
                     [](AgentFormViewModel& f) {
                         f.setEnableTools(false);
                         f.setEnableNetwork(false);
                         f.setEnableMemoryRead(false);
                         f.setEnableMemoryWrite(false);
                     },
                     {"[capabilities]"},
                     {"network =", "memory_read =", "memory_write ="}},
        ManifestCase{"fallback rows default, x, default give one entry",
                     [](AgentFormViewModel& f) {
                         f.setAvailableModels({model("x", "openai")});
                         f.addFallbackModel();
                         f.addFallbackModel();
                         f.addFallbackModel();
                         f.setFallbackModelId(1, QStringLiteral("x"));
                     },
                     {"[[fallback_models]]", "provider = \"openai\"", "model = \"x\""},
                     {}},
        ManifestCase{"a single default row",
                     [](AgentFormViewModel& f) { f.addFallbackModel(); },
                     {"[[fallback_models]]"},
                     {}},
        ManifestCase{"unknown model id",
                     [](AgentFormViewModel& f) {
                         f.setAvailableModels({model("known", "openai")});
                         f.setModelId(QStringLiteral("unknown"));
                     },
                     {"provider = \"default\"", "model = \"unknown\""},
                     {}},
        ManifestCase{"temperature 1", [](AgentFormViewModel& f) { f.setTemperature(1); }, {"temperature = 1.0"}, {}},
        ManifestCase{"temperature 0.7", [](AgentFormViewModel& f) { f.setTemperature(0.7); }, {"temperature = 0.7"}, {}},
        ManifestCase{"temperature 0.3 from a slider", [](AgentFormViewModel& f) { f.setTemperature(std::round(0.30000000000000004 * 10) / 10); },
                     {"temperature = 0.3"}, {}},
        ManifestCase{"tiny temperature", [](AgentFormViewModel& f) { f.setTemperature(0.00001); }, {"temperature = 1e-05"}, {}},
        ManifestCase{"token counts without grouping",
                     [](AgentFormViewModel& f) {
                         f.setMaxTokens(1234567);
                         f.setMaxLLMTokensPerHour(-2500000);
                     },
                     {"max_tokens = 1234567", "max_llm_tokens_per_hour = -2500000"},
                     {}},
        ManifestCase{"two-line description",
                     [](AgentFormViewModel& f) { f.setAgentDescription(QStringLiteral("line one\nline two")); },
                     {"description = \"line one\\nline two\""},
                     {}},
        ManifestCase{"prompt starting with a line feed and holding three quotes",
                     [](AgentFormViewModel& f) { f.setSystemPrompt(QStringLiteral("\nsay \"\"\"hi\"\"\" \\ now\r\nend\"")); },
                     {"system_prompt = \"\"\"\\nsay \\\"\\\"\\\"hi\\\"\\\"\\\" \\\\ now\\r", "end\\\"\"\"\""},
                     {}}),
    [](const ::testing::TestParamInfo<ManifestCase>& info) { return "case" + std::to_string(info.index); });

TEST(AgentFormManifest, NumbersIgnoreTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* savedC = std::setlocale(LC_ALL, nullptr);
    const std::string savedCopy = savedC ? savedC : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    auto form = AgentFormViewModel::init();
    form->setName(QStringLiteral("A"));
    form->setTemperature(0.7);
    form->setMaxTokens(16384);
    const QString manifest = form->buildManifest();
    std::setlocale(LC_ALL, savedCopy.c_str());
    QLocale::setDefault(saved);
    EXPECT_TRUE(manifest.contains(QStringLiteral("\ntemperature = 0.7\n")));
    EXPECT_TRUE(manifest.contains(QStringLiteral("\nmax_tokens = 16384\n")));
}

// ---- Against the stand-in ----

class AgentFormEngine : public StandIn {
protected:
    void setModels(const QJsonArray& models)
    {
        ASSERT_EQ(callEngine(engine, "POST", QStringLiteral("/api/test/models"), QJsonObject{{"models", models}}).status, 204);
    }
    int requests(const QString& method, const QString& path)
    {
        return callEngine(engine, "GET", QStringLiteral("/api/test/requests?method=%1&path=%2").arg(method, path))
            .json.toObject()
            .value("count")
            .toInt(-1);
    }
};

TEST_F(AgentFormEngine, LoadMapsRecommendationsOnceAndKeepsAChangedModel)
{
    setModels(QJsonArray{QJsonObject{{"id", "Claude-Sonnet-4"}, {"name", "Sonnet"}, {"provider", "anthropic"}, {"available", true},
                                     {"tier", "smart"}, {"context_window", 200000}},
                         QJsonObject{{"id", "gpt-4o"}, {"name", "GPT"}, {"provider", "openai"}, {"available", true}},
                         QJsonObject{{"id", "haiku-3"}, {"name", "Haiku"}, {"provider", "anthropic"}, {"available", false}},
                         QJsonObject{{"id", "ghost"}, {"name", "Ghost"}, {"provider", "zeta"}}});
    BundledTemplate bundled = twoFallbackTemplate();
    BundledTemplate::ModelConfig third;
    third.model = QStringLiteral("gpt");
    bundled.fallbackModels.append(third); // three recommendations ...
    auto form = AgentFormViewModel::initPrefilled(bundled);
    form->removeFallbackModel(2);         // ... onto two rows
    QSignalSpy loading(form.get(), &AgentFormViewModel::isLoadingModelsChanged);
    runTask(form->loadModels());
    EXPECT_EQ(form->availableModels().size(), 4);
    EXPECT_EQ(form->modelId(), "Claude-Sonnet-4");
    EXPECT_EQ(form->selectedProvider(), "anthropic");
    EXPECT_EQ(form->availableProviders(), (QStringList{"anthropic", "openai"}));
    ASSERT_EQ(form->fallbackModels().size(), 2);
    EXPECT_EQ(form->fallbackModels().at(0).modelId, "gpt-4o");
    EXPECT_EQ(form->fallbackModels().at(1).modelId, "default"); // "haiku" is not selectable
    EXPECT_EQ(loading.count(), 2);
    EXPECT_FALSE(form->isLoadingModels());

    // A second load sends nothing and leaves the flag alone.
    runTask(form->loadModels());
    EXPECT_EQ(requests("GET", "/api/models"), 1);
    EXPECT_EQ(loading.count(), 2);

    auto changed = AgentFormViewModel::initPrefilled(bundled);
    changed->setModelId(QStringLiteral("gpt-4o"));
    changed->setFallbackModelId(0, QStringLiteral("mine"));
    runTask(changed->loadModels());
    EXPECT_EQ(changed->modelId(), "gpt-4o");
    EXPECT_EQ(changed->fallbackModels().at(0).modelId, "gpt-4o");
    EXPECT_EQ(changed->fallbackModels().at(2).modelId, "gpt-4o");
}

TEST_F(AgentFormEngine, EngineDownLeavesAnEmptyListAndNoMessage)
{
    engine::MarrowbyAPI::Connection::configure(QUrl(QStringLiteral("http://127.0.0.1:1")), QStringLiteral("t"));
    auto form = AgentFormViewModel::initPrefilled(twoFallbackTemplate());
    form->setFallbackModelId(0, QStringLiteral("kept?"));
    runTask(form->loadModels());
    EXPECT_TRUE(form->availableModels().isEmpty());
    EXPECT_FALSE(form->isLoadingModels());
    EXPECT_FALSE(form->hasErrorMessage());
    EXPECT_EQ(form->modelId(), "default");
    EXPECT_EQ(form->fallbackModels().at(0).modelId, "default");
}

TEST_F(AgentFormEngine, DeployFailsThenSucceeds)
{
    auto form = AgentFormViewModel::init();
    int deployedCalls = 0;
    bool deployingDuringCallback = false;
    form->onDeployed = [&] {
        ++deployedCalls;
        deployingDuringCallback = form->isDeploying();
    };

    form->setName(QStringLiteral(" \t "));
    runTask(form->deploy());
    EXPECT_FALSE(form->isDeploying());
    EXPECT_EQ(requests("POST", "/api/agents"), 0);

    form->applyPreset(PersonalityPreset::researcher);
    form->setAgentDescription(QStringLiteral("two\nlines"));
    addFault(QJsonObject{{"method", "POST"}, {"path", "/api/agents"}, {"status", 500}, {"body", "disk full"}});
    {
        LogCapture log;
        runTask(form->deploy());
        EXPECT_TRUE(log.contains(QStringLiteral("pellory.AgentForm|Deploy failed: Marrowby API error 500 at /api/agents: disk full")))
            << log.lines.join('\n').toStdString();
    }
    EXPECT_EQ(form->errorMessage(), std::optional<QString>("Marrowby API error 500 at /api/agents: disk full"));
    EXPECT_FALSE(form->isDeploying());
    EXPECT_EQ(deployedCalls, 0);

    QSignalSpy errors(form.get(), &AgentFormViewModel::errorMessageChanged);
    runTask(form->deploy());
    EXPECT_GE(errors.count(), 1);
    EXPECT_EQ(form->errorMessage(), std::nullopt);
    EXPECT_EQ(deployedCalls, 1);
    EXPECT_TRUE(deployingDuringCallback);
    EXPECT_FALSE(form->isDeploying());

    const auto listed = callEngine(engine, "GET", QStringLiteral("/api/agents")).json.toArray();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.at(0).toObject().value("name").toString(), "Research Agent");
    const QString id = listed.at(0).toObject().value("id").toString();
    EXPECT_EQ(callEngine(engine, "GET", "/api/test/agents/" + id + "/manifest").json.toObject().value("manifest").toString(),
              form->buildManifest());
}

TEST(AgentFormManifest, AllCapabilitiesOffEndsWithTheTable)
{
    auto form = AgentFormViewModel::init();
    form->setName(QStringLiteral("A"));
    form->setEnableTools(false);
    form->setEnableNetwork(false);
    form->setEnableMemoryRead(false);
    form->setEnableMemoryWrite(false);
    EXPECT_TRUE(form->buildManifest().endsWith(QStringLiteral("\n\n[capabilities]")));
}

TEST(AgentFormModels, RemovingRowZeroShiftsTheRecommendations)
{
    auto form = AgentFormViewModel::init();
    form->setRecommendedFallbacks({{"openai", "gpt", ""}, {"anthropic", "claude", ""}});
    form->addFallbackModel();
    form->addFallbackModel();
    const QString secondId = form->fallbackModels().at(1).id;
    form->removeFallbackModel(0);
    ASSERT_EQ(form->fallbackModels().size(), 1);
    EXPECT_EQ(form->fallbackModels().at(0).id, secondId);
    // Recommendations follow positions: the remaining row now shows the first one.
    EXPECT_EQ(form->recommendedFallbackAt(0).value("model").toString(), "gpt");
}
