#include "core/http/RawHttpExchange.h"

#include "core/async/ConditionWait.h"

#include <QSslSocket>

#include <algorithm>
#include <limits>
#include <utility>

namespace pellory::http {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A character of a header name.
bool isTokenChar(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// Control characters other than a tab have no place in a head line.
bool hasControl(QByteArrayView text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7f;
    });
}

QByteArrayView trimmedBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// "name: value" with a token name and a value without control characters.
bool splitField(QByteArrayView line, QByteArrayView& name, QByteArrayView& value)
{
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    name = line.first(colon);
    if (!std::all_of(name.begin(), name.end(), isTokenChar))
        return false;
    value = trimmedBlanks(line.sliced(colon + 1));
    return !hasControl(value);
}

} // namespace

AnswerReader::AnswerReader(Mode mode)
    : m_mode(mode)
{
}

AnswerReader::State AnswerReader::state() const
{
    switch (m_phase) {
    case Phase::StatusLine:
    case Phase::HeaderLine:
        return State::Head;
    case Phase::Done:
        return State::Done;
    case Phase::Broken:
        return State::Broken;
    default:
        return State::Body;
    }
}

QByteArray AnswerReader::takeBody()
{
    return std::exchange(m_body, QByteArray());
}

AnswerReader::State AnswerReader::feed(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && m_phase != Phase::Done && m_phase != Phase::Broken) {
        const QByteArrayView rest = bytes.sliced(at);
        if (isLinePhase()) {
            at += readLine(rest);
        } else if (m_phase == Phase::ChunkEnd) {
            const char c = rest.front();
            ++at;
            if (!m_crSeen && c == '\r') {
                m_crSeen = true;
            } else if (m_crSeen && c == '\n') {
                m_phase = Phase::ChunkSize;
                m_sectionBytes = 0;
            } else {
                fail("chunk data not followed by CR LF");
            }
        } else {
            at += takeData(rest);
        }
    }
    return state();
}

AnswerReader::State AnswerReader::closed()
{
    if (m_phase == Phase::UntilClose)
        m_phase = Phase::Done;
    else if (m_phase != Phase::Done && m_phase != Phase::Broken)
        fail("connection closed before the answer ended");
    return state();
}

bool AnswerReader::isLinePhase() const
{
    return m_phase == Phase::StatusLine || m_phase == Phase::HeaderLine || m_phase == Phase::ChunkSize
        || m_phase == Phase::Trailer;
}

// Gathers one line ended by CR LF; returns how many bytes it used. The limit
// is checked on unfinished lines too, so an endless line cannot grow the
// buffer, and the outcome is the same however the line was split.
qsizetype AnswerReader::readLine(QByteArrayView bytes)
{
    const qsizetype lineFeed = bytes.indexOf('\n');
    const qsizetype take = lineFeed < 0 ? bytes.size() : lineFeed;
    const qsizetype total = m_sectionBytes + m_line.size() + take + (lineFeed < 0 ? 0 : 1);
    if (total > maxHeadBytes) {
        switch (m_phase) {
        case Phase::ChunkSize: fail("chunk size line too long"); break;
        case Phase::Trailer: fail("trailer too large"); break;
        default: fail("head too large"); break;
        }
        return bytes.size();
    }
    m_line.append(bytes.first(take));
    if (lineFeed < 0)
        return bytes.size();
    m_sectionBytes = total;
    QByteArray line = std::exchange(m_line, QByteArray());
    if (!line.endsWith('\r')) {
        fail("line not ended by CR LF");
    } else {
        line.chop(1);
        if (line.contains('\r'))
            fail("stray CR in a line");
        else
            handleLine(line);
    }
    return lineFeed + 1;
}

void AnswerReader::handleLine(QByteArrayView line)
{
    switch (m_phase) {
    case Phase::StatusLine: handleStatusLine(line); break;
    case Phase::HeaderLine: handleHeaderLine(line); break;
    case Phase::ChunkSize: handleChunkSize(line); break;
    case Phase::Trailer: handleTrailerLine(line); break;
    default: break;
    }
}

void AnswerReader::handleStatusLine(QByteArrayView line)
{
    // "HTTP/1.1 200" and an optional reason after one more space.
    const bool version = line.startsWith("HTTP/1.1 ") || line.startsWith("HTTP/1.0 ");
    if (!version || line.size() < 12 || !isDigit(line[9]) || !isDigit(line[10]) || !isDigit(line[11])
        || (line.size() > 12 && line[12] != ' ') || hasControl(line)) {
        fail("malformed status line");
        return;
    }
    const int status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    if (status < 100) {
        fail("malformed status line");
        return;
    }
    m_pendingStatus = status;
    m_contentLength = -1;
    m_codings.clear();
    m_pendingHeaders.clear();
    m_phase = Phase::HeaderLine;
}

