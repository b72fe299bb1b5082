// The snapshot store on real INI files in a scratch folder: keys and kinds,
// the codec's rules (dates since 2001, optional keys, strict and lenient
// keys, non-finite numbers) and the suite file (fresh reads, bytes as given,
// the fallback to the app's settings, writers on several threads).
#include "core/settings/Settings.h"
#include "support/ScratchDir.h"
#include "widgets/shared/PelloryOverviewSnapshot.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QSettings>
#include <QTimeZone>

#include <limits>
#include <thread>

using namespace pellory;
using namespace pellory::widgets;
using namespace Qt::StringLiterals;

namespace {

// A record with each kind of field the codec handles.
struct ProbeRecord {
    double ratio = 0.5;
    qint64 count = 3; // lenient: a missing key reads as 7
    std::optional<QString> note;
    std::optional<QDateTime> due;
    QList<double> samples;
    QDateTime generatedAt = QDateTime(QDate(2024, 3, 5), QTime(9, 30), Qt::UTC);

    [[nodiscard]] QJsonObject toJson() const
    {
        return SnapshotWriter()
            .put("ratio"_L1, ratio)
            .put("count"_L1, count)
            .put("note"_L1, note)
            .put("due"_L1, due)
            .put("samples"_L1, samples)
            .put("generatedAt"_L1, generatedAt)
            .take();
    }
    static ProbeRecord fromJson(const json::Value& value)
    {
        const SnapshotObject o(value);
        ProbeRecord record;
        record.ratio = o.required<double>("ratio"_L1);
        record.count = o.orDefault<qint64>("count"_L1, 7);
        record.note = o.optional<QString>("note"_L1);
        record.due = o.optional<QDateTime>("due"_L1);
        record.samples = o.required<QList<double>>("samples"_L1);
        record.generatedAt = o.required<QDateTime>("generatedAt"_L1);
        return record;
    }
    friend bool operator==(const ProbeRecord&, const ProbeRecord&) = default;
};

const QString kProbeKey = QStringLiteral("snapshot.probe");

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

class SnapshotStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        suitePath = scratch.filePath(QStringLiteral("shared/group.test.ini"));
        appPath = scratch.filePath(QStringLiteral("app.ini"));
        WidgetSnapshotStore::setSuiteFilePath(suitePath);
        Settings::setAppFilePath(appPath);
        WidgetSnapshotStore::setTimelineReload([this](const QString& kind) { reloads.append(kind); });
    }
    void TearDown() override
    {
        WidgetSnapshotStore::setTimelineReload({});
        WidgetSnapshotStore::setSuiteFilePath({});
        Settings::setAppFilePath({});
    }

    // What a file holds under `key`, read past the store.
    static QVariant stored(const QString& file, const QString& key)
    {
        return QSettings(file, QSettings::IniFormat).value(key);
    }

    test::ScratchDir scratch;
    QString suitePath;
    QString appPath;
    QStringList reloads;
};

} // namespace

