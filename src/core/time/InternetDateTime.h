#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// Strict RFC 3339 internet date-times ("2024-01-02T03:04:05Z",
// "2024-01-02T03:04:05.123+02:00"), the form every web service we talk to uses.
namespace pellory::time {

enum class FractionalSeconds {
    Required,  // only texts with a fraction part (".123") read
    Forbidden, // only texts without one read
    Optional,  // with a fraction first, else without
};

// The moment in UTC, or no value when the text is not a complete internet
// date-time: date-only texts, missing offsets, out-of-range fields and
// trailing characters all fail, and so does a moment outside the years 1 to
// 9999 in UTC, which would have no text that reads again. Fractions beyond
// milliseconds are truncated.
[[nodiscard]] std::optional<QDateTime> parseInternetDateTime(QStringView text,
    FractionalSeconds fraction = FractionalSeconds::Optional);
// The same read from UTF-8 bytes.
[[nodiscard]] std::optional<QDateTime> parseInternetDateTime(QByteArrayView utf8,
    FractionalSeconds fraction = FractionalSeconds::Optional);
// The same moment as milliseconds since 1970 UTC, for a reader that makes
// its QDateTime where it is kept (with utcMoment).
[[nodiscard]] std::optional<qint64> parseInternetDateTimeMSecs(QByteArrayView utf8,
    FractionalSeconds fraction = FractionalSeconds::Optional);
// The UTC moment `msecs` milliseconds after 1970.
[[nodiscard]] QDateTime utcMoment(qint64 msecs);

// "YYYY-MM-DDTHH:MM:SSZ" in UTC, fractions dropped; an invalid moment gives
// the empty text.
[[nodiscard]] QString formatInternetDateTime(const QDateTime& moment);

// The failure text of a date that does not read: "Cannot parse date: <text>".
[[nodiscard]] QString cannotParseDateMessage(QStringView text);

} // namespace pellory::time
