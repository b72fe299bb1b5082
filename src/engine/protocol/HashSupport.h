#pragma once

// Hashing helpers for records whose fields are optional.
#include <QHashFunctions>

#include <optional>

namespace pellory::engine::detail {

template <class T>
[[nodiscard]] size_t hashOptional(const std::optional<T>& value, size_t seed) noexcept
{
    return value ? qHashMulti(seed, 1, *value) : ::qHash(0, seed);
}

} // namespace pellory::engine::detail
