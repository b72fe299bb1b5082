#pragma once

// The catalogue of engine endpoints that screens and services call. Each
// group is a namespace of functions; each function sends one request through
// the shared connection's client in use when it starts, and returns the
// decoded answer or fails with that client's errors (EngineResponseError,
// EngineDecodingError, EngineTransportError; Cancelled on stop).

#include "engine/client/AsyncStream.h"
#include "engine/client/BatchRecords.h"
#include "engine/client/EngineConnection.h"
#include "engine/client/EngineEvents.h"
#include "engine/client/EngineRESTClient.h"

#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/AnyCodable.h"
#include "engine/protocol/ApprovalRecords.h"
#include "engine/protocol/AuditRecords.h"
#include "engine/protocol/BindingRecords.h"
#include "engine/protocol/BudgetRecords.h"
#include "engine/protocol/ChannelRecords.h"
#include "engine/protocol/ChatEvents.h"
#include "engine/protocol/ChatRecords.h"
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

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QUrl>

#include <optional>
#include <stop_token>

namespace pellory::engine::MarrowbyAPI {

using Stop = std::stop_token;

namespace Connection {
void setErrorHandler(EngineErrorHook hook);
void configure(const QUrl& baseURL, const std::optional<QString>& token);
[[nodiscard]] QUrl baseURL();
[[nodiscard]] std::optional<QString> token();
void closeAgentSocket(const QString& agentId);
// True exactly when the engine's status is "ok"; failures are raised.
[[nodiscard]] QCoro::Task<bool> health(Stop stop = {});
[[nodiscard]] QCoro::Task<EngineHealth> healthDetail(Stop stop = {});
[[nodiscard]] QCoro::Task<ConfigSnapshot> getConfig(Stop stop = {});
[[nodiscard]] QCoro::Task<ConfigSnapshot> writeConfig(ConfigWritePayload payload, Stop stop = {});
[[nodiscard]] QCoro::Task<ConfigSnapshot> patchConfig(ConfigWritePayload payload, Stop stop = {});
[[nodiscard]] QCoro::Task<ConfigSetResult> setConfigValue(QString path, QString value, Stop stop = {});
[[nodiscard]] QCoro::Task<ConfigReloadResult> reloadConfig(Stop stop = {});
[[nodiscard]] QCoro::Task<NetworkStatus> networkStatus(Stop stop = {});
} // namespace Connection

namespace Events {
// Every push from now on; dropping the stream unsubscribes.
[[nodiscard]] AsyncStream<EnginePush> subscribe();
[[nodiscard]] QCoro::Task<GitHubEventAccepted> githubPullRequest(GitHubPREventPayload payload, Stop stop = {});
[[nodiscard]] QCoro::Task<GitHubEventAccepted> githubIssue(GitHubIssueEventPayload payload, Stop stop = {});
} // namespace Events

namespace System {
[[nodiscard]] QCoro::Task<SecurityStatus> security(Stop stop = {});
template <class Result>
[[nodiscard]] QCoro::Task<Result> stats(Stop stop = {}) { return EngineConnection::shared().systemStats<Result>(std::move(stop)); }
template <class Result>
[[nodiscard]] QCoro::Task<Result> processes(Stop stop = {}) { return EngineConnection::shared().systemProcesses<Result>(std::move(stop)); }
template <class Result>
[[nodiscard]] QCoro::Task<Result> ports(Stop stop = {}) { return EngineConnection::shared().systemPorts<Result>(std::move(stop)); }
template <class Result, class Body>
[[nodiscard]] QCoro::Task<Result> killProcess(Body body, Stop stop = {})
{
    return EngineConnection::shared().killProcess<Result>(std::move(body), std::move(stop));
}
} // namespace System

namespace Channels {
[[nodiscard]] QCoro::Task<QList<EngineChannelStatus>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<ChannelAuthStartResult> startAuth(QString name, bool force, Stop stop = {});
[[nodiscard]] QCoro::Task<ChannelAuthStatusResult> authStatus(QString name, Stop stop = {});
[[nodiscard]] QCoro::Task<> deleteSession(QString name, Stop stop = {});
[[nodiscard]] QCoro::Task<ChannelConfigureResult> configure(QString name, QMap<QString, QString> configuration, Stop stop = {});
[[nodiscard]] QCoro::Task<ChannelTestResult> test(QString name, Stop stop = {});
[[nodiscard]] QCoro::Task<EngineAPIResult> reload(Stop stop = {});
} // namespace Channels

namespace Discord {
[[nodiscard]] QCoro::Task<DiscordChannelConfigsResult> channels(Stop stop = {});
[[nodiscard]] QCoro::Task<DiscordChannelResult> updateChannel(QString channelId, DiscordChannelConfig settings, Stop stop = {});
[[nodiscard]] QCoro::Task<> deleteChannel(QString channelId, Stop stop = {});
// Absent on any failure.
[[nodiscard]] QCoro::Task<std::optional<DiscordBotInfo>> botInfo(Stop stop = {});
// Absent on any failure.
[[nodiscard]] QCoro::Task<std::optional<QList<DiscordGuildChannel>>> guildChannels(QString guildId, Stop stop = {});
} // namespace Discord

namespace Bindings {
[[nodiscard]] QCoro::Task<QList<AgentBinding>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<BindingMutationResult> create(QString agentId, BindingMatchRule rule, Stop stop = {});
// `index` is the binding's position in list().
[[nodiscard]] QCoro::Task<> remove(qint64 index, Stop stop = {});
} // namespace Bindings

namespace A2A {
[[nodiscard]] QCoro::Task<QList<A2AAgent>> listAgents(Stop stop = {});
[[nodiscard]] QCoro::Task<A2AAgent> discover(QString url, Stop stop = {});
[[nodiscard]] QCoro::Task<A2ATaskStatus> send(QString url, QString message, Stop stop = {});
[[nodiscard]] QCoro::Task<A2ATaskStatus> taskStatus(QString taskId, Stop stop = {});
[[nodiscard]] QCoro::Task<CommsTopology> topology(Stop stop = {});
[[nodiscard]] QCoro::Task<QList<CommsEvent>> events(Stop stop = {});
} // namespace A2A

namespace Webhooks {
[[nodiscard]] QCoro::Task<EngineAPIResult> wake(QString text, QString mode, Stop stop = {});
[[nodiscard]] QCoro::Task<EngineAPIResult> agent(QString message, std::optional<QString> agent, bool deliver,
                                                 std::optional<QString> channel, Stop stop = {});
} // namespace Webhooks

namespace DevicePairing {
[[nodiscard]] QCoro::Task<QList<PairingDevice>> devices(Stop stop = {});
[[nodiscard]] QCoro::Task<AnyCodable> request(QString deviceName, QString platform, Stop stop = {});
[[nodiscard]] QCoro::Task<AnyCodable> complete(QString code, Stop stop = {});
[[nodiscard]] QCoro::Task<> removeDevice(QString deviceId, Stop stop = {});
} // namespace DevicePairing

namespace EnvVault {
[[nodiscard]] QCoro::Task<> inject(QMap<QString, QString> variables, Stop stop = {});
} // namespace EnvVault

namespace Projects {
[[nodiscard]] QCoro::Task<ProjectCreateResult> create(QString name, std::optional<QString> description,
                                                      std::optional<QString> owner, std::optional<QString> repositoryURL,
                                                      Stop stop = {});
} // namespace Projects

namespace Vault {
[[nodiscard]] QCoro::Task<VaultStatus> status(Stop stop = {});
[[nodiscard]] QCoro::Task<VaultTree> tree(Stop stop = {});
[[nodiscard]] QCoro::Task<QList<NoteEntry>> index(Stop stop = {});
[[nodiscard]] QCoro::Task<RescanResult> rescan(Stop stop = {});
[[nodiscard]] QCoro::Task<VaultStats> stats(Stop stop = {});
[[nodiscard]] QCoro::Task<VaultNotesPage> listNotes(std::optional<QString> folder, std::optional<QString> tag, qint64 limit,
                                                    qint64 offset, Stop stop = {});
[[nodiscard]] QCoro::Task<NoteCreateResult> createNote(NoteCreatePayload note, Stop stop = {});
[[nodiscard]] QCoro::Task<NoteDetail> getNote(QString path, Stop stop = {});
[[nodiscard]] QCoro::Task<NoteDetail> updateNote(QString path, NoteUpdatePayload change, Stop stop = {});
[[nodiscard]] QCoro::Task<> deleteNote(QString path, Stop stop = {});
[[nodiscard]] QCoro::Task<QList<VaultSearchResult>> search(QString query, qint64 limit, std::optional<QString> folder, Stop stop = {});
[[nodiscard]] QCoro::Task<VaultGraph> graph(Stop stop = {});
[[nodiscard]] QCoro::Task<DailyNoteResult> daily(Stop stop = {});
[[nodiscard]] QCoro::Task<VaultSetupResult> setup(QString vaultPath, bool activateCurator, Stop stop = {});
[[nodiscard]] QCoro::Task<VaultDisconnectResult> disconnect(Stop stop = {});
} // namespace Vault

namespace Agents {
[[nodiscard]] QCoro::Task<AgentsListResult> list(std::optional<qint64> limit = std::nullopt, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentSpawnResult> spawn(QString templateName, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentSpawnResult> create(QString manifestToml, Stop stop = {});
[[nodiscard]] QCoro::Task<> remove(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentSummary> get(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentSummary> updateIdentity(QString agentId, std::optional<QString> name,
                                                       std::optional<QString> avatar, std::optional<QString> description,
                                                       Stop stop = {});
[[nodiscard]] QCoro::Task<> setMode(QString agentId, QString mode, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentCloneResult> clone(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<> stop(QString agentId, Stop stopToken = {});
[[nodiscard]] QCoro::Task<AgentToolsConfig> tools(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentToolsConfig> setTools(QString agentId, QList<QString> tools, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentSkillsConfig> skills(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentSkillsConfig> setSkills(QString agentId, QList<QString> skills, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentMCPConfig> mcpServers(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentMCPConfig> setMCPServers(QString agentId, QList<QString> servers, Stop stop = {});
[[nodiscard]] QCoro::Task<> setModel(QString agentId, QString model, Stop stop = {});
} // namespace Agents

namespace Chat {
[[nodiscard]] QCoro::Task<EngineChatHistoryPayload> history(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<EngineChatSendResponse> sendMessage(QString agentId, QString message, QString idempotencyKey,
                                                              QList<EngineChatAttachment> attachments, Stop stop = {});
[[nodiscard]] QCoro::Task<> cancelRun(QString agentId, QString runId, Stop stop = {});
// The engine's file id of the uploaded bytes.
[[nodiscard]] QCoro::Task<QString> upload(QString agentId, QByteArray data, QString mimeType, QString filename, Stop stop = {});
// The reply to one message over the agent's socket, as it streams; ends
// after done, after an error, when the socket drops mid-reply or when the
// send fails (then without any event). Never fails.
[[nodiscard]] AsyncStream<ChatStreamEvent> streamMessage(QString agentId, QString message);
[[nodiscard]] QCoro::Task<QString> completion(QString prompt, QString model, std::optional<QString> system = std::nullopt,
                                              Stop stop = {});
[[nodiscard]] QCoro::Task<AgentSessionDetail> sessionMessages(QString agentId, Stop stop = {});
} // namespace Chat

namespace Sessions {
[[nodiscard]] QCoro::Task<QList<AgentSessionSummary>> list(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<SessionCreateResult> create(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<SessionSwitchResult> switchSession(QString agentId, QString sessionId, Stop stop = {});
[[nodiscard]] QCoro::Task<> remove(QString sessionId, Stop stop = {});
[[nodiscard]] QCoro::Task<SessionExportResult> exportSession(QString sessionId, Stop stop = {});
[[nodiscard]] QCoro::Task<EngineAPIResult> archive(QString sessionId, Stop stop = {});
[[nodiscard]] QCoro::Task<> setLabel(QString sessionId, QString label, Stop stop = {});
[[nodiscard]] QCoro::Task<SessionLabelResult> generateLabel(QString sessionId, Stop stop = {});
[[nodiscard]] QCoro::Task<EngineAPIResult> prune(Stop stop = {});
[[nodiscard]] QCoro::Task<> compact(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<> reset(QString agentId, Stop stop = {});
} // namespace Sessions

namespace Memory {
[[nodiscard]] QCoro::Task<QList<MemoryKVEntry>> list(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<MemoryKVEntry> get(QString agentId, QString key, Stop stop = {});
[[nodiscard]] QCoro::Task<> set(QString agentId, QString key, AnyCodable value, Stop stop = {});
[[nodiscard]] QCoro::Task<> remove(QString agentId, QString key, Stop stop = {});
} // namespace Memory

namespace Files {
[[nodiscard]] QCoro::Task<QList<AgentFileEntry>> list(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentFileContent> read(QString agentId, QString filename, Stop stop = {});
[[nodiscard]] QCoro::Task<> write(QString agentId, QString filename, QString content, Stop stop = {});
} // namespace Files

namespace Approvals {
[[nodiscard]] QCoro::Task<QList<ToolApprovalRequest>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<ApprovalDecisionResult> approve(QString approvalId, Stop stop = {});
[[nodiscard]] QCoro::Task<ApprovalDecisionResult> reject(QString approvalId, Stop stop = {});
} // namespace Approvals

namespace Usage {
[[nodiscard]] QCoro::Task<UsageSummary> summary(Stop stop = {});
[[nodiscard]] QCoro::Task<QList<DailyUsageItem>> dailyItems(Stop stop = {});
[[nodiscard]] QCoro::Task<UsageDailyResult> daily(Stop stop = {});
[[nodiscard]] QCoro::Task<QList<ModelUsageItem>> byModel(Stop stop = {});
[[nodiscard]] QCoro::Task<LiveUsageResult> current(Stop stop = {});
[[nodiscard]] QCoro::Task<QList<SourceUsageItem>> bySource(Stop stop = {});
[[nodiscard]] QCoro::Task<BudgetStatus> budgetStatus(Stop stop = {});
[[nodiscard]] QCoro::Task<BudgetStatus> budget(Stop stop = {});
[[nodiscard]] QCoro::Task<BudgetStatus> setTotalBudget(double totalBudgetUSD, Stop stop = {});
[[nodiscard]] QCoro::Task<BudgetStatus> updateBudget(BudgetUpdatePayload payload, Stop stop = {});
[[nodiscard]] QCoro::Task<QList<AgentBudgetItem>> agentBudgets(Stop stop = {});
[[nodiscard]] QCoro::Task<AgentBudgetDetail> agentBudget(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<AgentBudgetDetail> agentBudgetDetail(QString agentId, Stop stop = {});
[[nodiscard]] QCoro::Task<> setAgentBudget(QString agentId, double maxCostPerDayUSD, Stop stop = {});
[[nodiscard]] QCoro::Task<> updateAgentBudget(QString agentId, AgentBudgetSetPayload payload, Stop stop = {});
} // namespace Usage

namespace Audit {
[[nodiscard]] QCoro::Task<QList<AuditEntry>> recentEntries(Stop stop = {});
[[nodiscard]] QCoro::Task<QList<AuditEntry>> recent(Stop stop = {});
[[nodiscard]] QCoro::Task<AuditVerifyResult> verify(Stop stop = {});
} // namespace Audit

namespace Workflows {
[[nodiscard]] QCoro::Task<QList<WorkflowSummary>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<WorkflowCreateResult> create(QString name, std::optional<QString> description,
                                                       std::optional<QString> errorMode,
                                                       std::optional<QList<WorkflowStepPayload>> steps, Stop stop = {});
[[nodiscard]] QCoro::Task<WorkflowDetail> get(QString workflowId, Stop stop = {});
[[nodiscard]] QCoro::Task<WorkflowUpdateResult> update(QString workflowId, WorkflowUpdatePayload payload, Stop stop = {});
[[nodiscard]] QCoro::Task<> remove(QString workflowId, Stop stop = {});
[[nodiscard]] QCoro::Task<WorkflowRunResult> run(QString workflowId, std::optional<QString> input = std::nullopt, Stop stop = {});
[[nodiscard]] QCoro::Task<QList<WorkflowRun>> runs(QString workflowId, Stop stop = {});
[[nodiscard]] QCoro::Task<AnyCodable> advance(QString workflowId, QString runId, Stop stop = {});
[[nodiscard]] QCoro::Task<AnyCodable> skipStep(QString workflowId, QString runId, Stop stop = {});
[[nodiscard]] QCoro::Task<WorkflowRunStatus> runStatus(QString workflowId, QString runId, Stop stop = {});
} // namespace Workflows

namespace Triggers {
[[nodiscard]] QCoro::Task<QList<TriggerSummary>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<TriggerSummary> create(QString agentId, TriggerPattern pattern, std::optional<QString> promptTemplate,
                                                 std::optional<qint64> maxFires, std::optional<TriggerTarget> target,
                                                 bool enabled, Stop stop = {});
[[nodiscard]] QCoro::Task<TriggerSummary> setEnabled(QString triggerId, bool enabled, Stop stop = {});
[[nodiscard]] QCoro::Task<> remove(QString triggerId, Stop stop = {});
} // namespace Triggers

namespace Schedules {
[[nodiscard]] QCoro::Task<QList<CronJob>> list(bool includeDisabled, Stop stop = {});
[[nodiscard]] QCoro::Task<AnyCodable> status(Stop stop = {});
[[nodiscard]] QCoro::Task<CronJob> create(CronAddPayload payload, Stop stop = {});
[[nodiscard]] QCoro::Task<> remove(QString scheduleId, Stop stop = {});
[[nodiscard]] QCoro::Task<ScheduleUpdateResult> update(QString scheduleId, CronUpdatePatch patch, Stop stop = {});
[[nodiscard]] QCoro::Task<EngineAPIResult> runNow(QString scheduleId, bool force, Stop stop = {});
[[nodiscard]] QCoro::Task<AnyCodable> jobStatus(QString jobId, Stop stop = {});
} // namespace Schedules

namespace TaskWatcher {
[[nodiscard]] QCoro::Task<TaskWatcherStatus> status(Stop stop = {});
[[nodiscard]] QCoro::Task<> configure(std::optional<bool> enabled, std::optional<qint64> checkIntervalSecs,
                                      std::optional<bool> budgetPauseEnabled, std::optional<qint64> maxDispatchPerCycle,
                                      Stop stop = {});
[[nodiscard]] QCoro::Task<> pause(std::optional<QString> reason, Stop stop = {});
[[nodiscard]] QCoro::Task<> resume(Stop stop = {});
} // namespace TaskWatcher

namespace Skills {
[[nodiscard]] QCoro::Task<QList<EngineSkill>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<EngineAPIResult> install(QString name, std::optional<QString> source, Stop stop = {});
[[nodiscard]] QCoro::Task<EngineSkillDetail> detail(QString skillId, Stop stop = {});
[[nodiscard]] QCoro::Task<EngineSkill> setEnabled(QString skillId, bool enabled, Stop stop = {});
[[nodiscard]] QCoro::Task<MarketplaceSearchResult> browseMarketplace(Stop stop = {});
[[nodiscard]] QCoro::Task<QList<MarketplaceItem>> searchMarketplace(QString query, Stop stop = {});
[[nodiscard]] QCoro::Task<MarketplaceItem> marketplaceSkill(QString slug, Stop stop = {});
[[nodiscard]] QCoro::Task<EngineAPIResult> installFromMarketplace(QString slug, Stop stop = {});
} // namespace Skills

namespace Models {
[[nodiscard]] QCoro::Task<QList<EngineModelChoice>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<QList<ModelAlias>> aliases(Stop stop = {});
[[nodiscard]] QCoro::Task<EngineAPIResult> addCustom(CustomModelPayload model, Stop stop = {});
[[nodiscard]] QCoro::Task<> deleteCustom(QString modelId, Stop stop = {});
} // namespace Models

namespace Providers {
[[nodiscard]] QCoro::Task<QList<EngineProvider>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<> setKey(QString providerId, QString key, Stop stop = {});
[[nodiscard]] QCoro::Task<> deleteKey(QString providerId, Stop stop = {});
[[nodiscard]] QCoro::Task<ProviderTestResult> test(QString providerId, Stop stop = {});
[[nodiscard]] QCoro::Task<> setURL(QString providerId, QString url, Stop stop = {});
} // namespace Providers

namespace Extensions {
[[nodiscard]] QCoro::Task<QList<EngineExtension>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<EngineAPIResult> install(QString extensionId, Stop stop = {});
} // namespace Extensions

namespace Templates {
[[nodiscard]] QCoro::Task<QList<AgentTemplate>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<QString> get(QString name, Stop stop = {});
[[nodiscard]] QCoro::Task<QList<AgentProfile>> profiles(Stop stop = {});
[[nodiscard]] QCoro::Task<QList<EngineCommand>> commands(Stop stop = {});
} // namespace Templates

namespace Hatch {
[[nodiscard]] QCoro::Task<QList<HatchPackage>> list(Stop stop = {});
[[nodiscard]] QCoro::Task<QList<HatchInstance>> activeInstances(Stop stop = {});
[[nodiscard]] QCoro::Task<HatchDetail> detail(QString hatchId, Stop stop = {});
[[nodiscard]] QCoro::Task<HatchActivateResult> activate(QString hatchId, QMap<QString, QString> config, Stop stop = {});
[[nodiscard]] QCoro::Task<HatchCheckDepsResult> checkDeps(QString hatchId, Stop stop = {});
[[nodiscard]] QCoro::Task<HatchInstallDepsResult> installDeps(QString hatchId, Stop stop = {});
[[nodiscard]] QCoro::Task<> pauseInstance(QString instanceId, Stop stop = {});
[[nodiscard]] QCoro::Task<> resumeInstance(QString instanceId, Stop stop = {});
[[nodiscard]] QCoro::Task<> removeInstance(QString instanceId, Stop stop = {});
[[nodiscard]] QCoro::Task<HatchStats> instanceStats(QString instanceId, Stop stop = {});
[[nodiscard]] QCoro::Task<HatchSettingsResponse> settings(QString hatchId, Stop stop = {});
[[nodiscard]] QCoro::Task<> updateSettings(QString hatchId, QMap<QString, QString> values, Stop stop = {});
[[nodiscard]] QCoro::Task<HatchInstallResult> install(QString tomlContent, QString skillContent, Stop stop = {});
} // namespace Hatch

namespace Batch {
[[nodiscard]] QCoro::Task<BatchEstimateResponse> estimate(QList<QString> taskIds, BatchOptions options, Stop stop = {});
[[nodiscard]] QCoro::Task<BatchSubmitResponse> submit(QList<QString> taskIds, BatchOptions options, Stop stop = {});
[[nodiscard]] QCoro::Task<BatchStatusResponse> status(QString batchId, Stop stop = {});
[[nodiscard]] QCoro::Task<BatchResultsResponse> results(QString batchId, Stop stop = {});
[[nodiscard]] QCoro::Task<BatchCancelResponse> cancel(QString batchId, Stop stop = {});
[[nodiscard]] QCoro::Task<BatchListResponse> list(qint64 limit, std::optional<QString> status = std::nullopt, Stop stop = {});
} // namespace Batch

} // namespace pellory::engine::MarrowbyAPI
