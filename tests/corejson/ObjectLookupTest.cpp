#include "core/json/Json.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QStringList>

#include <utility>
#include <vector>

namespace json = pellory::json;

namespace {

// What a lookup gives, as text: "absent", or the value's compact JSON.
QString shown(const std::optional<json::Value>& value)
{
    if (!value)
        return QStringLiteral("absent");
    const QJsonValue qt = value->toQJsonValue();
    return QString::fromUtf8(json::serialize(qt));
}

// The first member of that name in document order, read by walking every
// member: what any sequence of lookups must give.
QString reference(const json::Value& object, const QString& key)
{
    QString found = QStringLiteral("absent");
    bool seen = false;
    object.forEachMember([&](const QString& name, const json::Value& value) {
        if (!seen && name == key) {
            found = QString::fromUtf8(json::serialize(value.toQJsonValue()));
            seen = true;
        }
    });
    return found;
}

struct LookupCase {
    const char* name;
    const char* document;
    std::vector<const char*> keys; // looked up in this order
};

class ObjectLookup : public ::testing::TestWithParam<LookupCase> {
};

TEST_P(ObjectLookup, EveryOrderOfLookupsFindsTheFirstMemberOfThatName)
{
    const LookupCase& c = GetParam();
    const json::Document document{QByteArrayView(c.document)};
    const json::Value root = document.root();
    const json::Object object(root);
    for (size_t i = 0; i < c.keys.size(); ++i) {
        const QLatin1StringView key(c.keys[i]);
        const std::optional<json::Value> found = object.member(key);
        EXPECT_EQ(shown(found), reference(root, QString(key))) << "lookup " << i << " of \"" << c.keys[i] << '"';
        if (found)
            EXPECT_EQ(found->codingPath(), QString(key));
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, ObjectLookup,
    ::testing::Values(
        LookupCase{"InOrder", R"({"id":"m-1","role":"user","n":7,"x":1.5,"ok":true})", {"id", "role", "n", "x", "ok"}},
        LookupCase{"Reversed", R"({"id":"m-1","role":"user","n":7,"x":1.5,"ok":true})", {"ok", "x", "n", "role", "id"}},
        LookupCase{"SkipsNumbersOfTwoWords", R"({"a":-1,"b":18446744073709551615,"c":2.5,"d":null,"e":"t"})",
            {"a", "c", "e", "b", "d"}},
        LookupCase{"SkipsNestedValues", R"({"a":{"a":1,"b":[1,{"b":2}]},"b":[{"a":3}],"c":{}})", {"a", "b", "c", "a", "b"}},
        LookupCase{"DuplicateAfterTheResumePoint", R"({"a":1,"b":2,"a":3,"c":4})", {"a", "b", "a", "c", "a"}},
        LookupCase{"DuplicateRightAtTheResumePoint", R"({"a":1,"b":2,"b":3,"a":4})", {"b", "b", "a", "a"}},
        LookupCase{"DuplicateReadAfterItsSecond", R"({"k":1,"x":0,"k":2})", {"x", "k", "k"}},
        LookupCase{"MissingKeysBetweenFoundOnes", R"({"id":"1","content":"c","is_error":false})",
            {"id", "role", "content", "tools", "images", "is_error", "tools"}},
        LookupCase{"SameLengthAndFirstByte", R"({"ab":1,"ac":2,"ad":3})", {"ac", "ab", "ad", "ae", "ac"}},
        LookupCase{"LongKeys", R"({"context_window_tokens":1,"context_window_token":2,"context_window_tokens_":3})",
            {"context_window_token", "context_window_tokens", "context_window_tokens_", "context_window_tokenz"}},
        LookupCase{"EmptyKey", R"({"":1,"a":2,"":3})", {"", "a", ""}},
        LookupCase{"EmptyObject", R"({})", {"a", ""}},
        LookupCase{"KeyIsAPrefixOfTheNext", R"({"is":1,"is_error":true})", {"is_error", "is", "is_e"}},
        LookupCase{"DeepNesting", R"({"a":[[[[{"a":[[[1]]]}]]]],"b":{"c":{"d":{"e":{}}}},"z":0})", {"z", "b", "a", "z"}}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

} // namespace
