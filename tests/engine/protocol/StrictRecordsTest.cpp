// Records decoded strictly by their tables: each row is a hand-written engine
// body and either the JSON it encodes back to ("=" for itself) or nullptr
// when it must fail to decode.
#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/ApprovalRecords.h"
#include "engine/protocol/AuditRecords.h"
#include "engine/protocol/BindingRecords.h"
#include "engine/protocol/BudgetRecords.h"
#include "engine/protocol/ChannelRecords.h"
#include "engine/protocol/ConfigRecords.h"
#include "engine/protocol/DiscordRecords.h"
#include "engine/protocol/EngineStateRecords.h"
#include "engine/protocol/GitHubEventRecords.h"
#include "engine/protocol/MemoryRecords.h"
#include "engine/protocol/PairingRecords.h"
#include "engine/protocol/ProviderRecords.h"
#include "engine/protocol/ScheduleRecords.h"
#include "engine/protocol/SecurityRecords.h"
#include "engine/protocol/SkillRecords.h"
#include "engine/protocol/UsageRecords.h"
#include "engine/protocol/VaultNoteRecords.h"
#include "engine/protocol/VaultRecords.h"

#include "engine/protocol/ProtocolTestSupport.h"

using namespace Qt::StringLiterals;
using namespace protocol_test;
using namespace pellory::engine;
using pellory::json::DecodeErrorKind;

namespace {

struct Row {
    const char* wire;
    const char* encoded; // "=": the wire itself; nullptr: decoding fails
};

template <class T>
void checkRows(const char* type, std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(type) + " " + row.wire);
        if (!row.encoded) {
            EXPECT_FALSE(decodes<T>(row.wire));
            continue;
        }
        ASSERT_TRUE(decodes<T>(row.wire));
        const char* expected = std::string_view(row.encoded) == "=" ? row.wire : row.encoded;
        EXPECT_EQ(roundTrip<T>(row.wire), js(expected));
    }
}

} // namespace

TEST(AgentRecords, Tables)
{
    checkRows<AgentsListResult>("AgentsListResult", {
        {R"({"agents":[],"total":4})", "="},
        {R"({"agents":[{"id":"a"}],"total":1,"limit":10,"offset":0})", "="},
        {R"({"agents":[]})", nullptr},
        {R"({"agents":[{"id":"a"},{"name":"no id"}],"total":2})", nullptr},
        {R"({"agents":[{"id":"a","created_at":"2024-01-02"}],"total":1})", nullptr},
    });
    checkRows<AgentSummary>("AgentSummary", {
        {R"({"id":"a","created_at":null})", R"({"id":"a"})"},
        {R"({"id":"a","metadata":{"n":1,"f":1.5,"l":[null,{"x":"y"}],"z":null}})", "="},
        {R"({"id":"a","metadata":{}})", "="},
        {R"({"id":"a","status":"Running","mode":"autonomous","workspace":"/w"})", "="},
    });
    checkRows<AgentSpawnResult>("AgentSpawnResult", {
        {R"({"agent_id":"a","name":"n"})", "="},
        {R"({"id":"a","name":"n"})", nullptr},
    });
    checkRows<AgentMCPConfig>("AgentMCPConfig", {
        {R"({"mcp_servers":["fs"]})", "="},
        {R"({"servers":["fs"]})", nullptr},
    });
    checkRows<AgentToolsConfig>("AgentToolsConfig", {
        {R"({"tools":[]})", "="},
        {R"({"tools":null})", nullptr},
        {R"({"tools":["a",2]})", nullptr},
    });
    checkRows<AgentIdentityPatch>("AgentIdentityPatch", {{"{}", "="}, {R"({"avatar":"🦊"})", "="}});
    checkRows<AgentCloneResult>("AgentCloneResult", {{"{}", "="}});
    checkRows<AgentTemplate>("AgentTemplate", {{R"({"name":"t"})", "="}, {R"({"name":"t","skills":[]})", "="}});
    checkRows<AgentProfile>("AgentProfile", {{R"({"id":"p","name":"n","emoji":"🧪"})", "="}, {R"({"id":"p"})", nullptr}});

    EXPECT_FALSE(decode<AgentSummary>(R"({"id":"a"})").metadata.has_value());
    EXPECT_TRUE(decode<AgentSummary>(R"({"id":"a","metadata":{}})").metadata->isEmpty());
    EXPECT_EQ(decode<AgentSummary>(R"({"id":"a","created_at":"2024-01-02T03:04:05.5Z"})").createdAt,
        QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 500), Qt::UTC));
    EXPECT_EQ(encode(AgentCreatePayload::fromTemplate(u"researcher"_s)),
        js(R"({"manifest_toml":"","template":"researcher"})"));
    EXPECT_EQ(encode(AgentCreatePayload::fromManifest(u"name = \"a\"\n"_s)), js(R"({"manifest_toml":"name = \"a\"\n"})"));
}

TEST(AgentRecords, DateOnlyTextFailsWithTheDateMessage)
{
    const auto error = decodeError<AgentsListResult>(
        R"({"total":2,"agents":[{"id":"a"},{"id":"b","created_at":"2024-01-02"}]})");
    EXPECT_EQ(error.kind(), DecodeErrorKind::DataCorrupted);
    EXPECT_EQ(error.message(), u"Cannot parse date: 2024-01-02");
    EXPECT_EQ(error.codingPath(), u"agents[1].created_at");
    EXPECT_EQ(decodeError<AgentSummary>(R"({"id":"a","created_at":1704164645})").kind(), DecodeErrorKind::TypeMismatch);
    EXPECT_EQ(roundTrip<AgentSummary>(R"({"id":"a","created_at":"2024-01-02T03:04:05.123+01:00"})"),
        js(R"({"id":"a","created_at":"2024-01-02T02:04:05Z"})"));
}

