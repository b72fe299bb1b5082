#pragma once

// Reading an HTTP/1.1 request head from untrusted bytes, with no socket
// involved: the server feeds what arrives, tests and fuzz targets feed
// whatever they like.
//
//   RequestHeadReader reader;
//   const qsizetype used = reader.feed(bytes);  // bytes after `used` are body or the next request
//   if (reader.status() == RequestHeadReader::Status::Complete) use(reader.head());

#include "HttpTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>

namespace marrowby {

// What one connection may send, and how long it may take.
namespace limits {
// The request line and all headers, the empty line included.
inline constexpr qsizetype maxHeadBytes = 64 * 1024;
inline constexpr qint64 maxBodyBytes = 64LL * 1024 * 1024;
// From the first byte of a head to its empty line.
inline constexpr int headTimeoutMs = 10'000;
// Silence on a connection that is between requests or inside a body.
inline constexpr int idleTimeoutMs = 60'000;
} // namespace limits

struct RequestHead {
    HttpRequest request;  // method, path, rawPath, query and headers; no body yet
    QByteArray version;  // "HTTP/1.0" or "HTTP/1.1"
    qint64 contentLength = 0;  // larger than any limit when the number does not fit
    bool hasTransferEncoding = false;

    // Connection: upgrade with Upgrade: websocket.
    [[nodiscard]] bool wantsWebSocket() const;
    // Whether the client expects the connection to stay open after the answer.
    [[nodiscard]] bool keepsAlive() const;
};

struct HeadError {
    int status = 400;
    QString message;
};

// Parses a complete head: the request line and each header line end in CRLF;
// `head` holds them without the final empty line.
[[nodiscard]] std::variant<RequestHead, HeadError> parseRequestHead(QByteArrayView head);

// Whether a comma-separated header value lists `token` (case-insensitive).
[[nodiscard]] bool headerHasToken(QByteArrayView value, QByteArrayView token);

// Collects a head from bytes that arrive in pieces. Each byte is looked at
// once, so a head sent a byte at a time costs no more than one sent whole.
class RequestHeadReader {
public:
    enum class Status { NeedMore, Complete, Failed };

    explicit RequestHeadReader(qsizetype maxHeadBytes = limits::maxHeadBytes);

    // Takes the next bytes and returns how many belong to the head: all of
    // them while more are needed, fewer once the head is complete. Nothing is
    // taken after the head completed or failed.
    qsizetype feed(QByteArrayView bytes);

    [[nodiscard]] Status status() const { return m_status; }
    // Whether any byte of a head has arrived since the last reset.
    [[nodiscard]] bool started() const { return !m_buffer.isEmpty(); }
    // Bytes of the head, the empty line included; valid once complete.
    [[nodiscard]] qsizetype headLength() const { return m_buffer.size(); }
    // Valid when complete.
    [[nodiscard]] const RequestHead& head() const { return *m_head; }
    [[nodiscard]] RequestHead takeHead();
    // Valid when failed.
    [[nodiscard]] const HeadError& error() const { return m_error; }

    // Ready for the next head.
    void reset();

private:
    void finish();

    qsizetype m_maxHeadBytes;
    QByteArray m_buffer;
    int m_endMatched = 0;  // how much of "\r\n\r\n" the last bytes matched
    Status m_status = Status::NeedMore;
    std::optional<RequestHead> m_head;
    HeadError m_error;
};

} // namespace marrowby
