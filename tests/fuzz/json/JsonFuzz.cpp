// The JSON document reader and the engine's wire records.
//
// An input is either plain JSON text, or a record name on the first line and
// the JSON text after it ("AgentSummary\n{...}"). Every input goes through the
// document reader and a walk of every value in it; a named record is decoded
// from it, and whatever decodes must encode, and that encoding must decode to
// an equal record.

#include "FuzzCheck.h"

#include "core/json/Json.h"
#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/AnyCodable.h"
#include "engine/protocol/ApprovalRecords.h"
#include "engine/protocol/AuditRecords.h"
#include "engine/protocol/BindingRecords.h"
#include "engine/protocol/BudgetRecords.h"
#include "engine/protocol/ChannelRecords.h"
#include "engine/protocol/ChatRecords.h"
#include "engine/protocol/CompletionRecords.h"
#include "engine/protocol/ConfigRecords.h"
#include "engine/protocol/DiscordRecords.h"
#include "engine/protocol/EngineStateRecords.h"
#include "engine/protocol/GitHubEventRecords.h"
#include "engine/protocol/HatchInstanceRecords.h"
#include "engine/protocol/HatchRecords.h"
#include "engine/protocol/MemoryRecords.h"
#include "engine/protocol/PairingRecords.h"
#include "engine/protocol/ProviderRecords.h"
#include "engine/protocol/ScheduleRecords.h"
#include "engine/protocol/SecurityRecords.h"
#include "engine/protocol/SessionRecords.h"
#include "engine/protocol/SkillRecords.h"
#include "engine/protocol/TriggerRecords.h"
#include "engine/protocol/UsageRecords.h"
#include "engine/protocol/VaultNoteRecords.h"
#include "engine/protocol/VaultRecords.h"
#include "engine/protocol/WorkflowRecords.h"
#include "engine/protocol/WorkflowRunRecords.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <string_view>

using namespace pellory;
using namespace pellory::engine;

namespace {

QByteArray quoted(QByteArrayView text)
{
    return "input: " + text.toByteArray().toPercentEncoding(" {}[]:,\"'");
}

// Reads every value the way records do, so each typed read meets every kind
// of value. Reads may fail with DecodeError; anything else escapes.
void walk(const json::Value& value, int depth)
{
    (void)json::describe(value);
    (void)value.codingPath();
    const auto attempt = [](auto read) {
        try {
            read();
        } catch (const json::DecodeError&) {
        }
    };
    attempt([&] { (void)value.as<QString>(); });
    attempt([&] { (void)value.as<bool>(); });
    attempt([&] { (void)value.as<qint64>(); });
    attempt([&] { (void)value.as<quint64>(); });
    attempt([&] { (void)value.as<double>(); });
    attempt([&] { (void)value.as<QDateTime>(); });
    if (depth > 64)
        return;
    if (value.isList()) {
        value.forEachElement([depth](const json::Value& element) { walk(element, depth + 1); });
    } else if (value.isObject()) {
        const json::Object object(value);
        attempt([&] { (void)object.required<QString>(QLatin1StringView("id")); });
        attempt([&] { (void)object.lenient<qint64>(QLatin1StringView("count")); });
        value.forEachMember([depth](const QString&, const json::Value& member) { walk(member, depth + 1); });
    }
}

// Trees with the same values. Qt keeps a number as an integer or a double,
// and its writer may turn one into the other ("1.0" writes as "1"); only the
// value counts here, exactly when both sides are integers.
bool sameTree(const QJsonValue& a, const QJsonValue& b)
{
    if (a.isDouble() && b.isDouble()) {
        const bool integers = a.toVariant().typeId() == QMetaType::LongLong && b.toVariant().typeId() == QMetaType::LongLong;
        return integers ? a.toInteger() == b.toInteger() : a.toDouble() == b.toDouble();
    }
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameTree(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.constBegin(); it != x.constEnd(); ++it) {
            if (!sameTree(it.value(), y.value(it.key())))
                return false;
        }
        return true;
    }
    return a == b;
}

// What the reader accepted has a Qt tree that writes as JSON text the reader
// reads back to the same tree, and Qt's own reader agrees.
void checkTree(const json::Document& document, QByteArrayView input)
{
    const QJsonValue tree = document.root().toQJsonValue();
    const QByteArray written = json::serialize(tree);
    std::optional<QJsonValue> reread;
    try {
        const json::Document again(written);
        reread = again.root().toQJsonValue();
    } catch (const json::DecodeError& error) {
        FUZZ_CHECK(false, "the reader refuses its own tree's text: " + written + '\n' + error.what() + '\n' + quoted(input));
    }
    FUZZ_CHECK(sameTree(*reread, tree), "tree changed through its own text: " + written + '\n' + quoted(input));
    QJsonValue parsed;
    try {
        parsed = json::parse(written);
    } catch (const json::DecodeError& error) {
        FUZZ_CHECK(false, "json::parse refuses written text: " + written + '\n' + error.what());
    }
    FUZZ_CHECK(sameTree(parsed, tree), "json::parse reads written text differently: " + written + '\n' + quoted(input));
}