void AnswerReader::handleHeaderLine(QByteArrayView line)
{
    if (line.isEmpty()) {
        endOfHead();
        return;
    }
    QByteArrayView name;
    QByteArrayView value;
    if (isBlank(line.front()) || !splitField(line, name, value)) {
        fail("malformed header line");
        return;
    }
    m_pendingHeaders.append({name.toByteArray(), value.toByteArray()});
    if (name.compare(QByteArrayView("content-length"), Qt::CaseInsensitive) == 0) {
        if (value.isEmpty() || !std::all_of(value.begin(), value.end(), isDigit)) {
            fail("malformed Content-Length");
            return;
        }
        qint64 length = 0;
        for (const char c : value) {
            const int digit = c - '0';
            if (length > (std::numeric_limits<qint64>::max() - digit) / 10) {
                fail("malformed Content-Length");
                return;
            }
            length = length * 10 + digit;
        }
        if (m_contentLength >= 0 && m_contentLength != length) {
            fail("conflicting Content-Length");
            return;
        }
        m_contentLength = length;
    } else if (name.compare(QByteArrayView("transfer-encoding"), Qt::CaseInsensitive) == 0) {
        for (const QByteArray& coding : value.toByteArray().split(',')) {
            if (const QByteArrayView entry = trimmedBlanks(coding); !entry.isEmpty())
                m_codings.append(entry.toByteArray().toLower());
        }
    }
}

void AnswerReader::endOfHead()
{
    const int status = m_pendingStatus;
    if (status < 200) {
        // An interim answer; the final one follows. Nothing here asks to
        // switch protocols.
        if (status == 101)
            fail("unexpected protocol switch");
        else
            m_phase = Phase::StatusLine;
        return;
    }
    const bool chunked = !m_codings.isEmpty();
    if (chunked && m_codings != QList<QByteArray>{"chunked"}) {
        fail("unsupported transfer coding");
        return;
    }
    if (chunked && m_contentLength >= 0) {
        fail("both Transfer-Encoding and Content-Length");
        return;
    }
    if (!chunked && m_mode == Mode::Whole && m_contentLength > maxBodyBytes) {
        fail("body too large");
        return;
    }
    m_statusCode = status;
    m_headers = std::exchange(m_pendingHeaders, {});
    if (status == 204 || status == 304) {
        m_phase = Phase::Done;
    } else if (chunked) {
        m_phase = Phase::ChunkSize;
        m_sectionBytes = 0;
    } else if (m_contentLength == 0) {
        m_phase = Phase::Done;
    } else if (m_contentLength > 0) {
        m_left = quint64(m_contentLength);
        m_phase = Phase::Sized;
    } else {
        m_phase = Phase::UntilClose;
    }
}

void AnswerReader::handleChunkSize(QByteArrayView line)
{
    qsizetype digits = 0;
    while (digits < line.size() && hexValue(line[digits]) >= 0)
        ++digits;
    // Blanks may only stand before an extension.
    qsizetype at = digits;
    while (at < line.size() && isBlank(line[at]))
        ++at;
    const bool tailOk = at == line.size() ? at == digits : line[at] == ';';
    if (digits == 0 || digits > 16 || !tailOk) {
        fail("malformed chunk size");
        return;
    }
    quint64 size = 0;
    for (qsizetype i = 0; i < digits; ++i)
        size = size * 16 + quint64(hexValue(line[i]));
    if (size == 0) {
        m_phase = Phase::Trailer;
        m_sectionBytes = 0;
        return;
    }
    const quint64 room = quint64(m_mode == Mode::Whole ? maxBodyBytes - m_bodyTotal : maxBodyBytes);
    if (size > room) {
        fail("body too large");
        return;
    }
    m_left = size;
    m_phase = Phase::ChunkData;
}

void AnswerReader::handleTrailerLine(QByteArrayView line)
{
    if (line.isEmpty()) {
        m_phase = Phase::Done;
        return;
    }
    QByteArrayView name;
    QByteArrayView value;
    if (isBlank(line.front()) || !splitField(line, name, value))
        fail("malformed trailer line");
}

