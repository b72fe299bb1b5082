#include "engine/protocol/ChatRecords.h"

#include "core/json/Json.h"
#include "engine/protocol/HashSupport.h"

#include <QJsonDocument>
#include <QUuid>

#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace pellory::engine {

QString newUuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// ---- ChatRole ----

QString rawValue(ChatRole role)
{
    switch (role) {
    case ChatRole::user: return u"user"_s;
    case ChatRole::assistant: return u"assistant"_s;
    case ChatRole::system: return u"system"_s;
    case ChatRole::tool: return u"tool"_s;
    }
    return {};
}

std::optional<ChatRole> fromRawValue(std::type_identity<ChatRole>, QStringView raw)
{
    if (raw == u"user") return ChatRole::user;
    if (raw == u"assistant") return ChatRole::assistant;
    if (raw == u"system") return ChatRole::system;
    if (raw == u"tool") return ChatRole::tool;
    return std::nullopt;
}

namespace {

// fromRawValue for the bytes of a JSON text.
std::optional<ChatRole> roleFromUtf8(QByteArrayView raw)
{
    // By length first: each length has at most two words.
    const auto is = [raw](const char* word) { return std::memcmp(raw.data(), word, size_t(raw.size())) == 0; };
    switch (raw.size()) {
    case 4:
        if (is("user")) return ChatRole::user;
        if (is("tool")) return ChatRole::tool;
        break;
    case 6:
        if (is("system")) return ChatRole::system;
        break;
    case 9:
        if (is("assistant")) return ChatRole::assistant;
        break;
    }
    return std::nullopt;
}

} // namespace

// ---- ChatToolCall ----

QString ChatToolCall::inputJSONText() const
{
    if (!input)
        return {};
    QByteArray compact;
    try {
        compact = json::serialize(input->toJson(), true);
    } catch (const json::EncodeError&) {
        return {};
    }
    try {
        const QJsonValue reparsed = json::parse(compact);
        // QJsonObject keeps its keys sorted, so the indented form is sorted too.
        if (reparsed.isObject() || reparsed.isArray())
            return QString::fromUtf8(json::serialize(reparsed, false)).trimmed();
    } catch (const json::DecodeError&) {
    }
    return QString::fromUtf8(compact);
}

ChatToolCall ChatToolCall::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ChatToolCall r;
    r.name = o.required<QString>("name"_L1);
    if (const auto input = o.member("input"_L1))
        r.input = input->as<AnyCodable>();
    r.result = o.lenient<QString>("result"_L1);
    r.isError = o.lenientOr<bool>("is_error"_L1, false);
    return r;
}

QJsonObject ChatToolCall::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("input"_L1, input);
    w.put("result"_L1, result);
    w.put("is_error"_L1, isError);
    return w.take();
}

// ---- ChatImageRef ----

ChatImageRef ChatImageRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("file_id"_L1), o.required<QString>("filename"_L1)};
}

QJsonObject ChatImageRef::toJson() const
{
    json::ObjectWriter w;
    w.put("file_id"_L1, fileId);
    w.put("filename"_L1, filename);
    return w.take();
}

// ---- EngineChatMessage ----

std::optional<QString> EngineChatMessage::firstToolName() const
{
    if (tools.isEmpty())
        return std::nullopt;
    return tools.first().name;
}

std::optional<AnyCodable> EngineChatMessage::firstToolInput() const
{
    if (tools.isEmpty())
        return std::nullopt;
    return tools.first().input;
}

std::optional<AnyCodable> EngineChatMessage::firstToolResult() const
{
    if (tools.isEmpty() || !tools.first().result)
        return std::nullopt;
    return AnyCodable(*tools.first().result);
}

EngineChatMessage EngineChatMessage::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineChatMessage r;
    auto id = o.lenient<QString>("id"_L1);
    r.id = id ? std::move(*id) : newUuidText();
    // The role is the one field that must be there; an unknown word is a user.
    // A raw value as it stands is read from its bytes, with no string made.
    std::optional<ChatRole> known;
    if (const auto member = o.member("role"_L1); member && member->isText())
        known = roleFromUtf8(member->utf8Text());
    if (!known) {
        const QString role = o.required<QString>("role"_L1);
        // The raw values are lower case: a role that is one needs no lowering.
        known = fromRawValue(std::type_identity<ChatRole>{}, role);
        if (!known)
            known = fromRawValue(std::type_identity<ChatRole>{}, role.toLower());
    }
    r.role = known.value_or(ChatRole::user);
    // Each field keeps its default unless its member reads.
    if (auto content = o.lenient<QString>("content"_L1))
        r.content = std::move(*content);
    if (auto createdAt = o.lenient<QDateTime>("created_at"_L1))
        r.createdAt = std::move(*createdAt);
    else
        r.createdAt = QDateTime::currentDateTimeUtc();
    // Read in the order the engine writes them, so each lookup finds its key next.
    r.isError = o.lenient<bool>("is_error"_L1).value_or(false);
    if (auto tools = o.lenient<QList<ChatToolCall>>("tools"_L1))
        r.tools = std::move(*tools);
    if (auto images = o.lenient<QList<ChatImageRef>>("images"_L1))
        r.images = std::move(*images);
    return r;
}

QJsonObject EngineChatMessage::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("role"_L1, role);
    w.put("content"_L1, content);
    w.put("tools"_L1, tools);
    w.put("images"_L1, images);
    w.put("created_at"_L1, createdAt);
    w.put("is_error"_L1, isError);
    return w.take();
}

// ---- EngineChatHistoryPayload ----

