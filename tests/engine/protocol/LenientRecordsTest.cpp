// Records whose decoding is forgiving: specialist packages and instances,
// session summaries, note tag lists and the daily note flag.
#include "engine/protocol/HatchInstanceRecords.h"
#include "engine/protocol/HatchRecords.h"
#include "engine/protocol/SessionRecords.h"
#include "engine/protocol/VaultNoteRecords.h"
#include "engine/protocol/VaultRecords.h"

#include "engine/protocol/ProtocolTestSupport.h"

#include <QLocale>
#include <QSet>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace protocol_test;
using namespace pellory::engine;

TEST(HatchPackage, SparseEntryTakesEveryDefault)
{
    const auto package = decode<HatchPackage>(R"({"id":"h1","name":"Scout"})");
    EXPECT_EQ(package.description, QString());
    EXPECT_EQ(package.category, u"unknown");
    EXPECT_EQ(package.icon, u"📦");
    EXPECT_TRUE(package.tools.isEmpty());
    EXPECT_FALSE(package.requirementsMet || package.active || package.degraded || package.hasSettings);
    EXPECT_TRUE(package.requirements.isEmpty());
    EXPECT_EQ(package.dashboardMetrics, 0);
    EXPECT_EQ(package.settingsCount, 0);
    EXPECT_EQ(encode(package), js(R"({"id":"h1","name":"Scout","description":"","category":"unknown","icon":"📦",
        "tools":[],"requirements_met":false,"active":false,"degraded":false,"requirements":[],
        "dashboard_metrics":0,"has_settings":false,"settings_count":0})"));
    EXPECT_EQ(keysOf(encode(package)).size(), 13);
}

TEST(HatchPackage, MalformedFieldsTakeDefaults)
{
    struct Row {
        const char* wire;
        QString category;
        qint64 metrics;
        qsizetype requirements;
    };
    const Row rows[] = {
        {R"({"id":"h","name":"n","category":null})", u"unknown"_s, 0, 0},
        {R"({"id":"h","name":"n","category":5})", u"unknown"_s, 0, 0},
        {R"({"id":"h","name":"n","category":""})", u""_s, 0, 0},
        {R"({"id":"h","name":"n","dashboard_metrics":"3"})", u"unknown"_s, 0, 0},
        {R"({"id":"h","name":"n","dashboard_metrics":2.5})", u"unknown"_s, 0, 0},
        {R"({"id":"h","name":"n","dashboard_metrics":4})", u"unknown"_s, 4, 0},
        {R"({"id":"h","name":"n","requirements":[{"key":"a"},{"label":"no key"},{"key":"c"}]})", u"unknown"_s, 0, 0},
        {R"({"id":"h","name":"n","requirements":[{"key":"a"},{"key":"c"}]})", u"unknown"_s, 0, 2},
        {R"({"id":"h","name":"n","requirements":{"key":"a"}})", u"unknown"_s, 0, 0},
    };
    for (const auto& row : rows) {
        const auto package = decode<HatchPackage>(row.wire);
        EXPECT_EQ(package.category, row.category) << row.wire;
        EXPECT_EQ(package.dashboardMetrics, row.metrics) << row.wire;
        EXPECT_EQ(package.requirements.size(), row.requirements) << row.wire;
    }
    EXPECT_FALSE(decodes<HatchPackage>(R"({"id":"h"})"));
    EXPECT_FALSE(decodes<HatchPackage>(R"({"id":"h","name":7})"));
    // The catalogue is a plain list: one bad entry fails it.
    EXPECT_FALSE(decodes<QList<HatchPackage>>(R"([{"id":"a","name":"A"},{"id":"b"}])"));
}

