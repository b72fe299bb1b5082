#pragma once

// One call of the engine's JSON REST interface as one HTTP exchange: the URL
// from base URL and path, the framing (method, headers, body, time-out), the
// retry policy, the status check and the decoding of the answer.
//
// The client is a plain value; copies share nothing that changes. Every
// operation takes a std::stop_token: a stop aborts the request or the wait
// between attempts and ends the operation with pellory::Cancelled.

#include "core/json/Json.h"
#include "engine/client/EngineErrors.h"
#include "engine/client/RetryPolicy.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <type_traits>

class QNetworkAccessManager;

namespace pellory::engine {

// One query item; a missing value writes the name alone.
struct QueryItem {
    QString name;
    std::optional<QString> value;
};
using QueryItems = QList<QueryItem>;

// Told about every final failed status below 500: status code, the caller's
// path and the error about to be raised.
using EngineErrorHook = std::function<void(qint64 statusCode, const QString& path, const EngineResponseError& error)>;

// A framed request, ready to send.
struct EngineHTTPRequest {
    QUrl url;
    QByteArray method;
    QList<QPair<QByteArray, QByteArray>> headers;  // in the order they are set
    QByteArray body;
    bool hasBody = false;
    std::chrono::milliseconds timeout{30000};

    // Sets a header, replacing one of the same name (case-insensitive).
    void setHeader(const QByteArray& name, const QByteArray& value);
    [[nodiscard]] QByteArray header(const QByteArray& name) const;
};

// An HTTP answer: any status below 500 once retries are over.
struct EngineHTTPResponse {
    int statusCode = 0;
    QByteArray body;
};

class EngineRESTClient {
public:
    // Time-outs of one attempt; tests shorten them.
    struct Timeouts {
        std::chrono::milliseconds request{30000};
        std::chrono::milliseconds upload{60000};
    };

    explicit EngineRESTClient(QUrl baseURL, std::optional<QString> token = std::nullopt,
                              QNetworkAccessManager* session = nullptr,
                              RetryPolicy retryPolicy = RetryPolicy::standard(), EngineErrorHook onError = {});

    [[nodiscard]] const QUrl& baseURL() const { return m_baseURL; }
    [[nodiscard]] const std::optional<QString>& token() const { return m_token; }
    [[nodiscard]] const RetryPolicy& retryPolicy() const { return m_retryPolicy; }
    [[nodiscard]] const EngineErrorHook& onError() const { return m_onError; }
    [[nodiscard]] QNetworkAccessManager* session() const { return m_session; }
    [[nodiscard]] const Timeouts& timeouts() const { return m_timeouts; }

    // Same base URL, policy and session; the given token; no error hook.
    [[nodiscard]] EngineRESTClient withToken(std::optional<QString> token) const;
    [[nodiscard]] EngineRESTClient withTimeouts(Timeouts timeouts) const;

    // ---- operations ----

    template <class T>
    [[nodiscard]] QCoro::Task<T> get(QString path, std::optional<QueryItems> query = std::nullopt, std::stop_token stop = {}) const
    {
        return getImpl<T>(*this, std::move(path), std::move(query), std::move(stop));
    }
    template <class T, class Body>
    [[nodiscard]] QCoro::Task<T> post(QString path, const Body& body, std::stop_token stop = {}) const
    {
        return bodyImpl<T, Body>(*this, "POST", std::move(path), body, std::move(stop));
    }
    template <class T, class Body>
    [[nodiscard]] QCoro::Task<T> put(QString path, const Body& body, std::stop_token stop = {}) const
    {
        return bodyImpl<T, Body>(*this, "PUT", std::move(path), body, std::move(stop));
    }
    template <class T, class Body>
    [[nodiscard]] QCoro::Task<T> patch(QString path, const Body& body, std::stop_token stop = {}) const
    {
        return bodyImpl<T, Body>(*this, "PATCH", std::move(path), body, std::move(stop));
    }
    // POST with the two bytes {} as body.
    template <class T>
    [[nodiscard]] QCoro::Task<T> postEmpty(QString path, std::stop_token stop = {}) const
    {
        return withBodyImpl<T>(*this, "POST", std::move(path), QByteArrayLiteral("{}"), std::move(stop));
    }
    // POST {} and check the status; the answer is not read.
    [[nodiscard]] QCoro::Task<> postEmptyDiscarding(QString path, std::stop_token stop = {}) const;
    // DELETE and check the status; the answer is not read.
    [[nodiscard]] QCoro::Task<> del(QString path, std::stop_token stop = {}) const;
    // POST of the caller's bytes with their content type and extra headers.
    template <class T>
    [[nodiscard]] QCoro::Task<T> upload(QString path, QByteArray body, QString contentType,
                                        QMap<QString, QString> headers = {}, std::stop_token stop = {}) const
    {
        return uploadImpl<T>(*this, std::move(path), std::move(body), std::move(contentType), std::move(headers), std::move(stop));
    }

