// Agents, chat, sessions, memory, workspace files and approvals.
#include "engine/client/MarrowbyAPI.h"

#include "core/async/TaskHandle.h"
#include "engine/client/EngineWebSocketClient.h"
#include "engine/client/MarrowbyAPISupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pellory::engine::MarrowbyAPI {

using detail::client;
using detail::segment;
using detail::discard;
using detail::itemsOf;

namespace {

QString agentPath(const QString& agentId, const QString& tail = {})
{
    return QStringLiteral("/api/agents/") + segment(agentId) + tail;
}

QCoro::Task<QString> fileIdOf(QCoro::Task<UploadResp> task)
{
    const UploadResp response = co_await std::move(task);
    co_return response.fileId;
}

using ChatWriter = AsyncStream<ChatStreamEvent>::Writer;

// One WebSocket event as what the chat screen reads; false once the reply is over.
bool forward(const WSEvent& event, const ChatWriter& writer)
{
    using C = ChatStreamEvent;
    if (const auto* delta = event.get<WSEvent::TextDelta>()) {
        writer.yield(C{C::Chunk{delta->text}});
    } else if (const auto* start = event.get<WSEvent::ToolStart>()) {
        writer.yield(C{C::ToolUse{start->tool}});
    } else if (const auto* end = event.get<WSEvent::ToolEnd>()) {
        writer.yield(C{C::ToolEnd{end->tool, end->inputJson}});
    } else if (const auto* result = event.get<WSEvent::ToolResult>()) {
        writer.yield(C{C::ToolExecutionResult{result->tool, result->result, result->isError}});
    } else if (const auto* phase = event.get<WSEvent::Phase>()) {
        if (phase->name != QLatin1String("streaming") && phase->name != QLatin1String("done"))
            writer.yield(C{C::Phase{phase->name, phase->detail}});
    } else if (event.is<WSEvent::Thinking>()) {
        writer.yield(C{C::Phase{QStringLiteral("thinking"), QStringLiteral("Thinking\u2026")}});
    } else if (const auto* response = event.get<WSEvent::Response>()) {
        writer.yield(C{C::Done{response->inputTokens, response->outputTokens, response->costUSD, response->content}});
        return false;
    } else if (const auto* error = event.get<WSEvent::Error>()) {
        if (!error->message.isEmpty())
            writer.yield(C{C::Phase{QStringLiteral("wsError"), error->message}});
        return false;
    }
    return true;
}

QCoro::Task<> runChatStream(QString agentId, QString message, ChatWriter writer)
{
    const auto socket = EngineWebSocketManager::shared().client(agentId);
    // Subscribe before connecting, so no frame of the reply is missed.
    AsyncStream<WSEvent> events = socket->events();
    socket->connect();
    try {
        co_await socket->send(message, {});
    } catch (...) {
        writer.finish();
        co_return;
    }
    while (auto event = co_await events.next()) {
        if (!forward(*event, writer))
            break;
    }
    writer.finish();
}

} // namespace

// ---- Agents ----

