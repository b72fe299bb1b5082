#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace pellory {

// Awaits a request that is already under way; its value, or nothing when it failed.
template<typename T>
QCoro::Task<std::optional<T>> attempt(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

} // namespace pellory
