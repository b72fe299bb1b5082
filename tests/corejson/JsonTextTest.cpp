#include "core/json/Json.h"

#include "corejson/Printers.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSet>

using namespace Qt::StringLiterals;
namespace json = pellory::json;

namespace {

// The UTF-8 content of one JSON text, without escapes.
struct TextCase {
    const char* name;
    QByteArray utf8;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray quotedList(const QByteArray& utf8, int copies)
{
    QByteArray bytes = "[";
    for (int i = 0; i < copies; ++i)
        bytes += (i ? ",\"" : "\"") + utf8 + '"';
    return bytes + ']';
}

class JsonTexts : public testing::TestWithParam<TextCase> {
};

// Texts read as Qt reads their UTF-8, the first time and when repeated
// (repeats of short texts are shared).
TEST_P(JsonTexts, ReadAsQtReadsTheirUtf8)
{
    const QString expected = QString::fromUtf8(GetParam().utf8);
    const auto texts = json::decode<QList<QString>>(quotedList(GetParam().utf8, 4));
    ASSERT_EQ(texts.size(), 4);
    for (const QString& text : texts) {
        EXPECT_EQ(text, expected);
        EXPECT_EQ(text.size(), expected.size());
        EXPECT_FALSE(text.isNull());
        // Qt's strings end in a terminator.
        EXPECT_EQ(text.utf16()[text.size()], u'\0');
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonTexts,
    testing::Values(TextCase{"empty", ""}, TextCase{"ascii", "area-12"},
        TextCase{"asciiLongerThanAVector", "Projects/Area 7/Note 12345 of the vault.md"},
        TextCase{"accentFirst", "\xC3\xA9t\xC3\xA9"}, TextCase{"accentAfterAscii", "caf\xC3\xA9 au lait"},
        TextCase{"beyondTheBasicPlane", "ok \xF0\x9F\x98\x80 done"},
        TextCase{"nonAsciiAfterSixteenAscii", "0123456789abcdef\xE2\x82\xAC and more text"},
        TextCase{"leadingByteOrderMark", "\xEF\xBB\xBFhello"},
        TextCase{"byteOrderMarkAfterAscii", "abc\xEF\xBB\xBF\xEF\xBB\xBFxyz"},
        TextCase{"byteOrderMarkOnly", "\xEF\xBB\xBF"}, TextCase{"oneAscii", "x"},
        TextCase{"fifteenAscii", "0123456789abcde"}, TextCase{"sixteenAscii", "0123456789abcdef"},
        TextCase{"accentEndingAShortText", "0123456789abc\xC3\xA9"},
        TextCase{"accentInTheMiddleOfAShortText", "abc\xC3\xA9xyz"}, TextCase{"longText", QByteArray(5000, 'x') + "\xC3\xA9"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Texts of one answer share their storage; each still behaves as a string
// of its own, after the document is gone too.
TEST(JsonTextStorage, SharedTextsStayIndependent)
{
    QByteArray bytes = "[";
    for (int i = 0; i < 3000; ++i)
        bytes += (i ? ",\"" : "\"") + QByteArray("text number ") + QByteArray::number(i) + '"';
    bytes += ']';
    QList<QString> texts = json::decode<QList<QString>>(bytes);
    ASSERT_EQ(texts.size(), 3000);

    QString& first = texts[0];
    first += u" changed"_s;
    first[0] = u'T';
    EXPECT_EQ(first, u"Text number 0 changed"_s);
    EXPECT_EQ(texts[1], u"text number 1"_s);

    QList<QString> kept{texts[1500], texts[2999]};
    texts.clear();
    EXPECT_EQ(kept[0], u"text number 1500"_s);
    kept[1].append(u'!');
    EXPECT_EQ(kept[1], u"text number 2999!"_s);
    EXPECT_EQ(kept[0], u"text number 1500"_s);
}

// A small answer's texts take no more room than the answer could need; a
// large answer's texts take a few large allocations, not one per few
// hundred texts.
TEST(JsonTextStorage, SmallAnswersTakeLittleRoomLargeOnesFewAllocations)
{
    const QByteArray small = R"(["abc","a text of some length"])";
    const auto smallTexts = json::decode<QList<QString>>(small);
    ASSERT_EQ(smallTexts.size(), 2);
    for (const QString& text : smallTexts)
        EXPECT_LE(text.capacity(), small.size() + 16) << text.toStdString();

    QByteArray large = "[";
    for (int i = 0; i < 4000; ++i)
        large += (i ? ",\"" : "\"") + QByteArray("text number ") + QByteArray::number(i) + " of the large answer, long enough\"";
    large += ']';
    const auto largeTexts = json::decode<QList<QString>>(large);
    ASSERT_EQ(largeTexts.size(), 4000);
    QSet<const void*> blocks;
    qsizetype units = 0;
    for (QString text : largeTexts) {
        // A copy shares the storage of the text it copies.
        blocks.insert(text.data_ptr().d_ptr());
        units += text.size() + 1;
        EXPECT_LE(text.capacity(), 64 * 1024);
    }
    EXPECT_EQ(largeTexts[3999], u"text number 3999 of the large answer, long enough"_s);
    // About 200,000 units of text: four blocks at most.
    EXPECT_GT(units, 190000);
    EXPECT_LE(blocks.size(), 4);
}

// A decode that fails part way leaves the texts already handed out intact.
TEST(JsonTextStorage, TextsReadBeforeAFailureStayValid)
{
    QString kept;
    try {
        const json::Document document(R"({"first":"kept text","second":"not a number"})");
        const json::Value root = document.root();
        const json::Object object(root);
        kept = object.required<QString>("first"_L1);
        (void)object.required<qint64>("second"_L1);
        FAIL() << "second must not read";
    } catch (const json::DecodeError& error) {
        EXPECT_EQ(error.codingPath(), u"second"_s);
    }
    EXPECT_EQ(kept, u"kept text"_s);
}

} // namespace

namespace {

// A byte array with room after its text is read where it is: whatever the
// bytes in that room, it reads as the same text without room does.
class JsonByteArrays : public testing::TestWithParam<const char*> {
};

TEST_P(JsonByteArrays, ReadAsTheSameTextWithoutRoom)
{
    const QByteArray text(GetParam());
    QByteArray roomy;
    roomy.reserve(text.size() + 256);
    // Leftovers that would change the reading if they were taken for text.
    roomy.append(QByteArray(text.size() + 256, '"'));
    roomy.truncate(0);
    roomy.append(text);
    ASSERT_GE(roomy.capacity() - roomy.size(), 64);
    const QByteArray exact = QByteArrayView(text).toByteArray();

    const auto outcome = [](const auto& bytes) -> QString {
        try {
            const json::Document document(bytes);
            return QString::fromUtf8(json::serialize(document.root().toQJsonValue()));
        } catch (const json::DecodeError& error) {
            return u"error: "_s + error.message();
        }
    };
    const QString expected = outcome(QByteArrayView(text));
    EXPECT_EQ(outcome(roomy), expected);
    EXPECT_EQ(outcome(exact), expected);
    EXPECT_EQ(roomy, text);
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonByteArrays,
    testing::Values(R"({"name":"a","count":12})", "[1,2,3]", "12", "-0.5e3", "true", "null", R"("text")",
        R"({"open":"text)", "[1,2", "tru", "12a", R"({"a":1,})", "18446744073709551616", ""));

} // namespace
