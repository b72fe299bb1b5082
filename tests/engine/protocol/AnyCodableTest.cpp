#include "engine/protocol/AnyCodable.h"

#include "engine/protocol/ProtocolTestSupport.h"

#include <QHash>
#include <QJsonArray>
#include <QUrl>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace protocol_test;
using pellory::engine::AnyCodable;
using Kind = AnyCodable::Kind;

namespace {

AnyCodable box(const char* body)
{
    return decode<AnyCodable>(body);
}

} // namespace

TEST(AnyCodable, DecodesEachJsonKind)
{
    struct Case {
        const char* body;
        Kind kind;
    };
    const Case cases[] = {
        {"null", Kind::None},
        {"true", Kind::Flag},
        {"false", Kind::Flag},
        {"1", Kind::Integer},
        {"-7", Kind::Integer},
        {"1.5", Kind::Number},
        {"9223372036854775808", Kind::Number}, // integral, but beyond the signed 64-bit range
        {"123456789012345678901234567890", Kind::Number},
        {"\"1\"", Kind::Text},
        {"[]", Kind::List},
        {"{}", Kind::Map},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box(c.body).kind(), c.kind) << c.body;
    EXPECT_EQ(box("true"), AnyCodable(true));
    EXPECT_EQ(box("1"), AnyCodable(1));
    EXPECT_EQ(box("1.5"), AnyCodable(1.5));
    EXPECT_EQ(box("\"1\""), AnyCodable(u"1"_s));
}

TEST(AnyCodable, DecodeThenEncodeGivesTheSameJson)
{
    const char* bodies[] = {
        R"({"a":[1,true,null,"x",{"b":[]}],"c":{},"d":-2.25,"e":9007199254740993})",
        R"([[],[[]],{"":""}])",
        R"("just text")",
        "false",
    };
    for (const char* body : bodies)
        EXPECT_EQ(box(body).toJson(), js(body)) << body;
}

TEST(AnyCodable, EqualityNeverCrossesKinds)
{
    EXPECT_NE(AnyCodable(1), AnyCodable(1.0));
    EXPECT_NE(qHash(AnyCodable(1), 0), qHash(AnyCodable(1.0), 0));
    EXPECT_NE(AnyCodable(true), AnyCodable(1));
    EXPECT_NE(AnyCodable(u"1"_s), AnyCodable(1));
    EXPECT_NE(AnyCodable(), AnyCodable(0));
    EXPECT_EQ(AnyCodable(), AnyCodable(nullptr));
    EXPECT_EQ(AnyCodable(0.0), AnyCodable(-0.0));
    EXPECT_EQ(qHash(AnyCodable(0.0), 7), qHash(AnyCodable(-0.0), 7));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(AnyCodable(nan), AnyCodable(nan));

    EXPECT_NE(AnyCodable::list({1, 2}), AnyCodable::list({2, 1}));
    EXPECT_NE(AnyCodable::list({1}), AnyCodable::list({1, 1}));

    const AnyCodable left = box(R"({"a":1,"b":[true,"x"],"c":{"d":null}})");
    const AnyCodable right = box(R"({"c":{"d":null},"b":[true,"x"],"a":1})");
    EXPECT_EQ(left, right);
    EXPECT_EQ(qHash(left, 3), qHash(right, 3));
    EXPECT_NE(left, box(R"({"a":1,"b":[true,"x"],"c":{"d":0}})"));
    EXPECT_NE(box(R"({"a":1})"), box(R"({"b":1})"));

    // Usable as a hash key.
    QHash<AnyCodable, int> counts;
    counts[left] += 1;
    counts[right] += 1;
    EXPECT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.value(left), 2);
}

TEST(AnyCodable, OtherValuesCompareUnequalAndDoNotEncode)
{
    const AnyCodable other = AnyCodable::fromVariant(QUrl(u"https://example.org"_s));
    EXPECT_EQ(other.kind(), Kind::Other);
    EXPECT_NE(other, other);
    EXPECT_EQ(other.displayString(), u"AnyCodable(https://example.org)");

    const AnyCodable tree = AnyCodable::map({{u"items"_s, AnyCodable::list({1, other})}});
    try {
        (void)tree.toJson();
        ADD_FAILURE() << "a value of another type must not encode";
    } catch (const pellory::json::EncodeError& error) {
        EXPECT_EQ(error.message(), u"AnyCodable: value of type Optional<Sendable> is not encodable");
        EXPECT_EQ(error.codingPath(), u"items[1]");
    }
}