template <class T>
concept Encodable = requires(const T& record) { record.toJson(); };
template <class T>
concept Comparable = requires(const T& a, const T& b) { { a == b } -> std::convertible_to<bool>; };

template <class T>
void checkRecord(const json::Value& root, QByteArrayView input)
{
    std::optional<T> first;
    try {
        first.emplace(root.as<T>());
    } catch (const json::DecodeError&) {
        return;
    }
    if constexpr (Encodable<T>) {
        QJsonValue encoded;
        try {
            encoded = QJsonValue(first->toJson());
        } catch (const json::EncodeError& error) {
            FUZZ_CHECK(false, QByteArray("a decoded record does not encode: ") + error.what() + '\n' + quoted(input));
        }
        const QByteArray text = json::serialize(encoded);
        std::optional<T> second;
        try {
            second.emplace(json::decode<T>(text));
        } catch (const json::DecodeError& error) {
            FUZZ_CHECK(false, "the encoding of a decoded record does not decode: " + text + '\n' + error.what() + '\n'
                                  + quoted(input));
        }
        FUZZ_CHECK(sameTree(QJsonValue(second->toJson()), encoded),
                   "the record changed through its encoding: " + text + '\n' + quoted(input));
        // The writer drops the ".0" of an integral decimal, so a value box may
        // come back holding the integer; any change must be one the text
        // cannot show, and so vanish in a second encoding.
        if constexpr (Comparable<T>)
            FUZZ_CHECK(*first == *second || json::serialize(QJsonValue(second->toJson())) == text,
                       "the record changed through its encoding: " + text + '\n' + quoted(input));
    }
}

struct RecordEntry {
    std::string_view name;
    void (*check)(const json::Value&, QByteArrayView);
};

#define RECORD(T) RecordEntry{#T, &checkRecord<T>}

