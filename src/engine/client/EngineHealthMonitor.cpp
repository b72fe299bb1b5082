#include "engine/client/EngineHealthMonitor.h"

#include "core/async/Wait.h"
#include "core/json/Json.h"
#include "engine/client/EngineErrors.h"
#include "engine/client/EngineRESTClient.h"
#include "engine/client/EngineSession.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <chrono>

namespace pellory::engine {

namespace {

std::chrono::milliseconds toMilliseconds(double seconds)
{
    return std::chrono::milliseconds(static_cast<qint64>(std::max(0.0, seconds) * 1000.0));
}

} // namespace

std::shared_ptr<EngineHealthMonitor> EngineHealthMonitor::create(Config config)
{
    return std::shared_ptr<EngineHealthMonitor>(new EngineHealthMonitor(std::move(config)));
}

EngineHealthMonitor::EngineHealthMonitor(Config config)
    : m_config(std::move(config))
{
}

EngineHealthMonitor::~EngineHealthMonitor() = default;

QCoro::Task<EngineHealth> EngineHealthMonitor::check(std::stop_token stop) const
{
    const Config config = m_config;
    QNetworkAccessManager* session = config.session ? config.session : sharedSession();
    QNetworkRequest request(config.healthURL);
    request.setTransferTimeout(int(toMilliseconds(config.timeout).count()));
    request.setRawHeader("Accept", "application/json");
    if (config.token && !config.token->isEmpty())
        request.setRawHeader("Authorization", "Bearer " + config.token->toUtf8());
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(session->get(request),
                                                                  [](QNetworkReply* r) { r->deleteLater(); });
    co_await waitReply(reply.get(), stop);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() <= 0) {
        const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError;
        throw EngineTransportError::fromReply(reply->error(), reply->errorString(), timedOut);
    }
    const int code = status.toInt();
    const QByteArray body = reply->readAll();
    if (code < 200 || code > 299)
        throw EngineResponseError(code, QStringLiteral("Health check failed"), QStringLiteral("/api/health"));
    // The decoder's own error, unchanged.
    co_return json::decode<EngineHealth>(QByteArrayView(body));
}

void EngineHealthMonitor::apply(const EngineHealth& health)
{
    m_isHealthy = health.status == QLatin1String("ok");
    m_lastHealth = health;
    m_lastError.reset();
}

void EngineHealthMonitor::applyFailure(const QString& description)
{
    m_isHealthy = false;
    m_lastError = description;
}

QCoro::Task<> EngineHealthMonitor::checkNow()
{
    auto self = shared_from_this();
    try {
        const EngineHealth health = co_await self->check();
        self->apply(health);
    } catch (const EngineResponseError& error) {
        self->applyFailure(error.errorDescription());
    } catch (const std::exception& error) {
        self->applyFailure(QString::fromUtf8(error.what()));
    }
}

void EngineHealthMonitor::start()
{
    if (m_pollTask)
        return;
    m_pollTask.emplace(TaskHandle::start("engine-health", [weak = weak_from_this(), interval = m_config.pollInterval](std::stop_token stop) {
        return pollLoop(weak, interval, std::move(stop));
    }));
}

void EngineHealthMonitor::stop()
{
    m_pollTask.reset();  // cancels the task
    m_isHealthy = false;
    m_lastHealth.reset();
    m_lastError.reset();
}

QCoro::Task<> EngineHealthMonitor::pollLoop(std::weak_ptr<EngineHealthMonitor> monitor, double interval, std::stop_token stop)
{
    while (!stop.stop_requested()) {
        if (auto alive = monitor.lock()) {
            try {
                const EngineHealth health = co_await alive->check(stop);
                alive->apply(health);
            } catch (const Cancelled&) {
                co_return;
            } catch (const EngineResponseError& error) {
                alive->applyFailure(error.errorDescription());
            } catch (const std::exception& error) {
                alive->applyFailure(QString::fromUtf8(error.what()));
            }
        }
        try {
            co_await sleepFor(toMilliseconds(monitor.expired() ? 5.0 : interval), stop);
        } catch (const Cancelled&) {
            co_return;
        }
    }
}

QCoro::Task<bool> EngineHealthMonitor::waitUntilHealthy(double seconds, std::stop_token stop)
{
    auto self = shared_from_this();
    if (!(seconds > 0))
        co_return false;
    const QDateTime deadline = QDateTime::currentDateTimeUtc().addMSecs(toMilliseconds(seconds).count());
    while (QDateTime::currentDateTimeUtc() < deadline) {
        co_await self->checkNow();
        if (self->m_isHealthy)
            co_return true;
        try {
            co_await sleepFor(std::chrono::milliseconds(500), stop);
        } catch (const Cancelled&) {
            co_return false;
        }
    }
    co_return false;
}

} // namespace pellory::engine
