#pragma once

// The process's one connection to the engine: the REST client in use, the
// event stream that is read while the connection is configured, and the
// subscribers that receive every engine push. Main thread only.
//
// The typed operations of the endpoints that go through the connection are
// declared in EngineOperations.h.

#include "engine/client/AsyncStream.h"
#include "engine/client/EngineEvents.h"
#include "engine/client/EngineRESTClient.h"
#include "engine/client/EngineSSEClient.h"

#include "core/async/TaskHandle.h"
#include "engine/client/BatchRecords.h"
#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/AnyCodable.h"
#include "engine/protocol/ApprovalRecords.h"
#include "engine/protocol/BudgetRecords.h"
#include "engine/protocol/ChannelRecords.h"
#include "engine/protocol/ChatRecords.h"
#include "engine/protocol/HatchInstanceRecords.h"
#include "engine/protocol/HatchRecords.h"
#include "engine/protocol/MemoryRecords.h"
#include "engine/protocol/PairingRecords.h"
#include "engine/protocol/ProviderRecords.h"
#include "engine/protocol/ScheduleRecords.h"
#include "engine/protocol/SessionRecords.h"
#include "engine/protocol/TriggerRecords.h"
#include "engine/protocol/VaultNoteRecords.h"
#include "engine/protocol/VaultRecords.h"
#include "engine/protocol/WorkflowRecords.h"
#include "engine/protocol/WorkflowRunRecords.h"

#include <QMap>
#include <QUrl>
#include <QUuid>

#include <chrono>
#include <memory>
#include <optional>

namespace pellory::engine {

class EngineConnection : public std::enable_shared_from_this<EngineConnection> {
public:
    // Timings of the event stream; tests shorten them.
    struct StreamTimings {
        QList<double> backoffIntervals{0.25, 0.5, 1.0, 2.0, 4.0, 30.0};
        std::chrono::milliseconds timeout{60000};
    };

    // A connection of its own (tests); the application uses shared().
    [[nodiscard]] static std::shared_ptr<EngineConnection> create();
    [[nodiscard]] static EngineConnection& shared();
    // http://127.0.0.1:4200
    [[nodiscard]] static QUrl defaultBaseURL();

    ~EngineConnection();
    EngineConnection(const EngineConnection&) = delete;
    EngineConnection& operator=(const EngineConnection&) = delete;

    // A new REST client for this address and token, and a restarted event stream.
    void configure(const QUrl& baseURL, const std::optional<QString>& token);
    // Reaches requests from the next configure() on.
    void setErrorHandler(EngineErrorHook hook);
    // A copy of the client in use.
    [[nodiscard]] EngineRESTClient rest() const { return m_rest; }

    // Every push broadcast from now on, buffered without limit. Dropping the
    // stream unsubscribes.
    [[nodiscard]] AsyncStream<EnginePush> subscribe();
    void removeSubscriber(const QUuid& id);
    void broadcast(const EnginePush& push);
    // Restarts the event stream: the old one ends with engineDisconnected,
    // the new one starts with connected.
    void startEventStream(const QUrl& baseURL, const std::optional<QString>& token);

    [[nodiscard]] qsizetype subscriberCount() const { return m_subscribers.size(); }
    [[nodiscard]] bool isStreaming() const { return m_sseTask.isRunning(); }
    [[nodiscard]] const std::optional<EngineSSEClient>& sseClient() const { return m_sseClient; }

    // ---- typed operations: one engine endpoint each, with the client in use ----
    // Arguments go into paths unchanged; the REST client escapes what a path
    // cannot hold. Results of nothing still read the answer as JSON.

