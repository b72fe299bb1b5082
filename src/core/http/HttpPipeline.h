#pragma once

// The one HTTP pipeline of the web-service clients. A client holds a Pipeline
// with its service's base address and hooks and sends requests by path:
//
//   http::Pipeline pipeline(QUrl("https://api.example.com"), hooks);
//   const http::Response answer = co_await pipeline.send({"GET", "repos/a/b"}, stop);
//
// - A path is a reference relative to the base address (RFC 3986), query
//   included, already encoded by the caller (see UrlEncoding.h). One that
//   names another scheme, host or port fails with TransportError::BadURL and
//   nothing is sent: credentials never leave the base's origin.
// - Redirects are followed only within that origin; any other reaches the
//   caller as the 3xx answer it is.
// - Every request goes out once over a connection of its own (plain or TLS),
//   so a POST, PATCH, PUT or DELETE reaches the server at most once.
// - The time-out (the longest silence) is 60 s unless the pipeline or the
//   request says otherwise; the stop token aborts the exchange.
// - Credentials are read from the hooks each time a request is built.
// - Nothing is logged: no address, query, credential or body.

#include "core/http/HttpError.h"
#include "core/http/RawHttpExchange.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

namespace pellory::http {

struct Request {
    Request() = default;
    Request(QByteArray method, QString path, std::optional<QByteArray> body = std::nullopt, HeaderList headers = {})
        : method(std::move(method))
        , path(std::move(path))
        , headers(std::move(headers))
        , body(std::move(body))
    {
    }

    QByteArray method = "GET";
    // Relative to the base address, query included, already encoded.
    QString path;
    // Sent after the credentials; a body's Content-Type is the caller's.
    HeaderList headers;
    // No value: no body and no Content-Length.
    std::optional<QByteArray> body;
    // The pipeline's time-out when absent.
    std::optional<std::chrono::milliseconds> timeout;
};

struct Response {
    QUrl url;           // where the answer came from, after redirects
    int statusCode = 0;
    HeaderList headers;
    QByteArray body;    // empty for a streamed 2xx answer

    [[nodiscard]] bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
    // The first field of that name, compared without case.
    [[nodiscard]] std::optional<QByteArray> header(QByteArrayView name) const;
};

struct Hooks {
    // The header fields that carry the caller's credentials, asked for again
    // for every request built (each redirect step too). Throwing fails the
    // request with that error before anything is sent.
    std::function<HeaderList()> credentials;
    // A header holding a remaining request count: when an answer carries it
    // as a decimal integer (optional sign, digits only, within 64 bits), the
    // value goes to `rateLimit`; other values are ignored. Runs for every
    // answer, before its status is looked at.
    QByteArray rateLimitHeader;
    std::function<void(qint64)> rateLimit;
    // Runs once for each answer whose status is outside 200 to 299, before
    // `statusCheck`.
    std::function<void(const Response&)> errorReport;
    // Runs for every answer before the caller gets it; throwing fails the
    // request with that error instead.
    std::function<void(const Response&)> statusCheck;
};

class Pipeline {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{std::chrono::seconds(60)};
    // Same-origin redirects followed for one request.
    static constexpr int maxRedirects = 10;

    explicit Pipeline(QUrl baseUrl = {}, Hooks hooks = {});

    [[nodiscard]] const QUrl& baseUrl() const { return m_baseUrl; }
    void setBaseUrl(QUrl baseUrl) { m_baseUrl = std::move(baseUrl); }
    [[nodiscard]] const Hooks& hooks() const { return m_hooks; }
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    [[nodiscard]] std::chrono::milliseconds timeout() const { return m_timeout; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // The address `path` names. Throws TransportError (BadURL) when it forms
    // none, or one outside the base's origin, or the base is no http or
    // https address.
    [[nodiscard]] QUrl resolve(QStringView path) const;

    // Sends `request` and returns the answer, whatever its status, once the
    // hooks ran. Throws TransportError, what a hook threw, or Cancelled.
    [[nodiscard]] QCoro::Task<Response> send(Request request, std::stop_token stop = {}) const;

    // Like send, but a 2xx body is handed to `onLine` line by line as it
    // arrives (without its LF or CR LF; a last line without one counts too)
    // and the returned answer has no body. Other answers keep their body and
    // deliver no lines. A body that breaks off throws after the lines that
    // arrived whole.
    [[nodiscard]] QCoro::Task<Response> streamLines(Request request, std::function<void(const QByteArray&)> onLine,
                                                    std::stop_token stop = {}) const;
    // The same, with each line as a view that is valid only during the
    // call: no copy per line, for streams of many short lines.
    [[nodiscard]] QCoro::Task<Response> streamLineViews(Request request, std::function<void(QByteArrayView)> onLine,
                                                        std::stop_token stop = {}) const;

private:
    QUrl m_baseUrl;
    Hooks m_hooks;
    std::chrono::milliseconds m_timeout = defaultTimeout;
};

} // namespace pellory::http
