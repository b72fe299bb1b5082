#pragma once

#include <cmath>
#include <type_traits>
#include <utility>

namespace pellory {

// Assigns `value` to `field` and says whether that changed it, so that a
// Q_PROPERTY setter emits its NOTIFY signal only on a real change:
//
//   void setTitle(const QString& title) { if (setIfChanged(m_title, title)) emit titleChanged(); }
//
// NaN replacing NaN counts as no change, or a NaN-holding property would
// notify on every assignment.
template<typename T, typename U>
[[nodiscard]] bool setIfChanged(T& field, U&& value)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(field) && std::isnan(static_cast<T>(value)))
            return false;
    }
    if (field == value)
        return false;
    field = std::forward<U>(value);
    return true;
}

} // namespace pellory
