#include "EngineFixture.h"

#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "tools/devenv/LogsViewModel.h"

#include <QQuickItem>

using namespace pellory;
using namespace pellory::devenv;
using namespace std::chrono_literals;
using devenvtest::StandIn;
using engine::AnyCodable;
using engine::EnginePush;
using engine::EngineEventFrame;

namespace {

EnginePush push(const QString& event, std::optional<AnyCodable> payload = std::nullopt)
{
    return EnginePush::event(EngineEventFrame{event, std::move(payload), QDateTime::currentDateTimeUtc(), std::nullopt});
}

} // namespace

TEST(LiveLog, CapsAtFiveHundredDroppingTheOldest)
{
    LogsViewModel model;
    for (int i = 0; i < 501; ++i)
        model.handlePush(push(QStringLiteral("tick"), AnyCodable(qint64(i))));
    ASSERT_EQ(model.count(), 500);
    EXPECT_EQ(model.entries().first().raw, "1");
    EXPECT_EQ(model.entries().last().raw, "500");
    EXPECT_EQ(model.rowCount(), 500);
    // Connected and disconnected pushes make no rows.
    model.handlePush(EnginePush::engineDisconnected());
    EXPECT_EQ(model.entries().last().raw, "500");
}

struct PayloadCase {
    const char* name;
    std::optional<AnyCodable> payload;
    const char* text;
};

class PayloadText : public ::testing::TestWithParam<PayloadCase> { };

