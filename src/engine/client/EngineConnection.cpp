#include "engine/client/EngineConnection.h"

#include "engine/client/EngineSession.h"

namespace pellory::engine {

QUrl EngineConnection::defaultBaseURL()
{
    static const QUrl url(QStringLiteral("http://127.0.0.1:4200"));
    return url;
}

EngineConnection::EngineConnection()
    : m_rest(defaultBaseURL(), std::nullopt, nullptr, RetryPolicy::standard(), {})
{
}

EngineConnection::~EngineConnection()
{
    m_sseTask.cancel();
    for (const auto& writer : std::as_const(m_subscribers))
        writer.finish();
}

std::shared_ptr<EngineConnection> EngineConnection::create()
{
    return std::shared_ptr<EngineConnection>(new EngineConnection());
}

EngineConnection& EngineConnection::shared()
{
    // Lives until the process ends and is never torn down: its tasks must not
    // be cancelled after the application object is gone.
    static auto* const instance = new std::shared_ptr<EngineConnection>(create());
    return **instance;
}

void EngineConnection::configure(const QUrl& baseURL, const std::optional<QString>& token)
{
    m_rest = EngineRESTClient(baseURL, token, nullptr, RetryPolicy::standard(), m_restErrorHandler)
                 .withTimeouts(m_requestTimeouts);
    startEventStream(baseURL, token);
}

void EngineConnection::setErrorHandler(EngineErrorHook hook)
{
    m_restErrorHandler = std::move(hook);
}

void EngineConnection::setRequestTimeouts(EngineRESTClient::Timeouts timeouts)
{
    m_requestTimeouts = timeouts;
}

AsyncStream<EnginePush> EngineConnection::subscribe()
{
    const QUuid id = QUuid::createUuid();
    auto [stream, writer] = AsyncStream<EnginePush>::make();
    m_subscribers.insert(id, writer);
    writer.setOnTermination([weak = weak_from_this(), id] {
        if (auto connection = weak.lock())
            connection->removeSubscriber(id);
    });
    return std::move(stream);
}

void EngineConnection::removeSubscriber(const QUuid& id)
{
    m_subscribers.remove(id);
}

void EngineConnection::broadcast(const EnginePush& push)
{
    for (const auto& writer : std::as_const(m_subscribers))
        writer.yield(push);
}

void EngineConnection::startEventStream(const QUrl& baseURL, const std::optional<QString>& token)
{
    m_sseTask.cancel();
    QUrl url = baseURL;
    QString path = url.path(QUrl::FullyDecoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral("api/comms/events/stream"), QUrl::DecodedMode);
    m_sseClient.emplace(EngineSSEClient::Config{url, token, m_streamTimings.backoffIntervals, nullptr, m_streamTimings.timeout});
    m_sseTask = TaskHandle::start("engine-event-stream",
        [weak = weak_from_this(), client = *m_sseClient](std::stop_token stop) {
            return streamTask(weak, client, std::move(stop));
        });
}

QCoro::Task<> EngineConnection::streamTask(std::weak_ptr<EngineConnection> connection, EngineSSEClient client,
                                           std::stop_token stop)
{
    if (auto alive = connection.lock())
        alive->broadcast(EnginePush::connected(EngineHandshake{QStringLiteral("unknown"), 0, {}}));
    {
        AsyncStream<EngineEventFrame> frames = client.events();
        try {
            while (auto frame = co_await frames.next(stop)) {
                if (auto alive = connection.lock())
                    alive->broadcast(EnginePush::event(std::move(*frame)));
            }
        } catch (const Cancelled&) {
        }
    }
    if (auto alive = connection.lock())
        alive->broadcast(EnginePush::engineDisconnected());
}

} // namespace pellory::engine
