#pragma once

// What one incoming frame of an agent's chat socket means.

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace pellory::engine {

// One agent's live state as the socket reports it.
struct WSAgentState {
    QString id;
    QString name;
    QString state;
    std::optional<QString> modelProvider;
    std::optional<QString> modelName;

    // From one element of "agents": needs string "id" and "name"; "state"
    // defaults to "unknown"; the model members only when they are strings.
    [[nodiscard]] static std::optional<WSAgentState> fromObject(const json::Object& object);
    [[nodiscard]] static WSAgentState fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const WSAgentState&, const WSAgentState&) = default;
};

struct WSEvent {
    struct TextDelta { QString text; friend bool operator==(const TextDelta&, const TextDelta&) = default; };
    struct ToolStart { QString tool; friend bool operator==(const ToolStart&, const ToolStart&) = default; };
    struct ToolEnd { QString tool; QString inputJson; friend bool operator==(const ToolEnd&, const ToolEnd&) = default; };
    struct ToolResult {
        QString tool;
        QString result;
        bool isError = false;
        friend bool operator==(const ToolResult&, const ToolResult&) = default;
    };
    struct Phase {
        QString name;
        std::optional<QString> detail;
        friend bool operator==(const Phase&, const Phase&) = default;
    };
    struct Canvas {
        QString canvasId;
        QString title;
        QString html;
        friend bool operator==(const Canvas&, const Canvas&) = default;
    };
    struct CommandResult {
        QString command;
        QString message;
        friend bool operator==(const CommandResult&, const CommandResult&) = default;
    };
    struct Response {
        QString content;
        qint64 inputTokens = 0;
        qint64 outputTokens = 0;
        qint64 iterations = 1;
        std::optional<double> costUSD;
        friend bool operator==(const Response&, const Response&) = default;
    };
    struct AgentsUpdated { QList<WSAgentState> agents; friend bool operator==(const AgentsUpdated&, const AgentsUpdated&) = default; };
    struct Error { QString message; friend bool operator==(const Error&, const Error&) = default; };
    struct Connected { friend bool operator==(const Connected&, const Connected&) = default; };
    struct Thinking { friend bool operator==(const Thinking&, const Thinking&) = default; };
    struct Pong { friend bool operator==(const Pong&, const Pong&) = default; };

    using Case = std::variant<TextDelta, ToolStart, ToolEnd, ToolResult, Phase, Canvas, CommandResult, Response,
                              AgentsUpdated, Error, Connected, Thinking, Pong>;
    Case value;

    template <class C>
    [[nodiscard]] const C* get() const { return std::get_if<C>(&value); }
    template <class C>
    [[nodiscard]] bool is() const { return std::holds_alternative<C>(value); }
    // A frame that answers a chat message: the reply is over.
    [[nodiscard]] bool endsReply() const { return is<Canvas>() || is<CommandResult>() || is<Response>() || is<Error>(); }

    friend bool operator==(const WSEvent&, const WSEvent&) = default;

    // One text frame to at most one event; unknown or malformed frames give none.
    [[nodiscard]] static std::optional<WSEvent> parse(const QString& text);
    [[nodiscard]] static std::optional<WSEvent> parse(const QByteArray& utf8);
};

} // namespace pellory::engine
