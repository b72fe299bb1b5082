#include "engine/protocol/TriggerRecords.h"

#include "engine/protocol/ProtocolTestSupport.h"

#include <QSet>

using namespace Qt::StringLiterals;
using namespace protocol_test;
using namespace pellory::engine;
using pellory::json::DecodeErrorKind;
using Case = TriggerPattern::Case;

TEST(TriggerPattern, AllTwelveCasesRoundTrip)
{
    struct Row {
        const char* wire;
        TriggerPattern pattern;
        Case kind;
    };
    const Row rows[] = {
        {R"("lifecycle")", TriggerPattern::lifecycle(), Case::lifecycle},
        {R"({"agent_spawned":{"name_pattern":"coder-*"}})", TriggerPattern::agentSpawned(u"coder-*"_s), Case::agentSpawned},
        {R"("agent_terminated")", TriggerPattern::agentTerminated(), Case::agentTerminated},
        {R"("system")", TriggerPattern::system(), Case::system},
        {R"({"system_keyword":{"keyword":"deploy"}})", TriggerPattern::systemKeyword(u"deploy"_s), Case::systemKeyword},
        {R"("memory_update")", TriggerPattern::memoryUpdate(), Case::memoryUpdate},
        {R"({"memory_key_pattern":{"key_pattern":"todo.*"}})", TriggerPattern::memoryKeyPattern(u"todo.*"_s), Case::memoryKeyPattern},
        {R"("all")", TriggerPattern::all(), Case::all},
        {R"({"content_match":{"substring":"urgent"}})", TriggerPattern::contentMatch(u"urgent"_s), Case::contentMatch},
        {R"({"git_hub_pull_request":{}})", TriggerPattern::gitHubPullRequest(), Case::gitHubPullRequest},
        {R"({"git_hub_issue":{"repo_filter":"org/repo"}})", TriggerPattern::gitHubIssue(u"org/repo"_s), Case::gitHubIssue},
        {R"("project_created")", TriggerPattern::projectCreated(), Case::projectCreated},
    };
    QSet<TriggerPattern> distinct;
    for (const auto& row : rows) {
        const auto decoded = decode<TriggerPattern>(row.wire);
        EXPECT_EQ(decoded.kind(), row.kind) << row.wire;
        EXPECT_EQ(decoded, row.pattern) << row.wire;
        EXPECT_EQ(qHash(decoded, 5), qHash(row.pattern, 5)) << row.wire;
        EXPECT_EQ(encode(decoded), js(row.wire)) << row.wire;
        distinct.insert(decoded);
    }
    EXPECT_EQ(distinct.size(), 12);
}

TEST(TriggerPattern, PayloadsCompareByValue)
{
    EXPECT_NE(TriggerPattern::agentSpawned(u"a"_s), TriggerPattern::agentSpawned(u"b"_s));
    EXPECT_NE(TriggerPattern::gitHubIssue(), TriggerPattern::gitHubIssue(QString()));
    EXPECT_NE(TriggerPattern::gitHubIssue(u"r"_s), TriggerPattern::gitHubPullRequest(u"r"_s));
    EXPECT_EQ(TriggerPattern::systemKeyword(u"k"_s).keyword(), u"k"_s);
    EXPECT_FALSE(TriggerPattern::systemKeyword(u"k"_s).namePattern().has_value());
}

