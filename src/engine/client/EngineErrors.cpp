#include "engine/client/EngineErrors.h"

namespace pellory::engine {

EngineResponseError::EngineResponseError(qint64 statusCode, QString message, QString path)
    : m_statusCode(statusCode), m_message(std::move(message)), m_path(std::move(path))
{
    m_what = errorDescription().toUtf8();
}

QString EngineResponseError::errorDescription() const
{
    return QStringLiteral("Marrowby API error %1 at %2: %3").arg(m_statusCode).arg(m_path, m_message);
}

QString EngineResponseError::userMessage() const
{
    switch (m_statusCode) {
    case 401:
    case 403:
        return QStringLiteral("Authentication failed. Please reconnect your account.");
    case 402:
        return QStringLiteral("Usage budget exceeded. Review your budget settings.");
    case 404:
        return QStringLiteral("The requested resource was not found.");
    case 429:
        return QStringLiteral("Too many requests. Please wait a moment before trying again.");
    case 500:
        return QStringLiteral("Marrowby encountered an internal error. Try again in a moment.");
    case 502:
    case 503:
    case 504:
        return QStringLiteral("Marrowby is temporarily unavailable. Check that the engine is running.");
    default:
        if (!m_message.isEmpty())
            return m_message;
        return QStringLiteral("An unexpected error occurred (HTTP %1).").arg(m_statusCode);
    }
}

EngineDecodingError::EngineDecodingError(QString path, QString underlying)
    : m_path(std::move(path)), m_underlying(std::move(underlying))
{
    m_what = errorDescription().toUtf8();
}

QString EngineDecodingError::errorDescription() const
{
    return QStringLiteral("Failed to decode Marrowby response for %1: %2").arg(m_path, m_underlying);
}

EngineTransportError::EngineTransportError(Kind kind, QString description, QNetworkReply::NetworkError code)
    : m_kind(kind), m_description(std::move(description)), m_code(code)
{
    m_what = m_description.toUtf8();
}

EngineTransportError EngineTransportError::fromReply(QNetworkReply::NetworkError code, const QString& errorString,
                                                     bool timedOut)
{
    if (timedOut || code == QNetworkReply::TimeoutError)
        return EngineTransportError(Kind::TimedOut, QStringLiteral("The request timed out."), QNetworkReply::TimeoutError);
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return EngineTransportError(Kind::CannotConnect,
                                    QStringLiteral("Could not connect to the server: %1").arg(errorString), code);
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return EngineTransportError(Kind::BadURL, QStringLiteral("unsupported URL: %1").arg(errorString), code);
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return EngineTransportError(Kind::ConnectionLost,
                                    QStringLiteral("The network connection was lost: %1").arg(errorString), code);
    default:
        return EngineTransportError(Kind::Unknown, errorString.isEmpty() ? QStringLiteral("Network error") : errorString, code);
    }
}

EngineTransportError engineTransportError(const http::TransportError& error)
{
    using Kind = EngineTransportError::Kind;
    switch (error.kind()) {
    case http::TransportError::Kind::BadURL:
        return EngineTransportError(Kind::BadURL, error.description(), error.networkError());
    case http::TransportError::Kind::CannotConnect:
    case http::TransportError::Kind::SecureConnectionFailed:
        return EngineTransportError(Kind::CannotConnect, error.description(), error.networkError());
    case http::TransportError::Kind::TimedOut:
        return EngineTransportError(Kind::TimedOut, error.description(), error.networkError());
    case http::TransportError::Kind::ConnectionLost:
        return EngineTransportError(Kind::ConnectionLost, error.description(), error.networkError());
    case http::TransportError::Kind::MalformedAnswer:
        break;
    }
    return EngineTransportError(Kind::Unknown, error.description(), error.networkError());
}

} // namespace pellory::engine