TEST_P(PayloadText, ShowsTheBoxedTextForm)
{
    LogsViewModel model;
    model.handlePush(push(QStringLiteral("agent"), GetParam().payload));
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(model.entries().first().raw, QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, PayloadText,
    ::testing::Values(PayloadCase{"absent", std::nullopt, "no payload"},
                      PayloadCase{"null", AnyCodable(), "no payload"},
                      PayloadCase{"text", AnyCodable("started"), "started"},
                      PayloadCase{"integer", AnyCodable(qint64(2)), "2"},
                      PayloadCase{"number", AnyCodable(2.0), "2.0"},
                      PayloadCase{"fraction", AnyCodable(0.1), "0.1"},
                      PayloadCase{"flag", AnyCodable(true), "true"},
                      PayloadCase{"list", AnyCodable::list({AnyCodable(qint64(1)), AnyCodable("a")}), "[AnyCodable(1), AnyCodable(a)]"},
                      PayloadCase{"emptyList", AnyCodable(AnyCodable::List{}), "[]"},
                      PayloadCase{"object", AnyCodable::map({{"k", AnyCodable(false)}}), "[\"k\": AnyCodable(false)]"},
                      PayloadCase{"emptyObject", AnyCodable(AnyCodable::Map{}), "[:]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LiveLog, AuditEntriesBecomeRowsOrNothing)
{
    engine::AuditEntry full;
    full.id = "a1";
    full.timestamp = "2026-01-02T03:04:05Z";
    full.action = "agent.start";
    full.detail = "coder";
    full.outcome = "ok";
    const auto row = LogsViewModel::entryFromAudit(full);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->event, "agent.start");
    EXPECT_EQ(row->raw, "coder | ok");
    EXPECT_EQ(row->timestamp, QDateTime::fromString("2026-01-02T03:04:05Z", Qt::ISODate));

    engine::AuditEntry bare = full;
    bare.action.reset();
    bare.detail.reset();
    bare.outcome.reset();
    EXPECT_EQ(LogsViewModel::entryFromAudit(bare)->raw, "a1");
    EXPECT_EQ(LogsViewModel::entryFromAudit(bare)->event, "audit");
    bare.outcome = "denied";
    EXPECT_EQ(LogsViewModel::entryFromAudit(bare)->raw, "denied");

    engine::AuditEntry fraction = full;
    fraction.timestamp = "2026-01-02T03:04:05.250Z";
    EXPECT_FALSE(LogsViewModel::entryFromAudit(fraction));
    fraction.timestamp.reset();
    EXPECT_FALSE(LogsViewModel::entryFromAudit(fraction));
}

TEST(LiveLog, BadgeTonesAndFilter)
{
    EXPECT_EQ(LogsViewModel::eventTone("agent.stop"), "primary");
    EXPECT_EQ(LogsViewModel::eventTone("schedule"), "warning");
    EXPECT_EQ(LogsViewModel::eventTone("heartbeat"), "success");
    EXPECT_EQ(LogsViewModel::eventTone("error"), "danger");
    EXPECT_EQ(LogsViewModel::eventTone("message"), "secondaryTheme");
    EXPECT_EQ(LogsViewModel::eventTone("Agent"), "secondary");
    EXPECT_EQ(LogsViewModel::eventTone("ERROR"), "secondary");

    LogsViewModel model;
    model.handlePush(push("agent.start", AnyCodable("x")));
    model.handlePush(push("Agent", AnyCodable("y")));
    model.handlePush(push("cron", AnyCodable("RAN AGENT job")));
    model.handlePush(push("health", AnyCodable("fine")));
    LogsFilterModel filtered;
    filtered.setLogs(&model);
    EXPECT_EQ(filtered.count(), 4);
    filtered.setFilterText("agent");
    EXPECT_EQ(filtered.count(), 3);
    filtered.setFilterText("zzz");
    EXPECT_EQ(filtered.count(), 0);
    EXPECT_EQ(model.count(), 4);
    model.clear();
    EXPECT_EQ(model.count(), 0);
}

TEST(LiveLog, TimeTextUsesTheLocaleClock)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime moment(QDate(2026, 1, 2), QTime(16, 4, 5), Qt::LocalTime);
    EXPECT_EQ(LogsViewModel::timeText(moment), "4:04:05 PM");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(LogsViewModel::timeText(moment), "16:04:05");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(StandIn, StreamsEngineEventsAfterTheRecentAuditAndStopsWhenPaused)
{
    fix("/api/audit/recent",
        QJsonObject{{"entries", QJsonArray{QJsonObject{{"id", "a1"}, {"timestamp", "2026-01-02T03:04:05Z"}, {"action", "agent.start"}},
                                           QJsonObject{{"id", "a2"}, {"timestamp", "2026-01-02T03:04:05.5Z"}}}}});
    LogsViewModel model;
    model.startStreaming();
    ASSERT_TRUE(test::pollUntil([&] { return model.count() >= 1; }, 10s));
    EXPECT_EQ(model.entries().first().event, "agent.start");

    // Events only arrive once the stream is open; keep sending until one does.
    ASSERT_TRUE(test::pollUntil(
        [&] {
            devenvtest::call(engine, "POST", "/api/test/events", QJsonObject{{"event", "heartbeat"}, {"detail", "beat"}});
            return model.count() >= 2;
        },
        10s));
    EXPECT_EQ(model.entries().at(1).event, "heartbeat");
    EXPECT_TRUE(model.entries().at(1).raw.contains("\"detail\": AnyCodable(beat)")) << model.entries().at(1).raw.toStdString();

    model.stopStreaming();
    const int before = model.count();
    devenvtest::call(engine, "POST", "/api/test/events", QJsonObject{{"event", "lost"}, {"detail", "x"}});
    test::pollUntil([] { return false; }, 300ms);
    for (const auto& entry : model.entries())
        EXPECT_NE(entry.event, "lost");
    EXPECT_LE(model.count(), before);
}

TEST_F(StandIn, LogsViewShowsRowsAndTheEmptyState)
{
    test::QmlScene scene(QSize(900, 600));
    auto* model = new LogsViewModel;
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DevEnv/LogsView.qml"),
                                {{"viewModel", QVariant::fromValue(model)}, {"streamOnShow", false}}));
    model->setParent(scene.rootObject());
    auto* empty = scene.rootObject()->findChild<QObject*>("emptyState");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->property("visible").toBool());
    model->handlePush(push("agent", AnyCodable("hello")));
    EXPECT_FALSE(empty->property("visible").toBool());
    scene.rootObject()->setProperty("filterText", "zzz");
    EXPECT_EQ(scene.rootObject()->findChild<QObject*>("shownCount")->property("text").toString(), "0 entries");
    EXPECT_FALSE(empty->property("visible").toBool());
    scene.expectNoWarnings();
}