TEST(TriggerPattern, DecodingFailures)
{
    struct Row {
        const char* wire;
        DecodeErrorKind kind;
        QString message; // empty: the decoder's own message
        QString path;
    };
    const Row rows[] = {
        {R"({})", DecodeErrorKind::DataCorrupted, u"Cannot decode TriggerPattern"_s, QString()},
        {R"({"all":{}})", DecodeErrorKind::DataCorrupted, u"Unknown TriggerPattern key: all"_s, u"all"_s},
        {R"({"lifecycle":{}})", DecodeErrorKind::DataCorrupted, u"Unknown TriggerPattern key: lifecycle"_s, u"lifecycle"_s},
        {R"({"agent_spawned":{"name_pattern":"a"},"x":1})", DecodeErrorKind::DataCorrupted, u"Cannot decode TriggerPattern"_s, QString()},
        {R"("agent_spawned")", DecodeErrorKind::TypeMismatch, QString(), QString()},
        {R"("Lifecycle")", DecodeErrorKind::TypeMismatch, QString(), QString()},
        {R"(3)", DecodeErrorKind::TypeMismatch, QString(), QString()},
        {R"(["all"])", DecodeErrorKind::TypeMismatch, QString(), QString()},
        {R"(null)", DecodeErrorKind::TypeMismatch, QString(), QString()},
        {R"({"agent_spawned":{}})", DecodeErrorKind::KeyNotFound, QString(), u"agent_spawned.name_pattern"_s},
        {R"({"git_hub_pull_request":null})", DecodeErrorKind::TypeMismatch, QString(), u"git_hub_pull_request"_s},
        {R"({"content_match":{"substring":5}})", DecodeErrorKind::TypeMismatch, QString(), u"content_match.substring"_s},
    };
    for (const auto& row : rows) {
        const auto error = decodeError<TriggerPattern>(row.wire);
        EXPECT_EQ(error.kind(), row.kind) << row.wire;
        if (!row.message.isEmpty())
            EXPECT_EQ(error.message(), row.message) << row.wire;
        EXPECT_EQ(error.codingPath(), row.path) << row.wire;
    }
    // Nested, the path tells where the pattern sits.
    EXPECT_EQ(QString::fromUtf8(decodeError<TriggerSummary>(R"({"id":"t","enabled":true,"pattern":{"all":{}}})").what()),
        u"Unknown TriggerPattern key: all at pattern.all");
}

TEST(TriggerPattern, RepoFilterNullIsNoFilter)
{
    EXPECT_EQ(decode<TriggerPattern>(R"({"git_hub_issue":{}})"), TriggerPattern::gitHubIssue());
    EXPECT_EQ(decode<TriggerPattern>(R"({"git_hub_issue":{"repo_filter":null}})"), TriggerPattern::gitHubIssue());
}

TEST(TriggerPattern, DisplayNameAndCategory)
{
    struct Row {
        TriggerPattern pattern;
        QString name;
        QString category;
    };
    const Row rows[] = {
        {TriggerPattern::lifecycle(), u"Agent Lifecycle"_s, u"Agent"_s},
        {TriggerPattern::agentSpawned(u"*"_s), u"Agent Spawned (any)"_s, u"Agent"_s},
        {TriggerPattern::agentSpawned(QString()), u"Agent Spawned (any)"_s, u"Agent"_s},
        {TriggerPattern::agentSpawned(u"  "_s), u"Agent Spawned (  )"_s, u"Agent"_s},
        {TriggerPattern::agentSpawned(u"coder"_s), u"Agent Spawned (coder)"_s, u"Agent"_s},
        {TriggerPattern::agentTerminated(), u"Agent Terminated"_s, u"Agent"_s},
        {TriggerPattern::system(), u"System Event"_s, u"System"_s},
        {TriggerPattern::systemKeyword(u"boot"_s), uR"(System: "boot")"_s, u"System"_s},
        {TriggerPattern::memoryUpdate(), u"Memory Update"_s, u"Memory"_s},
        {TriggerPattern::memoryKeyPattern(u"k*"_s), uR"(Memory Key: "k*")"_s, u"Memory"_s},
        {TriggerPattern::all(), u"All Events"_s, u"All"_s},
        {TriggerPattern::contentMatch(u"fix"_s), uR"(Contains "fix")"_s, u"Content"_s},
        {TriggerPattern::gitHubPullRequest(), u"GitHub PR (any repo)"_s, u"GitHub"_s},
        {TriggerPattern::gitHubPullRequest(QString()), u"GitHub PR ()"_s, u"GitHub"_s},
        {TriggerPattern::gitHubIssue(u"o/r"_s), u"GitHub Issue (o/r)"_s, u"GitHub"_s},
        {TriggerPattern::gitHubIssue(), u"GitHub Issue (any repo)"_s, u"GitHub"_s},
        {TriggerPattern::projectCreated(), u"Project Created"_s, u"Project"_s},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.pattern.displayName(), row.name);
        EXPECT_EQ(row.pattern.category(), row.category) << row.name.toStdString();
    }
}

