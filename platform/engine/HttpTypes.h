#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <exception>

namespace marrowby {

// One parsed HTTP request. Header names are stored in lower case.
struct HttpRequest {
    QByteArray method;
    QString path;  // decoded, without query
    QByteArray rawPath;  // as sent: routes split it before decoding, so an escaped "/" stays in its segment
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    QHash<QString, QString> params;  // filled from ":name" segments of the route

    [[nodiscard]] QByteArray header(const QByteArray& lowerName) const { return headers.value(lowerName); }
    [[nodiscard]] QString param(const QString& name) const { return params.value(name); }
    // The body as JSON; `ok` is false when the body is not valid JSON.
    [[nodiscard]] QJsonValue json(bool* ok = nullptr) const;
};

struct HttpResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    void setHeader(const QByteArray& name, const QByteArray& value) { headers.append(qMakePair(name, value)); }

    [[nodiscard]] static HttpResponse json(const QJsonValue& value, int status = 200);
    // Error bodies carry both "error" and "message" so any reader finds the text.
    [[nodiscard]] static HttpResponse error(int status, const QString& message);
    [[nodiscard]] static HttpResponse noContent();
    [[nodiscard]] static HttpResponse text(const QByteArray& body, int status = 200,
                                           const QByteArray& contentType = "text/plain; charset=utf-8");
};

[[nodiscard]] QByteArray reasonPhrase(int status);

// Thrown by a handler to answer with an error status and message.
class HttpError : public std::exception {
public:
    HttpError(int status, QString message) : m_status(status), m_message(std::move(message)), m_what(m_message.toUtf8()) { }
    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_status;
    QString m_message;
    QByteArray m_what;
};

} // namespace marrowby