TEST(ApprovalAndAuditRecords, Tables)
{
    checkRows<ToolApprovalRequest>("ToolApprovalRequest", {
        {R"({"id":"r","agent_id":"a","tool_name":"shell","requested_at":"not a date"})", "="},
        {R"({"id":"r","agent_id":"a","tool_name":"shell"})", nullptr},
        {R"({"id":"r","agent_id":"a","tool_name":"shell","requested_at":"t","timeout_secs":"30"})", nullptr},
        {R"({"id":"r","agent_id":"a","agent_name":"A","tool_name":"shell","description":"d","action_summary":"rm",
            "risk_level":"high","requested_at":"t","timeout_secs":30,"status":"pending"})", "="},
    });
    checkRows<ApprovalDecisionResult>("ApprovalDecisionResult", {{"{}", "="}, {R"({"error":"expired"})", "="}});
    checkRows<ToolApprovalListResult>("ToolApprovalListResult", {
        {R"({"approvals":[],"total":0})", "="},
        {R"({"approvals":[{"id":"r"}],"total":1})", nullptr},
    });
    checkRows<EngineAPIResult>("EngineAPIResult", {
        {R"({"success":false})", "="},
        {R"({"message":"ok"})", nullptr},
        {R"({"success":true,"message":"m","error":null})", R"({"success":true,"message":"m"})"},
    });
    checkRows<AuditEntry>("AuditEntry", {
        {R"({"id":"e"})", "="},
        {R"({"id":"e","seq":null})", R"({"id":"e"})"},
        {R"({"id":"e","seq":"3"})", nullptr},
        {R"({"id":"e","seq":3,"timestamp":"yesterday","hash":"ab"})", "="},
    });
    checkRows<AuditVerifyResult>("AuditVerifyResult", {
        {R"({"valid":false})", "="},
        {R"({"chain_length":3})", nullptr},
    });
}

TEST(GitHubEventAndBindingRecords, Tables)
{
    checkRows<GitHubPREventPayload>("GitHubPREventPayload", {
        {R"({"action":"opened","number":7,"title":"Fix","repo_full_name":"o/r"})", "="},
    });
    checkRows<GitHubIssueEventPayload>("GitHubIssueEventPayload", {
        {R"({"action":"opened","number":7,"title":"Bug","repo_full_name":"o/r","labels":[]})", "="},
        {R"({"action":"opened","number":7,"title":"Bug","repo_full_name":"o/r"})", "="},
    });
    checkRows<GitHubEventAccepted>("GitHubEventAccepted", {
        {R"({"status":"queued"})", "="},
        {R"({"event_type":"pr"})", nullptr},
        {R"({"status":"queued","number":"7"})", nullptr},
    });
    checkRows<ProjectCreateResult>("ProjectCreateResult", {{R"({"ok":false})", "="}, {R"({"project_id":"p"})", nullptr}});
    EXPECT_EQ(encode(ProjectCreatePayload{u"p"_s}), js(R"({"name":"p"})"));

    checkRows<AgentBinding>("AgentBinding", {
        {R"({"agent":"a","match_rule":{}})", "="},
        {R"({"agent":"a"})", nullptr},
        {R"({"agent":"a","match_rule":null})", nullptr},
        {R"({"agent":"a","match_rule":{"guild_id":123}})", nullptr},
        {R"({"agent":"a","match_rule":{"roles":null}})", R"({"agent":"a","match_rule":{}})"},
        {R"({"agent":"a","match_rule":{"roles":[],"peer_id":"p"}})", "="},
    });
    checkRows<BindingsListResult>("BindingsListResult", {{R"({"bindings":[]})", "="}, {"{}", nullptr}});

    const auto list = decode<BindingsListResult>(
        R"({"bindings":[{"agent":"a","match_rule":{}},{"agent":"a","match_rule":{}},{"agent":"b","match_rule":{}}]})");
    const auto indexed = list.indexed();
    ASSERT_EQ(indexed.size(), 3);
    for (qsizetype i = 0; i < indexed.size(); ++i)
        EXPECT_EQ(indexed[i].index, i);
    EXPECT_EQ(indexed[2].binding.agent, u"b");
}

