#include "engine/client/EnginePushSubscription.h"

#include "engine/client/EngineConnection.h"

#include <QDebug>

namespace pellory::engine {

namespace {

QCoro::Task<> forward(EngineConnection* connection, EnginePushSubscription::Handler handler, std::stop_token stop)
{
    AsyncStream<EnginePush> pushes = connection->subscribe();
    while (auto push = co_await pushes.next(stop)) {
        try {
            co_await handler(std::move(*push));
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception& error) {
            qWarning().noquote() << "[engine-push] handler failed:" << error.what();
        }
    }
}

} // namespace

EnginePushSubscription::EnginePushSubscription(EngineConnection* connection)
    : m_connection(connection)
{
}

EnginePushSubscription::~EnginePushSubscription()
{
    cancel();
}

std::shared_ptr<TaskHandle> EnginePushSubscription::start(Handler handler)
{
    cancel();
    EngineConnection* connection = m_connection ? m_connection : &EngineConnection::shared();
    m_currentTask = std::make_shared<TaskHandle>(TaskHandle::start("engine-push",
        [connection, handler = std::move(handler)](std::stop_token stop) {
            return forward(connection, handler, std::move(stop));
        }));
    return m_currentTask;
}

void EnginePushSubscription::cancel()
{
    if (m_currentTask) {
        m_currentTask->cancel();
        m_currentTask.reset();
    }
}

} // namespace pellory::engine
