#pragma once

// Date wording through ICU, in the user's locale: relative descriptions
// ("yesterday", "in 2 hours", "3 days ago") and the header's date
// ("Thursday, Dec 17").

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace pellory::dashboard {

// `date` relative to `now`, named presentation ("yesterday", "now") and
// full unit names. The largest whole calendar unit that differs is used.
[[nodiscard]] QString relativeDateText(const QDateTime& date, const QDateTime& now,
                                       const QLocale& locale = QLocale());
// The wide weekday, abbreviated month and day of `date` in local time.
[[nodiscard]] QString headerDateText(const QDateTime& date, const QLocale& locale = QLocale());

} // namespace pellory::dashboard
