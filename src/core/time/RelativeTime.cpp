#include "core/time/RelativeTime.h"

#include "core/time/Clock.h"

#include <QDateTime>
#include <QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>
#include <memory>

namespace pellory::time {

namespace {

constexpr double minute = 60;
constexpr double hour = 3600;
constexpr double day = 86400;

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

QString count(double seconds, double unit, QLatin1StringView suffix)
{
    return QString::number(static_cast<qint64>(std::trunc(seconds / unit))) + suffix;
}

// Truncated toward zero and held within 64 bits; NaN counts as 0.
qint64 clampedCount(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (whole <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(whole);
}

QString monthDay(const QDateTime& date, const QLocale& locale)
{
    return locale.toString(date.toLocalTime().date(), QStringLiteral("MMM d"));
}

UDateRelativeDateTimeFormatterStyle icuStyle(RelativeUnits units)
{
    switch (units) {
    case RelativeUnits::Wide:
        return UDAT_STYLE_LONG;
    case RelativeUnits::Short:
        return UDAT_STYLE_SHORT;
    case RelativeUnits::Abbreviated:
        return UDAT_STYLE_NARROW;
    }
    return UDAT_STYLE_LONG;
}

// The date in the locale's pattern for the fields of `skeleton`, in local time.
QString skeletonText(const QDateTime& date, const char* skeleton, const QString& fallback, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString(skeleton), icuLocale(locale), status));
    if (U_FAILURE(status) || !format)
        return locale.toString(date.toLocalTime().date(), fallback);
    icu::UnicodeString text;
    format->format(UDate(date.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

// The locale's long date pattern (Qt's own CLDR data) without its year, the
// day unpadded and the month abbreviated: the weekday, month and day in the
// locale's order, with no need to load ICU's pattern generator at start-up
// for the dashboard's date line. The year goes with the text that belongs
// only to it: the separator before it when it comes last ("dddd, MMMM d,
// yyyy", "dddd, d MMMM yyyy 'г'."), the text up to the next field otherwise
// ("yyyy年M月d日dddd").
QString weekdayMonthDayPattern(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::LongFormat);
    struct Token {
        qsizetype begin;
        qsizetype end;
        QChar field; // null for literal text
    };
    QList<Token> tokens;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype end = i + 1;
        if (c == u'd' || c == u'M' || c == u'y') {
            while (end < format.size() && format.at(end) == c)
                ++end;
            tokens.append({i, end, c});
            i = end;
            continue;
        }
        if (c == u'\'') {
            end = format.indexOf(u'\'', i + 1);
            end = end < 0 ? format.size() : end + 1;
        }
        if (!tokens.isEmpty() && tokens.last().field.isNull())
            tokens.last().end = end;
        else
            tokens.append({i, end, QChar()});
        i = end;
    }
    QString pattern;
    qsizetype skipUntil = -1;
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        const Token& token = tokens.at(t);
        if (token.field == u'y') {
            qsizetype next = t + 1;
            while (next < tokens.size() && tokens.at(next).field.isNull())
                ++next;
            if (next == tokens.size()) {
                // Last field: drop the separator written before it as well.
                if (t > 0 && tokens.at(t - 1).field.isNull())
                    pattern.chop(tokens.at(t - 1).end - tokens.at(t - 1).begin);
                break;
            }
            skipUntil = next;
            continue;
        }
        if (t < skipUntil)
            continue;
        if (token.field == u'd' && token.end - token.begin <= 2)
            pattern += u'd';
        else if (token.field == u'M' && token.end - token.begin >= 3)
            pattern += QStringLiteral("MMM");
        else
            pattern += QStringView(format).sliced(token.begin, token.end - token.begin);
    }
    return pattern;
}

} // namespace

QString relativeText(const QDateTime& date, RelativeVariant variant)
{
    return relativeText(date, variant, now());
}