TEST(AnyCodable, FromVariantTakesKindsAndUnwrapsBoxes)
{
    EXPECT_EQ(AnyCodable::fromVariant(QVariant()).kind(), Kind::None);
    EXPECT_EQ(AnyCodable::fromVariant(true), AnyCodable(true));
    EXPECT_EQ(AnyCodable::fromVariant(42), AnyCodable(42));
    EXPECT_EQ(AnyCodable::fromVariant(2.5), AnyCodable(2.5));
    EXPECT_EQ(AnyCodable::fromVariant(QVariantList{1, u"a"_s}), AnyCodable::list({1, "a"}));
    EXPECT_EQ(AnyCodable::fromVariant(QVariantMap{{u"k"_s, 1}}), AnyCodable::map({{u"k"_s, 1}}));
    const AnyCodable inner = AnyCodable::list({1});
    const AnyCodable outer = AnyCodable::fromVariant(QVariant::fromValue(inner));
    EXPECT_EQ(outer.kind(), Kind::List);
    EXPECT_EQ(outer, inner);
    EXPECT_EQ(AnyCodable::fromVariant(QVariant::fromValue(18446744073709551615ULL)).kind(), Kind::Number);
}

TEST(AnyCodable, IntegerReading)
{
    struct Case {
        AnyCodable value;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {AnyCodable(7), 7},
        {AnyCodable(2.0), 2},
        {AnyCodable(2.5), std::nullopt},
        {AnyCodable(-0.0), 0},
        {AnyCodable(1e300), std::nullopt},
        {AnyCodable(9223372036854775808.0), std::nullopt},
        {AnyCodable(std::numeric_limits<double>::infinity()), std::nullopt},
        {AnyCodable(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {AnyCodable(u"+7"_s), 7},
        {AnyCodable(u"-0"_s), 0},
        {AnyCodable(u"7.0"_s), std::nullopt},
        {AnyCodable(u" 7"_s), std::nullopt},
        {AnyCodable(u""_s), std::nullopt},
        {AnyCodable(u"99999999999999999999"_s), std::nullopt},
        {AnyCodable(true), std::nullopt},
        {AnyCodable(), std::nullopt},
        {AnyCodable::list({1}), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.intValue(), c.expected) << c.value.debugDisplayString().toStdString();
}

TEST(AnyCodable, NumberReading)
{
    struct Case {
        AnyCodable value;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {AnyCodable(3), 3.0},
        {AnyCodable(0.25), 0.25},
        {AnyCodable(u"1e3"_s), 1000.0},
        {AnyCodable(u"0x10"_s), 16.0},
        {AnyCodable(u" 1"_s), std::nullopt},
        {AnyCodable(u"1 "_s), std::nullopt},
        {AnyCodable(u""_s), std::nullopt},
        {AnyCodable(u"1.5kg"_s), std::nullopt},
        {AnyCodable(true), std::nullopt},
        {AnyCodable(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.doubleValue(), c.expected) << c.value.debugDisplayString().toStdString();
    EXPECT_EQ(AnyCodable(u"-inf"_s).doubleValue(), -std::numeric_limits<double>::infinity());
}

TEST(AnyCodable, FlagReading)
{
    struct Case {
        AnyCodable value;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {AnyCodable(false), false},
        {AnyCodable(u"YES"_s), true},
        {AnyCodable(u"No"_s), false},
        {AnyCodable(u"TRUE"_s), true},
        {AnyCodable(u"0"_s), false},
        {AnyCodable(u" yes"_s), std::nullopt},
        {AnyCodable(u"2"_s), std::nullopt},
        {AnyCodable(-5), true},
        {AnyCodable(0), false},
        {AnyCodable(1.0), std::nullopt},
        {AnyCodable(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.boolValue(), c.expected) << c.value.debugDisplayString().toStdString();
}

TEST(AnyCodable, MembersAndElements)
{
    const AnyCodable map = box(R"({"run_id":"r1","gone":null,"n":[10,20]})");
    EXPECT_EQ(map.valueForKey(u"run_id"_s)->stringValue(), u"r1"_s);
    ASSERT_TRUE(map.valueForKey(u"gone"_s).has_value());
    EXPECT_TRUE(map.valueForKey(u"gone"_s)->isNull());
    EXPECT_FALSE(map.valueForKey(u"absent"_s).has_value());

    const AnyCodable list = *map.valueForKey(u"n"_s);
    EXPECT_FALSE(list.valueForKey(u"0"_s).has_value());
    EXPECT_EQ(list.valueAtIndex(1), AnyCodable(20));
    EXPECT_FALSE(list.valueAtIndex(-1).has_value());
    EXPECT_FALSE(list.valueAtIndex(2).has_value());
    EXPECT_FALSE(map.valueAtIndex(0).has_value());

    EXPECT_EQ(list.arrayValue()->size(), 2);
    EXPECT_FALSE(list.dictionaryValue().has_value());
    EXPECT_EQ(map.dictionaryValue()->size(), 3);
    EXPECT_FALSE(AnyCodable(1).stringValue().has_value());
}

// Decoded containers are kept in their own compact form; they must read,
// compare and hash as the same containers built in code.
TEST(AnyCodable, DecodedContainersMatchBuiltOnes)
{
    const AnyCodable decoded = box(R"({"path":"a.cpp","lines":[1,40],"opts":{"x":null},"path":"b.cpp"})");
    const AnyCodable built = AnyCodable::map({
        {u"path"_s, u"b.cpp"_s},
        {u"lines"_s, AnyCodable::list({1, 40})},
        {u"opts"_s, AnyCodable::map({{u"x"_s, nullptr}})},
    });
    EXPECT_EQ(decoded, built);
    EXPECT_EQ(built, decoded);
    EXPECT_EQ(qHash(decoded, 7), qHash(built, 7));
    // A repeated key keeps its last value, in lookups and in the map alike.
    EXPECT_EQ(decoded.valueForKey(u"path"_s), AnyCodable(u"b.cpp"_s));
    EXPECT_EQ(decoded.dictionaryValue()->size(), 3);
    EXPECT_EQ(decoded.displayString(), built.displayString());
    EXPECT_EQ(decoded.value(), built.value());
    EXPECT_EQ(decoded.toJson(), built.toJson());

    const AnyCodable lines = *decoded.valueForKey(u"lines"_s);
    EXPECT_EQ(lines.kind(), Kind::List);
    EXPECT_EQ(lines, AnyCodable::list({1, 40}));
    EXPECT_NE(lines, AnyCodable::list({1, 41}));
    EXPECT_EQ(decoded.valueForKey(u"opts"_s)->valueForKey(u"x"_s)->kind(), Kind::None);
    EXPECT_EQ(box("[[],{}]").valueAtIndex(1)->kind(), Kind::Map);
}

TEST(AnyCodable, DisplayText)
{
    struct Case {
        AnyCodable value;
        QString expected;
    };
    const Case cases[] = {
        {AnyCodable(), u"nil"_s},
        {AnyCodable(u"nil"_s), u"nil"_s},
        {AnyCodable(true), u"true"_s},
        {AnyCodable(-12), u"-12"_s},
        {AnyCodable(0.5), u"0.5"_s},
        {AnyCodable(3.0), u"3.0"_s},
        {AnyCodable(-2.0), u"-2.0"_s},
        {AnyCodable(u"plain"_s), u"plain"_s},
        {AnyCodable::list({}), u"[]"_s},
        {AnyCodable::list({1, "a"}), u"[AnyCodable(1), AnyCodable(a)]"_s},
        {AnyCodable::map({}), u"[:]"_s},
        {AnyCodable::map({{u"k\"q"_s, 2.5}}), uR"(["k\"q": AnyCodable(2.5)])"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.displayString(), c.expected);
    EXPECT_EQ(AnyCodable(1).debugDisplayString(), u"AnyCodable(1)");
}

TEST(AnyCodable, ValueGivesThePlainProgramValue)
{
    const AnyCodable map = box(R"({"a":[1,"x"],"b":null})");
    const QVariantMap plain = map.value().toMap();
    EXPECT_EQ(plain.value(u"a"_s).toList().value(1).toString(), u"x");
    EXPECT_FALSE(plain.value(u"b"_s).isValid());
    EXPECT_EQ(AnyCodable(5).value().metaType().id(), QMetaType::LongLong);
}
