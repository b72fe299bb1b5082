#pragma once

#include "core/format/ScaledFigure.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace pellory::format {

enum class ByteUnit { bytes, kilobytes, megabytes, gigabytes, terabytes };

// How byteSizeText writes a size. The defaults count in steps of 1024 up to
// megabytes and drop remainders: 1023 gives "1023 B", 1024 "1 KB", 1048575
// "1023 KB", 1572864 "1 MB".
struct ByteSizeStyle
{
    qint64 base = 1024; // 1024 or 1000
    UnitStart start = UnitStart::atAmount;
    ByteUnit smallest = ByteUnit::bytes;
    ByteUnit largest = ByteUnit::megabytes;
    // The figure of each unit above bytes: KB, MB, GB, TB.
    std::array<UnitFigure, 4> figures{UnitFigure::whole(), UnitFigure::whole(), UnitFigure::whole(),
                                      UnitFigure::whole()};
};

// A byte count as its figure, a space and the unit: "B", "KB", "MB", "GB" or
// "TB". The largest unit the count reaches is used, never one beyond
// `largest` nor below `smallest`; bytes are written as a plain integer, so
// negative counts read "-5 B".
[[nodiscard]] QString byteSizeText(qint64 bytes, const ByteSizeStyle& style = {});

} // namespace pellory::format
