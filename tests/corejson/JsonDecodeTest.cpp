#include "core/json/Json.h"
#include "core/json/JsonNumbers.h"

#include "corejson/Printers.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace Qt::StringLiterals;
namespace json = pellory::json;
using json::DecodeError;
using json::DecodeErrorKind;

namespace {

// A small record shaped like the web answers the helper serves.
struct Item {
    QString name;
    std::optional<qint64> count;

    static Item fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.required<QString>("name"_L1), o.optional<qint64>("count"_L1)};
    }
    QJsonObject toJson() const
    {
        json::ObjectWriter w;
        w.put("name"_L1, name);
        w.put("count"_L1, count);
        return w.take();
    }
};

struct Page {
    QList<Item> items;
    QMap<QString, Item> byKey;

    static Page fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.required<QList<Item>>("items"_L1), o.orDefault<QMap<QString, Item>>("by_key"_L1, {})};
    }
};

enum class Colour { red, darkBlue };

QString rawValue(Colour c) { return c == Colour::red ? u"red"_s : u"dark_blue"_s; }
std::optional<Colour> fromRawValue(std::type_identity<Colour>, QStringView raw)
{
    if (raw == u"red")
        return Colour::red;
    if (raw == u"dark_blue")
        return Colour::darkBlue;
    return std::nullopt;
}
QLatin1StringView typeName(std::type_identity<Colour>) { return "Colour"_L1; }

DecodeError decodeFailure(const std::function<void()>& decode)
{
    try {
        decode();
    } catch (const DecodeError& error) {
        return error;
    }
    ADD_FAILURE() << "decoding did not fail";
    return DecodeError(DecodeErrorKind::DataCorrupted, {}, {}, {});
}

} // namespace

TEST(JsonDecode, ErrorsNameTheCodingPath)
{
    struct Case {
        const char* body;
        DecodeErrorKind kind;
        QString path;
        QString what;
    };
    const Case cases[] = {
        {R"({"items":[{"name":"a"},{"name":"b"},{"name":"c"},{}]})", DecodeErrorKind::KeyNotFound, u"items[3].name"_s,
            uR"(Missing key "name" at items[3])"_s},
        {R"({"items":[{"name":null}]})", DecodeErrorKind::ValueNotFound, u"items[0].name"_s,
            u"Expected text but found null at items[0].name"_s},
        {R"({"items":[{"name":"a","count":1.5}]})", DecodeErrorKind::TypeMismatch, u"items[0].count"_s,
            u"Expected an integer but found a fractional number at items[0].count"_s},
        {R"({"items":[],"by_key":{"k 1":{"name":7}}})", DecodeErrorKind::TypeMismatch, u"by_key.k 1.name"_s,
            u"Expected text but found an integer at by_key.k 1.name"_s},
        {R"({"items":{}})", DecodeErrorKind::TypeMismatch, u"items"_s, u"Expected a list but found an object at items"_s},
        {R"([])", DecodeErrorKind::TypeMismatch, QString(), u"Expected an object but found a list"_s},
        {R"({})", DecodeErrorKind::KeyNotFound, u"items"_s, uR"(Missing key "items")"_s},
    };
    for (const auto& c : cases) {
        const DecodeError error = decodeFailure([&] { (void)json::decode<Page>(QByteArray(c.body)); });
        EXPECT_EQ(error.kind(), c.kind) << c.body;
        EXPECT_EQ(error.codingPath(), c.path) << c.body;
        EXPECT_EQ(QString::fromUtf8(error.what()), c.what) << c.body;
    }
}

TEST(JsonDecode, ReadRulesForAbsentNullAndWrongValues)
{
    const json::Document document(R"({"s":"x","n":null,"i":5,"f":"no"})");
    const json::Value value = document.root();
    const json::Object o(value);

    // required
    EXPECT_EQ(o.required<QString>("s"_L1), u"x");
    EXPECT_THROW((void)o.required<QString>("missing"_L1), DecodeError);
    EXPECT_THROW((void)o.required<QString>("n"_L1), DecodeError);
    // optional: absent and null give none, a wrong type still fails
    EXPECT_EQ(o.optional<QString>("missing"_L1), std::nullopt);
    EXPECT_EQ(o.optional<QString>("n"_L1), std::nullopt);
    EXPECT_THROW((void)o.optional<QString>("i"_L1), DecodeError);
    // default: same, with a fallback
    EXPECT_EQ(o.orDefault<qint64>("missing"_L1, 9), 9);
    EXPECT_EQ(o.orDefault<qint64>("n"_L1, 9), 9);
    EXPECT_EQ(o.orDefault<qint64>("i"_L1, 9), 5);
    EXPECT_THROW((void)o.orDefault<bool>("f"_L1, true), DecodeError);
    // lenient: nothing fails
    EXPECT_EQ(o.lenient<qint64>("s"_L1), std::nullopt);
    EXPECT_EQ(o.lenientOr<bool>("f"_L1, true), true);
    EXPECT_EQ(o.lenientOr<qint64>("i"_L1, 0), 5);
    // alternative keys: the second is read when the first fails for any reason
    EXPECT_EQ(o.requiredEither<QString>("n"_L1, "s"_L1), u"x");
    EXPECT_EQ(o.requiredEither<QString>("s"_L1, "n"_L1), u"x");
    const DecodeError error = decodeFailure([&] { (void)o.requiredEither<QString>("i"_L1, "missing"_L1); });
    EXPECT_EQ(error.codingPath(), u"missing");
    EXPECT_EQ(o.lenientEither<qint64>("s"_L1, "i"_L1), 5);
    EXPECT_EQ(o.lenientEither<qint64>("s"_L1, "f"_L1), std::nullopt);
    // presence tells a null member from an absent key
    EXPECT_TRUE(o.member("n"_L1).has_value());
    EXPECT_FALSE(o.member("missing"_L1).has_value());
}