EngineChatHistoryPayload EngineChatHistoryPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineChatHistoryPayload r;
    r.agentId = o.required<QString>("agent_id"_L1);
    r.sessionId = o.optional<QString>("session_id"_L1);
    r.messages = o.required<QList<EngineChatMessage>>("messages"_L1);
    r.total = o.required<qint64>("message_count"_L1);
    r.contextWindowTokens = o.optional<qint64>("context_window_tokens"_L1);
    r.label = o.optional<QString>("label"_L1);
    return r;
}

QJsonObject EngineChatHistoryPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("agent_id"_L1, agentId);
    w.put("session_id"_L1, sessionId);
    w.put("messages"_L1, messages);
    w.put("message_count"_L1, total);
    w.put("context_window_tokens"_L1, contextWindowTokens);
    w.put("label"_L1, label);
    return w.take();
}

// ---- EngineChatAttachment ----

EngineChatAttachment EngineChatAttachment::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("filename"_L1), o.required<QString>("mime_type"_L1),
        o.required<QString>("data"_L1)};
}

QJsonObject EngineChatAttachment::toJson() const
{
    json::ObjectWriter w;
    w.put("filename"_L1, filename);
    w.put("mime_type"_L1, mimeType);
    w.put("data"_L1, data);
    return w.take();
}

// ---- EngineChatSendResponse ----

EngineChatSendResponse EngineChatSendResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineChatSendResponse r;
    r.response = o.required<QString>("response"_L1);
    r.inputTokens = o.required<qint64>("input_tokens"_L1);
    r.outputTokens = o.required<qint64>("output_tokens"_L1);
    r.iterations = o.required<qint64>("iterations"_L1);
    r.costUsd = o.optional<double>("cost_usd"_L1);
    return r;
}

QJsonObject EngineChatSendResponse::toJson() const
{
    json::ObjectWriter w;
    w.put("response"_L1, response);
    w.put("input_tokens"_L1, inputTokens);
    w.put("output_tokens"_L1, outputTokens);
    w.put("iterations"_L1, iterations);
    w.put("cost_usd"_L1, costUsd);
    return w.take();
}

// ---- RunStats ----

qint64 RunStats::totalTokens() const
{
    qint64 sum = 0;
    if (qAddOverflow(inputTokens, outputTokens, &sum))
        return inputTokens > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

QString RunStats::tokenLevel(qint64 tokens)
{
    const double ratio = static_cast<double>(tokens) / 200000.0;
    if (ratio < 0.5)
        return u"low"_s;
    if (ratio < 0.7)
        return u"medium"_s;
    if (ratio < 0.85)
        return u"high"_s;
    return u"critical"_s;
}

// ---- EngineModelChoice ----

EngineModelChoice EngineModelChoice::make(const QString& id, const QString& name, const QString& provider,
    std::optional<qint64> contextWindow, bool supportsStreaming)
{
    EngineModelChoice r;
    r.id = provider.isEmpty() ? id : provider + u'/' + id;
    r.name = name;
    r.provider = provider;
    r.contextWindow = contextWindow;
    r.supportsStreaming = supportsStreaming;
    return r;
}

QString EngineModelChoice::displayName() const
{
    return name + u" ("_s + provider + u')';
}

QString EngineModelChoice::bareId() const
{
    // Split at the first "/" that follows a non-empty part, skipping leading
    // slashes; only a non-empty second part counts.
    qsizetype start = 0;
    while (start < id.size() && id[start] == u'/')
        ++start;
    const qsizetype slash = id.indexOf(u'/', start);
    if (start == id.size() || slash < 0)
        return id;
    const QString rest = id.mid(slash + 1);
    if (rest.isEmpty())
        return id;
    return rest;
}

EngineModelChoice EngineModelChoice::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineModelChoice r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.orDefault<QString>("display_name"_L1, r.id);
    r.provider = o.orDefault<QString>("provider"_L1, QString());
    r.contextWindow = o.optional<qint64>("context_window"_L1);
    r.supportsStreaming = o.orDefault<bool>("supports_streaming"_L1, true);
    r.tier = o.optional<QString>("tier"_L1);
    r.inputCostPerM = o.optional<double>("input_cost_per_m"_L1);
    r.outputCostPerM = o.optional<double>("output_cost_per_m"_L1);
    r.available = o.optional<bool>("available"_L1);
    r.supportsTools = o.optional<bool>("supports_tools"_L1);
    r.supportsVision = o.optional<bool>("supports_vision"_L1);
    r.maxOutputTokens = o.optional<qint64>("max_output_tokens"_L1);
    return r;
}

QJsonObject EngineModelChoice::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("display_name"_L1, name);
    w.put("provider"_L1, provider);
    w.put("context_window"_L1, contextWindow);
    w.put("supports_streaming"_L1, supportsStreaming);
    w.put("tier"_L1, tier);
    w.put("input_cost_per_m"_L1, inputCostPerM);
    w.put("output_cost_per_m"_L1, outputCostPerM);
    w.put("available"_L1, available);
    w.put("supports_tools"_L1, supportsTools);
    w.put("supports_vision"_L1, supportsVision);
    w.put("max_output_tokens"_L1, maxOutputTokens);
    return w.take();
}

size_t qHash(const EngineModelChoice& c, size_t seed) noexcept
{
    using detail::hashOptional;
    seed = qHashMulti(seed, c.id, c.name, c.provider, c.supportsStreaming);
    seed = hashOptional(c.contextWindow, seed);
    seed = hashOptional(c.tier, seed);
    seed = hashOptional(c.inputCostPerM, seed);
    seed = hashOptional(c.outputCostPerM, seed);
    seed = hashOptional(c.available, seed);
    seed = hashOptional(c.supportsTools, seed);
    seed = hashOptional(c.supportsVision, seed);
    return hashOptional(c.maxOutputTokens, seed);
}

} // namespace pellory::engine
