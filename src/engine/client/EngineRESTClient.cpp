#include "engine/client/EngineRESTClient.h"

#include <QRegularExpression>

#include "core/async/Wait.h"
#include "core/json/Json.h"
#include "engine/client/EngineSession.h"
#include "core/http/RawHttpExchange.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

#include <memory>
#include <variant>

namespace pellory::engine {

namespace {

QString stripSlashes(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char('/'))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char('/'))
        --end;
    return text.mid(begin, end - begin);
}

EngineTransportError badURL(const QString& text)
{
    return EngineTransportError(EngineTransportError::Kind::BadURL, QStringLiteral("unsupported URL: %1").arg(text),
                                QNetworkReply::ProtocolUnknownError);
}

// The standard phrase of a status code, for answers that say nothing.
QString statusPhrase(qint64 status)
{
    switch (status) {
    case 400: return QStringLiteral("bad request");
    case 401: return QStringLiteral("unauthorized");
    case 402: return QStringLiteral("payment required");
    case 403: return QStringLiteral("forbidden");
    case 404: return QStringLiteral("not found");
    case 405: return QStringLiteral("method not allowed");
    case 408: return QStringLiteral("request timed out");
    case 409: return QStringLiteral("conflict");
    case 410: return QStringLiteral("no longer exists");
    case 413: return QStringLiteral("request too large");
    case 415: return QStringLiteral("unsupported media type");
    case 418: return QStringLiteral("I'm a teapot");
    case 422: return QStringLiteral("unprocessable entity");
    case 429: return QStringLiteral("too many requests");
    case 500: return QStringLiteral("internal server error");
    case 501: return QStringLiteral("unimplemented");
    case 502: return QStringLiteral("bad gateway");
    case 503: return QStringLiteral("service unavailable");
    case 504: return QStringLiteral("gateway timed out");
    default:
        if (status >= 500)
            return QStringLiteral("server error");
        if (status >= 400)
            return QStringLiteral("client error");
        if (status >= 300)
            return QStringLiteral("redirected");
        return QStringLiteral("success");
    }
}

// Throws the bad-URL error when a segment of the caller's path is empty or,
// once its escapes are read, "." or "..": escaping cannot keep those inside
// their place, and a server reads them as a missing segment or a step up, so
// the request could reach another resource than the one meant.
void checkSegments(const QString& tail, const QString& path)
{
    if (tail.isEmpty())
        return;
    for (const QStringView segment : QStringView(tail).split(QLatin1Char('/'))) {
        if (!EngineRESTClient::isUsableSegment(QUrl::fromPercentEncoding(segment.toUtf8())))
            throw badURL(path);
    }
}

} // namespace

void EngineHTTPRequest::setHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& [existing, existingValue] : headers) {
        if (existing.compare(name, Qt::CaseInsensitive) == 0) {
            existingValue = value;
            return;
        }
    }
    headers.append(qMakePair(name, value));
}