TEST(SnapshotKeys, SpeltAsTheTable)
{
    // Constant name, and its kind where it is not the name with a capital first letter.
    const std::pair<const char*, const char*> table[] = {
        {"pelloryOverview", nullptr}, {"agentPulse", nullptr}, {"approvalGate", nullptr},
        {"focusTimer", nullptr}, {"deploymentRadar", nullptr}, {"vercelDeploy", nullptr},
        {"railwayHealth", nullptr}, {"netlifyDeploy", nullptr}, {"renderServices", nullptr},
        {"localServices", nullptr}, {"prReviewQueue", "PRReviewQueue"}, {"githubActions", "GitHubActions"},
        {"githubNotifications", "GitHubNotifications"}, {"linearMyIssues", nullptr}, {"linearSprint", nullptr},
        {"linearSLA", nullptr}, {"kanbanToday", nullptr}, {"stripeMRR", nullptr},
        {"stripeTransactions", nullptr}, {"stripeDisputes", nullptr}, {"postHogDAU", nullptr},
        {"postHogFlags", nullptr}, {"sentryPulse", nullptr}, {"sentryRelease", nullptr},
        {"supabaseHealth", nullptr}, {"firebaseHealth", nullptr}, {"notionPages", nullptr},
        {"obsidianVault", nullptr}, {"agentCost", nullptr}, {"morningBriefing", nullptr},
        {"weeklyInsight", nullptr}, {"slackUnread", nullptr}, {"envVault", nullptr},
    };
    ASSERT_EQ(std::size(table), allSnapshotKeys.size());
    ASSERT_EQ(std::size(table), allWidgetKinds.size());
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const QString name = QString::fromLatin1(table[i].first);
        const QString kind = table[i].second ? QString::fromLatin1(table[i].second) : name.left(1).toUpper() + name.mid(1);
        EXPECT_EQ(QString(allSnapshotKeys[i]), "snapshot."_L1 + name) << name.toStdString();
        EXPECT_EQ(QString(allWidgetKinds[i]), kind) << name.toStdString();
    }
    EXPECT_EQ(SnapshotKey::pelloryOverview, "snapshot.pelloryOverview"_L1);
    EXPECT_EQ(SnapshotKey::linearSLA, "snapshot.linearSLA"_L1);
    EXPECT_EQ(WidgetKind::focusTimer, "FocusTimer"_L1);
    EXPECT_EQ(WidgetKind::postHogDAU, "PostHogDAU"_L1);
    EXPECT_EQ(WidgetKind::githubNotifications, "GitHubNotifications"_L1);
}

TEST(SnapshotSuite, PathFromTheSetterThenTheEnvironmentThenTheConfigFolder)
{
    test::ScratchDir scratch;
    const QString set = scratch.filePath(QStringLiteral("set.ini"));
    const QString fromEnvironment = scratch.filePath(QStringLiteral("env.ini"));
    qputenv("PELLORY_WIDGET_SUITE_FILE", fromEnvironment.toLocal8Bit());
    WidgetSnapshotStore::setSuiteFilePath(set);
    EXPECT_EQ(WidgetSnapshotStore::suiteFilePath(), set);
    WidgetSnapshotStore::setSuiteFilePath({});
    EXPECT_EQ(WidgetSnapshotStore::suiteFilePath(), fromEnvironment);
    qunsetenv("PELLORY_WIDGET_SUITE_FILE");
    EXPECT_EQ(WidgetSnapshotStore::suiteName(), QStringLiteral("group.app.pellory.Pellory.PelloryWidgets"));
    EXPECT_TRUE(WidgetSnapshotStore::suiteFilePath().endsWith("/Pellory/group.app.pellory.Pellory.PelloryWidgets.ini"_L1));
}

TEST_F(SnapshotStore, ARecordReadsBackEqualFromTheSuiteFile)
{
    ProbeRecord record;
    record.note = QStringLiteral("ünïcode ✓");
    record.due = utc(2001, 1, 1, 0, 0, 0, 250);
    record.samples = {1, -2.5, 1e-9};
    WidgetSnapshotStore::write(record, kProbeKey);

    EXPECT_EQ(WidgetSnapshotStore::read<ProbeRecord>(kProbeKey), record);
    ASSERT_TRUE(QFile::exists(suitePath));
    EXPECT_EQ(stored(suitePath, kProbeKey).toByteArray(), encodeSnapshot(record));
    EXPECT_FALSE(stored(appPath, kProbeKey).isValid());
    // Only the record is stored: no version, stamp or index beside it.
    EXPECT_EQ(QSettings(suitePath, QSettings::IniFormat).allKeys(), QStringList{kProbeKey});
}

