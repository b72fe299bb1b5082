// Agents, chat, sessions, memory, files, approvals and the chat socket.
#include "RouteSupport.h"

#include "ChatScripts.h"

#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/ApprovalRecords.h"
#include "engine/protocol/ChatRecords.h"
#include "engine/protocol/CompletionRecords.h"
#include "engine/protocol/MemoryRecords.h"
#include "engine/protocol/SessionRecords.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

#include <toml++/toml.h>

using namespace pellory::engine;

namespace marrowby {

namespace {

const QString agents = QStringLiteral("agents");
const QString agentConfig = QStringLiteral("agent-config");
const QString memory = QStringLiteral("memory");
const QString files = QStringLiteral("files");
const QString approvals = QStringLiteral("approvals");
const QString sessions = QStringLiteral("sessions");

QJsonObject requireAgent(Engine& engine, const QString& id)
{
    auto agent = engine.store().get(agents, id);
    if (!agent)
        throw HttpError(404, QStringLiteral("Agent %1 not found").arg(id));
    return *agent;
}

// The agent's name from its manifest (name = "..."), if it says one.
QString manifestName(const QString& manifest)
{
    try {
        const toml::table table = toml::parse(manifest.toStdString());
        if (auto name = table["name"].value<std::string>())
            return QString::fromStdString(*name);
        if (auto name = table["agent"]["name"].value<std::string>())
            return QString::fromStdString(*name);
    } catch (const toml::parse_error&) {
        throw HttpError(400, QStringLiteral("The agent manifest is not valid TOML"));
    }
    return {};
}

// An agent's name names its folders, so it must be one plain path segment.
void requireUsableName(const QString& name)
{
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
        throw HttpError(400, QStringLiteral("Invalid agent name: \"%1\"").arg(name));
}

QJsonObject configOf(Engine& engine, const QString& id)
{
    return engine.store().get(agentConfig, id).value_or(QJsonObject{
        {QStringLiteral("tools"), QJsonArray{}}, {QStringLiteral("skills"), QJsonArray{}}, {QStringLiteral("mcp_servers"), QJsonArray{}}});
}

void putConfigList(Engine& engine, const QString& id, const QString& key, const QJsonArray& list)
{
    QJsonObject config = configOf(engine, id);
    config.insert(key, list);
    engine.store().put(agentConfig, id, config);
}

QString memoryKey(const QString& agentId, const QString& key) { return agentId + QLatin1Char('\n') + key; }

// Answers one chat message on the socket the way the engine streams a reply.
void streamReply(Engine& engine, QPointer<QWebSocket> socket, const QString& agentId, const QString& content)
{
    auto send = [socket](const QJsonObject& frame) {
        if (socket)
            socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    };
    if (content.contains(QLatin1String("[needs approval]"))) {
        ToolApprovalRequest request;
        request.id = newId(QStringLiteral("approval"));
        request.agentId = agentId;
        request.toolName = QStringLiteral("shell");
        request.description = QStringLiteral("Run a command");
        request.requestedAt = nowText();
        request.status = QStringLiteral("pending");
        engine.store().put(approvals, request.id, request.toJson());
        engine.events().publish(QStringLiteral("approval_requested"),
                                QJsonObject{{QStringLiteral("request_id"), request.id},
                                            {QStringLiteral("tool_name"), request.toolName},
                                            {QStringLiteral("agent_id"), agentId}},
                                agentId, QStringLiteral("Agent"));
    }
    if (content.contains(QLatin1String("[fail]"))) {
        send({{QStringLiteral("type"), QStringLiteral("error")}, {QStringLiteral("content"), QStringLiteral("The agent failed")}});
        return;
    }
    const QString reply = QStringLiteral("You said: ") + content;
    QList<QJsonObject> frames;
    frames.append({{QStringLiteral("type"), QStringLiteral("thinking")}});
    frames.append({{QStringLiteral("type"), QStringLiteral("phase")}, {QStringLiteral("phase"), QStringLiteral("streaming")}});
    const QStringList words = reply.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString piece = (i == 0 ? QString() : QStringLiteral(" ")) + words.at(i);
        frames.append({{QStringLiteral("type"), QStringLiteral("text_delta")}, {QStringLiteral("content"), piece}});
    }
    frames.append({{QStringLiteral("type"), QStringLiteral("phase")}, {QStringLiteral("phase"), QStringLiteral("done")}});
    frames.append({{QStringLiteral("type"), QStringLiteral("response")},
                   {QStringLiteral("content"), reply},
                   {QStringLiteral("input_tokens"), qint64(content.size())},
                   {QStringLiteral("output_tokens"), qint64(reply.size())},
                   {QStringLiteral("iterations"), 1},
                   {QStringLiteral("cost_usd"), 0.0}});
    if (!socket)
        return;
    // A little apart, so the reply arrives as a stream.
    for (qsizetype i = 0; i < frames.size(); ++i)
        QTimer::singleShot(int(i) * 5, socket.data(), [send, frame = frames.at(i)] { send(frame); });
    engine.events().publish(QStringLiteral("agent_message"), reply, agentId, QStringLiteral("Agent"));
}

} // namespace