    [[nodiscard]] QCoro::Task<AgentsListResult> listAgents(std::optional<qint64> limit, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<EngineChatHistoryPayload> sessionHistory(QString agentId, std::stop_token stop = {});
    // The content of the first choice; empty when there is none.
    [[nodiscard]] QCoro::Task<QString> chatCompletion(QString prompt, QString model, std::optional<QString> systemPrompt,
                                                      std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<QList<CronJob>> listSchedules(bool includeDisabled, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<ApprovalDecisionResult> approve(QString approvalId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<ApprovalDecisionResult> reject(QString approvalId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<AgentSessionDetail> sessionDetail(QString agentId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<SessionSwitchResult> switchSession(QString agentId, QString sessionId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> setSessionLabel(QString sessionId, QString label, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<AgentBudgetDetail> agentBudget(QString agentId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<AgentBudgetDetail> agentBudgetDetail(QString agentId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> setAgentBudget(QString agentId, double dailyLimitUSD, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> updateAgentBudget(QString agentId, AgentBudgetSetPayload payload, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<WorkflowDetail> getWorkflow(QString workflowId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<WorkflowRunResult> runWorkflow(QString workflowId, std::optional<QString> input, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<AnyCodable> advanceWorkflow(QString workflowId, QString runId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<AnyCodable> skipWorkflowStep(QString workflowId, QString runId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<WorkflowRunStatus> workflowStatus(QString workflowId, QString runId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> setProviderKey(QString provider, QString key, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<ProviderTestResult> testProvider(QString provider, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> setProviderURL(QString provider, QString url, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> setAgentMode(QString agentId, QString mode, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> stopAgent(QString agentId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> setAgentModel(QString agentId, QString model, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<ChannelConfigureResult> configureChannel(QString channel, QMap<QString, QString> configuration,
                                                                       std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<ChannelTestResult> testChannel(QString channel, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> deleteBinding(qint64 index, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<MemoryKVEntry> getMemory(QString agentId, QString key, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> setMemory(QString agentId, QString key, AnyCodable value, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> deleteMemory(QString agentId, QString key, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<AgentFileContent> readAgentFile(QString agentId, QString filename, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> writeAgentFile(QString agentId, QString filename, QString content, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<TriggerSummary> updateTrigger(QString triggerId, bool enabled, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<HatchActivateResult> activateHatch(QString hatchId, QMap<QString, QString> configuration,
                                                                 std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<HatchCheckDepsResult> checkHatchDeps(QString hatchId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> pauseHatchInstance(QString instanceId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> resumeHatchInstance(QString instanceId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<HatchStats> hatchInstanceStats(QString instanceId, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> updateHatchSettings(QString hatchId, QMap<QString, QString> settings, std::stop_token stop = {});
    // The template as TOML, else as manifest, else empty.
    [[nodiscard]] QCoro::Task<QString> getTemplate(QString name, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<MarketplaceItem> skillhubSkill(QString slug, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<VaultNotesPage> listVaultNotes(std::optional<QString> folder, std::optional<QString> tag,
                                                             qint64 limit, qint64 offset, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<NoteDetail> getVaultNote(QString notePath, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<NoteDetail> updateVaultNote(QString notePath, NoteUpdatePayload payload, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<> deleteVaultNote(QString notePath, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<QList<VaultSearchResult>> searchVault(QString query, std::optional<QString> folder, qint64 limit,
                                                                    std::stop_token stop = {});
    // The machine figures, in the caller's own records.
    template <class Result>
    [[nodiscard]] QCoro::Task<Result> systemStats(std::stop_token stop = {})
    {
        return rest().get<Result>(QStringLiteral("/api/system/stats"), std::nullopt, std::move(stop));
    }
    template <class Result>
    [[nodiscard]] QCoro::Task<Result> systemProcesses(std::stop_token stop = {})
    {
        return rest().get<Result>(QStringLiteral("/api/system/processes"), std::nullopt, std::move(stop));
    }
    template <class Result>
    [[nodiscard]] QCoro::Task<Result> systemPorts(std::stop_token stop = {})
    {
        return rest().get<Result>(QStringLiteral("/api/system/ports"), std::nullopt, std::move(stop));
    }
    template <class Result, class Body>
    [[nodiscard]] QCoro::Task<Result> killProcess(Body body, std::stop_token stop = {})
    {
        return rest().post<Result>(QStringLiteral("/api/system/kill"), body, std::move(stop));
    }
    [[nodiscard]] QCoro::Task<BatchListResponse> listBatches(qint64 limit, std::optional<QString> status, std::stop_token stop = {});

    void setStreamTimings(StreamTimings timings) { m_streamTimings = std::move(timings); }
    // REST time-outs of the clients built from now on.
    void setRequestTimeouts(EngineRESTClient::Timeouts timeouts);

private:
    EngineConnection();
    static QCoro::Task<> streamTask(std::weak_ptr<EngineConnection> connection, EngineSSEClient client, std::stop_token stop);

    EngineRESTClient m_rest;
    std::optional<EngineSSEClient> m_sseClient;
    TaskHandle m_sseTask;
    QMap<QUuid, AsyncStream<EnginePush>::Writer> m_subscribers;
    EngineErrorHook m_restErrorHandler;
    StreamTimings m_streamTimings;
    EngineRESTClient::Timeouts m_requestTimeouts;
};

} // namespace pellory::engine
