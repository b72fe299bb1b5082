// A date that reads always writes a text that reads again: moments that an
// offset carries outside the years 1 to 9999 do not read at all.
#include "core/json/Json.h"
#include "core/time/InternetDateTime.h"
#include "core/time/Iso8601Lenient.h"

#include "corejson/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace json = pellory::json;
namespace ptime = pellory::time;

namespace {

QByteArray quoted(const QString& text)
{
    return '"' + text.toUtf8() + '"';
}

} // namespace

TEST(DateRange, MomentsOutsideTheFourDigitYearsDoNotRead)
{
    const QString cases[] = {
        u"0001-01-01T00:30:00+01:00"_s,
        u"9999-12-31T23:59:59-01:00"_s,
        u"0001-01-01T00:00:00+00:01"_s,
        u"0001-01-01T00:00:00.000+00:01"_s,
        u"9999-12-31T23:59:00-00:01"_s,
        u"9999-12-31T23:59:59.999-00:01"_s,
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ptime::parseInternetDateTime(text), std::nullopt);
        try {
            (void)json::decode<QDateTime>(QByteArrayView(quoted(text)));
            ADD_FAILURE() << "decoded";
        } catch (const json::DecodeError& error) {
            EXPECT_EQ(error.kind(), json::DecodeErrorKind::DataCorrupted);
            EXPECT_EQ(error.message(), u"Cannot parse date: "_s + text);
        }
    }
}

TEST(DateRange, EveryDecodedDateWritesTextThatReadsAgain)
{
    struct Case {
        QString text;
        QString written;
    };
    const Case cases[] = {
        {u"0001-01-01T00:00:00Z"_s, u"0001-01-01T00:00:00Z"_s},
        {u"0001-01-01T00:30:00+00:30"_s, u"0001-01-01T00:00:00Z"_s},
        {u"0001-01-01T00:30:00-01:00"_s, u"0001-01-01T01:30:00Z"_s},
        {u"0001-01-01T23:59:59+23:59"_s, u"0001-01-01T00:00:59Z"_s},
        {u"1969-12-31T23:59:59.999Z"_s, u"1969-12-31T23:59:59Z"_s},
        {u"2024-02-29T12:00:00.5+14:00"_s, u"2024-02-28T22:00:00Z"_s},
        {u"9999-12-31T23:59:59Z"_s, u"9999-12-31T23:59:59Z"_s},
        {u"9999-12-31T23:59:59.999Z"_s, u"9999-12-31T23:59:59Z"_s},
        {u"9999-12-31T23:59:59+01:00"_s, u"9999-12-31T22:59:59Z"_s},
        {u"9999-12-31T22:59:59-01:00"_s, u"9999-12-31T23:59:59Z"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QDateTime moment = json::decode<QDateTime>(QByteArrayView(quoted(c.text)));
        const QByteArray written = json::encode(moment);
        EXPECT_EQ(written, quoted(c.written));
        const QDateTime again = json::decode<QDateTime>(QByteArrayView(written));
        EXPECT_EQ(again, moment.addMSecs(-moment.time().msec()));
    }
}

TEST(DateRange, TheLenientReaderTakesTheCurrentTimeForThem)
{
    for (const QString& text : {u"0001-01-01T00:30:00.000+01:00"_s, u"9999-12-31T23:59:59-01:00"_s}) {
        SCOPED_TRACE(text.toStdString());
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const QDateTime read = ptime::parseISO8601Date(text);
        const QDateTime after = QDateTime::currentDateTimeUtc();
        EXPECT_GE(read, before);
        EXPECT_LE(read, after);
    }
    EXPECT_EQ(ptime::parseISO8601Date(u"0001-01-01T00:00:00.000Z"), QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
}