// Every top-level record of the wire protocol; nested ones are read through these.
constexpr RecordEntry records[] = {
    RECORD(AgentSummary), RECORD(AgentsListResult), RECORD(AgentCreatePayload), RECORD(AgentSpawnResult),
    RECORD(AgentIdentityPatch), RECORD(AgentModePayload), RECORD(AgentCloneResult), RECORD(AgentToolsConfig),
    RECORD(AgentSkillsConfig), RECORD(AgentMCPConfig), RECORD(AgentSetModelPayload), RECORD(AgentTemplate),
    RECORD(AgentProfile),
    RECORD(AnyCodable),
    RECORD(ToolApprovalRequest), RECORD(ApprovalDecisionResult), RECORD(ToolApprovalListResult),
    RECORD(EngineAPIResult),
    RECORD(AuditEntry), RECORD(AuditVerifyResult),
    RECORD(BindingMatchRule), RECORD(AgentBinding), RECORD(BindingsListResult), RECORD(BindingMutationResult),
    RECORD(BudgetStatus), RECORD(AgentBudgetItem), RECORD(AgentBudgetDetail), RECORD(AgentBudgetSetPayload),
    RECORD(AgentBudgetUpdatePayload), RECORD(BudgetUpdatePayload),
    RECORD(ChannelAPIField), RECORD(EngineChannelStatus), RECORD(ChannelAuthStartResult),
    RECORD(ChannelAuthStatusResult), RECORD(ChannelConfigPayload), RECORD(ChannelConfigureResult),
    RECORD(ChannelTestResult),
    RECORD(ChatToolCall), RECORD(ChatImageRef), RECORD(EngineChatMessage), RECORD(EngineChatHistoryPayload),
    RECORD(EngineChatAttachment), RECORD(EngineChatSendResponse), RECORD(EngineModelChoice),
    RECORD(OpenAICompletionRequest), RECORD(OpenAICompletionResponse),
    RECORD(ConfigSnapshot), RECORD(ConfigWritePayload), RECORD(ConfigSetResult), RECORD(ConfigReloadResult),
    RECORD(EngineModelEntry), RECORD(EngineExtension), RECORD(EngineCommand), RECORD(ModelAlias),
    RECORD(CustomModelPayload),
    RECORD(DiscordChannelConfig), RECORD(DiscordChannelConfigsResult), RECORD(DiscordChannelConfigDetail),
    RECORD(DiscordChannelResult), RECORD(DiscordGuildSummary), RECORD(DiscordBotInfo), RECORD(DiscordGuildChannel),
    RECORD(DiscordGuildChannelsResult),
    RECORD(EngineHealth),
    RECORD(GitHubPREventPayload), RECORD(GitHubIssueEventPayload), RECORD(GitHubEventAccepted),
    RECORD(ProjectCreatePayload), RECORD(ProjectCreateResult),
    RECORD(HatchInstance), RECORD(HatchMetricValue), RECORD(HatchStats), RECORD(HatchActivateResult),
    RECORD(HatchSettingsResponse), RECORD(HatchDepInstallResult), RECORD(HatchInstallDepsResult),
    RECORD(HatchCheckDepsResult), RECORD(HatchInstallResult),
    RECORD(HatchInstallInfo), RECORD(HatchRequirement), RECORD(HatchPackage), RECORD(HatchAgentConfig),
    RECORD(HatchDashboardMetric), RECORD(HatchSettingOption), RECORD(HatchSettingSchema), RECORD(HatchDetail),
    RECORD(MemoryKVEntry), RECORD(MemorySetPayload), RECORD(AgentFileEntry), RECORD(AgentFileContent),
    RECORD(PairingDevice), RECORD(A2AAgent), RECORD(A2ASendPayload), RECORD(A2ATaskStatus), RECORD(CommsTopology),
    RECORD(CommsEvent), RECORD(MarketplaceItem), RECORD(MarketplaceSearchResult),
    RECORD(EngineProvider), RECORD(ProviderTestResult),
    RECORD(CronJob), RECORD(CronRunLogEntry), RECORD(CronAddPayload), RECORD(CronUpdatePatch),
    RECORD(ScheduleUpdateResult), RECORD(TaskWatcherStatus),
    RECORD(NetworkStatus), RECORD(SecurityStatus),
    RECORD(AgentSessionSummary), RECORD(AgentSessionDetail), RECORD(SessionSwitchResult), RECORD(SessionCreateResult),
    RECORD(SessionExportResult), RECORD(SessionLabelResult),
    RECORD(EngineSkill), RECORD(SkillsListResult), RECORD(SkillToolInfo), RECORD(HatchDependency),
    RECORD(EngineSkillDetail), RECORD(SkillInstallPayload), RECORD(SkillUpdatePatch), RECORD(SkillsMPItem),
    RECORD(TriggerPattern), RECORD(TriggerTarget), RECORD(TriggerSummary), RECORD(TriggerCreatePayload),
    RECORD(TriggerTogglePayload),
    RECORD(UsageSummary), RECORD(ModelUsageItem), RECORD(UsageByModelResult), RECORD(DailyUsageItem),
    RECORD(UsageDailyResult), RECORD(LiveAgentUsageItem), RECORD(LiveUsageResult), RECORD(SourceUsageItem),
    RECORD(UsageBySourceResult),
    RECORD(VaultSearchResult), RECORD(VaultSearchResponse), RECORD(VaultGraphNode), RECORD(VaultGraphEdge),
    RECORD(VaultGraph), RECORD(DailyNoteResult), RECORD(NoteCreatePayload), RECORD(NoteCreateResult),
    RECORD(NoteUpdatePayload), RECORD(NoteDeleteResult),
    RECORD(VaultStatus), RECORD(VaultTree), RECORD(TagStat), RECORD(NoteEntry), RECORD(VaultStats), RECORD(NoteDetail),
    RECORD(VaultNotesPage), RECORD(RescanResult), RECORD(VaultIndexEnvelope), RECORD(CuratorActivation),
    RECORD(VaultSetupResult), RECORD(VaultDisconnectResult),
    RECORD(WorkflowStepAction), RECORD(WorkflowTriggerConfig), RECORD(WorkflowSummary), RECORD(WorkflowStepAgent),
    RECORD(WorkflowStep), RECORD(WorkflowDetail), RECORD(WorkflowStepPayload), RECORD(WorkflowCreatePayload),
    RECORD(WorkflowUpdatePayload), RECORD(WorkflowCreateResult), RECORD(WorkflowUpdateResult),
    RECORD(WorkflowRunResult), RECORD(WorkflowRun), RECORD(WorkflowRunStepResult), RECORD(WorkflowRunStatus),
};

#undef RECORD

const RecordEntry* recordNamed(std::string_view name)
{
    for (const RecordEntry& entry : records) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const RecordEntry* record = nullptr;
    if (const qsizetype newline = input.indexOf('\n'); newline > 0 && newline <= 64) {
        record = recordNamed(std::string_view(input.data(), size_t(newline)));
        if (record)
            input = input.sliced(newline + 1);
    }

    std::optional<json::Document> document;
    try {
        document.emplace(input);
    } catch (const json::DecodeError&) {
        return 0;
    }
    walk(document->root(), 0);
    checkTree(*document, input);
    if (record) {
        fuzz::setFailureContext(QByteArrayView(record->name.data(), qsizetype(record->name.size())));
        record->check(document->root(), input);
        fuzz::setFailureContext({});
    }
    return 0;
}