TEST(ChannelRecords, Tables)
{
    checkRows<EngineChannelStatus>("EngineChannelStatus", {
        {R"({"name":"slack","display_name":"Slack","configured":false,"has_token":false})", "="},
        {R"({"name":"slack","display_name":"Slack","configured":false,"has_token":false,"fields":null})",
            R"({"name":"slack","display_name":"Slack","configured":false,"has_token":false})"},
        {R"({"name":"slack","display_name":"Slack","configured":false,"has_token":false,"fields":[]})", "="},
        {R"({"name":"slack","display_name":"Slack","configured":false,"has_token":false,"description":5})", nullptr},
        {R"({"name":"slack","display_name":"Slack","configured":false,"has_token":false,"fields":[{"key":"k"}]})", nullptr},
    });
    const char* field = R"({"key":"token","label":"Token","required":true,"type":"secret","advanced":false,"has_value":true,"value":%1})";
    for (const char* value : {R"("abc")", "12", "1.5", "true", "[1]", R"({"a":null})"}) {
        const QByteArray wire = QString::fromLatin1(field).arg(QLatin1StringView(value)).toUtf8();
        EXPECT_EQ(roundTrip<ChannelAPIField>(wire.constData()), js(wire.constData())) << value;
    }
    EXPECT_FALSE(decode<ChannelAPIField>(QString::fromLatin1(field).arg(u"null").toUtf8().constData()).value.has_value());

    struct SecretRow {
        QString type;
        bool secret;
    };
    for (const auto& row : {SecretRow{u"secret"_s, true}, SecretRow{u"Secret"_s, false}, SecretRow{u"password"_s, false},
             SecretRow{u""_s, false}, SecretRow{u"secret "_s, false}}) {
        ChannelAPIField f;
        f.type = row.type;
        EXPECT_EQ(f.isSecret(), row.secret) << row.type.toStdString();
    }

    checkRows<ChannelConfigPayload>("ChannelConfigPayload", {
        {R"({"fields":{"token":"x"}})", "="},
        {R"({"fields":{}})", "="},
        {R"({"fields":{"port":8080}})", nullptr},
        {R"({"config":{}})", nullptr},
    });
    EXPECT_EQ(encode(ChannelConfigPayload{{{u"token"_s, u"x"_s}}}), js(R"({"fields":{"token":"x"}})"));

    checkRows<ChannelConfigureResult>("ChannelConfigureResult", {
        {R"({"channel":"c","status":"ok","activated":true,"started_channels":[]})", "="},
        {R"({"channel":"c","status":"ok","activated":true})", nullptr},
    });
    struct ConfiguredRow {
        bool activated;
        QString status;
        bool configured;
    };
    for (const auto& row : {ConfiguredRow{true, u"error"_s, true}, ConfiguredRow{false, u"configured"_s, true},
             ConfiguredRow{false, u"Configured"_s, false}, ConfiguredRow{false, u"pending"_s, false}}) {
        EXPECT_EQ((ChannelConfigureResult{u"c"_s, row.status, row.activated, std::nullopt, {}}).isConfigured(),
            row.configured)
            << row.status.toStdString();
    }
    for (const auto& [status, ok] : {std::pair{u"ok"_s, true}, {u"OK"_s, false}, {u"success"_s, false}, {u"ok "_s, false}})
        EXPECT_EQ((ChannelTestResult{status, {}, {}, {}}).isOk(), ok) << status.toStdString();

    checkRows<ChannelAuthStartResult>("ChannelAuthStartResult", {
        {"{}", "="},
        {R"({"url":"https://x","code":"AB-CD","expires_at":"2024-01-02T03:04:05.000Z"})",
            R"({"url":"https://x","code":"AB-CD","expires_at":"2024-01-02T03:04:05Z"})"},
        {R"({"expires_at":"in ten minutes"})", nullptr},
    });
    checkRows<ChannelAuthStatusResult>("ChannelAuthStatusResult", {{"{}", nullptr}, {R"({"authenticated":true})", "="}});
}

TEST(DiscordRecords, Tables)
{
    checkRows<DiscordChannelConfig>("DiscordChannelConfig", {
        {"{}", nullptr},
        {R"({"allowed_users":[],"allowed_roles":[]})", "="},
        {R"({"allowed_users":[],"allowed_roles":[],"require_mention":false})", "="},
        {R"({"allowed_users":[],"allowed_roles":[],"require_mention":null,"auto_thread":null})",
            R"({"allowed_users":[],"allowed_roles":[]})"},
        {R"({"allowed_users":[1234567890],"allowed_roles":[]})", nullptr},
    });
    checkRows<DiscordChannelConfigsResult>("DiscordChannelConfigsResult", {
        {R"({"channel_configs":{},"total":3})", "="},
        {R"({"channel_configs":{"42":{"allowed_users":["1"],"allowed_roles":[],"agent":"a"}},"total":1})", "="},
        {R"({"channel_configs":{"42":{"allowed_users":[]}},"total":1})", nullptr},
    });
    checkRows<DiscordGuildChannel>("DiscordGuildChannel", {
        {R"({"id":"1","name":"general","position":-1})", "="},
        {R"({"id":"1","name":"general","position":1.5})", nullptr},
        {R"({"id":"1","name":"general","position":"1"})", nullptr},
        {R"({"id":1,"name":"general","position":1})", nullptr},
    });
    checkRows<DiscordBotInfo>("DiscordBotInfo", {
        {R"({"bot_user_id":"9","username":"bot","guilds":[]})", "="},
        {R"({"bot_user_id":"9","username":"bot"})", nullptr},
        {R"({"bot_user_id":"9","username":"bot","guilds":[{"id":"g"}]})", nullptr},
    });
    checkRows<DiscordGuildChannelsResult>("DiscordGuildChannelsResult", {{R"({"channels":[]})", "="}});
    checkRows<DiscordChannelResult>("DiscordChannelResult", {{R"({"status":"ok","channel_id":"5"})", "="}});
    checkRows<DiscordChannelConfigDetail>("DiscordChannelConfigDetail", {
        {R"({"channel_id":"5","config":{"allowed_users":[],"allowed_roles":["r"]}})", "="},
    });
}

TEST(ConfigAndHealthRecords, Tables)
{
    checkRows<ConfigSnapshot>("ConfigSnapshot", {
        {R"({"raw":"","etag":"e1"})", "="},
        {R"({"raw":"[a]\nb = 1  \n","etag":"e1"})", "="},
        {R"({"raw":"x"})", nullptr},
        {R"({"raw":"x","etag":null})", nullptr},
    });
    EXPECT_EQ(decode<ConfigSnapshot>(R"({"raw":"[a]\nb = 1  \n","etag":"e"})").raw, u"[a]\nb = 1  \n");
    EXPECT_EQ(encode(ConfigWritePayload{u"x"_s, std::nullopt}), js(R"({"raw":"x"})"));
    EXPECT_EQ(encode(ConfigWritePayload{u"x"_s, u"e"_s}), js(R"({"raw":"x","etag":"e"})"));
    EXPECT_EQ(pellory::json::encode(EmptyBody{}), "{}");
    checkRows<ConfigReloadResult>("ConfigReloadResult", {
        {R"({"status":"ok"})", "="},
        {R"({"status":"ok","restart_required":false,"restart_reasons":[],"noop_changes":["a"]})", "="},
    });
    checkRows<EngineModelEntry>("EngineModelEntry", {
        {R"({"id":"m","name":"M","provider":"p","context_window":8000,"cost_per_1k_input":1,"cost_per_1k_output":0.5})", "="},
        {R"({"id":"m","name":"M","provider":"p","context_window":8000.5})", nullptr},
    });
    checkRows<EngineExtension>("EngineExtension", {
        {R"({"id":"x","name":"X","installed":true})", "="},
        {R"({"id":"x","name":"X"})", nullptr},
    });
    checkRows<EngineCommand>("EngineCommand", {
        {R"({"command":"reset","args":null})", R"({"command":"reset"})"},
        {R"({"command":"reset","args":[]})", "="},
    });
    checkRows<ModelAlias>("ModelAlias", {{R"({"alias":"fast"})", "="}});
    EXPECT_EQ(keysOf(encode(CustomModelPayload{u"local"_s, u"http://127.0.0.1:11434"_s, std::nullopt, std::nullopt})),
        (QStringList{u"base_url"_s, u"name"_s}));

    checkRows<EngineHealth>("EngineHealth", {
        {R"({"status":"ok","version":"1.2"})", "="},
        {R"({"status":"ok","version":"1.2","uptime_seconds":12})", "="},
        {R"({"status":"ok","version":"1.2","uptime_seconds":"12"})", nullptr},
        {R"({"status":"ok","version":"1.2","agent_count":null})", R"({"status":"ok","version":"1.2"})"},
        {R"({"status":"ok","version":"1.2","agent_count":3.5})", nullptr},
        {R"({"status":"ok","version":"1.2","panic_count":1.5})", nullptr},
        {R"({"status":"ok","version":"1.2","config_warnings":[]})", "="},
        {R"({"status":"ok","version":"1.2","config_warnings":["a",1]})", nullptr},
        {R"({"status":"ok"})", nullptr},
    });
    EXPECT_EQ(decode<EngineHealth>(R"({"status":"ok","version":"1","uptime_seconds":12})").uptime, 12.0);

    EXPECT_EQ(EngineState::running(), EngineState::running());
    EXPECT_NE(EngineState::error(u"a"_s), EngineState::error(u"b"_s));
    EXPECT_NE(EngineState::error(QString()), EngineState::stopped());
    EXPECT_EQ(EngineState::error(QString()), EngineState::error(QString()));
    EXPECT_EQ(EngineState().kind(), EngineState::Case::stopped);
}

TEST(MemoryAndFileRecords, Tables)
{
    checkRows<MemoryKVEntry>("MemoryKVEntry", {
        {R"({"key":"k"})", "="},
        {R"({"key":"k","value":{"a":[1,true]}})", "="},
        {R"({"key":"k","value":null})", "="},
        {R"({"key":"k","updated_at":5})", nullptr},
        {R"({"value":1})", nullptr},
    });
    EXPECT_TRUE(decode<MemoryKVEntry>(R"({"key":"k","value":null})").value->isNull());
    EXPECT_FALSE(decode<MemoryKVEntry>(R"({"key":"k"})").value.has_value());

    EXPECT_EQ(encode(MemorySetPayload{AnyCodable(u"x"_s)}), js(R"({"value":"x"})"));
    EXPECT_EQ(encode(MemorySetPayload{AnyCodable(AnyCodable::Map{})}), js(R"({"value":{}})"));
    EXPECT_EQ(encode(MemorySetPayload{AnyCodable()}), js(R"({"value":null})"));
    EXPECT_TRUE(decode<MemorySetPayload>(R"({"value":null})").value.isNull());
    EXPECT_EQ(decodeError<MemorySetPayload>("{}").kind(), DecodeErrorKind::KeyNotFound);

    checkRows<AgentFileEntry>("AgentFileEntry", {
        {R"({"filename":"a.md","size":10})", "="},
        {R"({"filename":"a.md","size":10.5})", nullptr},
        {R"({"filename":"a.md","size":null})", R"({"filename":"a.md"})"},
    });
    checkRows<AgentFileContent>("AgentFileContent", {
        {R"({"filename":"a.md","content":""})", "="},
        {R"({"filename":"a.md"})", nullptr},
        {R"({"filename":"a.md","content":"x","encoding":1})", nullptr},
    });

    // Key writes go to /kv/<key>, each part kept inside its own path segment.
    EXPECT_EQ(memoryKeyPath(u"agent-1"_s, u"mood"_s), u"/api/memory/agents/agent-1/kv/mood");
    EXPECT_EQ(memoryKeyPath(u"a/b"_s, u"../x?y=1#z"_s), u"/api/memory/agents/a%2Fb/kv/..%2Fx%3Fy%3D1%23z");
}

TEST(SecurityRecords, ReportsAndEnabledNames)
{
    checkRows<SecurityStatus>("SecurityStatus", {
        {"{}", "="},
        {R"({"core_protections":{}})", "="},
        {R"({"monitoring":null,"secret_zeroization":false})", R"({"secret_zeroization":false})"},
        {R"({"core_protections":{"ssrf_protection":"true"}})", nullptr},
        {R"({"configurable":{"auth":{"api_key_set":true,"mode":"token"},"rate_limiter":{"tokens_per_minute":"5"}}})", nullptr},
        {R"({"configurable":{"websocket_limits":{"max_per_ip":4}},"monitoring":{"taint_tracking":{"tracked_labels":[]}}})", "="},
    });
    checkRows<NetworkStatus>("NetworkStatus", {{"{}", "="}, {R"({"peer_count":2,"latency_ms":3,"connected":true})", "="}});

    EXPECT_FALSE(decode<SecurityStatus>("{}").enabledProtectionNames().has_value());
    EXPECT_FALSE(decode<SecurityStatus>(R"({"core_protections":{}})").enabledProtectionNames().has_value());
    EXPECT_FALSE(decode<SecurityStatus>(R"({"core_protections":{"ssrf_protection":false}})").enabledProtectionNames().has_value());
    EXPECT_EQ(decode<SecurityStatus>(R"({"core_protections":{"privilege_escalation_prevention":true,"capability_system":true}})")
                  .enabledProtectionNames(),
        (QList<QString>{u"capability_system"_s, u"privilege_escalation_prevention"_s}));
    EXPECT_EQ(decode<SecurityStatus>(R"({"core_protections":{"capability_system":true,"path_traversal":true,
        "privilege_escalation_prevention":true,"request_id_tracking":true,"security_headers":true,"ssrf_protection":true,
        "subprocess_isolation":true,"wire_hmac_auth":true}})")
                  .enabledProtectionNames(),
        (QList<QString>{u"capability_system"_s, u"path_traversal"_s, u"ssrf_protection"_s, u"subprocess_isolation"_s,
            u"wire_hmac_auth"_s, u"security_headers"_s, u"request_id_tracking"_s, u"privilege_escalation_prevention"_s}));
}