qsizetype AnswerReader::takeData(QByteArrayView bytes)
{
    if (m_phase == Phase::UntilClose) {
        if (m_mode == Mode::Whole && bytes.size() > maxBodyBytes - m_bodyTotal) {
            fail("body too large");
            return bytes.size();
        }
        m_body.append(bytes);
        m_bodyTotal += bytes.size();
        return bytes.size();
    }
    const auto take = qsizetype(std::min<quint64>(m_left, quint64(bytes.size())));
    m_body.append(bytes.first(take));
    m_bodyTotal += take;
    m_left -= quint64(take);
    if (m_left == 0) {
        if (m_phase == Phase::ChunkData) {
            m_phase = Phase::ChunkEnd;
            m_crSeen = false;
        } else {
            m_phase = Phase::Done;
        }
    }
    return take;
}

void AnswerReader::fail(const char* why)
{
    m_phase = Phase::Broken;
    m_error = QString::fromLatin1(why);
}

namespace {

bool isSecure(const QUrl& url)
{
    return url.scheme() == QLatin1String("https");
}

quint16 portOf(const QUrl& url)
{
    return quint16(url.port(isSecure(url) ? 443 : 80));
}

// A socket for the URL: TLS only for "https". A plain socket for the rest
// keeps the TLS library from being loaded for loopback and other plain traffic.
std::unique_ptr<QTcpSocket> socketFor(const QUrl& url)
{
    if (isSecure(url))
        return std::make_unique<QSslSocket>();
    return std::make_unique<QTcpSocket>();
}

// Connects `socket` (made by socketFor) to the URL's host, with TLS for
// "https". No value when a connection was made; otherwise why not.
QCoro::Task<std::optional<TransportError>> connectTo(QTcpSocket& plain, const QUrl& url, std::chrono::milliseconds timeout,
                                                     std::stop_token stop)
{
    auto* tls = isSecure(url) ? qobject_cast<QSslSocket*>(&plain) : nullptr;
    const bool secure = tls != nullptr;
    if (secure)
        tls->connectToHostEncrypted(url.host(), portOf(url));
    else
        plain.connectToHost(url.host(), portOf(url));
    ConditionWait connected([&plain, tls] {
        if (plain.state() == QAbstractSocket::UnconnectedState)
            return true;
        return plain.state() == QAbstractSocket::ConnectedState && (!tls || tls->isEncrypted());
    }, std::move(stop), timeout);
    connected.on(&plain, &QAbstractSocket::stateChanged);
    if (tls)
        connected.on(tls, &QSslSocket::encrypted);
    co_await connected;
    if (plain.state() == QAbstractSocket::ConnectedState && (!tls || tls->isEncrypted()))
        co_return std::nullopt;
    if (secure && plain.state() == QAbstractSocket::ConnectedState) {
        // Connected, but the handshake went silent.
        co_return TransportError::timedOut();
    }
    if (secure && (!tls->sslHandshakeErrors().isEmpty() || tls->error() == QAbstractSocket::SslHandshakeFailedError
                   || tls->error() == QAbstractSocket::SslInternalError || tls->error() == QAbstractSocket::SslInvalidUserDataError)) {
        const QString reason = tls->sslHandshakeErrors().isEmpty() ? tls->errorString()
                                                                   : tls->sslHandshakeErrors().constFirst().errorString();
        co_return TransportError(TransportError::Kind::SecureConnectionFailed,
                                 QStringLiteral("A secure connection to the server could not be made: %1").arg(reason),
                                 QNetworkReply::SslHandshakeFailedError);
    }
    QTcpSocket& socket = plain;
    const QString reason = socket.error() == QAbstractSocket::UnknownSocketError ? QStringLiteral("timed out")
                                                                                 : socket.errorString();
    co_return TransportError(TransportError::Kind::CannotConnect,
                             QStringLiteral("Could not connect to the server: %1").arg(reason),
                             QNetworkReply::ConnectionRefusedError);
}

// Request line, Host and the given headers, a Content-Length with a body, and
// the end of the head.
QByteArray requestHead(const QUrl& url, const QByteArray& method, const HeaderList& headers, const std::optional<QByteArray>& body)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    if (body)
        head += "Content-Length: " + QByteArray::number(body->size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    return head;
}

TransportError malformed(const AnswerReader& reader)
{
    return TransportError(TransportError::Kind::MalformedAnswer,
                          QStringLiteral("The server sent a malformed answer: %1").arg(reader.error()),
                          QNetworkReply::ProtocolFailure);
}

// Closes the connection at once, whatever happens to the coroutine.
struct AbortOnExit {
    QTcpSocket& socket;
    ~AbortOnExit() { socket.abort(); }
};

} // namespace

