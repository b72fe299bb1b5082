#include "core/json/Json.h"

#include "corejson/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace json = pellory::json;
using json::DateRule;
using json::DecodeError;
using json::DecodeErrorKind;
using pellory::time::FractionalSeconds;
using Failure = json::DateRule::FailureText;

namespace {

struct Stamp {
    QString name;
    QDateTime at;

    static Stamp fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.required<QString>("name"_L1), o.required<QDateTime>("at"_L1)};
    }
    QJsonObject toJson() const
    {
        json::ObjectWriter w;
        w.put("name"_L1, name);
        w.put("at"_L1, at);
        return w.take();
    }
};

struct Feed {
    QList<Stamp> stamps;

    static Feed fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.required<json::LenientList<Stamp>>("stamps"_L1)};
    }
};

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

DateRule internet(FractionalSeconds fraction, Failure failure = Failure::CannotParse)
{
    return DateRule::internetDateTime(fraction, failure);
}

} // namespace

TEST(JsonDateRule, ReadsDatesByTheRuleOfTheDecode)
{
    struct Case {
        const char* name;
        DateRule rule;
        QByteArray body;
        std::optional<QDateTime> date;  // no value: the decode fails
        DecodeErrorKind kind = DecodeErrorKind::DataCorrupted;
        QString message = {};
    };
    const Case cases[] = {
        {"default whole", DateRule{}, R"("2024-01-02T03:04:05Z")", utc(2024, 1, 2, 3, 4, 5)},
        {"default fraction", DateRule{}, R"("2024-01-02T03:04:05.250+01:00")", utc(2024, 1, 2, 2, 4, 5, 250)},
        {"default date only", DateRule{}, R"("2024-03-05")", {}, DecodeErrorKind::DataCorrupted, u"Cannot parse date: 2024-03-05"_s},
        {"forbidden whole", internet(FractionalSeconds::Forbidden), R"("2024-01-02T03:04:05Z")", utc(2024, 1, 2, 3, 4, 5)},
        {"forbidden fraction", internet(FractionalSeconds::Forbidden), R"("2024-01-02T03:04:05.250Z")", {},
         DecodeErrorKind::DataCorrupted, u"Cannot parse date: 2024-01-02T03:04:05.250Z"_s},
        {"required fraction", internet(FractionalSeconds::Required, Failure::CannotDecode), R"("2024-01-02T03:04:05.250Z")",
         utc(2024, 1, 2, 3, 4, 5, 250)},
        {"required whole", internet(FractionalSeconds::Required, Failure::CannotDecode), R"("2024-01-02T03:04:05Z")", {},
         DecodeErrorKind::DataCorrupted, u"Cannot decode date: 2024-01-02T03:04:05Z"_s},
        {"decode text", internet(FractionalSeconds::Optional, Failure::CannotDecode), R"("2024-03-05")", {},
         DecodeErrorKind::DataCorrupted, u"Cannot decode date: 2024-03-05"_s},
        {"internet number", DateRule{}, "1704164645", {}, DecodeErrorKind::TypeMismatch, u"Expected a date text but found an integer"_s},
        {"seconds 3600", DateRule::secondsSince2001(), "3600", utc(2001, 1, 1, 1)},
        {"seconds zero", DateRule::secondsSince2001(), "0", utc(2001, 1, 1)},
        {"seconds negative", DateRule::secondsSince2001(), "-3600", utc(2000, 12, 31, 23)},
        {"seconds fraction", DateRule::secondsSince2001(), "1.25", utc(2001, 1, 1, 0, 0, 1, 250)},
        {"seconds huge", DateRule::secondsSince2001(), "1e300", {}, DecodeErrorKind::DataCorrupted, u"Cannot decode date: 1e+300"_s},
        {"seconds huge parse text", DateRule::secondsSince2001(Failure::CannotParse), "-1e300", {},
         DecodeErrorKind::DataCorrupted, u"Cannot parse date: -1e+300"_s},
        {"seconds text", DateRule::secondsSince2001(), R"("3600")", {}, DecodeErrorKind::TypeMismatch,
         u"Expected a number but found text"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.date) {
            EXPECT_EQ(json::decode<QDateTime>(QByteArrayView(c.body), c.rule), *c.date);
            continue;
        }
        try {
            (void)json::decode<QDateTime>(QByteArrayView(c.body), c.rule);
            ADD_FAILURE() << "decoded";
        } catch (const DecodeError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(JsonDateRule, TheRuleReachesNestedRecordsAndEndsWithTheDecode)
{
    const QByteArray body = R"([{"name":"a","at":3600},{"name":"b","at":"2024-01-02T03:04:05Z"}])";
    try {
        (void)json::decode<QList<Stamp>>(body, DateRule::secondsSince2001());
        ADD_FAILURE() << "decoded";
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.codingPath(), u"[1].at");
        EXPECT_EQ(error.kind(), DecodeErrorKind::TypeMismatch);
    }
    // The failed decode put the default back: texts read again, numbers not.
    EXPECT_EQ(json::decode<QDateTime>(QByteArrayView(R"("2024-01-02T03:04:05Z")")), utc(2024, 1, 2, 3, 4, 5));
    EXPECT_THROW((void)json::decode<QDateTime>(QByteArrayView("3600")), DecodeError);

    const auto stamps = json::decode<QList<Stamp>>(QByteArrayView(R"([{"name":"a","at":3600},{"name":"b","at":-0.5}])"),
                                                   DateRule::secondsSince2001());
    ASSERT_EQ(stamps.size(), 2);
    EXPECT_EQ(stamps[0].at, utc(2001, 1, 1, 1));
    EXPECT_EQ(stamps[1].at, utc(2000, 12, 31, 23, 59, 59, 500));

    // A decode inside a scope of its own keeps its own rule.
    const json::DateRuleScope outer(DateRule::secondsSince2001());
    EXPECT_EQ(json::decode<QDateTime>(QByteArrayView(R"("2024-01-02T03:04:05Z")")), utc(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(json::DateRuleScope::current().form, DateRule::Form::SecondsSince2001);
}

TEST(JsonDateRule, WritesDatesByTheRuleOfTheEncode)
{
    const QDateTime withMs = utc(2024, 3, 5, 7, 8, 9, 250);
    const QDateTime whole = utc(2024, 3, 5, 7, 8, 9);
    struct Case {
        const char* name;
        DateRule rule;
        QDateTime date;
        QByteArray text;
    };
    const Case cases[] = {
        {"default drops the fraction", DateRule{}, withMs, R"("2024-03-05T07:08:09Z")"},
        {"forbidden", internet(FractionalSeconds::Forbidden), withMs, R"("2024-03-05T07:08:09Z")"},
        {"optional", internet(FractionalSeconds::Optional), withMs, R"("2024-03-05T07:08:09Z")"},
        {"required", internet(FractionalSeconds::Required), withMs, R"("2024-03-05T07:08:09.250Z")"},
        {"required whole", internet(FractionalSeconds::Required), whole, R"("2024-03-05T07:08:09.000Z")"},
        {"required offset", internet(FractionalSeconds::Required), withMs.toOffsetFromUtc(7200), R"("2024-03-05T07:08:09.250Z")"},
        {"seconds 3600", DateRule::secondsSince2001(), utc(2001, 1, 1, 1), "3600"},
        {"seconds zero", DateRule::secondsSince2001(), utc(2001, 1, 1), "0"},
        {"seconds negative", DateRule::secondsSince2001(), utc(2000, 12, 31, 23, 59, 59, 500), "-0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(json::encode(c.date, c.rule), c.text);
        // What one rule writes, the same rule reads back.
        EXPECT_EQ(json::decode<QDateTime>(QByteArrayView(c.text), c.rule).toMSecsSinceEpoch(),
                  c.rule.form == DateRule::Form::SecondsSince2001 || c.rule.fraction == FractionalSeconds::Required
                      ? c.date.toMSecsSinceEpoch()
                      : whole.toMSecsSinceEpoch());
    }
}

TEST(JsonDateRule, AnInvalidDateHasNoNumberForm)
{
    try {
        (void)json::encode(QList<Stamp>{{u"a"_s, utc(2001, 1, 1)}, {u"b"_s, QDateTime()}}, DateRule::secondsSince2001());
        ADD_FAILURE() << "encoded";
    } catch (const json::EncodeError& error) {
        EXPECT_EQ(error.codingPath(), u"[1].at");
    }
    // The failed encode put the default back.
    EXPECT_EQ(json::encode(utc(2001, 1, 1)), R"("2001-01-01T00:00:00Z")");
    EXPECT_EQ(json::encode(QList<Stamp>{{u"a"_s, utc(2001, 1, 1)}}, DateRule::secondsSince2001()), R"([{"at":0,"name":"a"}])");
}

TEST(JsonLenientList, LeavesOutTheElementsThatFail)
{
    struct Case {
        const char* name;
        QByteArray body;
        QStringList names;  // of the stamps kept, in order
    };
    const Case cases[] = {
        {"all good", R"({"stamps":[{"name":"a","at":"2024-01-02T03:04:05Z"},{"name":"b","at":"2024-01-02T03:04:05Z"}]})", {u"a"_s, u"b"_s}},
        {"bad ones between",
         R"({"stamps":[{"name":"a","at":"2024-01-02T03:04:05Z"},{"name":1,"at":"2024-01-02T03:04:05Z"},null,7,)"
         R"({"name":"c"},{"name":"d","at":"soon"},{"name":"e","at":"2024-01-02T03:04:05Z"}]})",
         {u"a"_s, u"e"_s}},
        {"none good", R"({"stamps":[{},[]]})", {}},
        {"empty", R"({"stamps":[]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList names;
        for (const Stamp& stamp : json::decode<Feed>(QByteArrayView(c.body)).stamps)
            names << stamp.name;
        EXPECT_EQ(names, c.names);
    }
}

TEST(JsonLenientList, TheListItselfAndTheStrictDefaultStillFail)
{
    // Not a list: the lenient list fails like any other.
    for (const QByteArray& body : {QByteArray(R"({"stamps":{}})"), QByteArray(R"({"stamps":null})"), QByteArray("{}")}) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_THROW((void)json::decode<Feed>(QByteArrayView(body)), DecodeError);
    }
    // A plain list stays strict and names the element that failed.
    try {
        (void)json::decode<QList<Stamp>>(QByteArrayView(R"([{"name":"a","at":"2024-01-02T03:04:05Z"},{"name":"b"}])"));
        ADD_FAILURE() << "decoded";
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.kind(), DecodeErrorKind::KeyNotFound);
        EXPECT_EQ(error.codingPath(), u"[1].at");
    }
    // At the top, with scalars, and under a date rule.
    EXPECT_EQ(json::decode<json::LenientList<qint64>>(QByteArrayView(R"([1,"x",2.5,3,null])")), (QList<qint64>{1, 3}));
    const QList<QDateTime> dates =
        json::decode<json::LenientList<QDateTime>>(QByteArrayView(R"([3600,"2024-01-02T03:04:05Z",0])"), DateRule::secondsSince2001());
    EXPECT_EQ(dates, (QList<QDateTime>{utc(2001, 1, 1, 1), utc(2001, 1, 1)}));
    EXPECT_EQ(json::encode(json::LenientList<qint64>{1, 2}), "[1,2]");
}