TEST(ProviderRecords, DefaultsCoverOnlyAbsentOrNull)
{
    const auto provider = decode<EngineProvider>(R"({"id":"openai"})");
    EXPECT_EQ(provider.displayName, u"openai");
    EXPECT_EQ(provider.authStatus, u"missing");
    EXPECT_TRUE(provider.keyRequired);
    EXPECT_FALSE(provider.isUsable());
    EXPECT_EQ(encode(provider), js(R"({"id":"openai","display_name":"openai","api_key_env":"","auth_status":"missing",
        "key_required":true,"model_count":0,"base_url":""})"));

    checkRows<EngineProvider>("EngineProvider", {
        {R"({"id":"p","display_name":null})",
            R"({"id":"p","display_name":"p","api_key_env":"","auth_status":"missing","key_required":true,"model_count":0,"base_url":""})"},
        {R"({"id":"p","display_name":"","model_count":null})",
            R"({"id":"p","display_name":"","api_key_env":"","auth_status":"missing","key_required":true,"model_count":0,"base_url":""})"},
        {R"({"id":"p","model_count":"3"})", nullptr},
        {R"({"id":"p","key_required":"no"})", nullptr},
        {R"({"display_name":"P"})", nullptr},
    });
    for (const auto& [status, usable] : {std::pair{u"configured"_s, true}, {u"not_required"_s, true},
             {u"Configured"_s, false}, {u"missing"_s, false}, {u" configured"_s, false}}) {
        EngineProvider p;
        p.authStatus = status;
        EXPECT_EQ(p.isUsable(), usable) << status.toStdString();
    }
    checkRows<ProviderTestResult>("ProviderTestResult", {{R"({"status":"ok"})", "="}, {"{}", nullptr}});
}