TEST_F(SnapshotStore, DatesAreStoredAsSecondsSince2001)
{
    const std::pair<QDateTime, double> cases[] = {
        {utc(2001, 1, 1, 0, 1, 0), 60},
        {utc(2001, 1, 1, 0, 1, 40), 100},
        {utc(2001, 1, 1, 1, 0, 0), 3600},
        {utc(2001, 1, 1, 0, 0, 0, 125), 0.125},
        {utc(2000, 12, 31, 23, 59, 59, 500), -0.5},
        {QDateTime(QDate(2001, 1, 1), QTime(2, 0), QTimeZone("Europe/Berlin")), 3600},
    };
    for (const auto& [moment, seconds] : cases) {
        PelloryOverviewSnapshot snapshot = PelloryOverviewSnapshot::sample();
        snapshot.generatedAt = moment;
        WidgetSnapshotStore::write(snapshot, SnapshotKey::pelloryOverview);
        const std::optional<QByteArray> bytes = WidgetSnapshotStore::readBytes(SnapshotKey::pelloryOverview);
        ASSERT_TRUE(bytes.has_value());
        const QJsonValue generatedAt = json::parse(*bytes).toObject().value("generatedAt"_L1);
        ASSERT_TRUE(generatedAt.isDouble()) << bytes->toStdString();
        EXPECT_DOUBLE_EQ(generatedAt.toDouble(), seconds) << moment.toString(Qt::ISODateWithMs).toStdString();
        const auto back = WidgetSnapshotStore::read<PelloryOverviewSnapshot>(SnapshotKey::pelloryOverview);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->generatedAt, moment);
    }
    PelloryOverviewSnapshot minute = PelloryOverviewSnapshot::sample();
    minute.generatedAt = utc(2001, 1, 1, 0, 1, 0);
    WidgetSnapshotStore::write(minute, SnapshotKey::pelloryOverview);
    EXPECT_TRUE(WidgetSnapshotStore::readBytes(SnapshotKey::pelloryOverview)->contains("\"generatedAt\":60"));
}

TEST_F(SnapshotStore, AKeyNeverWrittenReadsAsNoValue)
{
    EXPECT_FALSE(WidgetSnapshotStore::read<PelloryOverviewSnapshot>(SnapshotKey::approvalGate).has_value());
    EXPECT_FALSE(WidgetSnapshotStore::readBytes(SnapshotKey::approvalGate).has_value());
    WidgetSnapshotStore::write(PelloryOverviewSnapshot::sample(), SnapshotKey::pelloryOverview);
    EXPECT_FALSE(WidgetSnapshotStore::read<PelloryOverviewSnapshot>(SnapshotKey::approvalGate).has_value());
    EXPECT_TRUE(WidgetSnapshotStore::read<PelloryOverviewSnapshot>(SnapshotKey::pelloryOverview).has_value());
}

TEST_F(SnapshotStore, DataThatDoesNotDecodeReadsAsNoValue)
{
    const QByteArray good = R"({"ratio":1,"count":2,"samples":[],"generatedAt":0})";
    const std::pair<const char*, QByteArray> cases[] = {
        {"missing required key", R"({"ratio":1,"count":2,"generatedAt":0})"},
        {"required key null", R"({"ratio":null,"count":2,"samples":[],"generatedAt":0})"},
        {"wrong type", R"({"ratio":"1","count":2,"samples":[],"generatedAt":0})"},
        {"date as text", R"({"ratio":1,"count":2,"samples":[],"generatedAt":"2001-01-01T00:00:00Z"})"},
        {"date out of range", R"({"ratio":1,"count":2,"samples":[],"generatedAt":1e300})"},
        {"lenient key of the wrong type", R"({"ratio":1,"count":"2","samples":[],"generatedAt":0})"},
        {"optional key of the wrong type", R"({"ratio":1,"note":5,"samples":[],"generatedAt":0})"},
        {"not JSON", "{ratio:1}"},
        {"empty", ""},
        {"a list", "[]"},
    };
    WidgetSnapshotStore::writeBytes(good, kProbeKey);
    ASSERT_TRUE(WidgetSnapshotStore::read<ProbeRecord>(kProbeKey).has_value());
    for (const auto& [name, bytes] : cases) {
        WidgetSnapshotStore::writeBytes(bytes, kProbeKey);
        EXPECT_FALSE(WidgetSnapshotStore::read<ProbeRecord>(kProbeKey).has_value()) << name;
    }
    // Text stored by other means is not data.
    QSettings(suitePath, QSettings::IniFormat).setValue(kProbeKey, QString::fromUtf8(good));
    EXPECT_FALSE(WidgetSnapshotStore::read<ProbeRecord>(kProbeKey).has_value());
}

