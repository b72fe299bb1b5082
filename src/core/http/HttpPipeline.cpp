#include "core/http/HttpPipeline.h"

#include "core/async/Cancelled.h"
#include "core/json/JsonNumbers.h"

#include <utility>

namespace pellory::http {

namespace {

// The longest line streamLines gathers before it gives the answer up.
constexpr qsizetype kMaxLineBytes = 16 * 1024 * 1024;

bool isWebScheme(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

int effectivePort(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && effectivePort(a) == effectivePort(b) && a.userInfo() == b.userInfo();
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request on its way: where it goes and what it carries.
struct Hop {
    QUrl url;
    QByteArray method;
    HeaderList headers;
    std::optional<QByteArray> body;
};

// The same-origin address a redirect answer points to, if it is followed.
std::optional<QUrl> redirectTarget(const Response& answer, const QUrl& base)
{
    if (!isRedirect(answer.statusCode))
        return std::nullopt;
    const std::optional<QByteArray> location = answer.header("Location");
    if (!location || location->isEmpty())
        return std::nullopt;
    const QUrl reference(QString::fromUtf8(*location), QUrl::StrictMode);
    if (!reference.isValid())
        return std::nullopt;
    const QUrl target = answer.url.resolved(reference);
    if (!target.isValid() || !sameOrigin(target, base))
        return std::nullopt;
    return target;
}

// The request the redirect asks for: a POST moved by 301 or 302, and
// anything moved by 303, becomes a GET without body; 307 and 308 keep the
// method and the body.
void follow(Hop& hop, const QUrl& target, int status)
{
    hop.url = target;
    if (status == 303 || ((status == 301 || status == 302) && hop.method == "POST")) {
        hop.method = "GET";
        hop.body.reset();
        hop.headers.removeIf([](const auto& field) {
            return field.first.compare(QByteArrayView("Content-Type"), Qt::CaseInsensitive) == 0;
        });
    }
}

HeaderList headersFor(const Hooks& hooks, const Hop& hop)
{
    HeaderList headers = hooks.credentials ? hooks.credentials() : HeaderList{};
    headers += hop.headers;
    return headers;
}

void runHooks(const Hooks& hooks, const Response& answer)
{
    if (!hooks.rateLimitHeader.isEmpty() && hooks.rateLimit) {
        if (const auto value = answer.header(hooks.rateLimitHeader)) {
            if (const auto count = json::parseDecimalInteger(QString::fromLatin1(*value)))
                hooks.rateLimit(*count);
        }
    }
    if (!answer.isSuccess() && hooks.errorReport)
        hooks.errorReport(answer);
    if (hooks.statusCheck)
        hooks.statusCheck(answer);
}

} // namespace

std::optional<QByteArray> Response::header(QByteArrayView name) const
{
    for (const auto& [field, value] : headers) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

Pipeline::Pipeline(QUrl baseUrl, Hooks hooks)
    : m_baseUrl(std::move(baseUrl))
    , m_hooks(std::move(hooks))
{
}

QUrl Pipeline::resolve(QStringView path) const
{
    if (!m_baseUrl.isValid() || !isWebScheme(m_baseUrl) || m_baseUrl.host().isEmpty())
        throw TransportError::badURL();
    // The empty reference is the base itself.
    const QUrl reference = path.isEmpty() ? QUrl() : QUrl(path.toString(), QUrl::StrictMode);
    if (!path.isEmpty() && !reference.isValid())
        throw TransportError::badURL();
    const QUrl url = m_baseUrl.resolved(reference);
    if (!url.isValid() || !sameOrigin(url, m_baseUrl))
        throw TransportError::badURL();
    return url;
}

QCoro::Task<Response> Pipeline::send(Request request, std::stop_token stop) const
{
    // A copy: the caller's pipeline may change or go while this one waits.
    const Pipeline self = *this;
    checkCancelled(stop);
    Hop hop{self.resolve(request.path), request.method, request.headers, request.body};
    const std::chrono::milliseconds timeout = request.timeout.value_or(self.m_timeout);
    for (int redirects = 0;; ++redirects) {
        const HeaderList headers = headersFor(self.m_hooks, hop);
        ExchangeAttempt attempt = co_await exchangeOnce(hop.url, hop.method, headers, hop.body, timeout, stop);
        if (!attempt.answer)
            throw std::move(*attempt.error);
        Response answer{hop.url, attempt.answer->statusCode, std::move(attempt.answer->headers),
                        std::move(attempt.answer->body)};
        if (redirects < maxRedirects) {
            if (const auto target = redirectTarget(answer, self.m_baseUrl)) {
                follow(hop, *target, answer.statusCode);
                continue;
            }
        }
        runHooks(self.m_hooks, answer);
        co_return answer;
    }
}

QCoro::Task<Response> Pipeline::streamLines(Request request, std::function<void(const QByteArray&)> onLine,
                                            std::stop_token stop) const
{
    return streamLineViews(
        std::move(request), [onLine = std::move(onLine)](QByteArrayView line) { onLine(line.toByteArray()); },
        std::move(stop));
}

QCoro::Task<Response> Pipeline::streamLineViews(Request request, std::function<void(QByteArrayView)> onLine,
                                                std::stop_token stop) const
{
    const Pipeline self = *this;
    checkCancelled(stop);
    Hop hop{self.resolve(request.path), request.method, request.headers, request.body};
    const std::chrono::milliseconds timeout = request.timeout.value_or(self.m_timeout);
    for (int redirects = 0;; ++redirects) {
        const HeaderList headers = headersFor(self.m_hooks, hop);
        Response answer{hop.url, 0, {}, {}};
        bool lines = false;
        QByteArray pending;
        std::optional<TransportError> overflow;
        // Gives up the exchange from inside its own delivery of bytes; the
        // caller's stop reaches it too.
        std::stop_source giveUp;
        const std::stop_callback forward(stop, [&giveUp] { giveUp.request_stop(); });
        const auto onHead = [&](int status, const HeaderList& fields) {
            answer.statusCode = status;
            answer.headers = fields;
            lines = answer.isSuccess();
        };
        const auto onBody = [&](const QByteArray& bytes) {
            if (overflow)
                return;
            if (!lines) {
                if (answer.body.size() + bytes.size() > AnswerReader::maxBodyBytes) {
                    overflow = TransportError(TransportError::Kind::MalformedAnswer,
                                              QStringLiteral("The server sent a malformed answer: body too large"),
                                              QNetworkReply::ProtocolFailure);
                    giveUp.request_stop();
                    return;
                }
                answer.body += bytes;
                return;
            }
            // The line cut by the last piece is completed first; the rest
            // is read where it arrived, and only its unfinished tail kept.
            QByteArrayView rest(bytes);
            const auto deliver = [&onLine](QByteArrayView line) {
                if (line.endsWith('\r'))
                    line.chop(1);
                onLine(line);
            };
            if (!pending.isEmpty()) {
                const qsizetype lineFeed = rest.indexOf('\n');
                if (lineFeed < 0) {
                    pending += rest;
                    rest = {};
                } else {
                    pending += rest.first(lineFeed);
                    deliver(pending);
                    pending.resize(0);
                    rest = rest.sliced(lineFeed + 1);
                }
            }
            qsizetype start = 0;
            for (qsizetype lineFeed = rest.indexOf('\n'); lineFeed >= 0; lineFeed = rest.indexOf('\n', start)) {
                deliver(rest.sliced(start, lineFeed - start));
                start = lineFeed + 1;
            }
            if (start < rest.size())
                pending += rest.sliced(start);
            if (pending.size() > kMaxLineBytes) {
                overflow = TransportError(TransportError::Kind::MalformedAnswer,
                                          QStringLiteral("The server sent a malformed answer: line too long"),
                                          QNetworkReply::ProtocolFailure);
                giveUp.request_stop();
            }
        };
        StreamEnd end;
        try {
            end = co_await streamOnce(hop.url, hop.method, headers, hop.body, onHead, onBody, timeout, giveUp.get_token());
        } catch (const Cancelled&) {
            if (stop.stop_requested() || !overflow)
                throw;
            throw std::move(*overflow);
        }
        if (!end.ended)
            throw end.error.value_or(TransportError::connectionLost());
        if (lines && !pending.isEmpty())
            onLine(pending);
        if (redirects < maxRedirects) {
            if (const auto target = redirectTarget(answer, self.m_baseUrl)) {
                follow(hop, *target, answer.statusCode);
                continue;
            }
        }
        runHooks(self.m_hooks, answer);
        co_return answer;
    }
}

} // namespace pellory::http
