#include "dashboard/DateWording.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace pellory::dashboard {

namespace {

icu::Locale icuLocale(const QLocale& locale)
{
    // The C locale has no wording of its own; English reads best there.
    const QString name = locale.language() == QLocale::C ? QStringLiteral("en_US") : locale.name();
    return icu::Locale(name.toUtf8().constData());
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

QString relativeDateText(const QDateTime& date, const QDateTime& now, const QLocale& locale)
{
    const double seconds = double(now.msecsTo(date)) / 1000.0;
    const double magnitude = std::fabs(seconds);
    constexpr double minute = 60, hour = 3600, day = 86400;
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    double value = std::trunc(seconds);
    if (magnitude >= 365 * day) {
        unit = UDAT_REL_UNIT_YEAR;
        value = std::trunc(seconds / (365 * day));
    } else if (magnitude >= 30 * day) {
        unit = UDAT_REL_UNIT_MONTH;
        value = std::trunc(seconds / (30 * day));
    } else if (magnitude >= 7 * day) {
        unit = UDAT_REL_UNIT_WEEK;
        value = std::trunc(seconds / (7 * day));
    } else if (magnitude >= day) {
        unit = UDAT_REL_UNIT_DAY;
        value = std::trunc(seconds / day);
    } else if (magnitude >= hour) {
        unit = UDAT_REL_UNIT_HOUR;
        value = std::trunc(seconds / hour);
    } else if (magnitude >= minute) {
        unit = UDAT_REL_UNIT_MINUTE;
        value = std::trunc(seconds / minute);
    }
    if (value == 0)
        value = 0; // no "-0"

    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icuLocale(locale), nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    if (U_SUCCESS(status))
        formatter.format(value, unit, text, status);
    if (U_FAILURE(status))
        return locale.toString(date.toLocalTime(), QLocale::ShortFormat);
    return fromIcu(text);
}

QString headerDateText(const QDateTime& date, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString("EEEEMMMd"), icuLocale(locale), status));
    if (U_FAILURE(status) || !format)
        return locale.toString(date.toLocalTime().date(), QStringLiteral("dddd, MMM d"));
    icu::UnicodeString text;
    format->format(UDate(date.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

} // namespace pellory::dashboard
