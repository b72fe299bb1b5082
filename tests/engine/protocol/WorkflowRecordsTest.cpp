#include "engine/protocol/WorkflowRecords.h"
#include "engine/protocol/WorkflowRunRecords.h"

#include "engine/protocol/ProtocolTestSupport.h"

#include <QSet>

using namespace Qt::StringLiterals;
using namespace protocol_test;
using namespace pellory::engine;
using pellory::json::DecodeErrorKind;
using ActionCase = WorkflowStepAction::Case;

TEST(WorkflowStepAction, CaseFollowsFromTheKeys)
{
    struct Row {
        const char* wire;
        ActionCase kind;
        QString payload; // text, cmd or url
    };
    const Row rows[] = {
        {R"("agent")", ActionCase::agent, QString()},
        {R"({})", ActionCase::agent, QString()},
        {R"({"type":"command"})", ActionCase::agent, QString()},
        {R"({"type":"instruction","text":"be brief"})", ActionCase::instruction, u"be brief"_s},
        {R"({"text":"t","cmd":"c"})", ActionCase::instruction, u"t"_s},
        {R"({"cmd":"make","url":"u"})", ActionCase::command, u"make"_s},
        {R"({"type":"webhook","url":"https://x"})", ActionCase::openUrl, u"https://x"_s},
        {R"({"url":"https://x","method":"POST"})", ActionCase::webhook, u"https://x"_s},
    };
    for (const auto& row : rows) {
        const auto action = decode<WorkflowStepAction>(row.wire);
        EXPECT_EQ(action.kind(), row.kind) << row.wire;
        const auto payload = action.text() ? action.text() : action.cmd() ? action.cmd() : action.url();
        EXPECT_EQ(payload.value_or(QString()), row.payload) << row.wire;
    }
    const auto hook = decode<WorkflowStepAction>(
        R"({"url":"https://x","method":"PUT","body":"{}","headers":{"X-Key":"v"}})");
    EXPECT_EQ(hook.method(), u"PUT"_s);
    EXPECT_EQ(hook.body(), u"{}"_s);
    EXPECT_EQ(hook.headers(), (QMap<QString, QString>{{u"X-Key"_s, u"v"_s}}));
}

TEST(WorkflowStepAction, Failures)
{
    const char* failing[] = {
        R"("instruction")",
        R"(3)",
        R"(["agent"])",
        R"(true)",
        R"({"text":null,"cmd":"x"})",
        R"({"cmd":5})",
        R"({"url":"u","method":null})",
        R"({"url":"u","method":"GET","headers":{"a":1}})",
        R"({"url":"u","method":"GET","headers":["a"]})",
    };
    for (const char* wire : failing)
        EXPECT_FALSE(decodes<WorkflowStepAction>(wire)) << wire;
    EXPECT_EQ(decodeError<WorkflowStepAction>(R"({"text":null,"cmd":"x"})").codingPath(), u"text");
    // A step whose action fails fails the whole workflow.
    EXPECT_EQ(decodeError<WorkflowDetail>(R"({"id":"w","name":"n","steps":[{"name":"a"},{"action":7}]})").codingPath(),
        u"steps[1].action");
}

TEST(WorkflowStepAction, EncodesAndDecodesBack)
{
    const WorkflowStepAction actions[] = {
        WorkflowStepAction::instruction(u"sum up"_s),
        WorkflowStepAction::command(u"make test"_s),
        WorkflowStepAction::openUrl(u"https://example.org"_s),
        WorkflowStepAction::webhook(u"https://hook"_s, u"POST"_s),
        WorkflowStepAction::webhook(u"https://hook"_s, u"POST"_s, u"{}"_s, QMap<QString, QString>{{u"A"_s, u"b"_s}}),
        WorkflowStepAction::agent(),
    };
    for (const auto& action : actions) {
        const QJsonValue wire = encode(action);
        const auto back = pellory::json::decode<WorkflowStepAction>(wire);
        EXPECT_EQ(back.kind(), action.kind());
        EXPECT_EQ(encode(back), wire);
    }
    EXPECT_EQ(encode(WorkflowStepAction::agent()), QJsonValue(u"agent"_s));
    EXPECT_EQ(keysOf(encode(WorkflowStepAction::webhook(u"u"_s, u"GET"_s))),
        (QStringList{u"method"_s, u"type"_s, u"url"_s}));
    EXPECT_EQ(encode(WorkflowStepAction::openUrl(u"u"_s)), js(R"({"type":"open_url","url":"u"})"));
}

TEST(WorkflowStep, IdentityAndDerivedValues)
{
    const auto detail = decode<WorkflowDetail>(R"({"id":"w","name":"n","steps":[
        {"name":"build","agent":{"name":"coder"},"action":{"cmd":"make"}},
        {"prompt_template":"p","action":"agent"},
        {"agent":{}}]})");
    ASSERT_EQ(detail.steps->size(), 3);
    const WorkflowStep& named = detail.steps->at(0);
    const WorkflowStep& unnamed = detail.steps->at(1);
    EXPECT_EQ(named.id(), u"build");
    EXPECT_EQ(named.agentName(), u"coder"_s);
    EXPECT_EQ(named.actionType(), u"command");

    // An unnamed step keeps one identity per value, different from other steps.
    EXPECT_EQ(unnamed.id(), unnamed.id());
    EXPECT_EQ(unnamed.id().size(), 36);
    const WorkflowStep copy = unnamed;
    EXPECT_EQ(copy.id(), unnamed.id());
    EXPECT_NE(detail.steps->at(2).id(), unnamed.id());
    EXPECT_NE(WorkflowStep().id(), WorkflowStep().id());

    EXPECT_EQ(unnamed.actionType(), u"agent");
    EXPECT_EQ(detail.steps->at(2).actionType(), u"agent");
    EXPECT_FALSE(detail.steps->at(2).agentName().has_value());
    EXPECT_FALSE(unnamed.agentName().has_value());
}

TEST(WorkflowDetail, ManualAndStrictness)
{
    struct Row {
        const char* wire;
        bool manual;
    };
    const Row rows[] = {
        {R"({"id":"w","name":"n","execution_mode":"manual"})", true},
        {R"({"id":"w","name":"n","execution_mode":"Manual"})", false},
        {R"({"id":"w","name":"n","execution_mode":"manual "})", false},
        {R"({"id":"w","name":"n"})", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(decode<WorkflowDetail>(row.wire).isManual(), row.manual) << row.wire;
    EXPECT_FALSE(decodes<WorkflowDetail>(R"({"id":"w","name":"n","steps":[{"timeout_secs":"10"}]})"));
    EXPECT_FALSE(decodes<WorkflowDetail>(R"({"id":"w"})"));
}

TEST(WorkflowSummary, DerivedFlagsEqualityAndDefaults)
{
    const auto summary = decode<WorkflowSummary>(R"({"id":"00000000-0000-0000-0001-000000000002","name":"Daily",
        "steps":3,"execution_mode":"manual","trigger":{"pattern":"all","enabled":true},"created_at":"t1"})");
    EXPECT_TRUE(summary.isDefault());
    EXPECT_TRUE(summary.isManual());
    EXPECT_TRUE(summary.isTriggerEnabled());
    EXPECT_EQ(summary.trigger->pattern, TriggerPattern::all());

    for (const char* id : {"00000000-0000-0000-0001-000000000004", " 00000000-0000-0000-0001-000000000001",
             "00000000-0000-0000-0001-000000000001 ", "00000000-0000-0000-0001-00000000000A"}) {
        WorkflowSummary other = summary;
        other.id = QString::fromLatin1(id);
        EXPECT_FALSE(other.isDefault()) << id;
    }
    EXPECT_EQ(WorkflowSummary::defaultWorkflowIds().size(), 3);

    WorkflowSummary later = summary;
    later.createdAt = u"t2"_s;
    EXPECT_NE(later, summary);
    WorkflowSummary same = summary;
    EXPECT_EQ(same, summary);
    EXPECT_EQ(qHash(same, 9), qHash(summary, 9));
    EXPECT_EQ((QSet<WorkflowSummary>{summary, same, later}).size(), 2);

    EXPECT_FALSE(decode<WorkflowSummary>(R"({"id":"w","name":"n","trigger":{"pattern":"all"}})").isTriggerEnabled());
    EXPECT_FALSE(decode<WorkflowSummary>(R"({"id":"w","name":"n"})").isTriggerEnabled());
    EXPECT_FALSE(decodes<WorkflowSummary>(R"({"id":"w","name":"n","steps":[]})")) << "here steps is a count";

    EXPECT_EQ((WorkflowTriggerConfig{TriggerPattern::all(), true, std::nullopt}),
        (WorkflowTriggerConfig{TriggerPattern::all(), true, std::nullopt}));
    EXPECT_NE((WorkflowTriggerConfig{TriggerPattern::all(), true, std::nullopt}),
        (WorkflowTriggerConfig{TriggerPattern::all(), false, std::nullopt}));
}

TEST(WorkflowPayloads, OnlyTheFieldsSetAreWritten)
{
    WorkflowUpdatePayload update;
    EXPECT_EQ(encode(update), js("{}"));
    update.name = u"renamed"_s;
    EXPECT_EQ(encode(update), js(R"({"name":"renamed"})"));

    WorkflowStepPayload step;
    step.name = u"s1"_s;
    step.agentName = u"coder"_s;
    step.mode = u"sequential"_s;
    step.action = WorkflowStepAction::agent();
    const WorkflowCreatePayload create{u"flow"_s, std::nullopt, std::nullopt, std::nullopt,
        WorkflowTriggerConfig{TriggerPattern::contentMatch(u"x"_s), std::nullopt, std::nullopt}, QList{step}};
    EXPECT_EQ(encode(create), js(R"({"name":"flow","trigger":{"pattern":{"content_match":{"substring":"x"}}},
        "steps":[{"name":"s1","agent_name":"coder","mode":"sequential","action":"agent"}]})"));
    EXPECT_FALSE(decodes<WorkflowStepPayload>(R"({"name":"s","agent_name":"a"})"));
    EXPECT_FALSE(decodes<WorkflowCreateResult>(R"({})"));
    EXPECT_EQ(decode<WorkflowUpdateResult>(R"({})").status, std::nullopt);
}

TEST(WorkflowRun, Records)
{
    EXPECT_EQ(roundTrip<WorkflowRunStatus>("{}"), js("{}"));
    EXPECT_EQ(roundTrip<WorkflowRunResult>("{}"), js("{}"));
    const auto started = decode<WorkflowRunResult>(R"({"run_id":"r1"})");
    EXPECT_EQ(started.runId, u"r1"_s);
    EXPECT_FALSE(started.output.has_value());

    const auto emptyResults = decode<WorkflowRunStatus>(R"({"step_results":[]})").stepResults;
    ASSERT_TRUE(emptyResults.has_value());
    EXPECT_TRUE(emptyResults->isEmpty());
    EXPECT_FALSE(decode<WorkflowRunStatus>(R"({})").stepResults.has_value());
    EXPECT_FALSE(decodes<WorkflowRunStatus>(R"({"step_results":[{"name":"x"}]})"));
    EXPECT_FALSE(decodes<WorkflowRunStatus>(R"({"step_names":["a",1]})"));
    EXPECT_FALSE(decodes<WorkflowRunStatus>(R"({"current_step":"2"})"));
    EXPECT_FALSE(decodes<WorkflowRun>(R"({"id":null})"));

    struct Row {
        const char* wire;
        bool waiting;
        bool manual;
    };
    const Row rows[] = {
        {R"({"id":"r","state":"waiting","execution_mode":"manual"})", true, true},
        {R"({"id":"r","state":"waiting_for_approval"})", true, false},
        {R"({"id":"r","state":"step_waiting"})", true, false},
        {R"({"id":"r","state":"Waiting","execution_mode":"MANUAL"})", false, false},
        {R"({"id":"r"})", false, false},
    };
    for (const auto& row : rows) {
        const auto run = decode<WorkflowRun>(row.wire);
        EXPECT_EQ(run.isWaiting(), row.waiting) << row.wire;
        EXPECT_EQ(run.isManual(), row.manual) << row.wire;
    }
}
