#pragma once

// The handle through which a service or view model receives every engine
// push, one at a time, on the main thread.
//
//   m_task = m_subscription.start([this](EnginePush push) -> QCoro::Task<> { ...; co_return; });

#include "core/async/TaskHandle.h"
#include "engine/client/EngineEvents.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace pellory::engine {

class EngineConnection;

class EnginePushSubscription {
public:
    // Called for every push, never twice at once; must not throw (a failure is logged).
    using Handler = std::function<QCoro::Task<>(EnginePush)>;

    // Listens on `connection`, the shared one when null. Contacts nothing yet.
    explicit EnginePushSubscription(EngineConnection* connection = nullptr);
    ~EnginePushSubscription();
    EnginePushSubscription(const EnginePushSubscription&) = delete;
    EnginePushSubscription& operator=(const EnginePushSubscription&) = delete;

    // Cancels a running task and starts forwarding pushes to `handler`; the
    // returned task is also kept in currentTask().
    std::shared_ptr<TaskHandle> start(Handler handler);
    // Stops forwarding; a handler call under way completes.
    void cancel();
    [[nodiscard]] const std::shared_ptr<TaskHandle>& currentTask() const { return m_currentTask; }

private:
    EngineConnection* m_connection;
    std::shared_ptr<TaskHandle> m_currentTask;
};

} // namespace pellory::engine
