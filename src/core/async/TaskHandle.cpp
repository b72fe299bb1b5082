#include "core/async/TaskHandle.h"

#include <QDebug>

namespace pellory {

namespace detail {

void logTaskFailure(const QByteArray& tag, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("[%1] task failed: %2").arg(QString::fromUtf8(tag), QString::fromUtf8(e.what()));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[%1] task failed with an unknown exception").arg(QString::fromUtf8(tag));
    }
}

} // namespace detail

TaskHandle::~TaskHandle()
{
    cancel();
}

TaskHandle& TaskHandle::operator=(TaskHandle&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_state = std::move(other.m_state);
    }
    return *this;
}

void TaskHandle::cancel()
{
    if (m_state)
        m_state->source.request_stop();
}

bool TaskHandle::isRunning() const
{
    return m_state && m_state->running;
}

QCoro::Task<> TaskHandle::join() const
{
    // Holding the state keeps the task object alive while waiting on it; the
    // wrapper it runs in never throws.
    auto state = m_state;
    if (state && state->running)
        co_await state->task;
}

} // namespace pellory
