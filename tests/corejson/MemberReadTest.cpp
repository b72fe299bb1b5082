#include "core/json/Json.h"

#include "corejson/Printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace json = pellory::json;

namespace {

// What one read gives, as text: "absent", the value, or the error.
template <class T>
QString shownValue(const T& value)
{
    if constexpr (std::is_same_v<T, QString>)
        return u'"' + value + u'"';
    else if constexpr (std::is_same_v<T, QDateTime>)
        return value.toString(Qt::ISODateWithMs) + u' ' + QString::number(int(value.timeSpec()));
    else
        return QString::number(value);
}

template <class T>
QString shownRead(const std::function<std::optional<T>()>& read)
{
    try {
        const std::optional<T> value = read();
        return value ? shownValue(*value) : QStringLiteral("absent");
    } catch (const json::DecodeError& error) {
        return QStringLiteral("error: ") + QString::fromUtf8(error.what());
    }
}

enum class Kind { Flag, Integer, Text, Date };
enum class Rule { Optional, Required };

struct Read {
    const char* key;
    Kind kind;
    Rule rule = Rule::Optional;
};

// One read through the object that keeps its place between reads, and
// the same read through a fresh object, whose member lookup starts over:
// both must give the same value or the same error.
template <class T>
std::pair<QString, QString> bothWays(const json::Object& kept, const json::Value& root, const Read& read)
{
    const QLatin1StringView key(read.key);
    const auto throughKept = [&]() -> std::optional<T> {
        if (read.rule == Rule::Required)
            return kept.required<T>(key);
        return kept.optional<T>(key);
    };
    const auto throughMember = [&]() -> std::optional<T> {
        const json::Object fresh(root);
        const std::optional<json::Value> member = fresh.member(key);
        if (read.rule == Rule::Required) {
            if (!member)
                fresh.keyNotFound(key);
            if (member->isNull())
                member->valueNotFound(json::Decode<T>::expected);
        } else if (!member || member->isNull()) {
            return std::nullopt;
        }
        return member->as<T>();
    };
    return {shownRead<T>(throughKept), shownRead<T>(throughMember)};
}

struct MemberReadCase {
    const char* name;
    const char* document;
    std::vector<Read> reads;
    json::DateRule dates = {};
};

class MemberReads : public testing::TestWithParam<MemberReadCase> {
};

TEST_P(MemberReads, ReadInOrderGivesWhatTheMemberGives)
{
    const MemberReadCase& c = GetParam();
    const json::DateRuleScope scope(c.dates);
    const json::Document document{QByteArrayView(c.document)};
    const json::Value root = document.root();
    const json::Object object(root);
    for (size_t i = 0; i < c.reads.size(); ++i) {
        const Read& read = c.reads[i];
        std::pair<QString, QString> got;
        switch (read.kind) {
        case Kind::Flag: got = bothWays<bool>(object, root, read); break;
        case Kind::Integer: got = bothWays<qint64>(object, root, read); break;
        case Kind::Text: got = bothWays<QString>(object, root, read); break;
        case Kind::Date: got = bothWays<QDateTime>(object, root, read); break;
        }
        EXPECT_EQ(got.first, got.second) << "read " << i << " of \"" << read.key << '"';
    }
}

constexpr Kind F = Kind::Flag, I = Kind::Integer, S = Kind::Text, D = Kind::Date;
constexpr Rule R = Rule::Required;

INSTANTIATE_TEST_SUITE_P(Documents, MemberReads,
    testing::Values(
        MemberReadCase{"EachKindInOrder",
            R"({"s":"text","b":true,"f":false,"i":-5,"d":"2024-03-05T14:07:10.123Z","e":"","long":"a text longer than twenty-four bytes"})",
            {{"s", S}, {"b", F}, {"f", F}, {"i", I}, {"d", D}, {"e", S}, {"long", S}}},
        MemberReadCase{"EachKindRequired", R"({"s":"t","b":false,"i":9007199254740993,"d":"2024-03-05T14:07:10Z"})",
            {{"s", S, R}, {"b", F, R}, {"i", I, R}, {"d", D, R}}},
        MemberReadCase{"OtherJsonTypes", R"({"s":1,"b":"true","i":"5","d":5,"t":[],"o":{}})",
            {{"s", S}, {"b", F}, {"i", I}, {"d", D}, {"t", S}, {"o", F}}},
        MemberReadCase{"OtherJsonTypesRequired", R"({"s":true,"b":0,"i":1.5,"d":{}})",
            {{"s", S, R}, {"b", F, R}, {"i", I, R}, {"d", D, R}}},
        MemberReadCase{"Nulls", R"({"s":null,"b":null,"i":null,"d":null})", {{"s", S}, {"b", F}, {"i", I}, {"d", D}}},
        MemberReadCase{"NullsRequired", R"({"s":null,"b":null,"i":null,"d":null})",
            {{"s", S, R}, {"b", F, R}, {"i", I, R}, {"d", D, R}}},
        MemberReadCase{"IntegersOfOtherForms", R"({"u":18446744073709551615,"w":2.0,"e":1e2,"n":-9223372036854775808,"x":2.5})",
            {{"u", I}, {"w", I}, {"e", I}, {"n", I}, {"x", I}}},
        MemberReadCase{"DuplicateKeysGiveTheFirst", R"({"b":true,"x":1,"b":false,"s":"one","s":"two"})",
            {{"b", F}, {"x", I}, {"b", F}, {"s", S}, {"s", S}}},
        MemberReadCase{"DuplicateAheadOfItsFirst", R"({"x":1,"s":"one","y":2,"s":"two"})", {{"y", I}, {"s", S}, {"x", I}}},
        MemberReadCase{"MissingKeys", R"({"a":1,"c":"x"})", {{"a", I}, {"b", F}, {"c", S}, {"d", D}, {"b", F, R}}},
        MemberReadCase{"KindsThatDoNotMatchTheKeyAfter", R"({"a":"x","b":1})", {{"a", I}, {"a", S}, {"b", S}, {"b", I}}},
        MemberReadCase{"BadDates", R"({"a":"2024-13-05T00:00:00Z","b":"yesterday","c":"2024-02-30T10:00:00Z","d":"2024-02-29T10:00:00+25:00"})",
            {{"a", D}, {"b", D}, {"c", D, R}, {"d", D}}},
        MemberReadCase{"DatesWithoutFractionWhereOneIsRequired", R"({"a":"2024-03-05T14:07:10Z","b":"2024-03-05T14:07:10.5Z"})",
            {{"a", D}, {"b", D}}, json::DateRule::internetDateTime(pellory::time::FractionalSeconds::Required)},
        MemberReadCase{"DatesAsSecondsSince2001", R"({"a":"2024-03-05T14:07:10Z","b":725846400.5,"c":10})",
            {{"a", D}, {"b", D}, {"c", D}}, json::DateRule::secondsSince2001()}),
    [](const testing::TestParamInfo<MemberReadCase>& info) { return std::string(info.param.name); });

} // namespace
