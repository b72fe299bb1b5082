// The document reader faces outside bytes: texts that are not JSON never
// read, integers never leave their type's range, and every 64-bit integer
// goes through Qt's tree and back out as the same digits.
#include "core/json/Json.h"
#include "core/json/JsonNumbers.h"

#include "corejson/Printers.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;
namespace json = pellory::json;
using json::DecodeError;
using json::DecodeErrorKind;

namespace {

std::optional<DecodeError> failureOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const DecodeError& error) {
        return error;
    }
    return std::nullopt;
}

template <class T>
std::optional<T> decoded(QByteArrayView text)
{
    try {
        return json::decode<T>(text);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

} // namespace

TEST(StrictJson, TextsThatAreNotJsonNeverRead)
{
    const QByteArray cases[] = {
        "-2.",
        ".5e1",
        "[-2.]",
        "[.5e1]",
        R"({"type":"response","input_tokens":-2.,"output_tokens":.5e1})",
        "1.e3",
        "+1",
        "0x10",
        "NaN",
        "[Infinity]",
        "\"a\x01z\"",    // unescaped control character
        "[\"tab\there\"]",
        "\"\\x41\"",     // no such escape
        "\"\\'\"",
        "\"\\u12\"",
        "\"\\ud800\"",   // high surrogate alone
        "\"\\udc00\"",   // low surrogate alone
        "\"\\ud800\\u0041\"",
        "\"\\udc00\\ud800\"",
        "'text'",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\"}",
        "[1 2]",
        "\"open",
        "",
        "   ",
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        for (const auto& read : std::initializer_list<std::function<void()>>{
                 [&] { (void)json::Document(text); },
                 [&] { (void)json::parse(text); },
                 [&] { (void)json::decode<double>(text); },
             }) {
            const auto error = failureOf(read);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind(), DecodeErrorKind::DataCorrupted);
            EXPECT_TRUE(error->message().startsWith(u"The data is not valid JSON")) << error->what();
        }
        EXPECT_EQ(json::tryParse(text), std::nullopt);
    }
}