TEST_F(SnapshotStore, OptionalKeysAreLeftOutAndLenientKeysTakeTheirDefault)
{
    WidgetSnapshotStore::write(ProbeRecord{}, kProbeKey);
    const QByteArray bytes = *WidgetSnapshotStore::readBytes(kProbeKey);
    EXPECT_FALSE(bytes.contains("note")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("due")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("null")) << bytes.toStdString();

    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QString> note;
        qint64 count;
    };
    const Case cases[] = {
        {"both present", R"({"ratio":1,"count":2,"note":"hi","samples":[],"generatedAt":0})", u"hi"_s, 2},
        {"optional null", R"({"ratio":1,"count":2,"note":null,"samples":[],"generatedAt":0})", std::nullopt, 2},
        {"optional missing", R"({"ratio":1,"count":2,"samples":[],"generatedAt":0})", std::nullopt, 2},
        {"lenient missing", R"({"ratio":1,"samples":[],"generatedAt":0})", std::nullopt, 7},
        {"lenient null", R"({"ratio":1,"count":null,"samples":[],"generatedAt":0})", std::nullopt, 7},
        {"unknown keys ignored", R"({"ratio":1,"count":2,"extra":{"x":[1]},"samples":[],"generatedAt":0})", std::nullopt, 2},
    };
    for (const Case& c : cases) {
        WidgetSnapshotStore::writeBytes(c.bytes, kProbeKey);
        const auto record = WidgetSnapshotStore::read<ProbeRecord>(kProbeKey);
        ASSERT_TRUE(record.has_value()) << c.name;
        EXPECT_EQ(record->note, c.note) << c.name;
        EXPECT_EQ(record->count, c.count) << c.name;
        EXPECT_FALSE(record->due.has_value()) << c.name;
    }
}

TEST_F(SnapshotStore, AnUnencodableRecordKeepsTheOldBytesAndReloadsNothing)
{
    ProbeRecord good;
    good.note = QStringLiteral("kept");
    WidgetSnapshotStore::write(good, kProbeKey);
    const std::optional<QByteArray> before = WidgetSnapshotStore::readBytes(kProbeKey);
    ASSERT_TRUE(before.has_value());

    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const std::pair<const char*, std::function<void(ProbeRecord&)>> cases[] = {
        {"NaN", [](ProbeRecord& r) { r.ratio = nan; }},
        {"infinity", [](ProbeRecord& r) { r.ratio = infinity; }},
        {"minus infinity in a list", [](ProbeRecord& r) { r.samples = {1, -infinity}; }},
        {"NaN in a list", [](ProbeRecord& r) { r.samples = {nan}; }},
        {"invalid date", [](ProbeRecord& r) { r.generatedAt = QDateTime(); }},
        {"invalid optional date", [](ProbeRecord& r) { r.due = QDateTime(); }},
    };
    for (const auto& [name, spoil] : cases) {
        ProbeRecord bad;
        spoil(bad);
        EXPECT_FALSE(encodeSnapshot(bad).has_value()) << name;
        WidgetSnapshotStore::write(bad, kProbeKey, QString(WidgetKind::focusTimer));
        EXPECT_EQ(WidgetSnapshotStore::readBytes(kProbeKey), before) << name;
    }
    EXPECT_EQ(WidgetSnapshotStore::read<ProbeRecord>(kProbeKey), good);
    EXPECT_TRUE(reloads.isEmpty()) << reloads.join(',').toStdString();
}

