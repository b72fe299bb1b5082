#include "HttpTypes.h"

#include "core/json/Json.h"

#include <QJsonObject>

namespace marrowby {

QJsonValue HttpRequest::json(bool* ok) const
{
    // Bodies come from any client: only strict JSON reads.
    const std::optional<QJsonValue> value = pellory::json::tryParse(body);
    if (ok)
        *ok = value.has_value();
    return value.value_or(QJsonValue());
}

HttpResponse HttpResponse::json(const QJsonValue& value, int status)
{
    HttpResponse response;
    response.status = status;
    response.setHeader("Content-Type", QByteArray("application/json"));
    // The shared writer puts every integer from its integer value, 64-bit
    // counters above the signed range included.
    response.body = pellory::json::serialize(value);
    return response;
}

HttpResponse HttpResponse::error(int status, const QString& message)
{
    return json(QJsonObject{{QStringLiteral("error"), message}, {QStringLiteral("message"), message}}, status);
}

HttpResponse HttpResponse::noContent()
{
    HttpResponse response;
    response.status = 204;
    return response;
}

HttpResponse HttpResponse::text(const QByteArray& body, int status, const QByteArray& contentType)
{
    HttpResponse response;
    response.status = status;
    response.setHeader("Content-Type", contentType);
    response.body = body;
    return response;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace marrowby
