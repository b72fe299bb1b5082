#pragma once

// One session's conversation read from its log: what the user wrote, what
// the model answered and which tools it called, with texts cut short, and the
// subagents the session started.

#include "tools/claudepanel/ClaudeRecords.h"

#include <QString>

#include <optional>
#include <stop_token>

namespace pellory::claude {

// Longest texts kept, in user-perceived characters.
inline constexpr qsizetype userTextLimit = 500;
inline constexpr qsizetype assistantTextLimit = 300;
inline constexpr qsizetype toolTextLimit = 100;

// Reads the log at `logPath` and the meta files in `subagentsFolder`. None
// when the log is missing or cannot be opened; a stop request ends the
// reading early and keeps what was made so far.
[[nodiscard]] std::optional<ClaudeSessionDetail> readSessionDetail(const QString& logPath,
                                                                   const QString& subagentsFolder,
                                                                   const QString& sessionId,
                                                                   std::stop_token stop = {});

// Folds log lines into messages, one line at a time.
class SessionDetailBuilder {
public:
    void addLine(QByteArrayView line);
    [[nodiscard]] QList<ClaudeMessage> takeMessages() { return std::move(m_messages); }

private:
    QList<ClaudeMessage> m_messages;
};

// The subagents of the meta files in `folder`: every file whose name holds
// "meta.json" and decodes, in listing order.
[[nodiscard]] QList<ClaudeSubagentInfo> readSubagents(const QString& folder);

} // namespace pellory::claude
