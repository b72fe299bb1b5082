#pragma once

#include "engine/protocol/ApprovalRecords.h"
#include "engine/protocol/ChatRecords.h"

#include <QString>

#include <optional>
#include <variant>

namespace pellory::engine {

// One event of a streamed chat reply, in memory only. The engine client makes
// two phases of its own: "thinking" and "wsError" (after which the stream ends).
struct ChatStreamEvent {
    struct Chunk {
        QString text;
    };
    struct ToolUse {
        QString name;
    };
    struct ToolResult {
        QString name;
        QString inputJson;
    };
    struct ToolEnd {
        QString name;
        QString inputJson;
    };
    struct ToolExecutionResult {
        QString name;
        QString result;
        bool isError = false;
    };
    struct Phase {
        QString name;
        std::optional<QString> detail;
    };
    struct Done {
        qint64 inputTokens = 0;
        qint64 outputTokens = 0;
        std::optional<double> costUsd;
        QString finalContent;
    };
    using Case = std::variant<Chunk, ToolUse, ToolResult, ToolEnd, ToolExecutionResult, Phase, Done>;

    Case value;

    template <class C>
    [[nodiscard]] const C* get() const
    {
        return std::get_if<C>(&value);
    }
};

// One event of an agent's chat connection as a whole, in memory only.
struct EngineChatTransportEvent {
    struct Message {
        EngineChatMessage message;
    };
    struct TokenChunk {
        QString agentId;
        QString runId;
        QString token;
    };
    struct RunCompleted {
        QString agentId;
        QString runId;
    };
    struct RunAborted {
        QString agentId;
        QString runId;
    };
    struct StreamError {
        QString agentId;
        QString error;
    };
    struct ApprovalRequired {
        ToolApprovalRequest request;
    };
    struct EngineConnected { };
    struct EngineDisconnected { };
    using Case = std::variant<Message, TokenChunk, RunCompleted, RunAborted, StreamError, ApprovalRequired,
        EngineConnected, EngineDisconnected>;

    Case value;

    template <class C>
    [[nodiscard]] const C* get() const
    {
        return std::get_if<C>(&value);
    }
};

} // namespace pellory::engine
