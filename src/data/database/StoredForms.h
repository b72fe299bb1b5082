#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::data {

// Dates as the shared database and the engine keep them: ISO 8601 internet
// date-time in UTC with three fractional digits and "Z"
// (2025-03-04T05:06:07.089Z).
[[nodiscard]] QString formatStoredDate(const QDateTime& date);

// Stored dates read back with time::parseISO8601Date (core/time/Iso8601Lenient.h).

// Lists of text as compact JSON arrays, element order kept, "/" written as "\/".
// A list that cannot be written as valid UTF-8 is written as "[]".
[[nodiscard]] QString encodeTextList(const QStringList& list);
// Text that is not a JSON array of strings reads as the empty list.
[[nodiscard]] QStringList decodeTextList(QStringView text);

} // namespace pellory::data
