#pragma once

// The failure of an HTTP request that got no usable answer: the address
// could not be used, no connection was made, the connection broke, went
// silent or carried something that is no HTTP answer. A cancelled request
// ends with pellory::Cancelled instead; an answer with any status is no
// failure at this level.

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

#include <exception>

namespace pellory::http {

class TransportError : public std::exception {
public:
    enum class Kind {
        BadURL,                 // the address cannot be used; nothing was sent
        CannotConnect,          // refused, unreachable or host not found: nothing reached the server
        SecureConnectionFailed, // the TLS handshake failed: nothing reached the server
        TimedOut,               // no progress within the time-out
        ConnectionLost,         // the connection broke before the answer ended
        MalformedAnswer,        // the bytes that came back are no HTTP/1.1 answer
    };

    TransportError(Kind kind, QString description, QNetworkReply::NetworkError code);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString& description() const { return m_description; }
    [[nodiscard]] QNetworkReply::NetworkError networkError() const { return m_code; }
    // True when the request certainly did not reach the server.
    [[nodiscard]] bool neverReachedServer() const
    {
        return m_kind == Kind::BadURL || m_kind == Kind::CannotConnect || m_kind == Kind::SecureConnectionFailed;
    }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

    [[nodiscard]] static TransportError badURL();
    [[nodiscard]] static TransportError timedOut();
    [[nodiscard]] static TransportError connectionLost();

private:
    Kind m_kind;
    QString m_description;
    QNetworkReply::NetworkError m_code;
    QByteArray m_what;
};

} // namespace pellory::http
