#include "core/json/Json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace json = pellory::json;

namespace {

struct Entry {
    QString id;
    QString kind;

    static Entry fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.required<QString>("id"_L1), o.required<QString>("kind"_L1)};
    }
};

// Members whose texts never repeat stop using the short-text cache after a
// while and try it again later; every text must read the same either way,
// also when a member's texts start repeating after a long run of new ones.
TEST(TextValue, MembersOfNewAndRepeatedTextsReadTheSameThroughout)
{
    constexpr int count = 5000;
    const auto idOf = [](int i) { return i < 3000 ? u"u-%1"_s.arg(i) : u"again-%1"_s.arg(i % 4); };
    const auto kindOf = [](int i) { return i < 2500 ? u"kind-%1"_s.arg(i % 3) : u"k%1"_s.arg(i); };
    QByteArray text = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ',';
        text += R"({"id":")" + idOf(i).toUtf8() + R"(","kind":")" + kindOf(i).toUtf8() + R"("})";
    }
    text += ']';
    for (int round = 0; round < 2; ++round) {
        const QList<Entry> entries = json::decode<QList<Entry>>(text);
        ASSERT_EQ(entries.size(), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(entries[i].id, idOf(i)) << i;
            ASSERT_EQ(entries[i].kind, kindOf(i)) << i;
        }
    }
}

} // namespace