TEST(ScheduleRecords, Tables)
{
    const auto job = decode<CronJob>(R"({"id":"j","cron":"0 * * * *"})");
    EXPECT_TRUE(job.enabled);
    EXPECT_EQ(job.status, CronJobState::idle);
    EXPECT_EQ(job.displayName(), u"j");
    EXPECT_EQ(encode(job), js(R"({"id":"j","cron":"0 * * * *","enabled":true,"status":"idle"})"));

    checkRows<CronJob>("CronJob", {
        {R"({"id":"j","cron":"c","enabled":null,"status":null})", R"({"id":"j","cron":"c","enabled":true,"status":"idle"})"},
        {R"({"id":"j","cron":"c","enabled":false,"status":"disabled"})", "="},
        {R"({"id":"j","cron":"c","status":"paused"})", nullptr},
        {R"({"id":"j","cron":"c","agent":""})", R"({"id":"j","cron":"c","enabled":true,"status":"idle"})"},
        {R"({"id":"j","cron":"c","agent":"a","last_run":"2024-01-02T03:04:05Z","run_count":2,"enabled":true,"status":"running"})", "="},
        {R"({"id":"j","cron":"c","last_run":"2024-01-02"})", nullptr},
        {R"({"id":"j"})", nullptr},
    });
    EXPECT_FALSE(decode<CronJob>(R"({"id":"j","cron":"c","agent":""})").agentId.has_value());
    EXPECT_EQ(decode<CronJob>(R"({"id":"j","cron":"c","description":""})").displayName(), QString());
    EXPECT_EQ(decodeError<QList<CronJob>>(R"([{"id":"a","cron":"c"},{"id":"b","cron":"c","status":"Idle"}])").codingPath(),
        u"[1].status");

    checkRows<CronRunLogEntry>("CronRunLogEntry", {
        {R"({"id":"r","job_id":"j","started_at":"2024-01-02T03:04:05Z","success":true})", "="},
        {R"({"id":"r","job_id":"j","success":true})", nullptr},
    });
    EXPECT_EQ(encode(CronUpdatePatch{}), js("{}"));
    EXPECT_EQ(encode(CronUpdatePatch{std::nullopt, std::nullopt, false, std::nullopt}), js(R"({"enabled":false})"));
    EXPECT_EQ(encode(CronAddPayload{u"n"_s, u"c"_s, u"a"_s, true, std::nullopt}),
        js(R"({"name":"n","cron":"c","agent_id":"a","enabled":true})"));

    const char* watcher = R"({"enabled":true,"paused":false,"check_interval_secs":60,"budget_pause_enabled":true,
        "max_dispatch_per_cycle":3,"tasks_dispatched_total":18446744073709551615,"tasks_dispatched_last_cycle":0,
        "cycles_completed":5,"last_check_at":"whenever"})";
    EXPECT_EQ(decode<TaskWatcherStatus>(watcher).tasksDispatchedTotal, 18446744073709551615ULL);
    EXPECT_EQ(decode<TaskWatcherStatus>(watcher).lastCheckAt, u"whenever"_s);
    EXPECT_FALSE(decodes<TaskWatcherStatus>(R"({"enabled":true,"paused":false,"check_interval_secs":60,
        "budget_pause_enabled":true,"max_dispatch_per_cycle":3,"tasks_dispatched_total":-1,
        "tasks_dispatched_last_cycle":0,"cycles_completed":5})"));
}

