#pragma once

#include <QString>
#include <QtGlobal>

namespace pellory::format {

// Where a larger unit takes over: from its first whole amount on (1000 is
// already "1.0K") or only above it (1000 stays "1000", 1001 is "1.0K").
enum class UnitStart { atAmount, aboveAmount };

// How an amount is written in a larger unit.
struct UnitFigure
{
    // The quotient as a double written with "%.Nf" (rounded to N decimals).
    [[nodiscard]] static constexpr UnitFigure rounded(int decimals) { return {decimals, false}; }
    // The whole quotient, remainder dropped (truncated toward zero).
    [[nodiscard]] static constexpr UnitFigure whole() { return {0, true}; }

    // `value` in units of `unit`, e.g. 1234 in units of 1000 as "1.2".
    [[nodiscard]] QString text(qint64 value, qint64 unit) const;

    int decimals = 0;
    bool dropRemainder = false;
};

// True when `value` has reached a unit of `amount` under the given rule.
[[nodiscard]] constexpr bool reachesUnit(qint64 value, qint64 amount, UnitStart start)
{
    return start == UnitStart::atAmount ? value >= amount : value > amount;
}

} // namespace pellory::format
