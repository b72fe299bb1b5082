#include "engine/client/RawHttpExchange.h"

#include "engine/client/SignalWait.h"

#include <QTcpSocket>

#include <algorithm>
#include <optional>
#include <utility>

namespace pellory::engine::detail {

namespace {

// Reads an answer as its bytes arrive.
class AnswerReader {
public:
    enum class State { Head, Body, Done, Broken };

    void feed(const QByteArray& bytes)
    {
        m_buffer += bytes;
        advance();
    }
    // The connection closed: a body without length ends here.
    void closed()
    {
        if (m_state == State::Body && m_untilClose) {
            m_state = State::Done;
        } else if (m_state != State::Done) {
            m_state = State::Broken;
        }
    }
    [[nodiscard]] State state() const { return m_state; }
    // The status line and headers were read and made sense.
    [[nodiscard]] bool hasHead() const { return m_headRead; }
    [[nodiscard]] RawHttpAnswer answer() const { return m_answer; }
    // The body bytes decoded since the last call.
    [[nodiscard]] QByteArray takeBody() { return std::exchange(m_answer.body, QByteArray()); }

private:
    void advance()
    {
        if (m_state == State::Head) {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = m_buffer.left(end).split('\n');
            const QList<QByteArray> status = lines.first().trimmed().split(' ');
            bool ok = false;
            m_answer.statusCode = status.size() >= 2 ? status.at(1).toInt(&ok) : 0;
            if (!ok || !status.first().startsWith("HTTP/")) {
                m_state = State::Broken;
                return;
            }
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines.at(i).trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-length")
                    m_length = value.toLongLong();
                else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
                    m_chunked = true;
            }
            m_buffer.remove(0, end + 4);
            m_headRead = true;
            m_state = State::Body;
            const bool noBody = m_answer.statusCode == 204 || m_answer.statusCode == 304 || m_answer.statusCode < 200;
            if (noBody) {
                m_state = State::Done;
                return;
            }
            m_untilClose = !m_chunked && m_length < 0;
        }
        if (m_state != State::Body)
            return;
        if (m_chunked) {
            while (true) {
                const qsizetype lineEnd = m_buffer.indexOf("\r\n");
                if (lineEnd < 0)
                    return;
                bool ok = false;
                const qint64 size = m_buffer.left(lineEnd).split(';').first().trimmed().toLongLong(&ok, 16);
                if (!ok) {
                    m_state = State::Broken;
                    return;
                }
                if (size == 0) {
                    m_state = State::Done;
                    return;
                }
                if (m_buffer.size() < lineEnd + 2 + size + 2)
                    return;
                m_answer.body += m_buffer.mid(lineEnd + 2, size);
                m_buffer.remove(0, lineEnd + 2 + size + 2);
            }
        } else if (m_length >= 0) {
            const qint64 take = std::min<qint64>(m_length - m_received, m_buffer.size());
            m_answer.body += m_buffer.left(take);
            m_buffer.remove(0, take);
            m_received += take;
            if (m_received == m_length)
                m_state = State::Done;
        } else {
            m_answer.body += m_buffer;
            m_buffer.clear();
        }
    }

    State m_state = State::Head;
    QByteArray m_buffer;
    RawHttpAnswer m_answer;
    qint64 m_length = -1;
    qint64 m_received = 0;
    bool m_headRead = false;
    bool m_chunked = false;
    bool m_untilClose = false;
};

// Connects `socket` to the URL's host. False when no connection was made
// (refused, unreachable or timed out).
QCoro::Task<bool> connectTo(QTcpSocket& socket, const QUrl& url, std::chrono::milliseconds timeout, std::stop_token stop)
{
    socket.connectToHost(url.host(), quint16(url.port(80)));
    ConditionWait connected([&socket] {
        return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState;
    }, std::move(stop), timeout);
    connected.on(&socket, &QTcpSocket::stateChanged);
    co_await connected;
    co_return socket.state() == QAbstractSocket::ConnectedState;
}

// Request line, Host and the given headers; the caller ends the head.
QByteArray requestHead(const QUrl& url, const QByteArray& method, const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: " + url.host().toUtf8() + ':'
        + QByteArray::number(url.port(80)) + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    return head;
}

} // namespace

