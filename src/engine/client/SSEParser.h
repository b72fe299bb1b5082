#pragma once

// Server-sent events: cutting a body into lines and events, and turning one
// event of the engine's stream into an EngineEventFrame.

#include "engine/client/EngineEvents.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// One event as gathered from the wire.
struct SSEEvent {
    std::optional<QString> event;  // the last "event:" line
    std::optional<QString> data;   // every "data:" line, joined with line feeds
    std::optional<QString> id;     // the last "id:" line
    std::optional<qint64> retry;   // the last "retry:" line, when it was a number

    friend bool operator==(const SSEEvent&, const SSEEvent&) = default;
};

// Cuts a byte stream into events. Only a line feed ends a line (a carriage
// return right before it is dropped); an empty line completes an event that
// has data. Keeps only the current line and the current event, and those
// within limits: a line, or the data of one event, beyond 16 MiB is a failed
// read (the server is broken or hostile), after which the parser holds
// nothing and ignores its input until reset().
class SSEParser {
public:
    // Longest line, in bytes without its line feed.
    static constexpr qsizetype kMaxLineBytes = 16 * 1024 * 1024;
    // Most data of one event: the bytes of its "data:" values as received,
    // with one for each line feed that joins them.
    static constexpr qsizetype kMaxDataBytes = 16 * 1024 * 1024;

    // Appends the events completed by these bytes to `out`.
    void feed(QByteArrayView bytes, QList<SSEEvent>& out);
    // The body ended: the pending event when it has data. The unterminated
    // last line is dropped. The parser is reset.
    [[nodiscard]] std::optional<SSEEvent> finish();
    // Forget the current line and event (a body that failed mid-way), and a
    // failed read.
    void reset();

    // A line or an event's data went past its limit; the event is dropped.
    [[nodiscard]] bool failed() const { return m_failed; }
    // Memory held for the unfinished line and the current event, in bytes.
    [[nodiscard]] qsizetype bufferedBytes() const;

private:
    void handleLine(QByteArrayView line, QList<SSEEvent>& out);
    void fail();

    QByteArray m_line;
    SSEEvent m_event;
    qsizetype m_dataBytes = 0;
    bool m_failed = false;
};

// The frame of one event, or none (no data, a keep-alive, or data that is no
// engine event and no event name). `now` stands for unreadable times.
[[nodiscard]] std::optional<EngineEventFrame> makeFrame(const SSEEvent& event, const QDateTime& now);

} // namespace pellory::engine
