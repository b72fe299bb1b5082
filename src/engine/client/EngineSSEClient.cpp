#include "engine/client/EngineSSEClient.h"

#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "engine/client/EngineSession.h"
#include "core/http/RawHttpExchange.h"
#include "engine/client/SSEParser.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace pellory::engine {

namespace {

using Writer = AsyncStream<EngineEventFrame>::Writer;

QList<QPair<QByteArray, QByteArray>> requestHeaders(const EngineSSEClient::Config& config)
{
    QList<QPair<QByteArray, QByteArray>> headers{{"Accept", "text/event-stream"}, {"Cache-Control", "no-cache"}};
    if (config.token && !config.token->isEmpty())
        headers.append({"Authorization", "Bearer " + config.token->toUtf8()});
    return headers;
}

void emitFrames(const QList<SSEEvent>& events, const Writer& writer)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const SSEEvent& event : events) {
        if (auto frame = makeFrame(event, now))
            writer.yield(std::move(*frame));
    }
}

// An error of a reply that still read its whole body: the status was an
// HTTP error, not a broken connection.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::ProtocolFailure && error <= QNetworkReply::UnknownServerError)
        || error == QNetworkReply::ProtocolInvalidOperationError;
}

using BodySink = std::function<void(const QByteArray&)>;

// One connection through the network access manager. It may take a body cut
// off mid-chunk for a complete one.
QCoro::Task<http::StreamEnd> readThroughSession(const EngineSSEClient::Config& config, BodySink onBody,
                                                     std::stop_token stop)
{
    QNetworkAccessManager* session = config.session ? config.session : sharedSession();
    QNetworkRequest request(config.url);
    request.setTransferTimeout(int(config.timeout.count()));
    for (const auto& [name, value] : requestHeaders(config))
        request.setRawHeader(name, value);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(session->get(request),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    QNetworkReply* raw = reply.get();
    const QMetaObject::Connection reading
        = QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, &onBody] { onBody(raw->readAll()); });
    co_await waitReply(raw, stop);
    QObject::disconnect(reading);

    http::StreamEnd end;
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    end.statusCode = status.isValid() ? std::max(0, status.toInt()) : 0;
    end.ended = isHttpStatusError(raw->error());
    if (end.statusCode > 0 && end.ended)
        onBody(raw->readAll());
    co_return end;
}

QCoro::Task<> readLoop(EngineSSEClient::Config config, Writer writer, std::stop_token stop)
{
    // The manager can report a chunked body that broke off as complete, which
    // would hand out its half event: plain http is read with our own reader
    // unless the caller gave a manager of its own.
    const bool plain = !config.session && config.url.scheme() == QLatin1String("http");
    int attempt = 0;
    SSEParser parser;
    QList<SSEEvent> completed;

    try {
        while (true) {
            checkCancelled(stop);
            // A read the parser gives up on (a line or an event past its
            // limit) is ended through a stop of its own, linked to the task's.
            // The stop is posted, so the read is never resumed from inside
            // its own delivery of bytes.
            std::stop_source readStop;
            const std::stop_callback forward(stop, [readStop]() mutable { readStop.request_stop(); });
            const BodySink feed = [&parser, &completed, &writer, readStop](const QByteArray& bytes) {
                if (parser.failed())
                    return;
                parser.feed(bytes, completed);
                emitFrames(completed, writer);
                completed.clear();
                if (parser.failed())
                    QTimer::singleShot(0, [readStop]() mutable { readStop.request_stop(); });
            };

            http::StreamEnd end;
            try {
                if (plain)
                    end = co_await http::streamOnce(config.url, "GET", requestHeaders(config), std::nullopt, {}, feed, config.timeout,
                                                    readStop.get_token());
                else
                    end = co_await readThroughSession(config, feed, readStop.get_token());
            } catch (const Cancelled&) {
                if (stop.stop_requested() || !parser.failed()) {
                    // Stopped while reading: hand out what was gathered, then end.
                    if (auto pending = parser.finish())
                        emitFrames({*pending}, writer);
                    throw;
                }
            }

            std::chrono::milliseconds delay{0};
            if (parser.failed()) {
                // A failed read: the event is dropped and the stream reopened
                // as after any body that broke off.
                parser.reset();
                std::tie(delay, attempt) = EngineSSEClient::backoff(config.backoffIntervals, 0);
            } else if (end.statusCode <= 0) {
                parser.reset();
                std::tie(delay, attempt) = EngineSSEClient::backoff(config.backoffIntervals, attempt);
            } else {
                if (end.ended) {
                    if (auto pending = parser.finish())
                        emitFrames({*pending}, writer);
                } else {
                    parser.reset();  // the body broke off: the half event is dropped
                }
                const int code = end.statusCode;
                // An error status backs off like a refused connection, so a
                // misconfigured engine is not hammered every 0.25 s.
                std::tie(delay, attempt) = EngineSSEClient::backoff(config.backoffIntervals,
                                                                     code >= 200 && code <= 299 ? 0 : attempt);
            }
            co_await sleepFor(delay, stop);
        }
    } catch (const Cancelled&) {
    }
    writer.finish();
}

} // namespace

EngineSSEClient::EngineSSEClient(Config config)
    : m_config(std::move(config))
{
}

std::pair<std::chrono::milliseconds, int> EngineSSEClient::backoff(const QList<double>& intervals, int attempt)
{
    const int count = int(intervals.size());
    double seconds = 30.0;
    if (attempt < count)
        seconds = intervals.at(attempt);
    else if (count > 0)
        seconds = intervals.last();
    const int next = std::min(attempt + 1, count);
    return {std::chrono::milliseconds(static_cast<qint64>(std::max(0.0, seconds) * 1000.0)), next};
}

AsyncStream<EngineEventFrame> EngineSSEClient::events() const
{
    auto [stream, writer] = AsyncStream<EngineEventFrame>::make();
    auto task = std::make_shared<TaskHandle>(TaskHandle::start("engine-events", [config = m_config, writer](std::stop_token stop) {
        return readLoop(config, writer, std::move(stop));
    }));
    // The consumer dropping its stream ends the reading task.
    writer.setOnTermination([task] { task->cancel(); });
    return std::move(stream);
}

} // namespace pellory::engine
