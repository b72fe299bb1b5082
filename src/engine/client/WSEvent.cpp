#include "engine/client/WSEvent.h"

#include "core/json/Json.h"

#include <QUuid>

#include <cmath>
#include <limits>

namespace pellory::engine {

namespace {

using json::Value;

// A member that is missing or of another JSON type counts as missing.
std::optional<QString> optionalText(const json::Object& object, QLatin1StringView key)
{
    const auto value = object.member(key);
    if (!value || !value->isText())
        return std::nullopt;
    return value->textValue();
}

QString text(const json::Object& object, QLatin1StringView key, const QString& fallback)
{
    auto value = optionalText(object, key);
    return value ? std::move(*value) : fallback;
}

// JSON numbers with an integral value only. Counts outside the 64-bit range
// are clamped to its ends, never wrapped or dropped to 0.
qint64 integer(const json::Object& object, QLatin1StringView key, qint64 fallback)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    const auto value = object.member(key);
    if (!value)
        return fallback;
    switch (value->type()) {
    case Value::Type::Integer:
        return value->integerValue();
    case Value::Type::Unsigned:
        return largest;
    case Value::Type::Number: {
        const double number = value->numberValue();
        if (!std::isfinite(number) || std::trunc(number) != number)
            return fallback;
        if (number >= 9223372036854775808.0)
            return largest;
        if (number <= -9223372036854775808.0)
            return smallest;
        return static_cast<qint64>(number);
    }
    default:
        return fallback;
    }
}

std::optional<WSEvent> parseObject(const json::Object& object)
{
    const auto typeText = optionalText(object, QLatin1String("type"));
    if (!typeText)
        return std::nullopt;
    const QString& type = *typeText;

    if (type == QLatin1String("connected"))
        return WSEvent{WSEvent::Connected{}};
    if (type == QLatin1String("thinking"))
        return WSEvent{WSEvent::Thinking{}};
    if (type == QLatin1String("typing")) {
        const auto state = optionalText(object, QLatin1String("state"));
        if (state == QLatin1String("start"))
            return WSEvent{WSEvent::Thinking{}};
        if (state == QLatin1String("tool"))
            return WSEvent{WSEvent::Phase{QStringLiteral("tool_use"), text(object, QLatin1String("tool"), QStringLiteral("tool"))}};
        return WSEvent{WSEvent::Pong{}};
    }
    if (type == QLatin1String("pong"))
        return WSEvent{WSEvent::Pong{}};
    if (type == QLatin1String("text_delta"))
        return WSEvent{WSEvent::TextDelta{text(object, QLatin1String("content"), QString())}};
    if (type == QLatin1String("tool_start"))
        return WSEvent{WSEvent::ToolStart{text(object, QLatin1String("tool"), QStringLiteral("tool"))}};
    if (type == QLatin1String("tool_end"))
        return WSEvent{WSEvent::ToolEnd{text(object, QLatin1String("tool"), QStringLiteral("tool")),
                                        text(object, QLatin1String("input"), QString())}};
    if (type == QLatin1String("tool_result")) {
        const auto isError = object.member(QLatin1String("is_error"));
        return WSEvent{WSEvent::ToolResult{text(object, QLatin1String("tool"), QStringLiteral("tool")),
                                           text(object, QLatin1String("result"), QString()),
                                           isError && isError->type() == Value::Type::Flag && isError->flagValue()}};
    }
    if (type == QLatin1String("phase"))
        return WSEvent{WSEvent::Phase{text(object, QLatin1String("phase"), QStringLiteral("unknown")),
                                      optionalText(object, QLatin1String("detail"))}};
    if (type == QLatin1String("canvas")) {
        auto canvasId = optionalText(object, QLatin1String("canvas_id"));
        return WSEvent{WSEvent::Canvas{canvasId ? *canvasId : QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                       text(object, QLatin1String("title"), QStringLiteral("Canvas")),
                                       text(object, QLatin1String("html"), QString())}};
    }
    if (type == QLatin1String("command_result"))
        return WSEvent{WSEvent::CommandResult{text(object, QLatin1String("command"), QString()),
                                              text(object, QLatin1String("message"), QString())}};
    if (type == QLatin1String("response")) {
        WSEvent::Response response;
        response.content = text(object, QLatin1String("content"), QString());
        response.inputTokens = integer(object, QLatin1String("input_tokens"), 0);
        response.outputTokens = integer(object, QLatin1String("output_tokens"), 0);
        response.iterations = integer(object, QLatin1String("iterations"), 1);
        const auto cost = object.member(QLatin1String("cost_usd"));
        if (cost) {
            const auto kind = cost->type();
            if (kind == Value::Type::Integer || kind == Value::Type::Unsigned || kind == Value::Type::Number)
                response.costUSD = cost->numberValue();
        }
        return WSEvent{response};
    }
    if (type == QLatin1String("silent_complete")) {
        WSEvent::Response response;
        response.inputTokens = integer(object, QLatin1String("input_tokens"), 0);
        response.outputTokens = integer(object, QLatin1String("output_tokens"), 0);
        return WSEvent{response};
    }
    if (type == QLatin1String("agents_updated")) {
        QList<WSAgentState> agents;
        const auto list = object.member(QLatin1String("agents"));
        if (list && list->isList()) {
            bool allObjects = true;
            list->forEachElement([&allObjects](const Value& element) { allObjects = allObjects && element.isObject(); });
            if (allObjects) {
                agents.reserve(list->count());
                list->forEachElement([&agents](const Value& element) {
                    if (auto state = WSAgentState::fromObject(json::Object(element)))
                        agents.append(std::move(*state));
                });
            }
        }
        return WSEvent{WSEvent::AgentsUpdated{std::move(agents)}};
    }
    if (type == QLatin1String("error"))
        return WSEvent{WSEvent::Error{text(object, QLatin1String("content"), QStringLiteral("Agent error"))}};
    return std::nullopt;
}

} // namespace