    // Sends under the retry policy; anything below 500 is returned. A 503 is
    // sent again whatever the method. Other answers of 500 and more and
    // transport errors are sent again for GET and PUT; a POST, PATCH or
    // DELETE only when it failed before the whole request went out.
    // Plain http travels on a connection per attempt (one send each); the
    // session serves other schemes.
    [[nodiscard]] QCoro::Task<EngineHTTPResponse> send(EngineHTTPRequest request, QString path, std::stop_token stop = {}) const;
    // send(), the status check, then decoding into T.
    template <class T>
    [[nodiscard]] QCoro::Task<T> sendAndDecode(EngineHTTPRequest request, QString path, std::stop_token stop = {}) const
    {
        return sendAndDecodeImpl<T>(*this, std::move(request), std::move(path), std::move(stop));
    }
    [[nodiscard]] EngineResponseError makeResponseError(const QByteArray& body, qint64 statusCode, const QString& path) const;

    // ---- framing, public for tests ----

    // The URL of every operation but upload: the path appended to the base
    // URL, characters a path cannot hold percent-encoded. Throws
    // EngineTransportError (BadURL) when no URL can be formed, and when a
    // segment of the path is empty, "." or ".." (escapes read): such a
    // request is never sent.
    [[nodiscard]] QUrl requestURL(const QString& path, const std::optional<QueryItems>& query = std::nullopt) const;
    // `text` escaped as one path segment ("/", "?", "#", "%" and blanks
    // included), so an id or name cannot change the path it is put into.
    // "", "." and ".." pass unchanged, and the URL then refuses them.
    [[nodiscard]] static QString pathSegment(const QString& text);
    // False for "", "." and "..", the segments no escaping makes safe.
    [[nodiscard]] static bool isUsableSegment(QStringView text);
    // The URL of upload: texts joined with one "/", nothing encoded; the same
    // segments are refused.
    [[nodiscard]] QUrl uploadURL(const QString& path) const;
    // A request with the method, Accept and token headers (and body, if any).
    [[nodiscard]] EngineHTTPRequest frame(QUrl url, QByteArray method, std::optional<QByteArray> jsonBody) const;

    // Decodes a whole body as T, or throws EngineDecodingError for `path`.
    template <class T>
    [[nodiscard]] static T decodeBody(const QByteArray& body, const QString& path)
    {
        try {
            if constexpr (std::is_same_v<T, QJsonValue>)
                return json::parse(body);
            else
                return json::decode<T>(QByteArrayView(body));
        } catch (const json::DecodeError& error) {
            throw EngineDecodingError(path, QString::fromUtf8(error.what()));
        }
    }

    template <class Body>
    [[nodiscard]] static QByteArray encodeBody(const Body& body)
    {
        if constexpr (std::is_same_v<Body, QJsonObject> || std::is_same_v<Body, QJsonValue>)
            return json::serialize(QJsonValue(body));
        else
            return json::encode(body);
    }

private:
    // Throws the response error (after the hook) for a status outside 200-299.
    void checkStatus(const EngineHTTPResponse& response, const QString& path) const;

    template <class T>
    static QCoro::Task<T> sendAndDecodeImpl(EngineRESTClient self, EngineHTTPRequest request, QString path, std::stop_token stop)
    {
        const EngineHTTPResponse response = co_await self.send(std::move(request), path, stop);
        self.checkStatus(response, path);
        co_return decodeBody<T>(response.body, path);
    }

    template <class T>
    static QCoro::Task<T> getImpl(EngineRESTClient self, QString path, std::optional<QueryItems> query, std::stop_token stop)
    {
        EngineHTTPRequest request = self.frame(self.requestURL(path, query), "GET", std::nullopt);
        co_return co_await sendAndDecodeImpl<T>(self, std::move(request), std::move(path), std::move(stop));
    }

    template <class T>
    static QCoro::Task<T> withBodyImpl(EngineRESTClient self, QByteArray method, QString path, QByteArray body, std::stop_token stop)
    {
        EngineHTTPRequest request = self.frame(self.requestURL(path), std::move(method), std::move(body));
        co_return co_await sendAndDecodeImpl<T>(self, std::move(request), std::move(path), std::move(stop));
    }

    // Encodes inside the task, so an encoding failure is the operation's failure.
    template <class T, class Body>
    static QCoro::Task<T> bodyImpl(EngineRESTClient self, QByteArray method, QString path, Body body, std::stop_token stop)
    {
        QByteArray bytes = encodeBody(body);
        co_return co_await withBodyImpl<T>(std::move(self), std::move(method), std::move(path), std::move(bytes), std::move(stop));
    }

    template <class T>
    static QCoro::Task<T> uploadImpl(EngineRESTClient self, QString path, QByteArray body, QString contentType,
                                     QMap<QString, QString> headers, std::stop_token stop)
    {
        EngineHTTPRequest request = self.frameUpload(self.uploadURL(path), std::move(body), contentType, headers);
        co_return co_await sendAndDecodeImpl<T>(self, std::move(request), std::move(path), std::move(stop));
    }

    [[nodiscard]] EngineHTTPRequest frameUpload(QUrl url, QByteArray body, const QString& contentType,
                                                const QMap<QString, QString>& headers) const;

    QUrl m_baseURL;
    std::optional<QString> m_token;
    QNetworkAccessManager* m_session;
    RetryPolicy m_retryPolicy;
    EngineErrorHook m_onError;
    Timeouts m_timeouts;
};

} // namespace pellory::engine
