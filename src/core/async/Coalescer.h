#pragma once

// Runs a piece of work again when asked while it runs, but only once however
// often it was asked (a refresh triggered by a burst of change events): a
// request when idle starts a run; requests during a run cause exactly one
// more run after it. A failed run is logged with the tag and the requested
// run still follows. Main thread only.

#include "core/async/LatestValueSender.h"

#include <functional>
#include <stop_token>
#include <variant>

namespace pellory {

class Coalescer {
public:
    using Work = std::function<QCoro::Task<>(std::stop_token stop)>;

    Coalescer(const char* tag, Work work);

    void request();
    // True from a request until no run is going and none is asked for.
    [[nodiscard]] bool isRunning() const { return m_sender.isSending(); }
    // True while a run is asked for after the one in progress.
    [[nodiscard]] bool hasPending() const { return m_sender.hasPending(); }
    // Stops the run in progress (its stop token fires) and drops the one asked for.
    void cancel() { m_sender.cancel(); }
    // Completes once the runs going on now have ended.
    [[nodiscard]] QCoro::Task<> join() const { return m_sender.join(); }

private:
    LatestValueSender<std::monostate> m_sender;
};

} // namespace pellory
