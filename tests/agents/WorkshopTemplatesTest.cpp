// The built-in template reader with its quirks, loading from a resource root,
// and the gallery rules: tiers, emoji and engine entries.
#include "agents/workshop/BundledTemplate.h"
#include "agents/workshop/WorkshopTemplate.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

using namespace pellory;
using namespace pellory::agents;
using T = BundledTemplate;

namespace {

struct ReaderCase {
    const char* name;
    const char* text;
    std::function<void(const T&)> check;
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class ReaderEdges : public ::testing::TestWithParam<ReaderCase> {};

const ReaderCase kReaderCases[] = {
    {"EmptyManifestTakesEveryDefault", "",
     [](const T& t) {
         EXPECT_EQ(t.id, "coder");
         EXPECT_EQ(t.name, "coder");
         EXPECT_EQ(t.version, "0.1.0");
         EXPECT_EQ(t.description, "");
         EXPECT_EQ(t.author, "");
         EXPECT_EQ(t.module, "builtin:chat");
         EXPECT_TRUE(t.tags.isEmpty());
         EXPECT_EQ(t.model, T::ModelConfig{});
         EXPECT_EQ(t.model.provider, "default");
         EXPECT_EQ(t.model.maxTokens, 4096);
         EXPECT_DOUBLE_EQ(t.model.temperature, 0.5);
         EXPECT_TRUE(t.fallbackModels.isEmpty());
         EXPECT_EQ(t.resources.maxLLMTokensPerHour, 100000);
         EXPECT_EQ(t.resources.maxConcurrentTools, 5);
         EXPECT_EQ(t.capabilities, T::CapabilitiesConfig{});
         EXPECT_EQ(t.rawToml, "");
     }},
    {"QuotedName", "name = \"Coder\"\n", [](const T& t) { EXPECT_EQ(t.name, "Coder"); }},
    {"BareName", "name = Coder\n", [](const T& t) { EXPECT_EQ(t.name, "Coder"); }},
    {"NumbersThatDoNotConvertTakeDefaults",
     "[model]\nmax_tokens = 8k\ntemperature = warm\n[resources]\nmax_llm_tokens_per_hour = 1_000\nmax_concurrent_tools = 2.5\n",
     [](const T& t) {
         EXPECT_EQ(t.model.maxTokens, 4096);
         EXPECT_DOUBLE_EQ(t.model.temperature, 0.5);
         EXPECT_EQ(t.resources.maxLLMTokensPerHour, 100000);
         EXPECT_EQ(t.resources.maxConcurrentTools, 5);
     }},
    {"QuotedNumbersConvert", "[model]\nmax_tokens = \"8192\"\ntemperature = \"0.25\"\n[resources]\nmax_concurrent_tools = -3\n",
     [](const T& t) {
         EXPECT_EQ(t.model.maxTokens, 8192);
         EXPECT_DOUBLE_EQ(t.model.temperature, 0.25);
         EXPECT_EQ(t.resources.maxConcurrentTools, -3);
     }},
    {"TwoFallbacksInFileOrderAndModelHeaderClosesThePending",
     "[[fallback_models]]\nmodel = \"first\"\n[[fallback_models]]\n[model]\nmodel = \"main\"\n",
     [](const T& t) {
         ASSERT_EQ(t.fallbackModels.size(), 2);
         EXPECT_EQ(t.fallbackModels[0].model, "first");
         EXPECT_EQ(t.fallbackModels[1], T::ModelConfig{});
         EXPECT_EQ(t.model.model, "main");
     }},
    {"OtherTableArrayAddsADefaultFallbackAndIgnoresItsKeys", "[[tools]]\nmodel = \"x\"\nname = \"y\"\n",
     [](const T& t) {
         ASSERT_EQ(t.fallbackModels.size(), 1);
         EXPECT_EQ(t.fallbackModels[0], T::ModelConfig{});
         EXPECT_EQ(t.name, "coder");
     }},
    {"QuotedTags", "tags = [\"a\", \"b\"]\n", [](const T& t) { EXPECT_EQ(t.tags, (QList<QString>{"a", "b"})); }},
    {"CommaInsideQuotesSplits", "tags = [\"a,b\"]\n",
     [](const T& t) { EXPECT_EQ(t.tags, (QList<QString>{"\"a", "b\""})); }},
    {"EmptyArrayAndPlainTextGiveNoTags", "tags = []\n", [](const T& t) { EXPECT_TRUE(t.tags.isEmpty()); }},
    {"TagsAsTextLandInTexts", "tags = \"a\"\n", [](const T& t) { EXPECT_TRUE(t.tags.isEmpty()); }},
    {"TrailingCommentIsKept", "description = \"Helps\" # short\n",
     [](const T& t) { EXPECT_EQ(t.description, "\"Helps\" # short"); }},
    {"EscapesInsideQuotes", "description = \"say \\\"hi\\\" to C:\\\\\"\n",
     [](const T& t) { EXPECT_EQ(t.description, "say \"hi\" to C:\\"); }},
    {"MultiLinePromptKeepsIndentationAndInnerBlanks",
     "[model]\nsystem_prompt = \"\"\"\n\n  First line\n\n    indented\n\"\"\"\nmodel = \"m\"\n",
     [](const T& t) {
         EXPECT_EQ(t.model.systemPrompt, "  First line\n\n    indented");
         EXPECT_EQ(t.model.model, "m");
     }},
    {"UnclosedMultiLineSwallowsTheRest", "name = \"n\"\ndescription = \"\"\"\nsome text\n[model]\nmodel = \"m\"\n",
     [](const T& t) {
         EXPECT_EQ(t.name, "n");
         EXPECT_EQ(t.description, "");
         EXPECT_EQ(t.model.model, "default");
     }},
    {"OneLineTripleQuotesStayOpen", "description = \"\"\"short\"\"\"\nnext line\nend\"\"\"\nauthor = \"me\"\n",
     [](const T& t) {
         EXPECT_EQ(t.description, "short\"\"\"\nnext line\nend");
         EXPECT_EQ(t.author, "me");
     }},
    {"MultiLineOfAnotherModelKeyIsDropped", "[model]\nprovider = \"\"\"\nx\n\"\"\"\n",
     [](const T& t) { EXPECT_EQ(t.model.provider, "default"); }},
    {"CapabilitiesReadRawArrays",
     "[capabilities]\ntools = [\"file_read\", \"shell\"]\nshell = \"*\"\nnetwork = [\"*\"]\nunknown = [\"x\"]\n",
     [](const T& t) {
         EXPECT_EQ(t.capabilities.tools, (QList<QString>{"file_read", "shell"}));
         EXPECT_TRUE(t.capabilities.shell.isEmpty());
         EXPECT_EQ(t.capabilities.network, (QList<QString>{"*"}));
     }},
    {"CrlfHeadersAreNotRecognised",
     "name = \"n\"\r\n[model]\r\nmodel = \"m\"\r\nsystem_prompt = \"\"\"\r\nhello\r\n\"\"\"\r\n",
     [](const T& t) {
         // Every key lands at top level with its quotes and the carriage return kept.
         EXPECT_EQ(t.name, "\"n\"\r");
         EXPECT_EQ(t.model.model, "default");
         EXPECT_EQ(t.model.systemPrompt, "");
     }},
};

} // namespace

TEST_P(ReaderEdges, Reads)
{
    const ReaderCase& c = GetParam();
    const T parsed = T::parse(QStringLiteral("coder"), QString::fromUtf8(c.text));
    EXPECT_EQ(parsed.rawToml, QString::fromUtf8(c.text));
    c.check(parsed);
}
INSTANTIATE_TEST_SUITE_P(Manifest, ReaderEdges, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BundledTemplates, TheTenShippedManifestsLoadInListOrder)
{
    const auto templates = T::loadAll();
    ASSERT_EQ(templates.size(), 10);
    for (qsizetype i = 0; i < templates.size(); ++i) {
        EXPECT_EQ(templates[i].id, T::identifiers()[i]);
        EXPECT_EQ(templates[i].name, T::identifiers()[i]);
        EXPECT_FALSE(templates[i].description.isEmpty());
        EXPECT_FALSE(templates[i].model.systemPrompt.isEmpty()) << templates[i].id.toStdString();
        EXPECT_FALSE(templates[i].capabilities.tools.isEmpty());
    }
}

TEST(BundledTemplates, AMissingFolderLeavesNineAndACrlfFileStillLoads)
{
    test::ScratchDir root;
    for (const QString& id : T::identifiers()) {
        if (id == QLatin1String("coder"))
            continue;
        ASSERT_TRUE(QDir().mkpath(root.filePath(id)));
        QFile source(QStringLiteral(":/Agents/%1/agent.toml").arg(id));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        if (id == QLatin1String("analyst"))
            bytes.replace("\n", "\r\n");
        QFile copy(root.filePath(id + QStringLiteral("/agent.toml")));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
    }
    // Bytes that are not UTF-8 count as unreadable.
    QFile broken(root.filePath(QStringLiteral("architect/agent.toml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("name = \"\xff\xfe\"\n");
    broken.close();

    const auto templates = T::loadAll(root.path());
    QList<QString> ids;
    for (const auto& t : templates)
        ids.append(t.id);
    EXPECT_EQ(ids, (QList<QString>{"analyst", "assistant", "code-reviewer", "data-scientist", "devops-lead",
                                   "researcher", "security-auditor", "test-engineer"}));
    // The CRLF manifest reads with its quirks: its model header is passed over.
    EXPECT_EQ(templates[0].model.model, "default");
    EXPECT_EQ(templates[0].name, "\"analyst\"\r");
}

namespace {

struct TierCase {
    std::optional<QString> model;
    WorkshopTemplateTier tier;
};
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.model.value_or("<none>").toStdString(); }
class TierForModel : public ::testing::TestWithParam<TierCase> {};

} // namespace

TEST_P(TierForModel, Grades)
{
    EXPECT_EQ(WorkshopTemplateTiers::forModel(GetParam().model), GetParam().tier)
        << GetParam().model.value_or("<none>").toStdString();
}
INSTANTIATE_TEST_SUITE_P(
    Models, TierForModel,
    ::testing::Values(TierCase{std::nullopt, WorkshopTemplateTier::unknown}, TierCase{"", WorkshopTemplateTier::balanced},
                      TierCase{"claude-OPUS-4", WorkshopTemplateTier::frontier},
                      TierCase{"gpt-4-turbo", WorkshopTemplateTier::frontier},
                      TierCase{"gemini-ultra-1", WorkshopTemplateTier::frontier},
                      TierCase{"claude-sonnet-4", WorkshopTemplateTier::smart},
                      TierCase{"openai/GPT-4o", WorkshopTemplateTier::smart},
                      TierCase{"gpt-4o-mini", WorkshopTemplateTier::fast},
                      TierCase{"claude-haiku-3.5", WorkshopTemplateTier::fast},
                      TierCase{"gemini-2.0-flash", WorkshopTemplateTier::fast},
                      TierCase{"llama-3.1-70b", WorkshopTemplateTier::balanced},
                      // Opus wins over a later fast keyword.
                      TierCase{"opus-flash", WorkshopTemplateTier::frontier}));

namespace {

struct EmojiCase {
    const char* role;
    const char* emoji;
};
void PrintTo(const EmojiCase& c, std::ostream* os) { *os << c.role; }
class EmojiForRole : public ::testing::TestWithParam<EmojiCase> {};

} // namespace

TEST_P(EmojiForRole, Picks)
{
    EXPECT_EQ(WorkshopTemplate::emojiForRole(QString::fromUtf8(GetParam().role)), QString::fromUtf8(GetParam().emoji))
        << GetParam().role;
}
INSTANTIATE_TEST_SUITE_P(
    Roles, EmojiForRole,
    ::testing::Values(EmojiCase{"Code-Reviewer", "\U0001F468\u200D\U0001F4BB"}, // row 1 wins over "review"
                      EmojiCase{"data-scientist", "\U0001F4CA"}, EmojiCase{"ARCHITECT", "\U0001F3D7\uFE0F"},
                      EmojiCase{"assistant", "\U0001F916"}, EmojiCase{"researcher", "\U0001F52C"},
                      EmojiCase{"peer reviewer", "\U0001F50D"}, EmojiCase{"deploy-bot", "\U0001F680"},
                      EmojiCase{"auditor", "\U0001F510"}, EmojiCase{"test-engineer", "\U0001F9EA"},
                      EmojiCase{"docs", "\u270D\uFE0F"}, EmojiCase{"planner", "\U0001F4CB"},
                      EmojiCase{"creative", "\U0001F3A8"}, EmojiCase{"debugger", "\U0001F41B"},
                      EmojiCase{"helper", "\u26A1"}));

TEST(WorkshopTemplateEntries, EngineTemplateBecomesAnEngineEntry)
{
    engine::AgentTemplate source;
    source.name = QStringLiteral("code_review-bot");
    source.model = QStringLiteral("gpt-4o");
    source.skills = QList<QString>{QStringLiteral("git")};
    const auto entry = WorkshopTemplate::fromEngineTemplate(source);
    EXPECT_EQ(entry.id, "engine-code_review-bot");
    EXPECT_EQ(entry.name, "Code Review Bot");
    EXPECT_EQ(entry.emoji, WorkshopTemplate::emojiForRole(QStringLiteral("code")));
    EXPECT_EQ(entry.description, "Engine template");
    EXPECT_EQ(entry.tier, WorkshopTemplateTier::smart);
    EXPECT_EQ(entry.modelLabel, std::optional<QString>(QStringLiteral("gpt-4o")));
    EXPECT_EQ(entry.tags, QList<QString>{"git"});
    EXPECT_EQ(std::get<WorkshopTemplate::EngineSource>(entry.source).name, "code_review-bot");

    engine::AgentTemplate bare;
    bare.name = QStringLiteral("x");
    const auto plain = WorkshopTemplate::fromEngineTemplate(bare);
    EXPECT_EQ(plain.tier, WorkshopTemplateTier::unknown);
    EXPECT_FALSE(plain.modelLabel.has_value());
    EXPECT_TRUE(plain.tags.isEmpty());
}

TEST(WorkshopTemplateEntries, BundledEntryKeepsUnderscoresAndHidesTheDefaultModel)
{
    T bundled = T::parse(QStringLiteral("code-reviewer"), QStringLiteral("name = \"code-reviewer_x\"\n"));
    auto entry = WorkshopTemplate::fromBundled(bundled);
    EXPECT_EQ(entry.id, "bundled-code-reviewer");
    EXPECT_EQ(entry.name, "Code Reviewer_x");
    EXPECT_EQ(entry.tier, WorkshopTemplateTier::bundled);
    EXPECT_FALSE(entry.modelLabel.has_value());
    bundled.model.model = QStringLiteral("Default");
    EXPECT_EQ(WorkshopTemplate::fromBundled(bundled).modelLabel, std::optional<QString>(QStringLiteral("Default")));
}

TEST(WorkshopTemplateTiers, RawValuesLabelsAndColours)
{
    EXPECT_EQ(WorkshopTemplateTiers::initRawValue(QStringLiteral("fast")), WorkshopTemplateTier::fast);
    EXPECT_FALSE(WorkshopTemplateTiers::initRawValue(QStringLiteral("Fast")).has_value());
    EXPECT_EQ(WorkshopTemplateTiers::label(WorkshopTemplateTier::unknown), "Engine");
    EXPECT_EQ(WorkshopTemplateTiers::color(WorkshopTemplateTier::unknown), "secondary");
    EXPECT_EQ(WorkshopTemplateTiers::allCases().size(), 6);
}
