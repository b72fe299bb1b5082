#pragma once

#include <stop_token>

namespace pellory {

// Thrown by the cancellable waits once their stop token fires. It ends a
// cancelled coroutine without running anything after the wait. Deliberately
// not a std::exception: `catch (const std::exception&)` error handlers must not
// report a cancellation; TaskHandle and startDetached swallow it silently.
struct Cancelled {};

// Throws Cancelled when a stop was requested (call after awaits that are not cancellable).
inline void checkCancelled(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw Cancelled{};
}

} // namespace pellory