TEST_F(SnapshotStore, AKindReloadsThatKindOnlyAndNoKindNothing)
{
    WidgetSnapshotStore::write(PelloryOverviewSnapshot::sample(), SnapshotKey::pelloryOverview);
    EXPECT_TRUE(reloads.isEmpty());
    WidgetSnapshotStore::write(ProbeRecord{}, SnapshotKey::focusTimer, QString(WidgetKind::focusTimer));
    EXPECT_EQ(reloads, QStringList{u"FocusTimer"_s});
    // The reload comes after the bytes are in place.
    WidgetSnapshotStore::setTimelineReload([this](const QString& kind) {
        reloads.append(kind);
        EXPECT_TRUE(WidgetSnapshotStore::read<ProbeRecord>(SnapshotKey::envVault).has_value());
    });
    WidgetSnapshotStore::write(ProbeRecord{}, SnapshotKey::envVault, QString(WidgetKind::envVault));
    EXPECT_EQ(reloads, (QStringList{u"FocusTimer"_s, u"EnvVault"_s}));
}

TEST_F(SnapshotStore, BytesAreStoredExactlyAsGiven)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\0\x01\xff\xfe", 4),
        "@ByteArray(nested)",
        "line\nbreak\r\n = ; # [section]",
        "\xc3\x28 not UTF-8",
        QByteArray(64 * 1024, 'x'),
    };
    for (const QByteArray& bytes : cases) {
        WidgetSnapshotStore::writeBytes(bytes, kProbeKey);
        EXPECT_EQ(WidgetSnapshotStore::readBytes(kProbeKey), bytes) << bytes.left(32).toHex().toStdString();
        EXPECT_EQ(stored(suitePath, kProbeKey).toByteArray(), bytes);
    }
}

TEST_F(SnapshotStore, EveryReadSeesTheFileAsItIsNow)
{
    ProbeRecord first;
    first.count = 1;
    WidgetSnapshotStore::write(first, kProbeKey);
    ASSERT_EQ(WidgetSnapshotStore::read<ProbeRecord>(kProbeKey)->count, 1);

    // The widget host rewrites the record in its own process.
    ProbeRecord second;
    second.count = 2;
    {
        QSettings other(suitePath, QSettings::IniFormat);
        other.setValue(kProbeKey, *encodeSnapshot(second));
    }
    EXPECT_EQ(WidgetSnapshotStore::read<ProbeRecord>(kProbeKey), second);
    ASSERT_TRUE(QFile::remove(suitePath));
    EXPECT_FALSE(WidgetSnapshotStore::read<ProbeRecord>(kProbeKey).has_value());
}

TEST_F(SnapshotStore, ASuiteThatCannotBeOpenedFallsBackToTheAppSettings)
{
    // A file where the suite's folder should be: the folder cannot be made.
    const QString blocker = scratch.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    WidgetSnapshotStore::setSuiteFilePath(blocker + QStringLiteral("/group.test.ini"));

    const PelloryOverviewSnapshot snapshot = PelloryOverviewSnapshot::sample();
    WidgetSnapshotStore::write(snapshot, SnapshotKey::pelloryOverview);
    EXPECT_EQ(WidgetSnapshotStore::read<PelloryOverviewSnapshot>(SnapshotKey::pelloryOverview), snapshot);
    EXPECT_EQ(stored(appPath, SnapshotKey::pelloryOverview).toByteArray(), encodeSnapshot(snapshot));
    EXPECT_TRUE(QFileInfo(blocker).isFile());

    // Back on a usable suite, the app's copy is not seen.
    WidgetSnapshotStore::setSuiteFilePath(suitePath);
    EXPECT_FALSE(WidgetSnapshotStore::read<PelloryOverviewSnapshot>(SnapshotKey::pelloryOverview).has_value());
}

TEST_F(SnapshotStore, WritersOnSeveralThreadsLoseNothing)
{
    constexpr int threads = 4;
    constexpr int writesEach = 15;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < writesEach; ++i) {
                ProbeRecord record;
                record.count = t * 1000 + i;
                WidgetSnapshotStore::write(record, QStringLiteral("snapshot.t%1.%2").arg(t).arg(i));
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < writesEach; ++i) {
            const auto record = WidgetSnapshotStore::read<ProbeRecord>(QStringLiteral("snapshot.t%1.%2").arg(t).arg(i));
            ASSERT_TRUE(record.has_value()) << t << "/" << i;
            EXPECT_EQ(record->count, t * 1000 + i);
        }
    }
}