TEST(HatchPackage, EqualityByIdAlone)
{
    const auto a = decode<HatchPackage>(R"({"id":"h","name":"One"})");
    const auto b = decode<HatchPackage>(R"({"id":"h","name":"Two","active":true})");
    const auto c = decode<HatchPackage>(R"({"id":"other","name":"One"})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 1), qHash(b, 1));
    EXPECT_NE(a, c);
    EXPECT_EQ((QSet<HatchPackage>{a, b, c}).size(), 2);
}

TEST(HatchRequirement, LabelsInstallHintsAndEncoding)
{
    const auto plain = decode<HatchRequirement>(R"({"key":"gh","install":"brew install gh"})");
    EXPECT_EQ(plain.label, u"gh");
    EXPECT_FALSE(plain.install.has_value());
    EXPECT_EQ(keysOf(encode(plain)), (QStringList{u"key"_s, u"label"_s, u"optional"_s, u"satisfied"_s}));

    const auto hinted = decode<HatchRequirement>(R"({"key":"gh","install":{"macos":"brew install gh","pip":3}})");
    ASSERT_TRUE(hinted.install.has_value());
    EXPECT_EQ(hinted.install->macos, u"brew install gh"_s);
    EXPECT_FALSE(hinted.install->pip.has_value());
    EXPECT_TRUE(hinted.install->steps.isEmpty());
    EXPECT_EQ(encode(*hinted.install), js(R"({"macos":"brew install gh","steps":[]})"));
    EXPECT_FALSE(decodes<HatchRequirement>(R"({"label":"x"})"));
}

TEST(HatchDetail, ListsFallBackOneByOne)
{
    const auto detail = decode<HatchDetail>(R"({"id":"h","name":"n",
        "dashboard":[{"label":"Runs","memory_key":"runs"}],
        "settings":[{"key":"mode","options":[{"value":"a"},{"value":"b","available":"no"}]},{"key":"v","setting_type":"toggle"}],
        "agent":{"name":"scout","model":7}})");
    EXPECT_TRUE(detail.dashboard.isEmpty()) << "a metric without format empties the dashboard";
    ASSERT_EQ(detail.settings.size(), 2);
    EXPECT_EQ(detail.settings[0].settingType, u"text");
    EXPECT_EQ(detail.settings[0].label, u"mode");
    ASSERT_EQ(detail.settings[0].options.size(), 2);
    EXPECT_EQ(detail.settings[0].options[0].label, u"a");
    EXPECT_TRUE(detail.settings[0].options[1].available);
    EXPECT_TRUE(detail.settings[1].options.isEmpty());
    EXPECT_EQ(detail.settings[1].settingType, u"toggle");
    ASSERT_TRUE(detail.agent.has_value());
    EXPECT_EQ(detail.agent->name, u"scout");
    EXPECT_EQ(detail.agent->model, QString());
    EXPECT_FALSE(decode<HatchDetail>(R"({"id":"h","name":"n","agent":"scout"})").agent.has_value());
    EXPECT_FALSE(decodes<HatchDashboardMetric>(R"({"label":"l","memory_key":"k"})"));
}

TEST(HatchInstance, DefaultsAndStrictAnswers)
{
    const auto instance = decode<HatchInstance>(R"({"instance_id":"i1"})");
    EXPECT_EQ(instance.status, u"Unknown");
    EXPECT_EQ(instance.hatchId, QString());
    EXPECT_FALSE(instance.agentId.has_value());
    EXPECT_FALSE(decodes<HatchInstance>(R"({"status":"running"})"));
    EXPECT_FALSE(decodes<QList<HatchInstance>>(R"([{"instance_id":"a"},{"instance_id":5}])"));

    const auto stats = decode<HatchStats>("{}");
    EXPECT_EQ(stats.status, QString());
    EXPECT_TRUE(stats.metrics.isEmpty());
    EXPECT_EQ(encode(stats), js(R"({"instance_id":"","hatch_id":"","status":"","metrics":{}})"));

    const auto runs = decode<HatchStats>(R"({"metrics":{"runs":{"value":12}}})");
    ASSERT_EQ(runs.metrics.size(), 1);
    EXPECT_EQ(runs.metrics[u"runs"_s].value, AnyCodable(12));
    EXPECT_EQ(runs.metrics[u"runs"_s].format, u"number");
    EXPECT_TRUE(decode<HatchStats>(R"({"metrics":{"runs":5}})").metrics.isEmpty());

    const auto nullValue = decode<HatchMetricValue>(R"({"value":null,"format":"text"})");
    ASSERT_TRUE(nullValue.value.has_value());
    EXPECT_TRUE(nullValue.value->isNull());
    EXPECT_EQ(encode(nullValue), js(R"({"value":null,"format":"text"})"));
    EXPECT_FALSE(decode<HatchMetricValue>(R"({"format":"text"})").value.has_value());
    const auto odd = decode<HatchMetricValue>(R"({"value":"3h","format":7})");
    EXPECT_EQ(odd.value, AnyCodable(u"3h"_s));
    EXPECT_EQ(odd.format, u"number");

    const auto settings = decode<HatchSettingsResponse>(R"({"settings":[{"label":"no key"}],"current_values":{"a":1}})");
    EXPECT_TRUE(settings.settings.isEmpty());
    EXPECT_EQ(settings.currentValues.value(u"a"_s), AnyCodable(1));
    EXPECT_TRUE(decode<HatchSettingsResponse>(R"({"current_values":[]})").currentValues.isEmpty());

    EXPECT_EQ(roundTrip<HatchActivateResult>("{}"), js("{}"));
    EXPECT_FALSE(decodes<HatchActivateResult>(R"({"instance_id":42})"));
    EXPECT_FALSE(decode<HatchInstallResult>(R"({"id":"h","name":"n","description":null})").description.has_value());
    EXPECT_FALSE(decodes<HatchInstallResult>(R"({"id":"h","name":null})"));
    EXPECT_EQ(decode<HatchDepInstallResult>(R"({"key":1,"command":"pip install x"})").command, u"pip install x"_s);
    EXPECT_FALSE(decodes<HatchDepInstallResult>(R"([])"));
    const auto check = decode<HatchCheckDepsResult>(R"({"requirements_met":"yes","requirements":[{"key":"k"}]})");
    EXPECT_FALSE(check.requirementsMet);
    EXPECT_EQ(check.requirements.size(), 1);
}