TEST(SkillRecords, Tables)
{
    const char* skill = R"({"id":"s","key":"k","name":"N","runtime":"prompt_only","enabled":true,"bundled":false})";
    EXPECT_EQ(decode<EngineSkill>(skill).runtime, SkillRuntime::promptOnly);
    checkRows<EngineSkill>("EngineSkill", {
        {skill, "="},
        {R"({"id":"s","key":"k","name":"N","runtime":"promptOnly","enabled":true,"bundled":false})", nullptr},
        {R"({"id":"s","key":"k","name":"N","runtime":"Python","enabled":true,"bundled":false})", nullptr},
        {R"({"id":"s","key":"k","name":"N","runtime":"wasm","enabled":true,"bundled":false,"installed_at":null})",
            R"({"id":"s","key":"k","name":"N","runtime":"wasm","enabled":true,"bundled":false})"},
        {R"({"id":"s","key":"k","name":"N","runtime":"node","enabled":true,"bundled":false,"installed_at":"2024-01-02T03:04:05.5Z"})",
            R"({"id":"s","key":"k","name":"N","runtime":"node","enabled":true,"bundled":false,"installed_at":"2024-01-02T03:04:05Z"})"},
    });
    checkRows<SkillsListResult>("SkillsListResult", {
        {R"({"skills":[],"total":0})", "="},
        {R"({"skills":[]})", nullptr},
        {R"({"skills":[{"id":"s","key":"k","name":"N","runtime":"lua","enabled":true,"bundled":false}],"total":1})", nullptr},
    });
    const char* detail = R"({"id":"s","key":"k","name":"N","runtime":"native","enabled":true,"bundled":true,
        "tools_count":2,"tools":[{"name":"t"}],"tags":[],"has_prompt_context":false,"required_by_hatches":[]})";
    checkRows<EngineSkillDetail>("EngineSkillDetail", {
        {detail, "="},
        {R"({"id":"s","key":"k","name":"N","runtime":"native","enabled":true,"bundled":true,"tools_count":0,"tools":[],
            "has_prompt_context":false,"required_by_hatches":[]})", nullptr},
        {R"({"id":"s","key":"k","name":"N","runtime":"native","enabled":true,"bundled":true,"tools_count":0,"tools":[],
            "tags":[],"has_prompt_context":false,"required_by_hatches":[{"hatch_id":"h"}]})", nullptr},
    });
    EXPECT_EQ(encode(SkillUpdatePatch{false}), js(R"({"enabled":false})"));
    EXPECT_EQ(encode(SkillInstallPayload{u"x"_s, std::nullopt}), js(R"({"name":"x"})"));
    EXPECT_FALSE(decodes<SkillUpdatePatch>("{}"));
    EXPECT_FALSE(decode<SkillsMPItem>(R"({"id":"m","name":"n","github_url":"https://x"})").githubUrl.has_value());
    EXPECT_EQ(decode<SkillsMPItem>(R"({"id":"m","name":"n","githubUrl":"https://x"})").githubUrl, u"https://x"_s);

    const auto nullDescription =
        decode<EngineSkill>(R"({"id":"s","key":"k","name":"N","runtime":"wasm","enabled":true,"bundled":false,"description":null})");
    EXPECT_EQ(nullDescription.descriptionText(), QString());
    EXPECT_FALSE(nullDescription.isDisabled());
}

TEST(UsageAndBudgetRecords, Tables)
{
    checkRows<UsageSummary>("UsageSummary", {
        {"{}", "="},
        {R"({"total_cost_usd":3,"period":"month"})", "="},
        {R"({"period":3})", nullptr},
        {R"({"total_input_tokens":1.5})", nullptr},
    });
    EXPECT_EQ(decode<UsageSummary>(R"({"total_cost_usd":3})").totalCostUSD, 3.0);
    checkRows<ModelUsageItem>("ModelUsageItem", {{R"({"model_name":"M"})", nullptr}, {R"({"model":"m","total_cost_usd":0.25})", "="}});
    checkRows<DailyUsageItem>("DailyUsageItem", {
        {R"({"date":"2024-01-02","tokens":1200.5})", nullptr},
        {R"({"date":"2024-01-02","tokens":null})", R"({"date":"2024-01-02"})"},
    });
    checkRows<UsageDailyResult>("UsageDailyResult", {{R"({"days":[]})", "="}, {"{}", nullptr}});
    checkRows<LiveUsageResult>("LiveUsageResult", {{R"({"agents":[{"agent_id":"a","tool_calls":2}]})", "="}});
    checkRows<UsageBySourceResult>("UsageBySourceResult", {{R"({"sources":[{"source":"chat"}]})", "="}, {R"({"sources":[{}]})", nullptr}});
    checkRows<UsageByModelResult>("UsageByModelResult", {{R"({"models":[]})", "="}});

    checkRows<BudgetStatus>("BudgetStatus", {{"{}", "="}, {R"({"monthly_limit":"50"})", nullptr}});
    struct RemainingRow {
        const char* wire;
        std::optional<double> remaining;
    };
    const RemainingRow rows[] = {
        {R"({"monthly_limit":50,"monthly_spend":12.5})", 37.5},
        {R"({"monthly_limit":50,"monthly_spend":60})", 0.0},
        {R"({"monthly_limit":0,"monthly_spend":1})", std::nullopt},
        {R"({"monthly_limit":-5,"monthly_spend":1})", std::nullopt},
        {R"({"monthly_limit":50})", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(decode<BudgetStatus>(row.wire).remainingUSD(), row.remaining) << row.wire;
    BudgetStatus odd;
    odd.totalBudgetUSD = std::numeric_limits<double>::quiet_NaN();
    odd.spentUSD = 1;
    EXPECT_FALSE(odd.remainingUSD().has_value());

    const char* tier = R"({"limit":5,"pct":10,"spend":0.5})";
    const QByteArray detail = QString::fromLatin1(R"({"agent_id":"a","daily":%1,"hourly":%1,"monthly":%1,"tokens":%2})")
                                  .arg(QLatin1StringView(tier), QLatin1StringView(R"({"limit":1000,"pct":1.5,"used":15})"))
                                  .toUtf8();
    EXPECT_EQ(roundTrip<AgentBudgetDetail>(detail.constData()), js(detail.constData()));
    EXPECT_FALSE(decodes<AgentBudgetDetail>(QString::fromLatin1(R"({"agent_id":"a","daily":%1,"hourly":%1,"monthly":%1,"tokens":%2})")
                                                .arg(QLatin1StringView(tier), QLatin1StringView(R"({"limit":1000,"pct":1})"))
                                                .toUtf8()
                                                .constData()));
    EXPECT_FALSE(decodes<AgentBudgetDetail::TokenTier>(R"({"limit":1000,"pct":1,"used":1.5})"));
    checkRows<AgentBudgetItem>("AgentBudgetItem", {{R"({"agent_id":"a","name":"A","daily_cost_usd":1,"daily_limit":5,"rank":1})", "="}});

    EXPECT_EQ(encode(AgentBudgetSetPayload{5.0}), js(R"({"max_cost_per_day_usd":5})"));
    EXPECT_EQ(encode(BudgetUpdatePayload{100.0, std::nullopt, std::nullopt, 0.8}),
        js(R"({"max_monthly_usd":100,"alert_threshold":0.8})"));
    EXPECT_EQ(encode(AgentBudgetUpdatePayload{2.5}), js(R"({"budget_usd":2.5})"));
    EXPECT_FALSE(decodes<BudgetUpdatePayload>(R"({"max_daily_usd":1})"));
}

TEST(VaultRecords, Tables)
{
    checkRows<VaultStatus>("VaultStatus", {{R"({"connected":false})", "="}, {"{}", nullptr}});
    for (const auto& [health, healthy] : {std::pair{"healthy", true}, {"Healthy", false}, {"healthy ", false}}) {
        VaultStatus status;
        status.health = QString::fromLatin1(health);
        EXPECT_EQ(status.isHealthy(), healthy) << health;
    }
    EXPECT_FALSE(VaultStatus{}.isHealthy());

    checkRows<VaultTree>("VaultTree", {
        {R"({"vault_path":"/v","total_notes":3,"folders":{"":1,"Projects/Active":2}})", "="},
        {R"({"vault_path":"/v","total_notes":3,"folders":{"a":"2"}})", nullptr},
    });
    checkRows<VaultStats>("VaultStats", {
        {R"({"note_count":1,"link_count":0,"tag_count":1,"top_tags":[{"tag":"x","count":1}],"recent_notes":[{"path":"a.md","tags":[]}]})", "="},
        {R"({"note_count":1,"link_count":0,"tag_count":1,"top_tags":[],"recent_notes":[{"title":"no path"}]})", nullptr},
    });
    for (const char* wire : {R"([{"path":"a.md"}])", "{}", R"({"entries":null})", R"({"entries":{}})"})
        EXPECT_FALSE(decodes<VaultIndexEnvelope>(wire)) << wire;
    EXPECT_TRUE(decode<VaultIndexEnvelope>(R"({"entries":[],"version":2})").entries.isEmpty());
    EXPECT_EQ(encode(VaultSetupPayload{u"/v"_s, false}), js(R"({"vault_path":"/v","activate_curator":false})"));
    checkRows<VaultSetupResult>("VaultSetupResult", {
        {R"({"status":"ok","connected":true,"vault_path":"/v","note_count":0,"config_written":true,"curator":null})",
            R"({"status":"ok","connected":true,"vault_path":"/v","note_count":0,"config_written":true})"},
        {R"({"status":"ok","connected":true,"vault_path":"/v","note_count":0,"config_written":true,"curator":{"instance_id":"i"}})", nullptr},
    });

    struct TitleRow {
        std::optional<QString> title;
        QString path;
        QString expected;
    };
    const TitleRow rows[] = {
        {std::nullopt, u"Projects/Plan.md"_s, u"Plan"_s},
        {u""_s, u"Projects/Plan.md"_s, u"Plan"_s},
        {u"Roadmap"_s, u"Projects/Plan.md"_s, u"Roadmap"_s},
        {u"  "_s, u"Projects/Plan.md"_s, u"  "_s},
        {std::nullopt, u"Inbox/archive.tar.gz"_s, u"archive.tar"_s},
        {std::nullopt, u"README"_s, u"README"_s},
        {std::nullopt, u"Notes/.hidden"_s, u".hidden"_s},
        {std::nullopt, u"Notes/Daily/"_s, u"Daily"_s},
        {std::nullopt, u""_s, u""_s},
    };
    for (const auto& row : rows) {
        const NoteEntry entry{row.path, row.title, {}, std::nullopt, std::nullopt};
        EXPECT_EQ(entry.displayTitle(), row.expected) << row.path.toStdString();
    }
    EXPECT_EQ((VaultSearchResult{u"Research/LLM notes.md"_s, std::nullopt, std::nullopt, std::nullopt}).displayTitle(),
        u"LLM notes");

    struct PageRow {
        qint64 total, offset;
        int notes;
        bool more;
    };
    for (const auto& row : {PageRow{120, 100, 20, false}, PageRow{120, 50, 50, true}, PageRow{0, 0, 0, false},
             PageRow{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), 1, false}}) {
        VaultNotesPage page;
        page.total = row.total;
        page.offset = row.offset;
        page.notes = QList<NoteEntry>(row.notes, NoteEntry{u"n.md"_s, {}, {}, {}, {}});
        EXPECT_EQ(page.hasMore(), row.more) << row.total << " " << row.offset << " " << row.notes;
    }
}

TEST(VaultNoteRecords, Tables)
{
    checkRows<VaultSearchResponse>("VaultSearchResponse", {
        {R"({"results":[{"rel_path":"a.md","relevance":1}]})", "="},
        {R"({"results":[{"rel_path":"a.md","relevance":"high"}]})", nullptr},
    });
    EXPECT_EQ(decode<VaultSearchResult>(R"({"rel_path":"a.md","relevance":2})").relevance, 2.0);
    checkRows<VaultGraph>("VaultGraph", {
        {R"({"nodes":[],"edges":[]})", "="},
        {R"({"nodes":[{"id":"a"}],"edges":[{"source":"ghost","target":"a"}]})", "="},
        {R"({"nodes":[]})", nullptr},
        {R"({"nodes":[],"edges":[{"source":"a"}]})", nullptr},
    });
    const NoteCreatePayload create{u"Inbox"_s, u"Idea"_s, u"text"_s, {}, std::nullopt, std::nullopt};
    EXPECT_EQ(encode(create), js(R"({"folder":"Inbox","title":"Idea","content":"text","tags":[]})"));
    EXPECT_EQ(encode(NoteUpdatePayload{std::nullopt, u"more"_s, std::nullopt}), js(R"({"append":"more"})"));
    EXPECT_EQ(encode(NoteUpdatePayload{}), js("{}"));
    checkRows<NoteDeleteResult>("NoteDeleteResult", {{R"({"original":"a.md","archived_to":"_archive/a.md","status":"ok"})", "="}});
    checkRows<NoteCreateResult>("NoteCreateResult", {{R"({"path":"a.md"})", nullptr}});
}

TEST(PairingRecords, Tables)
{
    checkRows<PairingDevice>("PairingDevice", {{R"({"id":"d"})", "="}, {R"({"name":"phone"})", nullptr}});
    checkRows<CommsTopology>("CommsTopology", {{"{}", "="}, {R"({"agents":["a"],"edges":[["a","b","c"]]})", "="}});
    EXPECT_EQ(encode(A2ASendPayload{u""_s, u""_s}), js(R"({"url":"","message":""})"));
    checkRows<A2AAgent>("A2AAgent", {{R"({"id":"x","capabilities":["search"]})", "="}});
    checkRows<A2ATaskStatus>("A2ATaskStatus", {{R"({"id":"t","status":"done","result":"r"})", "="}});
    checkRows<CommsEvent>("CommsEvent", {{R"({"id":"e","kind":"ask","timestamp":"t"})", "="}});

    const auto onlyItems = decode<MarketplaceSearchResult>(R"({"items":[{"slug":"a"}]})");
    EXPECT_EQ(onlyItems.allItems().size(), 1);
    const auto both = decode<MarketplaceSearchResult>(R"({"results":[],"items":[{"slug":"a"}]})");
    EXPECT_TRUE(both.allItems().isEmpty());
    EXPECT_EQ(encode(both), js(R"({"results":[],"items":[{"slug":"a"}]})"));
    EXPECT_TRUE(decode<MarketplaceSearchResult>("{}").allItems().isEmpty());
}
