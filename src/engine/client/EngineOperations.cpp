// The typed operations of the engine connection: each copies the client in
// use at its start and performs one request with that copy. Requests are
// made before they are awaited: GCC 12 miscompiles string literals that live
// inside a co_await expression.
#include "engine/client/EngineConnection.h"

#include "engine/client/EngineEnvelopes.h"
#include "engine/protocol/CompletionRecords.h"

#include <QJsonObject>

namespace pellory::engine {

namespace {

QJsonObject mapObject(const QMap<QString, QString>& map)
{
    QJsonObject object;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// A note path is escaped exactly once, so a blank arrives as %20, a "%" as %25
// and "/" keeps separating folders. The joining escapes everything but "%XX",
// so the note's own "%" is escaped here.
QString notePath(const QString& path)
{
    return QStringLiteral("/api/vault/notes/") + QString(path).replace(QLatin1Char('%'), QStringLiteral("%25"));
}

// An id or name as one path segment.
QString segment(const QString& text)
{
    return EngineRESTClient::pathSegment(text);
}

} // namespace

QCoro::Task<AgentsListResult> EngineConnection::listAgents(std::optional<qint64> limit, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    std::optional<QueryItems> query;
    if (limit)
        query = QueryItems{{QStringLiteral("limit"), QString::number(*limit)}};
    AgentsListResult result;
    auto pending = client.get<QList<AgentSummary>>(QStringLiteral("/api/agents"), query, stop);
    result.agents = co_await std::move(pending);
    result.total = result.agents.size();
    result.limit = limit;
    co_return result;
}

QCoro::Task<EngineChatHistoryPayload> EngineConnection::sessionHistory(QString agentId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<EngineChatHistoryPayload>(QStringLiteral("/api/agents/%1/session").arg(segment(agentId)), std::nullopt, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<QString> EngineConnection::chatCompletion(QString prompt, QString model, std::optional<QString> systemPrompt,
                                                      std::stop_token stop)
{
    const EngineRESTClient client = rest();
    OpenAICompletionRequest request;
    request.model = model;
    if (systemPrompt)
        request.messages.append({QStringLiteral("system"), *systemPrompt});
    request.messages.append({QStringLiteral("user"), prompt});
    request.stream = false;
    auto pending = client.post<OpenAICompletionResponse>(QStringLiteral("/v1/chat/completions"), request, stop);
    const auto response = co_await std::move(pending);
    co_return response.choices.isEmpty() ? QString() : response.choices.first().message.content;
}

QCoro::Task<QList<CronJob>> EngineConnection::listSchedules(bool includeDisabled, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    std::optional<QueryItems> query;
    if (includeDisabled)
        query = QueryItems{{QStringLiteral("include_disabled"), QStringLiteral("true")}};
    auto pending = client.get<Wrapper<CronJob, "schedules">>(QStringLiteral("/api/schedules"), query, stop);
    co_return (co_await std::move(pending)).items;
}

QCoro::Task<ApprovalDecisionResult> EngineConnection::approve(QString approvalId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<ApprovalDecisionResult>(QStringLiteral("/api/approvals/%1/approve").arg(segment(approvalId)), stop);
    co_return co_await std::move(pending);
}

QCoro::Task<ApprovalDecisionResult> EngineConnection::reject(QString approvalId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<ApprovalDecisionResult>(QStringLiteral("/api/approvals/%1/reject").arg(segment(approvalId)), stop);
    co_return co_await std::move(pending);
}

QCoro::Task<AgentSessionDetail> EngineConnection::sessionDetail(QString agentId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<AgentSessionDetail>(QStringLiteral("/api/agents/%1/session").arg(segment(agentId)), std::nullopt, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<SessionSwitchResult> EngineConnection::switchSession(QString agentId, QString sessionId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<SessionSwitchResult>(
        QStringLiteral("/api/agents/%1/sessions/%2/switch").arg(segment(agentId), segment(sessionId)), stop);
    co_return co_await std::move(pending);
}

QCoro::Task<> EngineConnection::setSessionLabel(QString sessionId, QString label, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.put<AnyCodable>(QStringLiteral("/api/sessions/%1/label").arg(segment(sessionId)),
                                    QJsonObject{{QStringLiteral("label"), label}}, stop);
    co_await std::move(pending);
}

QCoro::Task<AgentBudgetDetail> EngineConnection::agentBudget(QString agentId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<AgentBudgetDetail>(QStringLiteral("/api/budget/agents/%1").arg(segment(agentId)), std::nullopt, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<AgentBudgetDetail> EngineConnection::agentBudgetDetail(QString agentId, std::stop_token stop)
{
    return agentBudget(std::move(agentId), std::move(stop));
}

QCoro::Task<> EngineConnection::setAgentBudget(QString agentId, double dailyLimitUSD, std::stop_token stop)
{
    AgentBudgetSetPayload payload;
    payload.maxCostPerDayUSD = dailyLimitUSD;
    return updateAgentBudget(std::move(agentId), payload, std::move(stop));
}

QCoro::Task<> EngineConnection::updateAgentBudget(QString agentId, AgentBudgetSetPayload payload, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.put<AnyCodable>(QStringLiteral("/api/budget/agents/%1").arg(segment(agentId)), payload, stop);
    co_await std::move(pending);
}

QCoro::Task<WorkflowDetail> EngineConnection::getWorkflow(QString workflowId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<WorkflowDetail>(QStringLiteral("/api/workflows/%1").arg(segment(workflowId)), std::nullopt, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<WorkflowRunResult> EngineConnection::runWorkflow(QString workflowId, std::optional<QString> input, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.post<WorkflowRunResult>(QStringLiteral("/api/workflows/%1/run").arg(segment(workflowId)),
                                                      QJsonObject{{QStringLiteral("input"), input.value_or(QString())}}, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<AnyCodable> EngineConnection::advanceWorkflow(QString workflowId, QString runId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<AnyCodable>(QStringLiteral("/api/workflows/%1/runs/%2/advance").arg(segment(workflowId), segment(runId)), stop);
    co_return co_await std::move(pending);
}

QCoro::Task<AnyCodable> EngineConnection::skipWorkflowStep(QString workflowId, QString runId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<AnyCodable>(QStringLiteral("/api/workflows/%1/runs/%2/skip").arg(segment(workflowId), segment(runId)), stop);
    co_return co_await std::move(pending);
}

QCoro::Task<WorkflowRunStatus> EngineConnection::workflowStatus(QString workflowId, QString runId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<WorkflowRunStatus>(QStringLiteral("/api/workflows/%1/runs/%2/status").arg(segment(workflowId), segment(runId)),
                                                     std::nullopt, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<> EngineConnection::setProviderKey(QString provider, QString key, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.post<AnyCodable>(QStringLiteral("/api/providers/%1/key").arg(segment(provider)), QJsonObject{{QStringLiteral("key"), key}}, stop);
    co_await std::move(pending);
}

QCoro::Task<ProviderTestResult> EngineConnection::testProvider(QString provider, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<ProviderTestResult>(QStringLiteral("/api/providers/%1/test").arg(segment(provider)), stop);
    co_return co_await std::move(pending);
}

QCoro::Task<> EngineConnection::setProviderURL(QString provider, QString url, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.put<AnyCodable>(QStringLiteral("/api/providers/%1/url").arg(segment(provider)), QJsonObject{{QStringLiteral("url"), url}}, stop);
    co_await std::move(pending);
}

QCoro::Task<> EngineConnection::setAgentMode(QString agentId, QString mode, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.put<AnyCodable>(QStringLiteral("/api/agents/%1/mode").arg(segment(agentId)), AgentModePayload{mode}, stop);
    co_await std::move(pending);
}

QCoro::Task<> EngineConnection::stopAgent(QString agentId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<AnyCodable>(QStringLiteral("/api/agents/%1/stop").arg(segment(agentId)), stop);
    co_await std::move(pending);
}

QCoro::Task<> EngineConnection::setAgentModel(QString agentId, QString model, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.put<AnyCodable>(QStringLiteral("/api/agents/%1/model").arg(segment(agentId)), AgentSetModelPayload{model}, stop);
    co_await std::move(pending);
}

QCoro::Task<ChannelConfigureResult> EngineConnection::configureChannel(QString channel, QMap<QString, QString> configuration,
                                                                       std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.post<ChannelConfigureResult>(QStringLiteral("/api/channels/%1/configure").arg(segment(channel)),
                                                           ChannelConfigPayload{configuration}, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<ChannelTestResult> EngineConnection::testChannel(QString channel, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<ChannelTestResult>(QStringLiteral("/api/channels/%1/test").arg(segment(channel)), stop);
    co_return co_await std::move(pending);
}

QCoro::Task<> EngineConnection::deleteBinding(qint64 index, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.del(QStringLiteral("/api/bindings/%1").arg(index), stop);
    co_await std::move(pending);
}

QCoro::Task<MemoryKVEntry> EngineConnection::getMemory(QString agentId, QString key, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<MemoryKVEntry>(QStringLiteral("/api/memory/agents/%1/kv/%2").arg(segment(agentId), segment(key)), std::nullopt, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<> EngineConnection::setMemory(QString agentId, QString key, AnyCodable value, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.put<AnyCodable>(QStringLiteral("/api/memory/agents/%1/kv/%2").arg(segment(agentId), segment(key)), MemorySetPayload{value}, stop);
    co_await std::move(pending);
}

QCoro::Task<> EngineConnection::deleteMemory(QString agentId, QString key, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.del(QStringLiteral("/api/memory/agents/%1/kv/%2").arg(segment(agentId), segment(key)), stop);
    co_await std::move(pending);
}

QCoro::Task<AgentFileContent> EngineConnection::readAgentFile(QString agentId, QString filename, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<AgentFileContent>(QStringLiteral("/api/agents/%1/files/%2").arg(segment(agentId), segment(filename)), std::nullopt, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<> EngineConnection::writeAgentFile(QString agentId, QString filename, QString content, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.put<AnyCodable>(QStringLiteral("/api/agents/%1/files/%2").arg(segment(agentId), segment(filename)),
                                    QJsonObject{{QStringLiteral("content"), content}}, stop);
    co_await std::move(pending);
}

QCoro::Task<TriggerSummary> EngineConnection::updateTrigger(QString triggerId, bool enabled, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.put<TriggerSummary>(QStringLiteral("/api/triggers/%1").arg(segment(triggerId)), TriggerTogglePayload{enabled}, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<HatchActivateResult> EngineConnection::activateHatch(QString hatchId, QMap<QString, QString> configuration,
                                                                 std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.post<HatchActivateResult>(QStringLiteral("/api/hatches/%1/activate").arg(segment(hatchId)),
                                                        QJsonObject{{QStringLiteral("config"), mapObject(configuration)}}, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<HatchCheckDepsResult> EngineConnection::checkHatchDeps(QString hatchId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<HatchCheckDepsResult>(QStringLiteral("/api/hatches/%1/check-deps").arg(segment(hatchId)), stop);
    co_return co_await std::move(pending);
}

QCoro::Task<> EngineConnection::pauseHatchInstance(QString instanceId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<AnyCodable>(QStringLiteral("/api/hatches/instances/%1/pause").arg(segment(instanceId)), stop);
    co_await std::move(pending);
}

QCoro::Task<> EngineConnection::resumeHatchInstance(QString instanceId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.postEmpty<AnyCodable>(QStringLiteral("/api/hatches/instances/%1/resume").arg(segment(instanceId)), stop);
    co_await std::move(pending);
}

QCoro::Task<HatchStats> EngineConnection::hatchInstanceStats(QString instanceId, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<HatchStats>(QStringLiteral("/api/hatches/instances/%1/stats").arg(segment(instanceId)), std::nullopt, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<> EngineConnection::updateHatchSettings(QString hatchId, QMap<QString, QString> settings, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.put<AnyCodable>(QStringLiteral("/api/hatches/%1/settings").arg(segment(hatchId)), mapObject(settings), stop);
    co_await std::move(pending);
}

QCoro::Task<QString> EngineConnection::getTemplate(QString name, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<TemplateEnvelope>(QStringLiteral("/api/templates/%1").arg(segment(name)), std::nullopt, stop);
    const auto envelope = co_await std::move(pending);
    co_return envelope.toml ? *envelope.toml : envelope.manifest.value_or(QString());
}

QCoro::Task<MarketplaceItem> EngineConnection::skillhubSkill(QString slug, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<MarketplaceItem>(QStringLiteral("/api/skillhub/skill/%1").arg(segment(slug)), std::nullopt, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<VaultNotesPage> EngineConnection::listVaultNotes(std::optional<QString> folder, std::optional<QString> tag,
                                                             qint64 limit, qint64 offset, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    QueryItems query{{QStringLiteral("limit"), QString::number(limit)}, {QStringLiteral("offset"), QString::number(offset)}};
    if (folder)
        query.append({QStringLiteral("folder"), *folder});
    if (tag)
        query.append({QStringLiteral("tag"), *tag});
    auto pending = client.get<VaultNotesPage>(QStringLiteral("/api/vault/notes"), query, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<NoteDetail> EngineConnection::getVaultNote(QString path, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.get<NoteDetail>(notePath(path), std::nullopt, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<NoteDetail> EngineConnection::updateVaultNote(QString path, NoteUpdatePayload payload, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.put<NoteDetail>(notePath(path), payload, stop);
    co_return co_await std::move(pending);
}

QCoro::Task<> EngineConnection::deleteVaultNote(QString path, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    auto pending = client.del(notePath(path), stop);
    co_await std::move(pending);
}

QCoro::Task<QList<VaultSearchResult>> EngineConnection::searchVault(QString query, std::optional<QString> folder, qint64 limit,
                                                                    std::stop_token stop)
{
    const EngineRESTClient client = rest();
    QueryItems items{{QStringLiteral("query"), query}, {QStringLiteral("limit"), QString::number(limit)}};
    if (folder)
        items.append({QStringLiteral("folder"), *folder});
    auto pending = client.get<VaultSearchResponse>(QStringLiteral("/api/vault/search"), items, stop);
    co_return (co_await std::move(pending)).results;
}

QCoro::Task<BatchListResponse> EngineConnection::listBatches(qint64 limit, std::optional<QString> status, std::stop_token stop)
{
    const EngineRESTClient client = rest();
    QueryItems items{{QStringLiteral("limit"), QString::number(limit)}};
    if (status)
        items.append({QStringLiteral("status"), *status});
    auto pending = client.get<BatchListResponse>(QStringLiteral("/api/batch"), items, stop);
    co_return co_await std::move(pending);
}

} // namespace pellory::engine
