#include "engine/client/RawHttpExchange.h"

#include "engine/client/SignalWait.h"

#include <QTcpSocket>

#include <optional>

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
            m_answer.body = m_buffer;
            m_state = State::Done;
        } else if (m_state != State::Done) {
            m_state = State::Broken;
        }
    }
    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool hasHead() const { return m_state != State::Head; }
    [[nodiscard]] RawHttpAnswer answer() const { return m_answer; }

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
        } else if (m_length >= 0 && m_buffer.size() >= m_length) {
            m_answer.body = m_buffer.left(m_length);
            m_state = State::Done;
        }
    }

    State m_state = State::Head;
    QByteArray m_buffer;
    RawHttpAnswer m_answer;
    qint64 m_length = -1;
    bool m_chunked = false;
    bool m_untilClose = false;
};

} // namespace

QCoro::Task<RawHttpAnswer> exchangeOnce(QUrl url, QByteArray method, QList<QPair<QByteArray, QByteArray>> headers,
                                        QByteArray body, std::chrono::milliseconds timeout, std::stop_token stop)
{
    QTcpSocket socket;
    const quint16 port = quint16(url.port(80));
    socket.connectToHost(url.host(), port);
    {
        ConditionWait connected([&socket] {
            return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState;
        }, stop, timeout);
        connected.on(&socket, &QTcpSocket::stateChanged);
        co_await connected;
    }
    if (socket.state() != QAbstractSocket::ConnectedState) {
        const QString reason = socket.error() == QAbstractSocket::UnknownSocketError ? QStringLiteral("timed out")
                                                                                     : socket.errorString();
        socket.abort();
        throw EngineTransportError(EngineTransportError::Kind::CannotConnect,
                                   QStringLiteral("Could not connect to the server: %1").arg(reason),
                                   QNetworkReply::ConnectionRefusedError);
    }

    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: " + url.host().toUtf8() + ':' + QByteArray::number(port) + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    socket.write(head + body);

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

} // namespace pellory::engine::detail
