// The flat-object reader takes only texts that the document reader reads to
// the same members; everything else it leaves to the document reader.
#include "core/json/Json.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

namespace json = pellory::json;
using Kind = json::FlatMember::Kind;

namespace {

// A member as both readers see it: key, kind and value as text.
struct Seen {
    QString key;
    Kind kind;
    QString value;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os)
{
    *os << s.key.toStdString() << '=' << int(s.kind) << ':' << s.value.toStdString();
}

QList<Seen> fromFlat(const json::FlatMembers& members)
{
    QList<Seen> out;
    for (const json::FlatMember& m : members) {
        const QString value = m.kind == Kind::Text ? QString::fromUtf8(m.text) : QString::number(m.integer);
        out.append({QString::fromUtf8(m.key), m.kind, value});
    }
    return out;
}

QList<Seen> fromDocument(QByteArrayView text)
{
    const json::Document document(text);
    QList<Seen> out;
    document.root().forEachMember([&out](const QString& key, const json::Value& v) {
        switch (v.type()) {
        case json::Value::Type::Text:
            out.append({key, Kind::Text, v.textValue()});
            break;
        case json::Value::Type::Integer:
            out.append({key, Kind::Integer, QString::number(v.integerValue())});
            break;
        case json::Value::Type::Flag:
            out.append({key, Kind::Flag, QString::number(v.flagValue() ? 1 : 0)});
            break;
        case json::Value::Type::Null:
            out.append({key, Kind::Null, QString::number(0)});
            break;
        default:
            ADD_FAILURE() << "not a flat member: " << key.toStdString();
        }
    });
    return out;
}

struct FlatCase {
    const char* name;
    QByteArray text;
};

class FlatObjectReads : public ::testing::TestWithParam<FlatCase> {};
class FlatObjectLeaves : public ::testing::TestWithParam<FlatCase> {};

void PrintTo(const FlatCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

TEST_P(FlatObjectReads, TheSameMembersAsTheDocument)
{
    json::FlatMembers members;
    ASSERT_TRUE(json::readFlatObject(GetParam().text, members));
    EXPECT_EQ(fromFlat(members), fromDocument(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Plain, FlatObjectReads,
    ::testing::Values(
        FlatCase{"Empty", "{}"},
        FlatCase{"Spaced", " \t{ \"a\" : \"b\" , \"c\" :1 }\r\n"},
        FlatCase{"EventLine", R"({"type":"stdout","created":1700000000000,"payload":"step 1 café ✓ building … chunk"})"},
        FlatCase{"LongText", QByteArray(R"({"payload":")") + QByteArray(200, 'x') + "é\"}"},
        FlatCase{"Literals", R"({"a":true,"b":false,"c":null,"d":-12,"e":0})"},
        FlatCase{"EighteenDigits", R"({"a":999999999999999999,"b":-999999999999999999})"},
        FlatCase{"RepeatedKeysInOrder", R"({"a":"first","a":"second"})"},
        FlatCase{"EmptyTextsAndKeys", R"({"":""})"},
        FlatCase{"FourByteCharacter", "{\"a\":\"\xF0\x9F\x98\x80\"}"},
        FlatCase{"MixedLongText", "{\"a\":\"ab\xC3\xA9" "cdefghij\xE2\x9C\x93" "klmnopqrstu\xF0\x9F\x98\x80" "vwxyz0123456789\xC2\xA0\"}"},
        FlatCase{"AsciiAfterEightBytes", R"({"a":"abcdefghijklmnopqrstuvwxyz"})"},
        FlatCase{"HighestCharacter", "{\"a\":\"\xF4\x8F\xBF\xBF\"}"},
        FlatCase{"QuoteAtTheSixteenthByte", R"({"a":"abcdefghijklmno","b":"abcdefghijklmnop","c":"abcdefghijklmnopq"})"},
        FlatCase{"CharactersAcrossSixteenBytes", "{\"a\":\"abcdefghijklmn\xE2\x9C\x93opqrstuvwxyz\xF0\x9F\x98\x80\"}"},
        FlatCase{"LowestThreeAndFourByteCharacters", "{\"a\":\"\xE0\xA0\x80\xF0\x90\x80\x80\xEE\x80\x80\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(FlatObjectLeaves, TheTextToTheDocument)
{
    json::FlatMembers members;
    EXPECT_FALSE(json::readFlatObject(GetParam().text, members));
}

INSTANTIATE_TEST_SUITE_P(NotPlain, FlatObjectLeaves,
    ::testing::Values(
        FlatCase{"EmptyText", ""},
        FlatCase{"OnlySpace", "  "},
        FlatCase{"List", "[1]"},
        FlatCase{"TopLevelText", "\"a\""},
        FlatCase{"Escape", R"({"a":"say \"hi\""})"},
        FlatCase{"EscapedKey", R"({"\u0061":1})"},
        FlatCase{"Nested", R"({"a":{"b":1}})"},
        FlatCase{"NestedList", R"({"a":[1]})"},
        FlatCase{"Fraction", R"({"a":1.5})"},
        FlatCase{"Exponent", R"({"a":1e3})"},
        FlatCase{"NegativeZero", R"({"a":-0})"},
        FlatCase{"LeadingZero", R"({"a":01})"},
        FlatCase{"NineteenDigits", R"({"a":1234567890123456789})"},
        FlatCase{"LoneMinus", R"({"a":-})"},
        FlatCase{"ControlCharacter", "{\"a\":\"x\x01y\"}"},
        FlatCase{"TabInText", "{\"a\":\"x\ty\"}"},
        FlatCase{"BadUtf8", "{\"a\":\"\xFF\"}"},
        FlatCase{"BadUtf8InKey", "{\"\xFF\":1}"},
        FlatCase{"BadUtf8AfterEightBytes", "{\"a\":\"abcdefghij\xC3\"}"},
        FlatCase{"CutUtf8", "{\"a\":\"caf\xC3\"}"},
        FlatCase{"Surrogate", "{\"a\":\"\xED\xA0\x80\"}"},
        FlatCase{"Overlong", "{\"a\":\"\xC0\xAF\"}"},
        FlatCase{"OverlongThreeBytes", "{\"a\":\"\xE0\x80\xAF\"}"},
        FlatCase{"OverlongFourBytes", "{\"a\":\"\xF0\x8F\xBF\xBF\"}"},
        FlatCase{"AboveTheLastCharacter", "{\"a\":\"\xF4\x90\x80\x80\"}"},
        FlatCase{"LeadByteF5", "{\"a\":\"\xF5\x80\x80\x80\"}"},
        FlatCase{"LoneContinuation", "{\"a\":\"abc\x80\"}"},
        FlatCase{"MissingContinuation", "{\"a\":\"\xE2\x9Cx\"}"},
        FlatCase{"BackslashAfterSixteenBytes", R"({"a":"abcdefghijklmnopq\"x"})"},
        FlatCase{"ControlAfterSixteenBytes", "{\"a\":\"abcdefghijklmnopq\x1Fx\"}"},
        FlatCase{"BadUtf8InALongText", QByteArray("{\"a\":\"") + QByteArray(300, 'x') + "\xC3(\"}"},
        FlatCase{"TrailingGarbage", R"({"a":1} x)"},
        FlatCase{"TwoObjects", R"({"a":1}{"b":2})"},
        FlatCase{"TrailingComma", R"({"a":1,})"},
        FlatCase{"MissingColon", R"({"a" 1})"},
        FlatCase{"Unterminated", R"({"a":"x)"},
        FlatCase{"Unclosed", R"({"a":1)"},
        FlatCase{"BadLiteral", R"({"a":tru})"},
        FlatCase{"LiteralWithTail", R"({"a":truex})"},
        FlatCase{"NumberWithTail", R"({"a":12a})"},
        FlatCase{"BareKey", R"({a:1})"},
        FlatCase{"LoneComma", R"({,})"}),
    [](const auto& info) { return std::string(info.param.name); });
