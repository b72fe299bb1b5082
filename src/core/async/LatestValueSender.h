#pragma once

// Sends values one after another where only the newest unsent value matters
// (a setting pushed to the engine while a slider moves): one send at a time;
// a value posted during a send waits, and a newer post replaces it, so the
// next send carries the newest value and the ones in between are never sent.
//
//   m_volume = std::make_unique<LatestValueSender<int>>("volume",
//       [this](int level, std::stop_token stop) { return pushVolume(level, stop); });
//   m_volume->post(level);
//
// A failed send is logged with the tag and the pending value still goes.
// Main thread only.

#include "core/async/TaskHandle.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace pellory {

template<typename T>
class LatestValueSender {
public:
    using Send = std::function<QCoro::Task<>(T value, std::stop_token stop)>;

    LatestValueSender(const char* tag, Send send)
        : m_state(std::make_shared<State>())
    {
        m_state->send = std::move(send);
        m_state->tag = tag;
    }

    // Sends `value` now when idle; during a send it becomes the next value to
    // go, replacing one posted earlier.
    void post(T value)
    {
        m_state->pending = std::move(value);
        if (m_state->sending)
            return;
        m_state->sending = true;
        m_loop = TaskHandle::start(m_state->tag.constData(),
                                   [state = m_state](std::stop_token stop) { return drain(state, stop); });
    }

    // True from a post until the last pending value has been sent.
    [[nodiscard]] bool isSending() const { return m_state->sending; }
    // True while a value waits for the send in progress to end.
    [[nodiscard]] bool hasPending() const { return m_state->pending.has_value(); }
    // Stops the send in progress (its stop token fires) and drops the pending value.
    void cancel()
    {
        m_loop.cancel();
        m_state->sending = false;
        m_state->pending.reset();
    }
    // Completes once the sends going on now have ended.
    [[nodiscard]] QCoro::Task<> join() const { return m_loop.join(); }

private:
    struct State {
        Send send;
        QByteArray tag;
        std::optional<T> pending;
        bool sending = false;
    };

    static QCoro::Task<> drain(std::shared_ptr<State> state, std::stop_token stop)
    {
        while (state->pending) {
            T value = std::move(*state->pending);
            state->pending.reset();
            try {
                co_await state->send(std::move(value), stop);
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
                // After a cancel the state belongs to whoever posts next.
                checkCancelled(stop);
                detail::logTaskFailure(state->tag, std::current_exception());
            }
            checkCancelled(stop);
        }
        state->sending = false;
    }

    std::shared_ptr<State> m_state;
    TaskHandle m_loop; // destroyed first: cancels the send in progress
};

} // namespace pellory
