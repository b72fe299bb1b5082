#pragma once

// Runs one piece of work at a time where only the newest request matters
// (a search as the user types, a detail load as the selection moves): a new
// start cancels the run in progress, and a run that was superseded never
// delivers its result, even if its work ignores the stop and finishes anyway.
//
//   m_search.start([query](std::stop_token stop) -> QCoro::Task<Results> { ... },
//                  [this](Results results) { setResults(std::move(results)); });
//
// A failure of the work is logged with the tag (see TaskHandle); work whose
// errors the user must see returns them as part of its result.
// Main thread only.

#include "core/async/TaskHandle.h"

#include <concepts>
#include <functional>
#include <stop_token>
#include <type_traits>
#include <utility>

namespace pellory {

template<typename T = void>
class LatestOnly {
public:
    explicit LatestOnly(const char* tag)
        : m_tag(tag)
    {
    }

    // Cancels the run in progress (its result is dropped), then starts
    // `work(stop)`, which returns QCoro::Task<T>. Once it returns and no newer
    // start or cancel came in meanwhile, `land(result)` runs (`land()` for void).
    template<typename Work, typename Land>
        requires std::invocable<Work&, std::stop_token>
    void start(Work work, Land land)
    {
        m_handle.cancel();
        m_handle = TaskHandle::start(m_tag, [work = std::move(work), land = std::move(land)](
                                                std::stop_token stop) mutable -> QCoro::Task<> {
            if constexpr (std::is_void_v<T>) {
                co_await std::invoke(work, stop);
                checkCancelled(stop);
                std::invoke(land);
            } else {
                T result = co_await std::invoke(work, stop);
                checkCancelled(stop);
                std::invoke(land, std::move(result));
            }
        });
    }

    // Cancels the run in progress; its result is dropped.
    void cancel() { m_handle.cancel(); }
    // True while a run has not ended yet (a cancelled one until it has unwound).
    [[nodiscard]] bool isRunning() const { return m_handle.isRunning(); }
    // Completes once the latest run has ended.
    [[nodiscard]] QCoro::Task<> join() const { return m_handle.join(); }

private:
    const char* m_tag;
    TaskHandle m_handle; // destroyed first: cancels the run
};

} // namespace pellory