QCoro::Task<RawHttpAnswer> exchangeOnce(QUrl url, QByteArray method, QList<QPair<QByteArray, QByteArray>> headers,
                                        QByteArray body, std::chrono::milliseconds timeout, std::stop_token stop)
{
    QTcpSocket socket;
    if (!co_await connectTo(socket, url, timeout, stop)) {
        const QString reason = socket.error() == QAbstractSocket::UnknownSocketError ? QStringLiteral("timed out")
                                                                                     : socket.errorString();
        socket.abort();
        throw EngineTransportError(EngineTransportError::Kind::CannotConnect,
                                   QStringLiteral("Could not connect to the server: %1").arg(reason),
                                   QNetworkReply::ConnectionRefusedError);
    }

    socket.write(requestHead(url, method, headers) + "Content-Length: " + QByteArray::number(body.size())
                 + "\r\nConnection: close\r\n\r\n" + body);

    AnswerReader reader;
    while (true) {
        ConditionWait progress([&socket] {
            return socket.bytesAvailable() > 0 || socket.state() != QAbstractSocket::ConnectedState;
        }, stop, timeout);
        progress.on(&socket, &QTcpSocket::readyRead);
        progress.on(&socket, &QTcpSocket::stateChanged);
        const auto outcome = co_await progress;
        if (socket.bytesAvailable() > 0)
            reader.feed(socket.readAll());
        if (reader.state() == AnswerReader::State::Done)
            break;
        if (socket.state() != QAbstractSocket::ConnectedState) {
            reader.closed();
            if (reader.state() == AnswerReader::State::Done)
                break;
            throw EngineTransportError(EngineTransportError::Kind::ConnectionLost,
                                       QStringLiteral("The network connection was lost."),
                                       QNetworkReply::RemoteHostClosedError);
        }
        if (reader.state() == AnswerReader::State::Broken) {
            socket.abort();
            throw EngineTransportError(EngineTransportError::Kind::Unknown, QStringLiteral("The server sent a malformed answer."),
                                       QNetworkReply::ProtocolFailure);
        }
        if (outcome == ConditionWait::Outcome::TimedOut) {
            socket.abort();
            throw EngineTransportError(EngineTransportError::Kind::TimedOut, QStringLiteral("The request timed out."),
                                       QNetworkReply::TimeoutError);
        }
    }
    socket.abort();
    co_return reader.answer();
}

QCoro::Task<RawStreamEnd> streamOnce(QUrl url, QList<QPair<QByteArray, QByteArray>> headers,
                                     std::function<void(const QByteArray&)> onBody, std::chrono::milliseconds timeout,
                                     std::stop_token stop)
{
    QTcpSocket socket;
    RawStreamEnd end;
    if (!co_await connectTo(socket, url, timeout, stop)) {
        socket.abort();
        co_return end;
    }
    socket.write(requestHead(url, "GET", headers) + "Connection: close\r\n\r\n");

    AnswerReader reader;
    auto deliver = [&] {
        if (!reader.hasHead())
            return;
        end.statusCode = reader.answer().statusCode;
        if (const QByteArray bytes = reader.takeBody(); !bytes.isEmpty())
            onBody(bytes);
    };
    while (true) {
        ConditionWait progress([&socket] {
            return socket.bytesAvailable() > 0 || socket.state() != QAbstractSocket::ConnectedState;
        }, stop, timeout);
        progress.on(&socket, &QTcpSocket::readyRead);
        progress.on(&socket, &QTcpSocket::stateChanged);
        const auto outcome = co_await progress;
        if (socket.bytesAvailable() > 0)
            reader.feed(socket.readAll());
        deliver();
        if (reader.state() == AnswerReader::State::Done)
            break;
        if (socket.state() != QAbstractSocket::ConnectedState) {
            reader.closed();
            break;
        }
        if (reader.state() == AnswerReader::State::Broken || outcome == ConditionWait::Outcome::TimedOut)
            break;
    }
    end.ended = reader.state() == AnswerReader::State::Done;
    socket.abort();
    co_return end;
}

} // namespace pellory::engine::detail
