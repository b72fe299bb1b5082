#pragma once

#include "core/format/ScaledFigure.h"

#include <QString>
#include <QtGlobal>

namespace pellory::format {

// How compactCount writes a count. The defaults give "%.1fK" from 1000 and
// "%.1fM" from 1,000,000, with 999,999 staying "1000.0K".
struct CompactCountStyle
{
    UnitStart start = UnitStart::atAmount;
    UnitFigure thousands = UnitFigure::rounded(1);
    UnitFigure millions = UnitFigure::rounded(1);
    // A thousands figure that would read 1000 or more is written in millions
    // instead (999,999 gives "1.0M" rather than "1000.0K").
    bool rollOver = false;
    char16_t thousandsLetter = u'K';
    char16_t millionsLetter = u'M';
};

// A count as a short text: below the thousands unit the plain integer
// (negative counts included), then thousands, then millions with their letter
// and no space: 999 gives "999", 1234 "1.2K", 1,000,000 "1.0M".
[[nodiscard]] QString compactCount(qint64 count, const CompactCountStyle& style = {});

} // namespace pellory::format
