#pragma once

// HTTP/1.1 exchanges on a connection of their own, one send each, plain or
// over TLS: Qt's network access manager re-sends a request by itself when a
// connection closes before the answer, which would repeat a POST the server
// may already have acted on and make the number of sends unknowable. Also
// reads streamed bodies, where the manager may report a body cut off
// mid-chunk as complete.
//
// AnswerReader is the strict HTTP/1.1 answer parser behind both; it needs no
// socket and takes bytes in pieces of any size.

#include "core/http/HttpError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

namespace pellory::http {

// Header fields in order, names as written.
using HeaderList = QList<QPair<QByteArray, QByteArray>>;


// Reads one HTTP/1.1 answer as its bytes arrive. Anything outside strict
// framing breaks it: a status line other than "HTTP/1.0" or "HTTP/1.1", a
// space and three digits; a head line not ended by CR LF; a Content-Length
// that is not plain digits or that differs from an earlier one; a chunk size
// that is not 1 to 16 hex digits or whose data is not followed by CR LF; a
// head or body past its limit. The outcome does not depend on how the bytes
// are split.
class AnswerReader {
public:
    // Status line, headers and the empty line (interim 1xx heads included).
    static constexpr qsizetype maxHeadBytes = 64 * 1024;
    // A whole answer's body; on a stream, the largest single chunk.
    static constexpr qint64 maxBodyBytes = qint64(64) * 1024 * 1024;

    enum class Mode {
        Whole,  // the body is kept until the answer ends, up to maxBodyBytes
        Stream, // the body is taken out as it arrives (takeBody) and has no total limit
    };
    enum class State { Head, Body, Done, Broken };

    explicit AnswerReader(Mode mode = Mode::Whole);

    // Reads the next bytes. Bytes after the end of the answer are ignored.
    State feed(QByteArrayView bytes);
    // The connection closed: a body without length ends here, anything else
    // unfinished is broken.
    State closed();

    [[nodiscard]] State state() const;
    // Why the answer is broken; empty otherwise.
    [[nodiscard]] const QString& error() const { return m_error; }
    // The final status line and headers were read.
    [[nodiscard]] bool hasHead() const { return m_statusCode != 0; }
    // The final status, 0 until its head was read.
    [[nodiscard]] int statusCode() const { return m_statusCode; }
    // The header fields of the final head, in order, once it was read.
    [[nodiscard]] const HeaderList& headers() const { return m_headers; }
    // The body decoded so far and not yet taken.
    [[nodiscard]] const QByteArray& body() const { return m_body; }
    // Hands out the body decoded since the last call.
    [[nodiscard]] QByteArray takeBody();

private:
    enum class Phase { StatusLine, HeaderLine, ChunkSize, ChunkData, ChunkEnd, Trailer, Sized, UntilClose, Done, Broken };

    bool isLinePhase() const;
    qsizetype readLine(QByteArrayView bytes);
    void handleLine(QByteArrayView line);
    void handleStatusLine(QByteArrayView line);
    void handleHeaderLine(QByteArrayView line);
    void endOfHead();
    void handleChunkSize(QByteArrayView line);
    void handleTrailerLine(QByteArrayView line);
    qsizetype takeData(QByteArrayView bytes);
    void fail(const char* why);

    Mode m_mode;
    Phase m_phase = Phase::StatusLine;
    QString m_error;
    QByteArray m_line;           // the unfinished line of a line phase
    qsizetype m_sectionBytes = 0; // bytes of the head (or chunk-size line, or trailer) so far
    int m_pendingStatus = 0;      // status of the head being read
    int m_statusCode = 0;
    qint64 m_contentLength = -1;
    QList<QByteArray> m_codings;  // Transfer-Encoding entries, lower case
    HeaderList m_pendingHeaders;  // fields of the head being read
    HeaderList m_headers;
    quint64 m_left = 0;           // bytes left in the chunk or the sized body
    qint64 m_bodyTotal = 0;       // body bytes decoded so far, taken or not
    bool m_crSeen = false;        // ChunkEnd: the CR after chunk data arrived
    QByteArray m_body;
};

// The end of one exchange: a whole answer, or the transport error that
// ended it.
struct RawAnswer {
    int statusCode = 0;
    HeaderList headers;
    QByteArray body;
};

struct ExchangeAttempt {
    std::optional<RawAnswer> answer;
    std::optional<TransportError> error;
    // Every byte of the request went out before the exchange ended: the
    // server may have acted on it.
    bool requestWritten = false;
};

// Sends once to an "http" or "https" address; `body` absent sends no body and
// no Content-Length. `headers` go out as given after Host. `timeout` is the
// longest silence, connecting included. Error kinds: CannotConnect,
// SecureConnectionFailed, TimedOut, ConnectionLost, MalformedAnswer. Throws
// only Cancelled (on stop), after closing the connection.
[[nodiscard]] QCoro::Task<ExchangeAttempt> exchangeOnce(QUrl url, QByteArray method, HeaderList headers,
                                                        std::optional<QByteArray> body, std::chrono::milliseconds timeout,
                                                        std::stop_token stop);

struct StreamEnd {
    int statusCode = 0;  // 0: no answer (no connection, or it closed, broke or timed out before the head)
    bool ended = false;  // the body ended as its framing says; false when it broke off, broke its framing or timed out
    std::optional<TransportError> error; // why it did not end, when it did not
};

// Sends once like exchangeOnce, then calls `onHead` with the final status and
// headers and hands each piece of the decoded body to `onBody` as it arrives.
// Either callback may be empty. Throws only Cancelled (on stop).
[[nodiscard]] QCoro::Task<StreamEnd> streamOnce(QUrl url, QByteArray method, HeaderList headers,
                                                std::optional<QByteArray> body,
                                                std::function<void(int, const HeaderList&)> onHead,
                                                std::function<void(const QByteArray&)> onBody,
                                                std::chrono::milliseconds timeout, std::stop_token stop);

} // namespace pellory::http
