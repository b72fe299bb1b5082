#include "core/settings/Settings.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

using pellory::Settings;
using pellory::test::ScratchDir;

namespace {

// Writes through one Settings object and reads back through a fresh one, so
// the value really went through the file.
template<typename T>
T roundTrip(const QString& file, const T& value, const T& fallback)
{
    {
        Settings writer(file);
        writer.setValue(QStringLiteral("group/key"), value);
    }
    Settings reader(file);
    return reader.value(QStringLiteral("group/key"), fallback);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

struct RoundTripCase {
    const char* name;
    std::function<void(const QString& file)> check;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class SettingsRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(SettingsRoundTrip, keepsValueAndType)
{
    ScratchDir scratch;
    GetParam().check(scratch.filePath(QStringLiteral("settings.ini")));
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsRoundTrip,
    testing::Values(
        RoundTripCase{"boolFalse", [](const QString& f) { EXPECT_EQ(roundTrip(f, false, true), false); }},
        RoundTripCase{"boolTrue", [](const QString& f) { EXPECT_EQ(roundTrip(f, true, false), true); }},
        RoundTripCase{"intZero", [](const QString& f) { EXPECT_EQ(roundTrip(f, 0, 7), 0); }},
        RoundTripCase{"intNegative", [](const QString& f) { EXPECT_EQ(roundTrip(f, -42, 7), -42); }},
        RoundTripCase{"intMax", [](const QString& f) { EXPECT_EQ(roundTrip(f, 2147483647, 7), 2147483647); }},
        RoundTripCase{"int64Large",
                      [](const QString& f) { EXPECT_EQ(roundTrip<qint64>(f, 1LL << 50, 0), 1LL << 50); }},
        RoundTripCase{"doubleFraction", [](const QString& f) { EXPECT_EQ(roundTrip(f, 0.1, 9.0), 0.1); }},
        RoundTripCase{"doubleWhole", [](const QString& f) { EXPECT_EQ(roundTrip(f, 3.0, 9.0), 3.0); }},
        RoundTripCase{"stringOfDigits",
                      [](const QString& f) { EXPECT_EQ(roundTrip<QString>(f, "42", "x"), QStringLiteral("42")); }},
        RoundTripCase{"stringTrue",
                      [](const QString& f) { EXPECT_EQ(roundTrip<QString>(f, "true", "x"), QStringLiteral("true")); }},
        RoundTripCase{"stringEmpty", [](const QString& f) { EXPECT_EQ(roundTrip<QString>(f, "", "x"), QString()); }},
        RoundTripCase{"stringWithCommas",
                      [](const QString& f) {
                          EXPECT_EQ(roundTrip<QString>(f, "a, b, c", "x"), QStringLiteral("a, b, c"));
                      }},
        RoundTripCase{"stringLikeJsonList",
                      [](const QString& f) { EXPECT_EQ(roundTrip<QString>(f, "[1,2]", "x"), QStringLiteral("[1,2]")); }},
        RoundTripCase{"stringQuoted",
                      [](const QString& f) {
                          EXPECT_EQ(roundTrip<QString>(f, "\"quoted\"", "x"), QStringLiteral("\"quoted\""));
                      }},
        RoundTripCase{"stringSpacesAndAt",
                      [](const QString& f) {
                          EXPECT_EQ(roundTrip<QString>(f, "  @Variant(x) ", "x"), QStringLiteral("  @Variant(x) "));
                      }},
        RoundTripCase{"stringUnicodeAndNewline",
                      [](const QString& f) {
                          const auto text = QStringLiteral("Grüße ✓\nzweite Zeile");
                          EXPECT_EQ(roundTrip<QString>(f, text, "x"), text);
                      }},
        RoundTripCase{"stringList",
                      [](const QString& f) {
                          const QStringList list{"a", "b,c", "", "42"};
                          EXPECT_EQ(roundTrip(f, list, QStringList{"x"}), list);
                      }},
        RoundTripCase{"emptyStringList",
                      [](const QString& f) { EXPECT_EQ(roundTrip(f, QStringList{}, QStringList{"x"}), QStringList{}); }},
        RoundTripCase{"jsonList",
                      [](const QString& f) {
                          const QJsonArray list{1, "two", QJsonValue::Null, QJsonArray{true}};
                          EXPECT_EQ(roundTrip(f, list, QJsonArray{}), list);
                      }},
        RoundTripCase{"jsonObject",
                      [](const QString& f) {
                          const QJsonObject object{{"name", "Pellory"}, {"size", 3}, {"tags", QJsonArray{"a"}}};
                          EXPECT_EQ(roundTrip(f, object, QJsonObject{}), object);
                      }}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(Settings, missingKeyGivesTheDefault)
{
    ScratchDir scratch;
    Settings settings(scratch.filePath(QStringLiteral("settings.ini")));
    EXPECT_EQ(settings.value(QStringLiteral("nothing"), true), true);
    EXPECT_EQ(settings.value(QStringLiteral("nothing"), 5), 5);
    EXPECT_EQ(settings.value(QStringLiteral("nothing"), "fallback"), QStringLiteral("fallback"));
    EXPECT_FALSE(settings.find<QJsonArray>(QStringLiteral("nothing")).has_value());
    EXPECT_FALSE(settings.contains(QStringLiteral("nothing")));
}

// A stored value that cannot be read as the asked type gives the default and
// the file stays exactly as it was.
TEST(Settings, unreadableValueGivesTheDefaultAndLeavesTheFileAlone)
{
    ScratchDir scratch;
    const auto path = scratch.filePath(QStringLiteral("settings.ini"));
    const QByteArray original = "[General]\n"
                                "list=\"[1, 2\"\n"
                                "object=\"{\\\"a\\\": }\"\n"
                                "flag=maybe\n"
                                "count=12abc\n"
                                "fraction=1.5\n"
                                "huge=99999999999\n"
                                "quotedNumber=\"\\\"42\\\"\"\n";
    writeFile(path, original);
    {
        Settings settings(path);
        EXPECT_EQ(settings.value(QStringLiteral("list"), QJsonArray{"default"}), QJsonArray{"default"});
        EXPECT_EQ(settings.value(QStringLiteral("object"), QJsonObject{{"d", 1}}), (QJsonObject{{"d", 1}}));
        EXPECT_EQ(settings.value(QStringLiteral("flag"), true), true);
        EXPECT_EQ(settings.value(QStringLiteral("count"), 7), 7);
        EXPECT_EQ(settings.value(QStringLiteral("fraction"), 7), 7);        // not a whole number
        EXPECT_EQ(settings.value(QStringLiteral("huge"), 7), 7);            // out of int range
        EXPECT_EQ(settings.value<qint64>(QStringLiteral("huge"), 7), 99999999999LL);
        EXPECT_EQ(settings.value(QStringLiteral("quotedNumber"), 7), 7);    // a string, not an int
        EXPECT_EQ(settings.value(QStringLiteral("quotedNumber"), "x"), QStringLiteral("42"));
        EXPECT_EQ(settings.value(QStringLiteral("list"), QStringList{"d"}), QStringList{"d"});
        settings.sync();
    }
    EXPECT_EQ(readFile(path), original);
}

// Values written by hand or by older code, without JSON encoding.
TEST(Settings, plainValuesReadSensibly)
{
    ScratchDir scratch;
    const auto path = scratch.filePath(QStringLiteral("settings.ini"));
    writeFile(path, "[General]\n"
                    "flag=false\n"
                    "count=42\n"
                    "name=hello world\n"
                    "items=a, b, c\n");
    Settings settings(path);
    EXPECT_EQ(settings.value(QStringLiteral("flag"), true), false);
    EXPECT_EQ(settings.value(QStringLiteral("count"), 0), 42);
    EXPECT_EQ(settings.value(QStringLiteral("name"), "x"), QStringLiteral("hello world"));
    EXPECT_EQ(settings.value(QStringLiteral("items"), QStringList{}), (QStringList{"a", "b", "c"}));
}

TEST(Settings, removeAndOverwrite)
{
    ScratchDir scratch;
    Settings settings(scratch.filePath(QStringLiteral("settings.ini")));
    settings.setValue(QStringLiteral("k"), 1);
    settings.setValue(QStringLiteral("k"), "now text");
    EXPECT_EQ(settings.value(QStringLiteral("k"), 0), 0);
    EXPECT_EQ(settings.value(QStringLiteral("k"), "x"), QStringLiteral("now text"));
    settings.remove(QStringLiteral("k"));
    EXPECT_FALSE(settings.contains(QStringLiteral("k")));
}

TEST(Settings, twoFilesAreIndependent)
{
    ScratchDir scratch;
    Settings own(scratch.filePath(QStringLiteral("app.ini")));
    Settings suite(scratch.filePath(QStringLiteral("shared/suite.ini")));
    own.setValue(QStringLiteral("k"), 1);
    suite.setValue(QStringLiteral("k"), 2);
    own.sync();
    suite.sync();
    EXPECT_EQ(Settings(scratch.filePath(QStringLiteral("app.ini"))).value(QStringLiteral("k"), 0), 1);
    EXPECT_EQ(Settings(scratch.filePath(QStringLiteral("shared/suite.ini"))).value(QStringLiteral("k"), 0), 2);
}

TEST(Settings, appFileFollowsTheOverrideThenTheEnvironment)
{
    ScratchDir scratch;
    const auto fromEnvironment = scratch.filePath(QStringLiteral("env.ini"));
    const auto fromSetter = scratch.filePath(QStringLiteral("set.ini"));
    qputenv("PELLORY_SETTINGS_FILE", fromEnvironment.toUtf8());

    Settings::setAppFilePath({});
    EXPECT_EQ(Settings::appFilePath(), fromEnvironment);
    Settings::app().setValue(QStringLiteral("k"), true);
    Settings::app().sync();
    EXPECT_TRUE(QFile::exists(fromEnvironment));

    Settings::setAppFilePath(fromSetter);
    EXPECT_EQ(Settings::app().filePath(), fromSetter);
    EXPECT_EQ(Settings::app().value(QStringLiteral("k"), false), false);

    Settings::setAppFilePath({});
    qunsetenv("PELLORY_SETTINGS_FILE");
    const auto standard = Settings::appFilePath();
    EXPECT_TRUE(standard.endsWith(QLatin1String("/Pellory/Pellory.ini"))) << standard.toStdString();
    EXPECT_FALSE(standard.startsWith(scratch.path()));
}
