// Internet date-times, strict and lenient.
//
// The three strict modes agree with each other; every date that reads writes
// as text that reads again to the same second; the lenient reader gives the
// strict reader's moment whenever there is one, and the current time
// otherwise; the JSON date decoder follows the strict reader.

#include "FuzzCheck.h"

#include "core/json/Json.h"
#include "core/time/InternetDateTime.h"
#include "core/time/Iso8601Lenient.h"

#include <QDateTime>
#include <QJsonValue>

#include <cstdint>
#include <optional>

using namespace pellory;
using time::FractionalSeconds;

namespace {

QByteArray shown(const QString& text)
{
    return "text: " + text.toUtf8().toPercentEncoding(" :+-.TZ");
}

QByteArray shown(const QDateTime& moment)
{
    return moment.isValid() ? QByteArray::number(moment.toMSecsSinceEpoch()) + " ms" : QByteArray("invalid");
}

void checkText(const QString& text)
{
    const auto optional = time::parseInternetDateTime(text, FractionalSeconds::Optional);
    const auto required = time::parseInternetDateTime(text, FractionalSeconds::Required);
    const auto forbidden = time::parseInternetDateTime(text, FractionalSeconds::Forbidden);

    // A text has a fraction or not: at most one of the narrow modes reads it,
    // and the optional mode reads exactly what one of them reads.
    FUZZ_CHECK(!(required && forbidden), shown(text));
    FUZZ_CHECK(optional.has_value() == (required || forbidden), shown(text));
    if (required)
        FUZZ_CHECK(*optional == *required, shown(text) + ' ' + shown(*optional) + " vs " + shown(*required));
    if (forbidden)
        FUZZ_CHECK(*optional == *forbidden, shown(text) + ' ' + shown(*optional) + " vs " + shown(*forbidden));

    if (optional) {
        FUZZ_CHECK(optional->isValid() && optional->timeSpec() == Qt::UTC, shown(text));
        const QString written = time::formatInternetDateTime(*optional);
        const auto again = time::parseInternetDateTime(written, FractionalSeconds::Forbidden);
        FUZZ_CHECK(again.has_value(), "writes as unreadable " + shown(written) + " from " + shown(text));
        const qint64 wholeSeconds = optional->toMSecsSinceEpoch() - optional->time().msec();
        FUZZ_CHECK(again->toMSecsSinceEpoch() == wholeSeconds,
                   shown(text) + " -> " + shown(written) + ' ' + shown(*again));
    }

    // The lenient reader never fails: the strict moment, else the current time.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime lenient = time::parseISO8601Date(text);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    FUZZ_CHECK(lenient.isValid(), shown(text));
    if (optional) {
        FUZZ_CHECK(lenient == *optional, shown(text) + " lenient " + shown(lenient) + " strict " + shown(*optional));
    } else {
        FUZZ_CHECK(lenient >= before && lenient <= after,
                   shown(text) + " is no date, yet the lenient reader gave " + shown(lenient));
    }
}

// A date inside JSON text decodes as the strict reader says, and encodes to
// text that decodes again.
void checkJsonDate(const QString& text)
{
    const QByteArray wire = json::serialize(QJsonValue(text));
    const auto strict = time::parseInternetDateTime(text, FractionalSeconds::Optional);
    std::optional<QDateTime> decoded;
    try {
        decoded = json::decode<QDateTime>(wire);
    } catch (const json::DecodeError& error) {
        FUZZ_CHECK(!strict, shown(text) + " reads, but not from JSON: " + error.what());
        FUZZ_CHECK(error.message() == time::cannotParseDateMessage(text), error.message());
        return;
    }
    FUZZ_CHECK(strict && *decoded == *strict, shown(text));
    const QByteArray encoded = json::encode(*decoded);
    try {
        (void)json::decode<QDateTime>(encoded);
    } catch (const json::DecodeError& error) {
        FUZZ_CHECK(false, "encodes as undecodable " + encoded + " from " + shown(text) + ": " + error.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Dates are short; long inputs only slow the search.
    if (size > 256)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    checkText(text);
    checkJsonDate(text);
    // Bytes read one to one as characters reach code units UTF-8 cannot form.
    const QString latin1 = QString::fromLatin1(bytes);
    if (latin1 != text)
        checkText(latin1);
    return 0;
}