QString relativeText(const QDateTime& date, RelativeVariant variant, const QDateTime& now, const QLocale& locale)
{
    const double elapsed = static_cast<double>(date.msecsTo(now)) / 1000.0;
    if (variant == RelativeVariant::SignedCompact) {
        if (elapsed < minute)
            return QStringLiteral("now");
        if (elapsed < hour)
            return count(elapsed, minute, QLatin1StringView("m"));
        if (elapsed < day)
            return count(elapsed, hour, QLatin1StringView("h"));
        return count(elapsed, day, QLatin1StringView("d"));
    }

    if (elapsed < minute)
        return QStringLiteral("just now");
    if (elapsed < hour)
        return count(elapsed, minute, QLatin1StringView("m ago"));
    if (elapsed < day)
        return count(elapsed, hour, QLatin1StringView("h ago"));
    switch (variant) {
    case RelativeVariant::Short:
        if (elapsed >= 7 * day)
            return monthDay(date, locale);
        break;
    case RelativeVariant::ShortMonth:
        if (elapsed >= 30 * day)
            return monthDay(date, locale);
        break;
    case RelativeVariant::ShortYesterday:
        if (elapsed < 2 * day)
            return QStringLiteral("yesterday");
        break;
    case RelativeVariant::ShortUnbounded:
    case RelativeVariant::SignedCompact:
        break;
    }
    return count(elapsed, day, QLatin1StringView("d ago"));
}

QString relativePhrase(const QDateTime& date, RelativePresentation presentation, RelativeUnits units)
{
    return relativePhrase(date, presentation, units, now());
}

QString relativePhrase(const QDateTime& date, RelativePresentation presentation, RelativeUnits units,
                       const QDateTime& now, const QLocale& locale)
{
    // Positive for the future, as ICU counts.
    const double seconds = static_cast<double>(now.msecsTo(date)) / 1000.0;
    const double magnitude = std::fabs(seconds);
    struct Step {
        double length;
        URelativeDateTimeUnit unit;
    };
    static constexpr Step steps[] = {
        {365 * day, UDAT_REL_UNIT_YEAR}, {30 * day, UDAT_REL_UNIT_MONTH}, {7 * day, UDAT_REL_UNIT_WEEK},
        {day, UDAT_REL_UNIT_DAY},        {hour, UDAT_REL_UNIT_HOUR},      {minute, UDAT_REL_UNIT_MINUTE},
    };
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    double value = std::trunc(seconds);
    for (const Step& step : steps) {
        if (magnitude >= step.length) {
            unit = step.unit;
            value = std::trunc(seconds / step.length);
            break;
        }
    }
    if (value == 0)
        value = 0; // no "-0"

    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icuLocale(locale), nullptr, icuStyle(units),
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    if (U_SUCCESS(status)) {
        if (presentation == RelativePresentation::Named)
            formatter.format(value, unit, text, status);
        else
            formatter.formatNumeric(value, unit, text, status);
    }
    if (U_FAILURE(status))
        return locale.toString(date.toLocalTime(), QLocale::ShortFormat);
    return fromIcu(text);
}

QString weekdayMonthDayText(const QDateTime& date, const QLocale& locale)
{
    // The C locale has no wording of its own; English reads best there.
    const QLocale shown = locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
    return shown.toString(date.toLocalTime().date(), weekdayMonthDayPattern(shown));
}

QString monthDayYearText(const QDateTime& date, const QLocale& locale)
{
    return skeletonText(date, "yMMMd", QStringLiteral("MMM d, yyyy"), locale);
}

QString monthDayYearTimeText(const QDateTime& date, const QTimeZone& zone, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString("yMMMdjmm"), icuLocale(locale), status));
    if (U_FAILURE(status) || !format)
        return locale.toString(date.toTimeZone(zone), QStringLiteral("MMM d, yyyy, h:mm AP"));
    const QByteArray id = zone.id();
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData())));
    icu::UnicodeString text;
    format->format(UDate(date.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

QString timeAgo(double secondsSince1970)
{
    return timeAgo(secondsSince1970, now());
}

QString timeAgo(double secondsSince1970, const QDateTime& now)
{
    const double elapsed = double(now.toMSecsSinceEpoch()) / 1000.0 - secondsSince1970;
    if (std::isnan(elapsed) || elapsed < hour)
        return QString::number(clampedCount(elapsed / minute)) + QStringLiteral("m ago");
    if (elapsed < day)
        return QString::number(clampedCount(elapsed / hour)) + QStringLiteral("h ago");
    return QString::number(clampedCount(elapsed / day)) + QStringLiteral("d ago");
}

} // namespace pellory::time