TEST(JsonDecode, NumbersKeepIntegerAndDoubleApart)
{
    const QJsonArray values = json::parse("[1, 1.5, -0, 9223372036854775807, 9223372036854775808, -1, 1e2]").toArray();
    EXPECT_TRUE(json::isIntegerNumber(values[0]));
    EXPECT_FALSE(json::isIntegerNumber(values[1]));
    EXPECT_TRUE(json::isIntegerNumber(values[2]));
    EXPECT_TRUE(json::isIntegerNumber(values[3]));
    EXPECT_FALSE(json::isIntegerNumber(values[4])); // beyond the signed range
    EXPECT_FALSE(json::isIntegerNumber(QJsonValue(u"1"_s)));

    EXPECT_EQ(json::exactInteger(values[3]), std::numeric_limits<qint64>::max());
    EXPECT_EQ(json::exactInteger(values[4]), std::nullopt);
    EXPECT_EQ(json::exactInteger(values[1]), std::nullopt);
    EXPECT_EQ(json::exactUnsigned(values[4]), 9223372036854775808ULL);
    EXPECT_EQ(json::exactUnsigned(values[5]), std::nullopt);
    EXPECT_EQ(json::exactInteger(values[6]), 100); // integral, however written

    EXPECT_EQ(json::decode<double>(values[0]), 1.0);
    EXPECT_THROW((void)json::decode<qint64>(values[1]), DecodeError);
    EXPECT_THROW((void)json::decode<quint64>(values[5]), DecodeError);
    EXPECT_THROW((void)json::decode<double>(QJsonValue(u"12"_s)), DecodeError);
}

TEST(JsonDecode, DocumentNumberTypes)
{
    struct Case {
        const char* body;
        json::Value::Type type;
    };
    const Case cases[] = {
        {"7", json::Value::Type::Integer},
        {"-9223372036854775808", json::Value::Type::Integer},
        {"18446744073709551615", json::Value::Type::Unsigned},
        {"123456789012345678901234567890", json::Value::Type::Number}, // beyond 64 bits: read as a double
        {"-92233720368547758090", json::Value::Type::Number},
        {"2.5", json::Value::Type::Number},
    };
    for (const auto& c : cases) {
        const json::Document document(c.body);
        EXPECT_EQ(document.root().type(), c.type) << c.body;
    }
    EXPECT_EQ(json::decode<quint64>(QByteArray("18446744073709551615")), 18446744073709551615ULL);
    EXPECT_EQ(json::decode<qint64>(QByteArray("2.0")), 2);
    EXPECT_EQ(json::decode<double>(QByteArray("123456789012345678901234567890")), 1.2345678901234568e29);
    EXPECT_THROW((void)json::decode<qint64>(QByteArray("123456789012345678901234567890")), DecodeError);
    EXPECT_THROW((void)json::decode<qint64>(QByteArray("18446744073709551615")), DecodeError);
}

TEST(JsonDecode, RejectsTextThatIsNotJson)
{
    QByteArray deep(5000, '[');
    deep += QByteArray(5000, ']');
    const QByteArray cases[] = {"", "{", "[1,]", "01", "1e400", "nope", "\"\xff\"", "{\"a\" 1}", deep};
    for (const QByteArray& body : cases) {
        const DecodeError error = decodeFailure([&] { (void)json::Document(body); });
        EXPECT_EQ(error.kind(), DecodeErrorKind::DataCorrupted) << body.left(20).toStdString();
        EXPECT_TRUE(error.message().startsWith(u"The data is not valid JSON")) << error.what();
    }
}