QCoro::Task<AgentsListResult> Agents::list(std::optional<qint64> limit, Stop stop)
{
    return EngineConnection::shared().listAgents(limit, std::move(stop));
}
QCoro::Task<AgentSpawnResult> Agents::spawn(QString templateName, Stop stop)
{
    return client().post<AgentSpawnResult>(QStringLiteral("/api/agents"), AgentCreatePayload{QString(), templateName}, std::move(stop));
}
QCoro::Task<AgentSpawnResult> Agents::create(QString manifestToml, Stop stop)
{
    return client().post<AgentSpawnResult>(QStringLiteral("/api/agents"), AgentCreatePayload{manifestToml, std::nullopt}, std::move(stop));
}
QCoro::Task<> Agents::remove(QString agentId, Stop stop) { return client().del(agentPath(agentId), std::move(stop)); }
QCoro::Task<AgentSummary> Agents::get(QString agentId, Stop stop)
{
    return client().get<AgentSummary>(agentPath(agentId), std::nullopt, std::move(stop));
}
QCoro::Task<AgentSummary> Agents::updateIdentity(QString agentId, std::optional<QString> name, std::optional<QString> avatar,
                                                 std::optional<QString> description, Stop stop)
{
    return client().patch<AgentSummary>(agentPath(agentId, QStringLiteral("/identity")), AgentIdentityPatch{name, avatar, description},
                                        std::move(stop));
}
QCoro::Task<> Agents::setMode(QString agentId, QString mode, Stop stop)
{
    return EngineConnection::shared().setAgentMode(std::move(agentId), std::move(mode), std::move(stop));
}
QCoro::Task<AgentCloneResult> Agents::clone(QString agentId, Stop stop)
{
    return client().postEmpty<AgentCloneResult>(agentPath(agentId, QStringLiteral("/clone")), std::move(stop));
}
QCoro::Task<> Agents::stop(QString agentId, Stop stopToken)
{
    return EngineConnection::shared().stopAgent(std::move(agentId), std::move(stopToken));
}
QCoro::Task<AgentToolsConfig> Agents::tools(QString agentId, Stop stop)
{
    return client().get<AgentToolsConfig>(agentPath(agentId, QStringLiteral("/tools")), std::nullopt, std::move(stop));
}
QCoro::Task<AgentToolsConfig> Agents::setTools(QString agentId, QList<QString> tools, Stop stop)
{
    return client().put<AgentToolsConfig>(agentPath(agentId, QStringLiteral("/tools")), AgentToolsConfig{tools}, std::move(stop));
}
QCoro::Task<AgentSkillsConfig> Agents::skills(QString agentId, Stop stop)
{
    return client().get<AgentSkillsConfig>(agentPath(agentId, QStringLiteral("/skills")), std::nullopt, std::move(stop));
}
QCoro::Task<AgentSkillsConfig> Agents::setSkills(QString agentId, QList<QString> skills, Stop stop)
{
    return client().put<AgentSkillsConfig>(agentPath(agentId, QStringLiteral("/skills")), AgentSkillsConfig{skills}, std::move(stop));
}
QCoro::Task<AgentMCPConfig> Agents::mcpServers(QString agentId, Stop stop)
{
    return client().get<AgentMCPConfig>(agentPath(agentId, QStringLiteral("/mcp_servers")), std::nullopt, std::move(stop));
}
QCoro::Task<AgentMCPConfig> Agents::setMCPServers(QString agentId, QList<QString> servers, Stop stop)
{
    return client().put<AgentMCPConfig>(agentPath(agentId, QStringLiteral("/mcp_servers")), AgentMCPConfig{servers}, std::move(stop));
}
QCoro::Task<> Agents::setModel(QString agentId, QString model, Stop stop)
{
    return EngineConnection::shared().setAgentModel(std::move(agentId), std::move(model), std::move(stop));
}

// ---- Chat ----

QCoro::Task<EngineChatHistoryPayload> Chat::history(QString agentId, Stop stop)
{
    return EngineConnection::shared().sessionHistory(std::move(agentId), std::move(stop));
}
QCoro::Task<EngineChatSendResponse> Chat::sendMessage(QString agentId, QString message, QString idempotencyKey,
                                                      QList<EngineChatAttachment> attachments, Stop stop)
{
    QJsonArray list;
    for (const EngineChatAttachment& attachment : attachments)
        list.append(attachment.toJson());
    const QJsonObject body{{QStringLiteral("message"), message},
                           {QStringLiteral("idempotency_key"), idempotencyKey},
                           {QStringLiteral("attachments"), list}};
    return client().post<EngineChatSendResponse>(agentPath(agentId, QStringLiteral("/message")), body, std::move(stop));
}
QCoro::Task<> Chat::cancelRun(QString agentId, QString runId, Stop stop)
{
    return client().del(agentPath(agentId, QStringLiteral("/runs/") + segment(runId)), std::move(stop));
}
QCoro::Task<QString> Chat::upload(QString agentId, QByteArray data, QString mimeType, QString filename, Stop stop)
{
    return fileIdOf(client().upload<UploadResp>(agentPath(agentId, QStringLiteral("/upload")), std::move(data), std::move(mimeType),
                                                {{QStringLiteral("X-Filename"), filename}}, std::move(stop)));
}
AsyncStream<ChatStreamEvent> Chat::streamMessage(QString agentId, QString message)
{
    auto [stream, writer] = AsyncStream<ChatStreamEvent>::make();
    startDetached("chat-stream", [agentId = std::move(agentId), message = std::move(message), writer = writer] {
        return runChatStream(agentId, message, writer);
    });
    return std::move(stream);
}
QCoro::Task<QString> Chat::completion(QString prompt, QString model, std::optional<QString> system, Stop stop)
{
    return EngineConnection::shared().chatCompletion(std::move(prompt), std::move(model), std::move(system), std::move(stop));
}
QCoro::Task<AgentSessionDetail> Chat::sessionMessages(QString agentId, Stop stop)
{
    return EngineConnection::shared().sessionDetail(std::move(agentId), std::move(stop));
}

// ---- Sessions ----