TEST(StrictJson, ValidTextsReadAsWritten)
{
    struct Case {
        QByteArray text;
        QJsonValue expected;
    };
    const Case cases[] = {
        {"[-0]", QJsonArray{0}},
        {"1E+2", QJsonValue(100.0)},
        {"\"\\ud83d\\ude00\"", QJsonValue(u"\U0001F600"_s)},
        {"\"\\u00e9\\\\\\/\"", QJsonValue(u"\u00e9\\/"_s)},
        {" {\"b\":1,\"a\":[true,null],\"b\":3} ", QJsonObject{{u"a"_s, QJsonArray{true, QJsonValue::Null}}, {u"b"_s, 3}}},
        // Long digit runs take the exact tree; it reads the same.
        {"{\"b\":1,\"a\":[true,null,{\"z\":1.5,\"y\":\"\\u00e9\"}],\"b\":3,\"id\":\"1234567890123456789\"}",
         QJsonObject{{u"a"_s, QJsonArray{true, QJsonValue::Null, QJsonObject{{u"y"_s, u"\u00e9"_s}, {u"z"_s, 1.5}}}},
                     {u"b"_s, 3}, {u"id"_s, u"1234567890123456789"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(json::parse(c.text), c.expected);
        EXPECT_EQ(json::tryParse(c.text), c.expected);
    }
}

TEST(StrictJson, IntegersOutsideTheTargetTypeFail)
{
    constexpr qint64 minSigned = std::numeric_limits<qint64>::min();
    constexpr qint64 maxSigned = std::numeric_limits<qint64>::max();
    constexpr quint64 maxUnsigned = std::numeric_limits<quint64>::max();
    struct Case {
        const char* text;
        std::optional<qint64> asSigned;
        std::optional<quint64> asUnsigned;
    };
    const Case cases[] = {
        {"0", 0, 0},
        {"-1", -1, std::nullopt},
        {"1e2", 100, 100},
        {"-9223372036854775808", minSigned, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt},
        {"-9223372036854775809.0", std::nullopt, std::nullopt},
        {"-92233720368547758090", std::nullopt, std::nullopt},
        {"9223372036854775807", maxSigned, quint64(maxSigned)},
        {"9223372036854775808", std::nullopt, 9223372036854775808ULL},
        {"18446744073709551615", std::nullopt, maxUnsigned},
        {"18446744073709551616", std::nullopt, std::nullopt},
        {"18446744073709552000", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decoded<qint64>(c.text), c.asSigned);
        EXPECT_EQ(decoded<quint64>(c.text), c.asUnsigned);
    }
    const auto error = failureOf([] { (void)json::decode<qint64>(QByteArrayView("-9223372036854775809")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DecodeErrorKind::TypeMismatch);
}

TEST(StrictJson, EmptyInputIsADecodingError)
{
    const QByteArrayView inputs[] = {QByteArrayView(), QByteArrayView(QByteArray()), QByteArrayView("", 0)};
    for (const QByteArrayView input : inputs) {
        for (const auto& read : std::initializer_list<std::function<void()>>{
                 [&] { (void)json::Document(input); },
                 [&] { (void)json::decode<qint64>(input); },
                 [&] { (void)json::decode<QString>(input); },
                 [&] { (void)json::parse(input); },
             }) {
            const auto error = failureOf(read);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind(), DecodeErrorKind::DataCorrupted);
            EXPECT_TRUE(error->message().startsWith(u"The data is not valid JSON")) << error->what();
        }
    }
}

TEST(StrictJson, LargeIntegersKeepTheirDigits)
{
    const quint64 values[] = {0, 9223372036854775807ULL, 9223372036854775808ULL, 18446744073709551615ULL};
    for (const quint64 value : values) {
        SCOPED_TRACE(value);
        const QByteArray digits = QByteArray::number(value);
        EXPECT_EQ(json::encode(value), digits);
        EXPECT_EQ(json::decode<quint64>(json::encode(value)), value);
        // Through a tree made by hand, one parsed from text and one inside a record-like object.
        EXPECT_EQ(json::exactUnsigned(json::toJsonValue(value)), value);
        EXPECT_EQ(json::exactUnsigned(json::parse(digits)), value);
        EXPECT_EQ(json::decode<quint64>(json::toJsonValue(value)), value);
        const QJsonObject object{{u"count"_s, json::toJsonValue(value)}, {u"list"_s, QJsonArray{json::toJsonValue(value)}}};
        const QByteArray text = json::serialize(object);
        EXPECT_EQ(text, "{\"count\":" + digits + ",\"list\":[" + digits + "]}");
        EXPECT_EQ(json::serialize(json::parse(text)), text);
        EXPECT_EQ(json::serialize(json::parse(text), false), json::serialize(object, false));
    }
}

TEST(StrictJson, LargeDecimalsStayDecimals)
{
    // A decimal at 2^63 or above is written so that it reads back as a
    // decimal of the same value, never as an exact integer.
    const double values[] = {9223372036854775808.0, 13548656735966296000.0, 18446744073709549568.0};
    for (const double value : values) {
        SCOPED_TRACE(value);
        const QByteArray text = json::serialize(QJsonArray{value, 7});
        const QJsonValue back = json::parse(text);
        ASSERT_TRUE(back.isArray());
        EXPECT_TRUE(back.toArray().at(0).isDouble()) << text.toStdString(); // not the marked exact integer
        EXPECT_EQ(back.toArray().at(0).toDouble(), value) << text.toStdString();
        EXPECT_EQ(back.toArray().at(1).toInteger(), 7);
        EXPECT_EQ(json::serialize(back), text);
    }
}

TEST(StrictJson, TextsThatLookLikeAnIntegerStayTexts)
{
    // Only a value made from an integer is written as a number: texts from
    // outside cannot hold the unpaired surrogate that marks one.
    const QByteArray cases[] = {
        R"(["\\udc00123"])",          // the six characters themselves
        R"(["\ud800\udc00123"])",     // a whole surrogate pair, then digits
        R"({"\\udc00123":"\\udc00123"})",
        R"(["x\"\\udc00123"])",
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        const QJsonValue value = json::parse(text);
        const QByteArray written = json::serialize(value);
        EXPECT_EQ(json::parse(written), value);
    }
    // A marked text used as a key stays a key.
    const QJsonObject keyed{{QString(QChar(0xDC00)) + u"123"_s, 1}};
    EXPECT_EQ(json::serialize(keyed), R"({"\udc00123":1})");
}