TEST(JsonDecode, DecimalIntegerText)
{
    struct Case {
        QString text;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {u"7"_s, 7},
        {u"+7"_s, 7},
        {u"-0"_s, 0},
        {u"-9223372036854775808"_s, std::numeric_limits<qint64>::min()},
        {u"9223372036854775807"_s, std::numeric_limits<qint64>::max()},
        {u"9223372036854775808"_s, std::nullopt},
        {u"-9223372036854775809"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"-"_s, std::nullopt},
        {u"7.0"_s, std::nullopt},
        {u" 7"_s, std::nullopt},
        {u"7 "_s, std::nullopt},
        {u"1e3"_s, std::nullopt},
        {u"٣"_s, std::nullopt}, // a non-ASCII digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(json::parseDecimalInteger(c.text), c.expected) << c.text.toStdString();
}

TEST(JsonDecode, CLocaleDoubleText)
{
    struct Case {
        QByteArray text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"1e3", 1000.0},
        {"-2.5", -2.5},
        {"0x1p3", 8.0},
        {".5", 0.5},
        {"inf", std::numeric_limits<double>::infinity()},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"\t1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {QByteArray("1\0002", 3), std::nullopt},
        {QByteArray("\0001", 2), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(json::parseCLocaleDouble(QByteArrayView(c.text)), c.expected) << c.text.toStdString();
    const auto nan = json::parseCLocaleDouble(QByteArrayView("nan"));
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(JsonDecode, IntegralDoubleNeverOverflows)
{
    EXPECT_EQ(json::integralDouble(2.0), 2);
    EXPECT_EQ(json::integralDouble(-9223372036854775808.0), std::numeric_limits<qint64>::min());
    EXPECT_EQ(json::integralDouble(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(json::integralDouble(1e300), std::nullopt);
    EXPECT_EQ(json::integralDouble(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(json::integralDouble(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(json::integralDouble(2.5), std::nullopt);
}

TEST(JsonDecode, RawValueEnumerations)
{
    EXPECT_EQ(json::decode<Colour>(QJsonValue(u"dark_blue"_s)), Colour::darkBlue);
    const DecodeError error = decodeFailure([] { (void)json::decode<Colour>(QJsonValue(u"Red"_s)); });
    EXPECT_EQ(error.kind(), DecodeErrorKind::DataCorrupted);
    EXPECT_EQ(error.message(), uR"(Cannot read Colour from invalid value "Red")"_s);
    EXPECT_THROW((void)json::decode<Colour>(QJsonValue(1)), DecodeError);
    EXPECT_EQ(json::toJsonValue(Colour::darkBlue), QJsonValue(u"dark_blue"_s));
}

TEST(JsonDecode, DatesReadWithOrWithoutFractions)
{
    const QDateTime expected(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
    EXPECT_EQ(json::decode<QDateTime>(QJsonValue(u"2024-01-02T03:04:05Z"_s)), expected);
    EXPECT_EQ(json::decode<QDateTime>(QJsonValue(u"2024-01-02T03:04:05.250Z"_s)), expected.addMSecs(250));

    const DecodeError dateOnly = decodeFailure([] { (void)json::decode<QDateTime>(QJsonValue(u"2024-01-02"_s)); });
    EXPECT_EQ(dateOnly.kind(), DecodeErrorKind::DataCorrupted);
    EXPECT_EQ(dateOnly.message(), u"Cannot parse date: 2024-01-02");

    const DecodeError number = decodeFailure([] { (void)json::decode<QDateTime>(QJsonValue(1704164645)); });
    EXPECT_EQ(number.kind(), DecodeErrorKind::TypeMismatch);

    EXPECT_EQ(json::toJsonValue(expected.addMSecs(999)), QJsonValue(u"2024-01-02T03:04:05Z"_s));
}

TEST(JsonDecode, ParsesAnyTopLevelValue)
{
    EXPECT_EQ(json::parse("\"text\""), QJsonValue(u"text"_s));
    EXPECT_EQ(json::parse(" 42 "), QJsonValue(42));
    EXPECT_EQ(json::parse("null"), QJsonValue(QJsonValue::Null));
    EXPECT_TRUE(json::parse("{}").isObject());
    for (const char* broken : {"", "{", "1 2", "[1,]", "nope"}) {
        const DecodeError error = decodeFailure([&] { (void)json::parse(broken); });
        EXPECT_EQ(error.kind(), DecodeErrorKind::DataCorrupted) << broken;
        EXPECT_TRUE(error.message().startsWith(u"The data is not valid JSON")) << broken;
    }
    EXPECT_EQ(json::serialize(QJsonValue(u"a"_s)), "\"a\"");
}

TEST(JsonEncode, OptionalMembersAreLeftOutNeverNull)
{
    EXPECT_EQ(json::encode(Item{u"a"_s, std::nullopt}), R"({"name":"a"})");
    EXPECT_EQ(json::encode(Item{u"a"_s, 0}), R"({"count":0,"name":"a"})");
    EXPECT_EQ(json::encode(QList<Item>{}), "[]");
    const QMap<QString, QList<QString>> map{{u"k"_s, {}}};
    EXPECT_EQ(json::encode(map), R"({"k":[]})");
    // Above the signed range the exact value is kept, never a double.
    EXPECT_EQ(json::exactUnsigned(json::toJsonValue(quint64(18446744073709551615ULL))), 18446744073709551615ULL);
    EXPECT_EQ(json::encode(quint64(18446744073709551615ULL)), "18446744073709551615");
}

TEST(JsonEncode, EncodeErrorsCarryTheirPath)
{
    json::EncodeError error(u"no JSON form"_s);
    error.prependKey(u"value"_s);
    error.prependIndex(2);
    error.prependKey(u"entries"_s);
    EXPECT_EQ(error.codingPath(), u"entries[2].value");
    EXPECT_STREQ(error.what(), "no JSON form at entries[2].value");
}