QByteArray EngineHTTPRequest::header(const QByteArray& name) const
{
    for (const auto& [existing, value] : headers) {
        if (existing.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

EngineRESTClient::EngineRESTClient(QUrl baseURL, std::optional<QString> token, QNetworkAccessManager* session,
                                   RetryPolicy retryPolicy, EngineErrorHook onError)
    : m_baseURL(std::move(baseURL))
    , m_token(std::move(token))
    , m_session(session)
    , m_retryPolicy(std::move(retryPolicy))
    , m_onError(std::move(onError))
{
}

EngineRESTClient EngineRESTClient::withToken(std::optional<QString> token) const
{
    EngineRESTClient copy(m_baseURL, std::move(token), m_session, m_retryPolicy, {});
    copy.m_timeouts = m_timeouts;
    return copy;
}

EngineRESTClient EngineRESTClient::withTimeouts(Timeouts timeouts) const
{
    EngineRESTClient copy = *this;
    copy.m_timeouts = timeouts;
    return copy;
}

QUrl EngineRESTClient::requestURL(const QString& path, const std::optional<QueryItems>& query) const
{
    if (!m_baseURL.isValid() || m_baseURL.scheme().isEmpty() || m_baseURL.host().isEmpty())
        throw badURL(m_baseURL.toString());
    QUrl url = m_baseURL;
    QString joined = url.path(QUrl::FullyEncoded);
    while (joined.endsWith(QLatin1Char('/')))
        joined.chop(1);
    QString tail = path;
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    checkSegments(tail, path);
    // Every character is taken literally, so "?", "#", a lone "%" and blanks are
    // escaped once and "/" keeps separating segments; only a complete "%XX"
    // escape (an id put in through pathSegment) passes as it is.
    static const QRegularExpression escape(QStringLiteral("%[0-9A-Fa-f]{2}"));
    static const QByteArray keep = "/!$&'()*+,;=:@";
    qsizetype from = 0;
    joined += QLatin1Char('/');
    for (auto it = escape.globalMatch(tail); it.hasNext();) {
        const auto match = it.next();
        joined += QString::fromLatin1(QUrl::toPercentEncoding(tail.mid(from, match.capturedStart() - from), keep));
        joined += match.captured();
        from = match.capturedEnd();
    }
    joined += QString::fromLatin1(QUrl::toPercentEncoding(tail.mid(from), keep));
    url.setPath(joined, QUrl::TolerantMode);
    url.setQuery(QString());
    url.setFragment(QString());
    if (query && !query->isEmpty()) {
        // Built by hand: an empty value still writes "name=", and "&", "=",
        // "+" and "#" inside a value are escaped.
        static const QByteArray keep = "!$'()*,;:@/?";
        QByteArray text;
        for (const QueryItem& item : *query) {
            if (!text.isEmpty())
                text += '&';
            text += QUrl::toPercentEncoding(item.name, keep);
            if (item.value)
                text += '=' + QUrl::toPercentEncoding(*item.value, keep);
        }
        url.setQuery(QString::fromLatin1(text), QUrl::StrictMode);
    }
    if (!url.isValid())
        throw badURL(url.toString());
    return url;
}

QString EngineRESTClient::pathSegment(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool EngineRESTClient::isUsableSegment(QStringView text)
{
    return !text.isEmpty() && text != QLatin1String(".") && text != QLatin1String("..");
}

QUrl EngineRESTClient::uploadURL(const QString& path) const
{
    checkSegments(stripSlashes(path), path);
    const QString text = stripSlashes(m_baseURL.toString()) + QLatin1Char('/') + stripSlashes(path);
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        throw badURL(text);
    return url;
}

EngineHTTPRequest EngineRESTClient::frame(QUrl url, QByteArray method, std::optional<QByteArray> jsonBody) const
{
    EngineHTTPRequest request;
    request.url = std::move(url);
    request.method = std::move(method);
    request.timeout = m_timeouts.request;
    request.setHeader("Accept", "application/json");
    if (m_token)
        request.setHeader("Authorization", "Bearer " + m_token->toUtf8());
    if (jsonBody) {
        request.body = std::move(*jsonBody);
        request.hasBody = true;
        request.setHeader("Content-Type", "application/json");
    }
    return request;
}

EngineHTTPRequest EngineRESTClient::frameUpload(QUrl url, QByteArray body, const QString& contentType,
                                                const QMap<QString, QString>& headers) const
{
    EngineHTTPRequest request;
    request.url = std::move(url);
    request.method = "POST";
    request.timeout = m_timeouts.upload;
    request.body = std::move(body);
    request.hasBody = true;
    request.setHeader("Accept", "application/json");
    request.setHeader("Content-Type", contentType.toUtf8());
    if (m_token)
        request.setHeader("Authorization", "Bearer " + m_token->toUtf8());
    for (auto it = headers.constBegin(); it != headers.constEnd(); ++it)
        request.setHeader(it.key().toUtf8(), it.value().toUtf8());
    return request;
}

EngineResponseError EngineRESTClient::makeResponseError(const QByteArray& body, qint64 statusCode, const QString& path) const
{
    const std::optional<QJsonValue> document = json::tryParse(body);
    if (document && document->isObject()) {
        const QJsonObject object = document->toObject();
        std::optional<EngineResponseError> error;
        if (object.value(QLatin1String("message")).isString())
            error.emplace(statusCode, object.value(QLatin1String("message")).toString(), path);
        else if (object.value(QLatin1String("error")).isString())
            error.emplace(statusCode, object.value(QLatin1String("error")).toString(), path);
        if (error) {
            error->setCode(object.value(QLatin1String("code")).toString());
            return *error;
        }
    }
    if (!body.isEmpty()) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(body);
        if (!decoder.hasError())
            return EngineResponseError(statusCode, text, path);
    }
    return EngineResponseError(statusCode, statusPhrase(statusCode), path);
}

void EngineRESTClient::checkStatus(const EngineHTTPResponse& response, const QString& path) const
{
    if (response.statusCode >= 200 && response.statusCode <= 299)
        return;
    const EngineResponseError error = makeResponseError(response.body, response.statusCode, path);
    if (m_onError)
        m_onError(response.statusCode, path, error);
    throw error;
}

QCoro::Task<> EngineRESTClient::postEmptyDiscarding(QString path, std::stop_token stop) const
{
    EngineRESTClient self = *this;
    EngineHTTPRequest request = self.frame(self.requestURL(path), "POST", QByteArrayLiteral("{}"));
    const EngineHTTPResponse response = co_await self.send(std::move(request), path, stop);
    self.checkStatus(response, path);
}

QCoro::Task<> EngineRESTClient::del(QString path, std::stop_token stop) const
{
    EngineRESTClient self = *this;
    EngineHTTPRequest request = self.frame(self.requestURL(path), "DELETE", std::nullopt);
    const EngineHTTPResponse response = co_await self.send(std::move(request), path, stop);
    self.checkStatus(response, path);
}

namespace {

// POST, PATCH and DELETE may change the engine's state: one that reached it
// is not sent again unless the engine said it did not take it (503).
bool mayRepeatOnceArrived(const QByteArray& method)
{
    return method != "POST" && method != "PATCH" && method != "DELETE";
}

} // namespace

QCoro::Task<EngineHTTPResponse> EngineRESTClient::send(EngineHTTPRequest request, QString path, std::stop_token stop) const
{
    // The copy keeps the session, policy and hook alive for the whole exchange.
    const EngineRESTClient self = *this;
    if (self.m_retryPolicy.maxAttempts < 1)
        throw EngineTransportError(EngineTransportError::Kind::Unknown, QStringLiteral("The operation could not be completed."));
    const bool repeatable = mayRepeatOnceArrived(request.method);
    // Plain http goes through our own exchange, so every attempt is exactly
    // one send; the network access manager would re-send on its own.
    const bool plain = request.url.scheme() == QLatin1String("http");

    for (qint64 attempt = 1;; ++attempt) {
        checkCancelled(stop);
        std::variant<EngineResponseError, EngineTransportError> failure = EngineTransportError(EngineTransportError::Kind::Unknown, {});
        bool retryable = false;
        std::optional<EngineHTTPResponse> response;

        if (plain) {
            // Built outside the co_await expression: GCC 12 mishandles
            // temporaries of a conditional inside one.
            std::optional<QByteArray> body;
            if (request.hasBody)
                body = request.body;
            const http::ExchangeAttempt sent = co_await http::exchangeOnce(request.url, request.method, request.headers,
                                                                           std::move(body), request.timeout, stop);
            if (sent.answer) {
                response = EngineHTTPResponse{sent.answer->statusCode, sent.answer->body};
            } else {
                retryable = repeatable || !sent.requestWritten;
                failure = engineTransportError(*sent.error);
            }
        } else {
            QNetworkAccessManager* session = self.m_session ? self.m_session : sharedSession();
            QNetworkRequest networkRequest(request.url);
            networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
            networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
            networkRequest.setTransferTimeout(int(request.timeout.count()));
            for (const auto& [name, value] : request.headers)
                networkRequest.setRawHeader(name, value);
            std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
                request.hasBody ? session->sendCustomRequest(networkRequest, request.method, request.body)
                                : session->sendCustomRequest(networkRequest, request.method),
                [](QNetworkReply* r) { r->deleteLater(); });
            co_await waitReply(reply.get(), stop);

            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (status.isValid() && status.toInt() > 0) {
                response = EngineHTTPResponse{status.toInt(), reply->readAll()};
            } else {
                // Stops are handled by waitReply; a cancelled reply here is the time-out.
                const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError;
                EngineTransportError error = EngineTransportError::fromReply(reply->error(), reply->errorString(), timedOut);
                retryable = repeatable || error.neverReachedEngine();
                failure = std::move(error);
            }
        }

        if (response) {
            if (response->statusCode < 500)
                co_return *response;
            // 503: the engine did not take the request.
            retryable = repeatable || response->statusCode == 503;
            failure = self.makeResponseError(response->body, response->statusCode, path);
        }

        if (!retryable || attempt >= self.m_retryPolicy.maxAttempts) {
            if (auto* error = std::get_if<EngineResponseError>(&failure))
                throw *error;
            throw std::get<EngineTransportError>(failure);
        }
        const auto wait = self.m_retryPolicy.delayAfter(attempt);
        if (wait.count() > 0)
            co_await sleepFor(wait, stop);
    }
}

} // namespace pellory::engine
