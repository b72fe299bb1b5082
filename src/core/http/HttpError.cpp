#include "core/http/HttpError.h"

namespace pellory::http {

TransportError::TransportError(Kind kind, QString description, QNetworkReply::NetworkError code)
    : m_kind(kind)
    , m_description(std::move(description))
    , m_code(code)
    , m_what(m_description.toUtf8())
{
}

TransportError TransportError::badURL()
{
    return TransportError(Kind::BadURL, QStringLiteral("The request address is not valid."), QNetworkReply::ProtocolInvalidOperationError);
}

TransportError TransportError::timedOut()
{
    return TransportError(Kind::TimedOut, QStringLiteral("The request timed out."), QNetworkReply::TimeoutError);
}

TransportError TransportError::connectionLost()
{
    return TransportError(Kind::ConnectionLost, QStringLiteral("The network connection was lost."),
                          QNetworkReply::RemoteHostClosedError);
}

} // namespace pellory::http
