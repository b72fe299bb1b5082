#include "core/async/JoinInFlight.h"

#include <QCoreApplication>

#include <algorithm>
#include <coroutine>

namespace pellory::detail {

namespace {

void resumeLater(std::coroutine_handle<> handle)
{
    if (!handle || !QCoreApplication::instance())
        return; // shutting down: the waiter stays suspended
    QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

} // namespace

// Lives in the frame of the waiting coroutine.
struct Completion::Waiter {
    Completion* owner = nullptr;
    std::stop_token stop;
    std::coroutine_handle<> handle;
    bool cancelled = false;
    std::optional<std::stop_callback<std::function<void()>>> onStop; // last: goes first

    ~Waiter()
    {
        if (owner) // the frame went away while still waiting
            owner->remove(this);
    }
};

// Holds references only: GCC 12 destroyed a stop_token member of this
// temporary twice at the end of the co_await, freeing the caller's stop state.
struct Completion::Awaiter {
    Completion& completion;
    Waiter& waiter;

    bool await_ready() const { return completion.m_done; }

    void await_suspend(std::coroutine_handle<> handle)
    {
        waiter.owner = &completion;
        waiter.handle = handle;
        completion.m_waiters.push_back(&waiter);
        Waiter* self = &waiter;
        // Runs at once when the stop came in between.
        waiter.onStop.emplace(waiter.stop, [self] {
            if (!self->owner)
                return;
            self->owner->remove(self);
            self->owner = nullptr;
            self->cancelled = true;
            resumeLater(std::exchange(self->handle, {}));
        });
    }

    void await_resume() const {}
};

Completion::~Completion()
{
    for (Waiter* waiter : m_waiters)
        waiter->owner = nullptr;
}

void Completion::complete()
{
    if (m_done)
        return;
    m_done = true;
    const auto waiters = std::exchange(m_waiters, {});
    for (Waiter* waiter : waiters) {
        waiter->owner = nullptr;
        waiter->onStop.reset();
        resumeLater(std::exchange(waiter->handle, {}));
    }
}

QCoro::Task<> Completion::wait(std::stop_token stop)
{
    checkCancelled(stop);
    Waiter waiter;
    waiter.stop = std::move(stop);
    co_await Awaiter{*this, waiter};
    if (waiter.cancelled)
        throw Cancelled{};
}

void Completion::remove(Waiter* waiter)
{
    m_waiters.erase(std::remove(m_waiters.begin(), m_waiters.end(), waiter), m_waiters.end());
}

} // namespace pellory::detail