QCoro::Task<QList<AgentSessionSummary>> Sessions::list(QString agentId, Stop stop)
{
    return itemsOf(client().get<Wrapper<AgentSessionSummary, "sessions">>(agentPath(agentId, QStringLiteral("/sessions")), std::nullopt,
                                                                          std::move(stop)));
}
QCoro::Task<SessionCreateResult> Sessions::create(QString agentId, Stop stop)
{
    return client().postEmpty<SessionCreateResult>(agentPath(agentId, QStringLiteral("/sessions")), std::move(stop));
}
QCoro::Task<SessionSwitchResult> Sessions::switchSession(QString agentId, QString sessionId, Stop stop)
{
    return EngineConnection::shared().switchSession(std::move(agentId), std::move(sessionId), std::move(stop));
}
QCoro::Task<> Sessions::remove(QString sessionId, Stop stop)
{
    return client().del(QStringLiteral("/api/sessions/") + segment(sessionId), std::move(stop));
}
QCoro::Task<SessionExportResult> Sessions::exportSession(QString sessionId, Stop stop)
{
    return client().postEmpty<SessionExportResult>(QStringLiteral("/api/sessions/%1/export").arg(segment(sessionId)), std::move(stop));
}
QCoro::Task<EngineAPIResult> Sessions::archive(QString sessionId, Stop stop)
{
    return client().postEmpty<EngineAPIResult>(QStringLiteral("/api/sessions/%1/archive").arg(segment(sessionId)), std::move(stop));
}
QCoro::Task<> Sessions::setLabel(QString sessionId, QString label, Stop stop)
{
    return EngineConnection::shared().setSessionLabel(std::move(sessionId), std::move(label), std::move(stop));
}
QCoro::Task<SessionLabelResult> Sessions::generateLabel(QString sessionId, Stop stop)
{
    return client().postEmpty<SessionLabelResult>(QStringLiteral("/api/sessions/%1/generate-label").arg(segment(sessionId)), std::move(stop));
}
QCoro::Task<EngineAPIResult> Sessions::prune(Stop stop)
{
    return client().postEmpty<EngineAPIResult>(QStringLiteral("/api/sessions/prune"), std::move(stop));
}
QCoro::Task<> Sessions::compact(QString agentId, Stop stop)
{
    return client().postEmptyDiscarding(agentPath(agentId, QStringLiteral("/session/compact")), std::move(stop));
}
QCoro::Task<> Sessions::reset(QString agentId, Stop stop)
{
    return client().postEmptyDiscarding(agentPath(agentId, QStringLiteral("/session/reset")), std::move(stop));
}

// ---- Memory ----

QCoro::Task<QList<MemoryKVEntry>> Memory::list(QString agentId, Stop stop)
{
    return itemsOf(client().get<Wrapper<MemoryKVEntry, "entries">>(QStringLiteral("/api/memory/agents/%1/kv").arg(segment(agentId)), std::nullopt,
                                                                   std::move(stop)));
}
QCoro::Task<MemoryKVEntry> Memory::get(QString agentId, QString key, Stop stop)
{
    return EngineConnection::shared().getMemory(std::move(agentId), std::move(key), std::move(stop));
}
QCoro::Task<> Memory::set(QString agentId, QString key, AnyCodable value, Stop stop)
{
    return EngineConnection::shared().setMemory(std::move(agentId), std::move(key), std::move(value), std::move(stop));
}
QCoro::Task<> Memory::remove(QString agentId, QString key, Stop stop)
{
    return EngineConnection::shared().deleteMemory(std::move(agentId), std::move(key), std::move(stop));
}

// ---- Files ----

QCoro::Task<QList<AgentFileEntry>> Files::list(QString agentId, Stop stop)
{
    return itemsOf(client().get<Wrapper<AgentFileEntry, "files">>(agentPath(agentId, QStringLiteral("/files")), std::nullopt, std::move(stop)));
}
QCoro::Task<AgentFileContent> Files::read(QString agentId, QString filename, Stop stop)
{
    return EngineConnection::shared().readAgentFile(std::move(agentId), std::move(filename), std::move(stop));
}
QCoro::Task<> Files::write(QString agentId, QString filename, QString content, Stop stop)
{
    return EngineConnection::shared().writeAgentFile(std::move(agentId), std::move(filename), std::move(content), std::move(stop));
}

// ---- Approvals ----

QCoro::Task<QList<ToolApprovalRequest>> Approvals::list(Stop stop)
{
    return itemsOf(client().get<Wrapper<ToolApprovalRequest, "approvals">>(QStringLiteral("/api/approvals"), std::nullopt, std::move(stop)));
}
QCoro::Task<ApprovalDecisionResult> Approvals::approve(QString approvalId, Stop stop)
{
    return EngineConnection::shared().approve(std::move(approvalId), std::move(stop));
}
QCoro::Task<ApprovalDecisionResult> Approvals::reject(QString approvalId, Stop stop)
{
    return EngineConnection::shared().reject(std::move(approvalId), std::move(stop));
}

} // namespace pellory::engine::MarrowbyAPI
