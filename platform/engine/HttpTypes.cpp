#include "HttpTypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace marrowby {

QJsonValue HttpRequest::json(bool* ok) const
{
    QJsonParseError error{};
    // QJsonDocument only parses objects and arrays at the top; wrap to accept any value.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + body + "]", &error);
    const bool valid = error.error == QJsonParseError::NoError && doc.isArray() && doc.array().size() == 1;
    if (ok)
        *ok = valid;
    return valid ? doc.array().at(0) : QJsonValue();
}

HttpResponse HttpResponse::json(const QJsonValue& value, int status)
{
    HttpResponse response;
    response.status = status;
    response.setHeader("Content-Type", QByteArray("application/json"));
    if (value.isObject())
        response.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        response.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        response.body = wrapped.mid(1, wrapped.size() - 2);
    }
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