QCoro::Task<ExchangeAttempt> exchangeOnce(QUrl url, QByteArray method, HeaderList headers, std::optional<QByteArray> body,
                                          std::chrono::milliseconds timeout, std::stop_token stop)
{
    ExchangeAttempt attempt;
    qint64 written = 0;
    const std::unique_ptr<QTcpSocket> connection = socketFor(url);
    QTcpSocket& socket = *connection;
    const AbortOnExit closer{socket};
    if (auto failure = co_await connectTo(socket, url, timeout, stop)) {
        attempt.error = std::move(*failure);
        co_return attempt;
    }

    QByteArray request = requestHead(url, method, headers, body);
    if (body)
        request += *body;
    QObject::connect(&socket, &QAbstractSocket::bytesWritten, &socket, [&written](qint64 count) { written += count; });
    socket.write(request);

    AnswerReader reader(AnswerReader::Mode::Whole);
    qint64 seenWritten = 0;
    while (true) {
        // Bytes going out count as progress too: a slow upload is not silence.
        ConditionWait progress([&] {
            return socket.bytesAvailable() > 0 || socket.state() != QAbstractSocket::ConnectedState || written != seenWritten;
        }, stop, timeout);
        progress.on(&socket, &QAbstractSocket::readyRead);
        progress.on(&socket, &QAbstractSocket::stateChanged);
        progress.on(&socket, &QAbstractSocket::bytesWritten);
        const auto outcome = co_await progress;
        seenWritten = written;
        if (socket.bytesAvailable() > 0)
            reader.feed(socket.readAll());
        if (reader.state() == AnswerReader::State::Broken) {
            attempt.error = malformed(reader);
            break;
        }
        if (reader.state() != AnswerReader::State::Done && socket.state() != QAbstractSocket::ConnectedState)
            reader.closed();
        if (reader.state() == AnswerReader::State::Done) {
            attempt.answer = RawAnswer{reader.statusCode(), reader.headers(), reader.takeBody()};
            break;
        }
        if (reader.state() == AnswerReader::State::Broken) {
            attempt.error = TransportError::connectionLost();
            break;
        }
        if (outcome == ConditionWait::Outcome::TimedOut) {
            attempt.error = TransportError::timedOut();
            break;
        }
    }
    attempt.requestWritten = written >= request.size();
    co_return attempt;
}

QCoro::Task<StreamEnd> streamOnce(QUrl url, QByteArray method, HeaderList headers, std::optional<QByteArray> body,
                                  std::function<void(int, const HeaderList&)> onHead,
                                  std::function<void(const QByteArray&)> onBody, std::chrono::milliseconds timeout,
                                  std::stop_token stop)
{
    const std::unique_ptr<QTcpSocket> connection = socketFor(url);
    QTcpSocket& socket = *connection;
    const AbortOnExit closer{socket};
    StreamEnd end;
    if (auto failure = co_await connectTo(socket, url, timeout, stop)) {
        end.error = std::move(*failure);
        co_return end;
    }
    QByteArray request = requestHead(url, method, headers, body);
    if (body)
        request += *body;
    socket.write(request);

    AnswerReader reader(AnswerReader::Mode::Stream);
    auto deliver = [&] {
        if (!reader.hasHead())
            return;
        if (end.statusCode == 0) {
            end.statusCode = reader.statusCode();
            if (onHead)
                onHead(end.statusCode, reader.headers());
        }
        if (const QByteArray bytes = reader.takeBody(); !bytes.isEmpty() && onBody)
            onBody(bytes);
    };
    bool timedOut = false;
    while (true) {
        ConditionWait progress([&socket] {
            return socket.bytesAvailable() > 0 || socket.state() != QAbstractSocket::ConnectedState;
        }, stop, timeout);
        progress.on(&socket, &QAbstractSocket::readyRead);
        progress.on(&socket, &QAbstractSocket::stateChanged);
        const auto outcome = co_await progress;
        if (socket.bytesAvailable() > 0)
            reader.feed(socket.readAll());
        // The reader hands out only bytes that were framed correctly, so
        // what came before a framing error is still delivered.
        deliver();
        if (reader.state() == AnswerReader::State::Done || reader.state() == AnswerReader::State::Broken)
            break;
        if (socket.state() != QAbstractSocket::ConnectedState) {
            reader.closed();
            deliver();
            break;
        }
        if (outcome == ConditionWait::Outcome::TimedOut) {
            timedOut = true;
            break;
        }
    }
    end.ended = reader.state() == AnswerReader::State::Done;
    if (!end.ended) {
        if (timedOut)
            end.error = TransportError::timedOut();
        else if (reader.state() == AnswerReader::State::Broken && socket.state() == QAbstractSocket::ConnectedState)
            end.error = malformed(reader);
        else
            end.error = TransportError::connectionLost();
    }
    co_return end;
}

} // namespace pellory::http