std::optional<WSAgentState> WSAgentState::fromObject(const json::Object& object)
{
    auto id = optionalText(object, QLatin1String("id"));
    auto name = optionalText(object, QLatin1String("name"));
    if (!id || !name)
        return std::nullopt;
    return WSAgentState{std::move(*id), std::move(*name), text(object, QLatin1String("state"), QStringLiteral("unknown")),
                        optionalText(object, QLatin1String("model_provider")),
                        optionalText(object, QLatin1String("model_name"))};
}

WSAgentState WSAgentState::fromJson(const json::Value& value)
{
    const json::Object object = value.object();
    return WSAgentState{object.required<QString>(QLatin1String("id")), object.required<QString>(QLatin1String("name")),
                        object.required<QString>(QLatin1String("state")),
                        object.optional<QString>(QLatin1String("model_provider")),
                        object.optional<QString>(QLatin1String("model_name"))};
}

QJsonObject WSAgentState::toJson() const
{
    return json::ObjectWriter()
        .put(QLatin1String("id"), id)
        .put(QLatin1String("name"), name)
        .put(QLatin1String("state"), state)
        .put(QLatin1String("model_provider"), modelProvider)
        .put(QLatin1String("model_name"), modelName)
        .take();
}

std::optional<WSEvent> WSEvent::parse(const QByteArray& utf8)
{
    // Frames come from whatever answers on the engine's port: only strict
    // JSON reads, and text that is not JSON gives no event.
    try {
        const json::Document document{QByteArrayView(utf8)};
        const Value root = document.root();
        if (!root.isObject())
            return std::nullopt;
        return parseObject(json::Object(root));
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

std::optional<WSEvent> WSEvent::parse(const QString& text)
{
    return parse(text.toUtf8());
}

} // namespace pellory::engine
