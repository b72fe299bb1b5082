#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// Request body of the engine's OpenAI-compatible "/v1/chat/completions".
struct OpenAICompletionRequest {
    struct Message {
        QString role;
        QString content;

        [[nodiscard]] static Message fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    QString model;
    QList<Message> messages;
    bool stream = false;
    std::optional<qint64> maxTokens;
    std::optional<double> temperature;

    [[nodiscard]] static OpenAICompletionRequest fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer of "/v1/chat/completions".
struct OpenAICompletionResponse {
    struct Choice {
        struct Message {
            QString role;
            QString content;

            [[nodiscard]] static Message fromJson(const json::Value& value);
            [[nodiscard]] QJsonObject toJson() const;
        };

        qint64 index = 0;
        Message message;
        std::optional<QString> finishReason;

        [[nodiscard]] static Choice fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    QString id;
    QString model;
    QList<Choice> choices;

    // The content of the first choice's message; none without choices.
    [[nodiscard]] std::optional<QString> firstContent() const;

    [[nodiscard]] static OpenAICompletionResponse fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
