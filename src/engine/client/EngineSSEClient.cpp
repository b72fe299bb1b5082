#include "engine/client/EngineSSEClient.h"

#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "engine/client/EngineSession.h"
#include "engine/client/SSEParser.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <memory>

namespace pellory::engine {

namespace {

using Writer = AsyncStream<EngineEventFrame>::Writer;

QNetworkRequest makeRequest(const EngineSSEClient::Config& config)
{
    QNetworkRequest request(config.url);
    request.setTransferTimeout(int(config.timeout.count()));
    request.setRawHeader("Accept", "text/event-stream");
    request.setRawHeader("Cache-Control", "no-cache");
    if (config.token && !config.token->isEmpty())
        request.setRawHeader("Authorization", "Bearer " + config.token->toUtf8());
    return request;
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

QCoro::Task<> readLoop(EngineSSEClient::Config config, Writer writer, std::stop_token stop)
{
    QNetworkAccessManager* session = config.session ? config.session : sharedSession();
    const QNetworkRequest request = makeRequest(config);
    int attempt = 0;
    SSEParser parser;
    QList<SSEEvent> completed;

    try {
        while (true) {
            checkCancelled(stop);
            std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
                session->get(request), [](QNetworkReply* r) { r->deleteLater(); });
            QNetworkReply* raw = reply.get();
            auto drain = [raw, &parser, &completed, &writer] {
                parser.feed(raw->readAll(), completed);
                emitFrames(completed, writer);
                completed.clear();
            };
            const QMetaObject::Connection reading = QObject::connect(raw, &QNetworkReply::readyRead, raw, drain);
            try {
                co_await waitReply(raw, stop);
            } catch (const Cancelled&) {
                // Stopped while reading: hand out what was gathered, then end.
                if (auto pending = parser.finish())
                    emitFrames({*pending}, writer);
                throw;
            }
            QObject::disconnect(reading);

            const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const bool answered = status.isValid() && status.toInt() > 0;
            std::chrono::milliseconds delay{0};
            if (!answered) {
                parser.reset();
                std::tie(delay, attempt) = EngineSSEClient::backoff(config.backoffIntervals, attempt);
            } else {
                if (isHttpStatusError(raw->error())) {
                    drain();
                    if (auto pending = parser.finish())
                        emitFrames({*pending}, writer);
                } else {
                    parser.reset();  // the body broke off: the half event is dropped
                }
                const int code = status.toInt();
                // An error status backs off like a refused connection, so a
                // misconfigured engine is not hammered every 0.25 s.
                std::tie(delay, attempt) = EngineSSEClient::backoff(config.backoffIntervals,
                                                                     code >= 200 && code <= 299 ? 0 : attempt);
            }
            reply.reset();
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