MARROWBY_ROUTE_GROUP(AgentRoutes)
{
    Store& store = engine.store();

    routes.get(QStringLiteral("/api/agents"), [&store](const HttpRequest& request) {
        QJsonArray list = arrayOf(store.list(agents));
        bool ok = false;
        const int limit = request.query.queryItemValue(QStringLiteral("limit")).toInt(&ok);
        if (ok && limit >= 0)
            while (list.size() > limit)
                list.removeLast();
        return HttpResponse::json(list);
    });
    routes.post(QStringLiteral("/api/agents"), [&engine, &store](const HttpRequest& request) {
        const auto payload = decodeBody<AgentCreatePayload>(request);
        QString name = payload.templateName.value_or(QString());
        if (!payload.manifestToml.isEmpty())
            name = manifestName(payload.manifestToml);
        if (name.isEmpty())
            name = QStringLiteral("Agent");
        requireUsableName(name);
        AgentSummary agent;
        agent.id = newId(QStringLiteral("agent"));
        agent.name = name;
        agent.status = QStringLiteral("idle");
        agent.mode = QStringLiteral("assist");
        agent.model = QStringLiteral("llama3.2");
        agent.createdAt = QDateTime::currentDateTimeUtc();
        store.put(agents, agent.id, agent.toJson());
        store.put(QStringLiteral("agent-manifests"), agent.id, {{QStringLiteral("manifest"), payload.manifestToml}});
        engine.events().publish(QStringLiteral("agent_spawned"), name, agent.id, name);
        return record(AgentSpawnResult{agent.id, name}, 201);
    });
    routes.get(QStringLiteral("/api/agents/:id"), [&engine](const HttpRequest& request) {
        return HttpResponse::json(requireAgent(engine, request.param(QStringLiteral("id"))));
    });
    routes.del(QStringLiteral("/api/agents/:id"), [&engine, &store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        const QJsonObject agent = requireAgent(engine, id);
        store.remove(agents, id);
        store.remove(agentConfig, id);
        engine.events().publish(QStringLiteral("agent_terminated"), agent.value(QStringLiteral("name")).toString(), id);
        return HttpResponse::noContent();
    });
    routes.patch(QStringLiteral("/api/agents/:id/identity"), [&engine, &store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        QJsonObject agent = requireAgent(engine, id);
        const auto patch = decodeBody<AgentIdentityPatch>(request);
        if (patch.name) {
            requireUsableName(*patch.name);
            agent.insert(QStringLiteral("name"), *patch.name);
        }
        QJsonObject metadata = agent.value(QStringLiteral("metadata")).toObject();
        if (patch.avatar)
            metadata.insert(QStringLiteral("avatar"), *patch.avatar);
        if (patch.description)
            metadata.insert(QStringLiteral("description"), *patch.description);
        agent.insert(QStringLiteral("metadata"), metadata);
        store.put(agents, id, agent);
        return HttpResponse::json(agent);
    });
    auto setField = [&engine, &store](const QString& key) {
        return [&engine, &store, key](const HttpRequest& request) {
            const QString id = request.param(QStringLiteral("id"));
            QJsonObject agent = requireAgent(engine, id);
            const QJsonValue value = bodyObject(request).value(key);
            if (!value.isString())
                throw HttpError(400, QStringLiteral("\"%1\" must be text").arg(key));
            agent.insert(key, value);
            store.put(agents, id, agent);
            return ok();
        };
    };
    routes.put(QStringLiteral("/api/agents/:id/mode"), setField(QStringLiteral("mode")));
    routes.put(QStringLiteral("/api/agents/:id/model"), setField(QStringLiteral("model")));
    routes.post(QStringLiteral("/api/agents/:id/clone"), [&engine, &store](const HttpRequest& request) {
        QJsonObject agent = requireAgent(engine, request.param(QStringLiteral("id")));
        const QString id = newId(QStringLiteral("agent"));
        agent.insert(QStringLiteral("id"), id);
        agent.insert(QStringLiteral("name"), agent.value(QStringLiteral("name")).toString() + QStringLiteral(" (copy)"));
        store.put(agents, id, agent);
        return record(AgentCloneResult{id});
    });
    routes.post(QStringLiteral("/api/agents/:id/stop"), [&engine, &store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        QJsonObject agent = requireAgent(engine, id);
        agent.insert(QStringLiteral("status"), QStringLiteral("stopped"));
        store.put(agents, id, agent);
        return ok();
    });
    const std::pair<const char*, const char*> configLists[] = {{"tools", "tools"}, {"skills", "skills"}, {"mcp_servers", "mcp_servers"}};
    for (const auto& [segment, key] : configLists) {
        const QString path = QStringLiteral("/api/agents/:id/") + QLatin1String(segment);
        const QString member = QLatin1String(key);
        routes.get(path, [&engine, member](const HttpRequest& request) {
            const QString id = request.param(QStringLiteral("id"));
            requireAgent(engine, id);
            return HttpResponse::json(QJsonObject{{member, configOf(engine, id).value(member)}});
        });
        routes.put(path, [&engine, member](const HttpRequest& request) {
            const QString id = request.param(QStringLiteral("id"));
            requireAgent(engine, id);
            const QJsonValue list = bodyObject(request).value(member);
            if (!list.isArray())
                throw HttpError(400, QStringLiteral("\"%1\" must be a list").arg(member));
            putConfigList(engine, id, member, list.toArray());
            return HttpResponse::json(QJsonObject{{member, list}});
        });
    }

    // Chat.
    routes.get(QStringLiteral("/api/agents/:id/session"), [&engine](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        requireAgent(engine, id);
        EngineChatHistoryPayload history;
        history.agentId = id;
        history.sessionId = QStringLiteral("main");
        AgentSessionDetail detail;
        detail.id = QStringLiteral("main");
        // One answer read as either record.
        return HttpResponse::json(merged(history.toJson(), detail.toJson()));
    });
    routes.post(QStringLiteral("/api/agents/:id/message"), [&engine](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        requireAgent(engine, id);
        const QJsonObject body = bodyObject(request);
        const QString message = body.value(QStringLiteral("message")).toString();
        ChatScripts::shared().noteRestMessage(id);
        EngineChatSendResponse response;
        response.response = QStringLiteral("You said: ") + message;
        response.inputTokens = message.size();
        response.outputTokens = response.response.size();
        response.iterations = 1;
        engine.events().publish(QStringLiteral("agent_message"), response.response, id, QStringLiteral("Agent"));
        return record(response);
    });
    routes.del(QStringLiteral("/api/agents/:id/runs/:run"), [](const HttpRequest&) { return HttpResponse::noContent(); });
    routes.post(QStringLiteral("/api/agents/:id/upload"), [&engine](const HttpRequest& request) {
        requireAgent(engine, request.param(QStringLiteral("id")));
        if (request.body.isEmpty())
            throw HttpError(400, QStringLiteral("The upload is empty"));
        return HttpResponse::json(QJsonObject{{QStringLiteral("file_id"), newId(QStringLiteral("file"))},
                                              {QStringLiteral("filename"), QString::fromUtf8(request.header("x-filename"))},
                                              {QStringLiteral("size"), qint64(request.body.size())}});
    });
    routes.post(QStringLiteral("/v1/chat/completions"), [](const HttpRequest& request) {
        const auto completion = decodeBody<OpenAICompletionRequest>(request);
        QString prompt;
        for (const auto& message : completion.messages) {
            if (message.role == QLatin1String("user"))
                prompt = message.content;
        }
        OpenAICompletionResponse response;
        response.id = newId(QStringLiteral("completion"));
        response.model = completion.model;
        OpenAICompletionResponse::Choice choice;
        choice.message = {QStringLiteral("assistant"), QStringLiteral("You said: ") + prompt};
        choice.finishReason = QStringLiteral("stop");
        response.choices.append(choice);
        return record(response);
    });

    // Sessions.
    routes.get(QStringLiteral("/api/agents/:id/sessions"), [&engine, &store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        requireAgent(engine, id);
        QJsonArray list;
        for (const QJsonObject& session : store.list(sessions)) {
            if (session.value(QStringLiteral("agent")).toString() == id)
                list.append(session.value(QStringLiteral("summary")));
        }
        return listOf("sessions", list);
    });
    routes.post(QStringLiteral("/api/agents/:id/sessions"), [&engine, &store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        requireAgent(engine, id);
        AgentSessionSummary summary;
        summary.id = newId(QStringLiteral("session"));
        summary.createdAt = nowText();
        summary.messageCount = 0;
        store.put(sessions, summary.id, {{QStringLiteral("agent"), id}, {QStringLiteral("summary"), summary.toJson()}});
        return record(SessionCreateResult{summary.id, std::nullopt, summary.createdAt}, 201);
    });
    routes.post(QStringLiteral("/api/agents/:id/sessions/:session/switch"), [&engine, &store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        const QString chosen = request.param(QStringLiteral("session"));
        requireAgent(engine, id);
        const auto target = store.get(sessions, chosen);
        if (!target || target->value(QStringLiteral("agent")).toString() != id)
            return notFound(QStringLiteral("Session"));
        // The chosen session becomes the agent's only active one.
        for (QJsonObject session : store.list(sessions)) {
            if (session.value(QStringLiteral("agent")).toString() != id)
                continue;
            QJsonObject summary = session.value(QStringLiteral("summary")).toObject();
            const QString sessionId = summary.value(QStringLiteral("id")).toString();
            summary.insert(QStringLiteral("active"), sessionId == chosen);
            session.insert(QStringLiteral("summary"), summary);
            store.put(sessions, sessionId, session);
        }
        return record(SessionSwitchResult{QStringLiteral("switched"), chosen});
    });
    routes.del(QStringLiteral("/api/sessions/:session"), [&store](const HttpRequest& request) {
        if (!store.remove(sessions, request.param(QStringLiteral("session"))))
            return notFound(QStringLiteral("Session"));
        return HttpResponse::noContent();
    });
    routes.post(QStringLiteral("/api/sessions/:session/export"), [](const HttpRequest& request) {
        return record(SessionExportResult{QString(), QStringLiteral("markdown"), request.param(QStringLiteral("session")) + QStringLiteral(".md")});
    });
    routes.post(QStringLiteral("/api/sessions/:session/archive"), [](const HttpRequest&) {
        return record(EngineAPIResult{true, QStringLiteral("Archived"), std::nullopt});
    });
    routes.put(QStringLiteral("/api/sessions/:session/label"), [](const HttpRequest& request) {
        if (!bodyObject(request).value(QStringLiteral("label")).isString())
            throw HttpError(400, QStringLiteral("\"label\" must be text"));
        return ok();
    });
    routes.post(QStringLiteral("/api/sessions/:session/generate-label"), [](const HttpRequest&) {
        return record(SessionLabelResult{QStringLiteral("Conversation")});
    });
    routes.post(QStringLiteral("/api/sessions/prune"), [](const HttpRequest&) {
        return record(EngineAPIResult{true, QStringLiteral("Pruned 0 sessions"), std::nullopt});
    });
    routes.post(QStringLiteral("/api/agents/:id/session/compact"), [](const HttpRequest&) { return ok(); });
    routes.post(QStringLiteral("/api/agents/:id/session/reset"), [](const HttpRequest&) { return ok(); });

    // Memory.
    routes.get(QStringLiteral("/api/memory/agents/:id/kv"), [&store](const HttpRequest& request) {
        const QString prefix = request.param(QStringLiteral("id")) + QLatin1Char('\n');
        QJsonArray entries;
        for (const QJsonObject& entry : store.list(memory)) {
            if (entry.value(QStringLiteral("owner")).toString() + QLatin1Char('\n') == prefix)
                entries.append(entry.value(QStringLiteral("entry")));
        }
        return listOf("entries", entries);
    });
    routes.get(QStringLiteral("/api/memory/agents/:id/kv/:key"), [&store](const HttpRequest& request) {
        const auto entry = store.get(memory, memoryKey(request.param(QStringLiteral("id")), request.param(QStringLiteral("key"))));
        if (!entry)
            return notFound(QStringLiteral("Memory key"));
        return HttpResponse::json(entry->value(QStringLiteral("entry")));
    });
    routes.put(QStringLiteral("/api/memory/agents/:id/kv/:key"), [&store](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        if (!body.contains(QStringLiteral("value")))
            throw HttpError(400, QStringLiteral("\"value\" is missing"));
        const QString owner = request.param(QStringLiteral("id"));
        const QString key = request.param(QStringLiteral("key"));
        const QJsonObject entry{{QStringLiteral("key"), key}, {QStringLiteral("value"), body.value(QStringLiteral("value"))},
                                {QStringLiteral("updated_at"), nowText()}};
        store.put(memory, memoryKey(owner, key), {{QStringLiteral("owner"), owner}, {QStringLiteral("entry"), entry}});
        return ok();
    });
    routes.del(QStringLiteral("/api/memory/agents/:id/kv/:key"), [&store](const HttpRequest& request) {
        if (!store.remove(memory, memoryKey(request.param(QStringLiteral("id")), request.param(QStringLiteral("key")))))
            return notFound(QStringLiteral("Memory key"));
        return HttpResponse::noContent();
    });

    // Workspace files. A file name is one plain path segment.
    const auto requireFileName = [](const HttpRequest& request) {
        const QString name = request.param(QStringLiteral("name"));
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
            throw HttpError(400, QStringLiteral("Invalid file name: \"%1\"").arg(name));
        return name;
    };
    routes.get(QStringLiteral("/api/agents/:id/files"), [&engine, &store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        requireAgent(engine, id);
        QJsonArray list;
        for (const QJsonObject& file : store.list(files)) {
            if (file.value(QStringLiteral("owner")).toString() == id)
                list.append(AgentFileEntry{file.value(QStringLiteral("filename")).toString(),
                                           qint64(file.value(QStringLiteral("content")).toString().toUtf8().size()),
                                           file.value(QStringLiteral("modified_at")).toString()}.toJson());
        }
        return listOf("files", list);
    });
    routes.get(QStringLiteral("/api/agents/:id/files/:name"), [&store, requireFileName](const HttpRequest& request) {
        requireFileName(request);
        const auto file = store.get(files, memoryKey(request.param(QStringLiteral("id")), request.param(QStringLiteral("name"))));
        if (!file)
            return notFound(QStringLiteral("File"));
        return record(AgentFileContent{file->value(QStringLiteral("filename")).toString(),
                                       file->value(QStringLiteral("content")).toString(), QStringLiteral("utf-8")});
    });
    routes.put(QStringLiteral("/api/agents/:id/files/:name"), [&engine, &store, requireFileName](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        requireAgent(engine, id);
        requireFileName(request);
        const QJsonValue content = bodyObject(request).value(QStringLiteral("content"));
        if (!content.isString())
            throw HttpError(400, QStringLiteral("\"content\" must be text"));
        const QString name = request.param(QStringLiteral("name"));
        store.put(files, memoryKey(id, name), {{QStringLiteral("owner"), id}, {QStringLiteral("filename"), name},
                                               {QStringLiteral("content"), content}, {QStringLiteral("modified_at"), nowText()}});
        return ok();
    });

    // Approvals.
    routes.get(QStringLiteral("/api/approvals"), [&store](const HttpRequest&) {
        QJsonArray pending;
        for (const QJsonObject& approval : store.list(approvals)) {
            if (approval.value(QStringLiteral("status")).toString() == QLatin1String("pending"))
                pending.append(approval);
        }
        return listOf("approvals", pending);
    });
    auto decide = [&store](const QString& verdict) {
        return [&store, verdict](const HttpRequest& request) {
            const QString id = request.param(QStringLiteral("id"));
            auto approval = store.get(approvals, id);
            if (!approval)
                return notFound(QStringLiteral("Approval"));
            approval->insert(QStringLiteral("status"), verdict);
            store.put(approvals, id, *approval);
            return record(ApprovalDecisionResult{id, verdict, nowText(), std::nullopt});
        };
    };
    routes.post(QStringLiteral("/api/approvals/:id/approve"), decide(QStringLiteral("approved")));
    routes.post(QStringLiteral("/api/approvals/:id/reject"), decide(QStringLiteral("rejected")));

    // The chat socket of one agent.
    routes.websocket(QStringLiteral("/api/agents/:id/ws"), [&engine](const HttpRequest& request, QWebSocket* socket) {
        const QString agentId = request.param(QStringLiteral("id"));
        QPointer<QWebSocket> guard(socket);
        socket->sendTextMessage(QStringLiteral("{\"type\":\"connected\"}"));
        ChatScripts::shared().attach(agentId, socket);
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [&engine, guard, agentId](const QString& text) {
            const QJsonObject frame = pellory::json::tryParse(text.toUtf8()).value_or(QJsonValue()).toObject();
            const QString type = frame.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("ping")) {
                if (guard)
                    guard->sendTextMessage(QStringLiteral("{\"type\":\"pong\"}"));
            } else if (type == QLatin1String("message")) {
                ChatScripts::shared().noteSocketMessage(agentId);
                if (auto turn = ChatScripts::shared().takeTurn(agentId))
                    ChatScripts::play(guard, *turn);
                else
                    streamReply(engine, guard, agentId, frame.value(QStringLiteral("content")).toString());
            } else if (guard) {
                guard->sendTextMessage(QStringLiteral("{\"type\":\"error\",\"content\":\"Unknown frame\"}"));
            }
        });
    });
}

} // namespace marrowby