TEST(TriggerTarget, WireForm)
{
    const char* agent = R"({"type":"agent","agent_id":"a1"})";
    EXPECT_EQ(decode<TriggerTarget>(agent), TriggerTarget::agent(u"a1"_s));
    EXPECT_EQ(roundTrip<TriggerTarget>(agent), js(agent));
    // Keys the case does not use are not read.
    EXPECT_EQ(decode<TriggerTarget>(R"({"type":"agent","agent_id":"a1","workflow_id":7})"), TriggerTarget::agent(u"a1"_s));

    const char* workflow = R"({"type":"workflow","workflow_id":"w1"})";
    EXPECT_EQ(roundTrip<TriggerTarget>(workflow), js(workflow));
    const char* templated = R"({"type":"workflow","workflow_id":"w1","input_template":"{{x}}"})";
    EXPECT_EQ(decode<TriggerTarget>(templated).inputTemplate(), u"{{x}}"_s);
    EXPECT_EQ(roundTrip<TriggerTarget>(templated), js(templated));
    EXPECT_NE(TriggerTarget::workflow(u"w"_s), TriggerTarget::workflow(u"w"_s, u""_s));

    EXPECT_EQ(decodeError<TriggerTarget>(R"({"agent_id":"a1"})").kind(), DecodeErrorKind::KeyNotFound);
    EXPECT_EQ(decodeError<TriggerTarget>(R"({"type":"agent"})").codingPath(), u"agent_id");
    const auto unknown = decodeError<TriggerTarget>(R"({"type":"Agent","agent_id":"a1"})");
    EXPECT_EQ(unknown.message(), u"Unknown TriggerTarget type: Agent");
    EXPECT_EQ(unknown.codingPath(), u"type");

    EXPECT_EQ(TriggerTarget::typeKey(u"input_template"), TriggerTarget::TypeKey::input_template);
    EXPECT_FALSE(TriggerTarget::typeKey(u"Type").has_value());
}

TEST(TriggerSummary, DecodingAndExhaustion)
{
    const auto summary = decode<TriggerSummary>(R"({"id":"t1","enabled":true,"pattern":null,"target":null})");
    EXPECT_FALSE(summary.pattern.has_value());
    EXPECT_FALSE(summary.target.has_value());
    EXPECT_EQ(encode(summary), js(R"({"id":"t1","enabled":true})"));
    EXPECT_FALSE(decodes<TriggerSummary>(R"({"id":"t1","enabled":true,"target":{"type":"cron"}})"));
    EXPECT_FALSE(decodes<TriggerSummary>(R"({"id":"t1"})"));

    struct Row {
        const char* wire;
        bool exhausted;
    };
    const Row rows[] = {
        {R"({"id":"t","enabled":true,"fire_count":3,"max_fires":3})", true},
        {R"({"id":"t","enabled":true,"fire_count":4,"max_fires":3})", true},
        {R"({"id":"t","enabled":true,"fire_count":2,"max_fires":3})", false},
        {R"({"id":"t","enabled":true,"fire_count":5,"max_fires":0})", false},
        {R"({"id":"t","enabled":true,"fire_count":5,"max_fires":-1})", false},
        {R"({"id":"t","enabled":true,"fire_count":5})", false},
        {R"({"id":"t","enabled":true,"max_fires":1})", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(decode<TriggerSummary>(row.wire).isExhausted(), row.exhausted) << row.wire;
}

TEST(TriggerPayloads, CreateAndToggle)
{
    const TriggerCreatePayload create{u"a1"_s, TriggerPattern::gitHubPullRequest(u"o/r"_s), std::nullopt, std::nullopt,
        std::nullopt, false};
    EXPECT_EQ(encode(create), js(R"({"agent_id":"a1","pattern":{"git_hub_pull_request":{"repo_filter":"o/r"}},"enabled":false})"));
    EXPECT_FALSE(decodes<TriggerCreatePayload>(R"({"agent_id":"a1","pattern":null,"enabled":true})"));
    EXPECT_EQ(encode(TriggerTogglePayload{false}), js(R"({"enabled":false})"));
    EXPECT_FALSE(decodes<TriggerTogglePayload>(R"({"enabled":"false"})"));
    EXPECT_FALSE(decodes<TriggerTogglePayload>(R"({})"));
}
