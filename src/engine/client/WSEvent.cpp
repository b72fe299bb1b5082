#include "engine/client/WSEvent.h"

#include "core/json/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QUuid>

#include <cmath>
#include <limits>

namespace pellory::engine {

namespace {

QString text(const QJsonObject& object, QLatin1StringView key, const QString& fallback)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : fallback;
}

std::optional<QString> optionalText(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// JSON numbers with an integral value only.
qint64 integer(const QJsonObject& object, QLatin1StringView key, qint64 fallback)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number || number < -9.2e18 || number > 9.2e18)
        return fallback;
    // Large integers keep their exact value through the variant.
    const QVariant variant = value.toVariant();
    bool ok = false;
    const qint64 exact = variant.toLongLong(&ok);
    return ok ? exact : static_cast<qint64>(number);
}

std::optional<WSEvent> parseObject(const QJsonObject& object)
{
    const QJsonValue typeValue = object.value(QLatin1String("type"));
    if (!typeValue.isString())
        return std::nullopt;
    const QString type = typeValue.toString();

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
        const QJsonValue isError = object.value(QLatin1String("is_error"));
        return WSEvent{WSEvent::ToolResult{text(object, QLatin1String("tool"), QStringLiteral("tool")),
                                           text(object, QLatin1String("result"), QString()),
                                           isError.isBool() && isError.toBool()}};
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
        const QJsonValue cost = object.value(QLatin1String("cost_usd"));
        if (cost.isDouble())
            response.costUSD = cost.toDouble();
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
        const QJsonValue list = object.value(QLatin1String("agents"));
        if (list.isArray()) {
            const QJsonArray array = list.toArray();
            const bool allObjects = std::all_of(array.begin(), array.end(), [](const QJsonValue& v) { return v.isObject(); });
            if (allObjects) {
                for (const QJsonValue& element : array) {
                    if (auto state = WSAgentState::fromObject(element.toObject()))
                        agents.append(std::move(*state));
                }
            }
        }
        return WSEvent{WSEvent::AgentsUpdated{std::move(agents)}};
    }
    if (type == QLatin1String("error"))
        return WSEvent{WSEvent::Error{text(object, QLatin1String("content"), QStringLiteral("Agent error"))}};
    return std::nullopt;
}

} // namespace

std::optional<WSAgentState> WSAgentState::fromObject(const QJsonObject& object)
{
    const QJsonValue id = object.value(QLatin1String("id"));
    const QJsonValue name = object.value(QLatin1String("name"));
    if (!id.isString() || !name.isString())
        return std::nullopt;
    return WSAgentState{id.toString(), name.toString(), text(object, QLatin1String("state"), QStringLiteral("unknown")),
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
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return parseObject(document.object());
}

std::optional<WSEvent> WSEvent::parse(const QString& text)
{
    return parse(text.toUtf8());
}

} // namespace pellory::engine
