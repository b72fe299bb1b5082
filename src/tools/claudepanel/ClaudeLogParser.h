#pragma once

// Reading Claude Code's session logs: one JSON object per line, of which the
// "user" and "assistant" lines are summarised. Lines that do not fit are
// skipped; reading a log never fails.

#include "tools/claudepanel/ClaudeRecords.h"

#include <QCoro/QCoroTask>

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>
#include <stop_token>

namespace pellory::claude {

// An internet date-time with a fraction of a second, else one without.
[[nodiscard]] std::optional<QDateTime> parseLogTimestamp(QStringView text);

// Folds log lines into a session summary, one line at a time.
class SessionLogSummarizer {
public:
    explicit SessionLogSummarizer(QString sessionId);
    // One line, without its line break.
    void addLine(QByteArrayView line);
    [[nodiscard]] ClaudeSessionSummary summary() const;

private:
    ClaudeSessionSummary m_summary;
};

// The summary of the log at `path`. A file that cannot be opened gives the
// empty summary with `sessionId`; a read error keeps what was read so far.
[[nodiscard]] ClaudeSessionSummary parseSessionFileNow(const QString& path, const QString& sessionId);
// The same away from the calling thread.
[[nodiscard]] QCoro::Task<ClaudeSessionSummary> parseSessionFile(QString path, QString sessionId);

// Calls `line` for every line of the file at `path` (line feed, carriage
// return or both end a line); false when the file cannot be opened.
template <class F>
bool forEachLine(const QString& path, F&& line);

struct SubagentMeta {
    QString agentType;
    std::optional<QString> description;
};
// The meta file's record, or none when it cannot be read or decoded.
[[nodiscard]] std::optional<SubagentMeta> readSubagentMeta(const QString& path);

// The same, stopping between reads once `stop` is requested.
template <class F>
bool forEachLineUntil(const QString& path, const std::stop_token& stop, F&& line);

namespace detail {
bool readLines(const QString& path, void* context, void (*visit)(void*, QByteArrayView),
               const std::stop_token* stop = nullptr);
}

template <class F>
bool forEachLine(const QString& path, F&& line)
{
    return detail::readLines(path, &line, [](void* context, QByteArrayView bytes) { (*static_cast<F*>(context))(bytes); });
}

template <class F>
bool forEachLineUntil(const QString& path, const std::stop_token& stop, F&& line)
{
    return detail::readLines(
        path, &line, [](void* context, QByteArrayView bytes) { (*static_cast<F*>(context))(bytes); }, &stop);
}

} // namespace pellory::claude
