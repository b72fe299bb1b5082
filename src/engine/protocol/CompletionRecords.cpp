#include "engine/protocol/CompletionRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

OpenAICompletionRequest::Message OpenAICompletionRequest::Message::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("role"_L1), o.required<QString>("content"_L1)};
}

QJsonObject OpenAICompletionRequest::Message::toJson() const
{
    json::ObjectWriter w;
    w.put("role"_L1, role);
    w.put("content"_L1, content);
    return w.take();
}

OpenAICompletionRequest OpenAICompletionRequest::fromJson(const json::Value& value)
{
    const json::Object o(value);
    OpenAICompletionRequest r;
    r.model = o.required<QString>("model"_L1);
    r.messages = o.required<QList<Message>>("messages"_L1);
    r.stream = o.required<bool>("stream"_L1);
    r.maxTokens = o.optional<qint64>("max_tokens"_L1);
    r.temperature = o.optional<double>("temperature"_L1);
    return r;
}

QJsonObject OpenAICompletionRequest::toJson() const
{
    json::ObjectWriter w;
    w.put("model"_L1, model);
    w.put("messages"_L1, messages);
    w.put("stream"_L1, stream);
    w.put("max_tokens"_L1, maxTokens);
    w.put("temperature"_L1, temperature);
    return w.take();
}

OpenAICompletionResponse::Choice::Message OpenAICompletionResponse::Choice::Message::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("role"_L1), o.required<QString>("content"_L1)};
}

QJsonObject OpenAICompletionResponse::Choice::Message::toJson() const
{
    json::ObjectWriter w;
    w.put("role"_L1, role);
    w.put("content"_L1, content);
    return w.take();
}

OpenAICompletionResponse::Choice OpenAICompletionResponse::Choice::fromJson(const json::Value& value)
{
    const json::Object o(value);
    Choice r;
    r.index = o.required<qint64>("index"_L1);
    r.message = o.required<Message>("message"_L1);
    r.finishReason = o.optional<QString>("finish_reason"_L1);
    return r;
}

QJsonObject OpenAICompletionResponse::Choice::toJson() const
{
    json::ObjectWriter w;
    w.put("index"_L1, index);
    w.put("message"_L1, message);
    w.put("finish_reason"_L1, finishReason);
    return w.take();
}

std::optional<QString> OpenAICompletionResponse::firstContent() const
{
    if (choices.isEmpty())
        return std::nullopt;
    return choices.first().message.content;
}

OpenAICompletionResponse OpenAICompletionResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    OpenAICompletionResponse r;
    r.id = o.required<QString>("id"_L1);
    r.model = o.required<QString>("model"_L1);
    r.choices = o.required<QList<Choice>>("choices"_L1);
    return r;
}

QJsonObject OpenAICompletionResponse::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("model"_L1, model);
    w.put("choices"_L1, choices);
    return w.take();
}

} // namespace pellory::engine