TEST(AgentSessionSummary, AlternativeKeysAndLenientFields)
{
    const auto fromSessionId = decode<AgentSessionSummary>(R"({"session_id":"s1"})");
    EXPECT_EQ(fromSessionId.id, u"s1");
    EXPECT_EQ(encode(fromSessionId), js(R"({"id":"s1","active":false})"));
    EXPECT_EQ(decode<AgentSessionSummary>(R"({"id":null,"session_id":"s2"})").id, u"s2");
    EXPECT_EQ(decode<AgentSessionSummary>(R"({"id":"s1","session_id":"s2"})").id, u"s1");
    const auto missing = decodeError<AgentSessionSummary>(R"({"id":5})");
    EXPECT_EQ(missing.codingPath(), u"session_id");

    struct Row {
        const char* wire;
        bool active;
    };
    const Row rows[] = {
        {R"({"id":"s","active":true,"is_active":false})", true},
        {R"({"id":"s","is_active":true})", true},
        {R"({"id":"s","active":"yes","is_active":true})", true},
        {R"({"id":"s"})", false},
        {R"({"id":"s","active":"true","is_active":"true"})", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(decode<AgentSessionSummary>(row.wire).isActive, row.active) << row.wire;

    const auto odd = decode<AgentSessionSummary>(
        R"({"id":"s","label":3,"message_count":"12","input_tokens":1.5,"output_tokens":"x","created_at":[]})");
    EXPECT_FALSE(odd.label.has_value());
    EXPECT_FALSE(odd.messageCount.has_value());
    EXPECT_FALSE(odd.inputTokens.has_value());
    EXPECT_FALSE(odd.outputTokens.has_value());
    EXPECT_FALSE(odd.createdAt.has_value());
    EXPECT_EQ(encode(decode<AgentSessionSummary>(R"({"session_id":"s","is_active":true,"message_count":4})")),
        js(R"({"id":"s","active":true,"message_count":4})"));

    EXPECT_EQ(decode<SessionCreateResult>(R"({"session_id":"n1","label":7})").id, u"n1");
    EXPECT_EQ(encode(decode<SessionCreateResult>(R"({"session_id":"n1"})")), js(R"({"id":"n1"})"));
}

TEST(AgentSessionSummary, DisplayTexts)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QTimeZone zone(-5 * 3600);
    const auto summary = [](const char* wire) { return decode<AgentSessionSummary>(wire); };

    EXPECT_EQ(summary(R"({"id":"abcdef123456","label":"Refactor"})").displayTitle(english, zone), u"Refactor");
    EXPECT_EQ(summary(R"({"id":"abcdef123456","label":"","created_at":"2024-03-05T14:07:00.000Z"})")
                  .displayTitle(english, zone),
        u"Mar 5, 9:07 AM");
    EXPECT_EQ(summary(R"({"id":"abcdef123456","created_at":"2024-03-05T14:07:00Z"})").displayTitle(english, zone),
        u"Session abcdef12");
    EXPECT_EQ(summary(R"({"id":"abc"})").displayTitle(english, zone), u"Session abc");

    const QDateTime now(QDate(2024, 3, 5), QTime(20, 0), Qt::UTC); // 15:00 in the zone
    EXPECT_EQ(summary(R"({"id":"s","last_message_at":"2024-03-05T13:30:00.5Z","created_at":"2024-01-01T00:00:00.0Z"})")
                  .lastActivityText(now, english, zone),
        u"Today, 8:30 AM"_s);
    EXPECT_EQ(summary(R"({"id":"s","created_at":"2024-03-04T13:30:00.000Z"})").lastActivityText(now, english, zone),
        u"Yesterday, 8:30 AM"_s);
    EXPECT_EQ(summary(R"({"id":"s","created_at":"2024-02-01T13:30:00.000Z"})").lastActivityText(now, english, zone),
        u"2/1/24, 8:30 AM"_s);
    EXPECT_FALSE(summary(R"({"id":"s","last_message_at":"soon","created_at":"2024-03-04T13:30:00.000Z"})")
                     .lastActivityText(now, english, zone)
                     .has_value());
    EXPECT_FALSE(summary(R"({"id":"s","last_message_at":"2024-03-04T13:30:00Z"})")
                     .lastActivityText(now, english, zone)
                     .has_value());
    EXPECT_FALSE(summary(R"({"id":"s"})").lastActivityText(now, english, zone).has_value());
}

TEST(AgentSessionSummary, DisplayTextsFollowTheDefaultLocaleAndZone)
{
    // The overloads without arguments read QLocale() and the system zone.
    const QLocale previous;
    const QByteArray previousTz = qgetenv("TZ");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qputenv("TZ", "UTC");
    const auto summary = decode<AgentSessionSummary>(R"({"id":"s","created_at":"2024-03-05T14:07:00.250Z"})");
    const QString title = summary.displayTitle();
    QLocale::setDefault(previous);
    if (previousTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previousTz);
    EXPECT_EQ(title, u"Mar 5, 2:07 PM");
}

TEST(AgentSessionDetail, MessagesAreRequired)
{
    EXPECT_TRUE(decode<AgentSessionDetail>(R"({"id":"s","messages":[]})").messages.isEmpty());
    EXPECT_FALSE(decodes<AgentSessionDetail>(R"({"id":"s"})"));
    EXPECT_FALSE(decodes<AgentSessionDetail>(R"({"id":"s","messages":[],"label":4})"));
    EXPECT_FALSE(decodes<AgentSessionDetail>(R"({"id":"s","messages":[{"content":"no role"}]})"));
    EXPECT_FALSE(decodes<SessionExportResult>(R"({"content":1})"));
    EXPECT_EQ(roundTrip<SessionLabelResult>("{}"), js("{}"));
}

TEST(NoteEntry, TagListFallsBackWhole)
{
    for (const char* wire : {R"({"path":"a.md","tags":null})", R"({"path":"a.md","tags":"x"})",
             R"({"path":"a.md","tags":["x",1]})", R"({"path":"a.md"})"}) {
        EXPECT_TRUE(decode<NoteEntry>(wire).tags.isEmpty()) << wire;
    }
    EXPECT_EQ(decode<NoteEntry>(R"({"path":"a.md","tags":["x","y"]})").tags, (QList<QString>{u"x"_s, u"y"_s}));
    EXPECT_FALSE(decodes<NoteDetail>(R"({"path":"a.md","tags":["x",1],"content":""})"));
    EXPECT_FALSE(decodes<NoteDetail>(R"({"path":"a.md","content":""})"));
    EXPECT_FALSE(decodes<NoteEntry>(R"({"path":"a.md","modified_ts":1.5})"));
    EXPECT_EQ(decode<NoteEntry>(R"({"path":"a.md","modified_ts":0})").modifiedAt, 0);
}

TEST(DailyNoteResult, CreatedFlagIsLenient)
{
    for (const char* wire : {R"({"path":"p","date":"d","content":"c"})", R"({"path":"p","date":"d","content":"c","created":null})",
             R"({"path":"p","date":"d","content":"c","created":"true"})", R"({"path":"p","date":"d","content":"c","created":1})"}) {
        EXPECT_FALSE(decode<DailyNoteResult>(wire).created) << wire;
    }
    const auto created = decode<DailyNoteResult>(R"({"path":"p","date":"d","content":"c","created":true})");
    EXPECT_TRUE(created.created);
    EXPECT_EQ(encode(decode<DailyNoteResult>(R"({"path":"p","date":"d","content":"c"})")),
        js(R"({"path":"p","date":"d","content":"c","created":false})"));
    EXPECT_FALSE(decodes<DailyNoteResult>(R"({"path":"p","content":"c"})"));
}
