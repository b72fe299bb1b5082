// The agent views: each loads offscreen without a QML warning and draws what
// its model decides; the delete confirmation sends nothing until confirmed.
#include "AgentsTestSupport.h"

#include "agents/A2AViewModel.h"
#include "agents/ActivityFeedItem.h"
#include "agents/AgentCardModel.h"
#include "agents/AgentDashboardCards.h"
#include "agents/AgentDetailViewModel.h"
#include "agents/AgentsViewModel.h"
#include "core/settings/Settings.h"
#include "shell/tray/AgentCostService.h"
#include "state/AppState.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"
#include "ui/design/UrlOpener.h"

#include <QJsonObject>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::agents;
using namespace std::chrono_literals;
using pellory::test::callEngine;
using pellory::test::clickItem;
using pellory::test::FakeHttpServer;
using pellory::test::findItem;
using pellory::test::isShown;
using pellory::test::pollUntil;
using pellory::test::QmlScene;
using pellory::test::runTask;
using pellory::test::ScratchDir;

namespace {

QString textOf(QmlScene& scene, const QString& name)
{
    QQuickItem* item = findItem(scene, name);
    return item ? item->property("text").toString() : QString();
}

QVariantMap agentJson(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

class MemoryCredentials : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

// Views that reach for the engine talk to a silent fake instead.
class AgentViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.on("/api/a2a/agents", FakeHttpServer::Response::json(
            200, R"({"agents":[{"id":"r1","name":"Helper","url":"https://helper.example.org",
                               "capabilities":["chat","code","search","plan","review"]},
                              {"id":"r2"}]})"));
        server.on("/", FakeHttpServer::Response::json(200, R"({"sessions":[]})"));
        engine::MarrowbyAPI::Connection::configure(server.baseUrl(), QStringLiteral("t"));
    }
    void TearDown() override
    {
        engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
    }
    FakeHttpServer server;
};

} // namespace

TEST_F(AgentViews, EveryViewLoadsWithoutWarnings)
{
    ActivityFeedItem item;
    item.timestamp = QDateTime::currentDateTimeUtc().addSecs(-300);
    item.source = ActivitySource::github;
    item.eventType = ActivityEventType::pr;
    item.actorName = QStringLiteral("Ada Lovelace");
    item.title = QStringLiteral("Merged <b>not bold</b>");
    item.repoName = QStringLiteral("pellory");
    item.repoColor = QColor(QStringLiteral("#ff8800"));
    AgentsViewModel list;
    const struct {
        const char* file;
        QVariantMap properties;
    } views[] = {
        {"ActivityFeedItemRow.qml", {{"item", QVariant::fromValue(item)}}},
        {"ActiveAgentBadgeView.qml", {{"connectionId", "c1"}}},
        {"ActiveAgentsStatCardView.qml", {}},
        {"AgentActivityCardView.qml", {}},
        {"AgentCardView.qml", {{"agent", agentJson(R"({"id":"a1","name":"Scout","status":"idle"})")}}},
        {"AgentSessionsView.qml", {{"agentId", "a1"}}},
        {"AgentDetailView.qml", {{"agent", agentJson(R"({"id":"a1","name":"Scout"})")},
                                 {"agentsViewModel", QVariant::fromValue(&list)}}},
        {"AgentPagePlaceholder.qml", {{"title", "Agent Memory"}}},
        {"A2AView.qml", {}},
    };
    for (const auto& view : views) {
        QmlScene scene(QSize(900, 700));
        SCOPED_TRACE(view.file);
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/") + QLatin1String(view.file)), view.properties));
        QCoreApplication::processEvents();
        scene.grab();
        scene.expectNoWarnings();
    }
}

TEST(AgentDeleteConfirmation, CancelSendsNothingAndDeleteAsksFirst)
{
    test::MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    const auto created = callEngine(engine, "POST", QStringLiteral("/api/agents"),
                                    QJsonObject{{"manifest_toml", ""}, {"template", "Old Faithful"}});
    const QString id = created.json.toObject().value("agent_id").toString();
    // Taken by the first delete that reaches the engine.
    ASSERT_EQ(callEngine(engine, "POST", QStringLiteral("/api/test/faults"),
                         QJsonObject{{"method", "DELETE"}, {"path", "/api/agents/" + id}, {"status", 409}, {"body", "busy"}})
                  .status,
              201);

    AgentsViewModel list;
    QmlScene scene(QSize(900, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/AgentDetailView.qml")),
                                {{"agent", QVariantMap{{"id", id}, {"name", "Old Faithful"}}},
                                 {"agentsViewModel", QVariant::fromValue(&list)}}));
    QSignalSpy back(scene.rootObject(), SIGNAL(back()));

    clickItem(scene, findItem(scene, "deleteButton"));
    QQuickItem* confirm = findItem(scene, "confirmButton");
    ASSERT_TRUE(pollUntil([&] { return isShown(confirm); }, 5s));
    EXPECT_EQ(textOf(scene, "confirmTitle"), "Delete Agent");
    EXPECT_EQ(textOf(scene, "confirmMessage"),
              "Are you sure you want to delete \"Old Faithful\"? This action cannot be undone.");
    clickItem(scene, findItem(scene, "cancelButton"));
    ASSERT_TRUE(pollUntil([&] { return !isShown(confirm); }, 5s));
    QTest::qWait(200);
    EXPECT_EQ(callEngine(engine, "GET", "/api/agents/" + id).status, 200);

    // The fault is still there: the confirmed delete meets it.
    clickItem(scene, findItem(scene, "deleteButton"));
    ASSERT_TRUE(pollUntil([&] { return isShown(confirm); }, 5s));
    clickItem(scene, confirm);
    ASSERT_TRUE(pollUntil([&] { return textOf(scene, "actionMessage") == "Delete failed"; }, 10s));
    EXPECT_EQ(back.count(), 0);
    ASSERT_TRUE(pollUntil([&] { return !isShown(confirm); }, 5s));

    clickItem(scene, findItem(scene, "deleteButton"));
    ASSERT_TRUE(pollUntil([&] { return isShown(confirm); }, 5s));
    clickItem(scene, confirm);
    ASSERT_TRUE(pollUntil([&] { return back.count() == 1; }, 10s));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(callEngine(engine, "GET", "/api/agents/" + id).status, 404);
    scene.expectNoWarnings();
    engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
}

TEST_F(AgentViews, DetailOverviewTabsAndPlaceholders)
{
    AgentsViewModel list;
    QmlScene scene(QSize(900, 700));
    ASSERT_TRUE(scene.loadClean(
        QUrl(QStringLiteral("qrc:/Pellory/Agents/AgentDetailView.qml")),
        {{"agent", agentJson(R"({"id":"a-7","name":"","metadata":{"model":3,"description":null,"emoji":"🦊",
                                  "workspace":"/tmp/agent-space"}})")},
         {"agentsViewModel", QVariant::fromValue(&list)}}));
    // An empty name stays empty; a model that is no text and a null description draw nothing.
    EXPECT_EQ(textOf(scene, "agentName"), "");
    EXPECT_EQ(textOf(scene, "agentId"), "a-7");
    EXPECT_FALSE(isShown(findItem(scene, "agentModel")));
    EXPECT_FALSE(isShown(findItem(scene, "agentDescription")));
    EXPECT_EQ(textOf(scene, "workspacePath"), "/tmp/agent-space");
    EXPECT_EQ(findItem(scene, "revealButton")->property("toolTip").toString(), "Reveal in File Manager");
    EXPECT_TRUE(isShown(findItem(scene, "pictureEmoji")));
    EXPECT_FALSE(isShown(findItem(scene, "pictureSymbol")));

    // Reveal hands the folder to the file manager (recorded here).
    QStringList revealed;
    UrlOpener::shared().setRevealer([&](const QString& folder) { revealed << folder; });
    QDir().mkpath(QStringLiteral("/tmp/agent-space"));
    clickItem(scene, findItem(scene, "revealButton"));
    UrlOpener::shared().setRevealer({});
    EXPECT_EQ(revealed, QStringList{"/tmp/agent-space"});

    const QStringList tabs{"overview", "memory", "files", "sessions", "config"};
    for (const QString& tab : tabs)
        EXPECT_TRUE(isShown(findItem(scene, "tab_" + tab))) << tab.toStdString();
    // The memory and files tabs are the agent's own screens.
    for (const QString& tab : {QStringLiteral("memory"), QStringLiteral("files")}) {
        clickItem(scene, findItem(scene, "tab_" + tab));
        QQuickItem* page = findItem(scene, tab + "Page");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->property("agentId").toString(), "a-7") << tab.toStdString();
    }
    // The configuration tab is the agent's editor.
    clickItem(scene, findItem(scene, "tab_config"));
    QQuickItem* editor = findItem(scene, "configPage");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->property("agentId").toString(), "a-7");
    // Each visit of the sessions tab makes a new page.
    clickItem(scene, findItem(scene, "tab_sessions"));
    QPointer<QQuickItem> first = findItem(scene, "sessionsPage");
    ASSERT_TRUE(first);
    clickItem(scene, findItem(scene, "tab_overview"));
    clickItem(scene, findItem(scene, "tab_sessions"));
    QCoreApplication::processEvents();
    QQuickItem* second = findItem(scene, "sessionsPage");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.data(), second);
    EXPECT_TRUE(pollUntil([&] { return isShown(findItem(scene, "sessionsEmpty")); }, 10s));
    scene.expectNoWarnings();
}

TEST(AgentDetail, NamesTabsAndMessages)
{
    const struct {
        const char* json;
        const char* name;
        const char* message;
    } cases[] = {
        {R"({"id":"a1","name":"Scout"})", "Scout", "Are you sure you want to delete \"Scout\"? This action cannot be undone."},
        {R"({"id":"a1"})", "a1", "Are you sure you want to delete \"a1\"? This action cannot be undone."},
        {R"({"id":"a1","name":""})", "", "Are you sure you want to delete \"\"? This action cannot be undone."},
    };
    for (const auto& c : cases) {
        AgentDetailViewModel model;
        model.setAgentJson(agentJson(c.json));
        EXPECT_EQ(model.displayName(), QString::fromUtf8(c.name)) << c.json;
        EXPECT_EQ(model.deleteMessage(), QString::fromUtf8(c.message)) << c.json;
    }
    EXPECT_EQ(agentdetailtab::initRawValue("sessions"), AgentDetailTab::sessions);
    EXPECT_EQ(agentdetailtab::initRawValue("Sessions"), std::nullopt);
    AgentDetailViewModel model;
    model.selectTab(QStringLiteral("nonsense"));
    EXPECT_EQ(model.activeTab(), AgentDetailTab::overview);

    // Two messages in turn: the first one's timer clears the second early.
    model.showActionMessage(QStringLiteral("Stopped"));
    QTest::qWait(1000);
    model.showActionMessage(QStringLiteral("Cloned"));
    QElapsedTimer second;
    second.start();
    ASSERT_TRUE(pollUntil([&] { return !model.hasActionMessage(); }, 5s));
    EXPECT_LT(second.elapsed(), 1900);
}

TEST(AgentCard, LiveStateNameAndModel)
{
    const struct {
        std::optional<QString> live;
        const char* json;
        const char* tone;
    } cases[] = {
        {QStringLiteral("running"), R"({"id":"a","status":"error"})", "hvSuccess"},
        {std::nullopt, R"({"id":"a","status":"error"})", "hvDanger"},
        {std::nullopt, R"({"id":"a","status":"paused"})", "hvWarning"},
        {std::nullopt, R"({"id":"a","status":"idle"})", "secondary"},
        {std::nullopt, R"({"id":"a"})", "secondary"},
        {QStringLiteral("Running"), R"({"id":"a"})", "secondary"},
        {QStringLiteral("stopped"), R"({"id":"a","status":"running"})", "secondary"},
    };
    for (const auto& c : cases) {
        AgentCardModel model;
        model.setAgentJson(agentJson(c.json));
        model.setLiveState(c.live);
        EXPECT_EQ(model.dotTone(), QString::fromLatin1(c.tone)) << c.json << " " << c.live.value_or("-").toStdString();
    }
    AgentCardModel unnamed;
    unnamed.setAgentJson(agentJson(R"({"id":"agent-9","metadata":{"avatar":12,"model":"llama3"}})"));
    EXPECT_EQ(unnamed.displayName(), "agent-9");
    EXPECT_EQ(unnamed.state(), "unknown");
    EXPECT_TRUE(unnamed.avatarUrl().isEmpty());
    EXPECT_EQ(unnamed.model(), "llama3");
    AgentCardModel notAUrl;
    notAUrl.setAgentJson(agentJson(R"({"id":"a","metadata":{"avatar":"just words"}})"));
    EXPECT_TRUE(notAUrl.avatarUrl().isEmpty());

    // Drawn: no model row without a model; the default agent's outline.
    QmlScene scene(QSize(300, 300));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/AgentCardView.qml")),
                                {{"agent", agentJson(R"({"id":"agent-9","metadata":{"emoji":"🤖"}})")},
                                 {"isDefault", true}}));
    QSignalSpy tapped(scene.rootObject(), SIGNAL(tapped()));
    EXPECT_EQ(textOf(scene, "cardName"), "agent-9");
    EXPECT_FALSE(isShown(findItem(scene, "cardModel")));
    EXPECT_NE(findItem(scene, "defaultOutline")->property("border").value<QObject*>(), nullptr);
    clickItem(scene, findItem(scene, "cardName"));
    EXPECT_EQ(tapped.count(), 1);
    scene.expectNoWarnings();
}

TEST(AgentDashboardCards, CountRunningSessionsAndTodaysRuns)
{
    using Status = AgentSession::Status;
    const struct {
        QList<Status> statuses;
        int running;
        const char* badge;
        const char* label;
    } cases[] = {
        {{}, 0, "Idle", "agents running"},
        {{Status::running, Status::paused, Status::paused}, 1, "1 agent", "agent running"},
        {{Status::running, Status::running, Status::running}, 3, "3 agents", "agents running"},
        {{Status::stopped, Status::completed, Status::error, Status::paused}, 0, "Idle", "agents running"},
    };
    for (const auto& c : cases) {
        AgentCostService costs;
        QList<AgentSession> sessions;
        for (Status status : c.statuses)
            sessions.append(AgentSession{QStringLiteral("s"), status, 0, 0, QStringLiteral("a"), {}});
        costs.setSessions(sessions);
        AgentActivityCounts counts;
        counts.setCostService(&costs);
        EXPECT_EQ(counts.runningCount(), c.running);
        EXPECT_EQ(counts.badgeText(), QString::fromLatin1(c.badge));
        EXPECT_EQ(counts.runningLabel(), QString::fromLatin1(c.label));
    }

    const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    const struct {
        QList<QDateTime> timestamps;
        int runs;
        const char* text;
    } runs[] = {
        {{}, 0, "None today"},
        {{now.addSecs(-3600), now.addDays(-1), now.addDays(-1).addSecs(-60)}, 1, "1 runs today"},
        {{now.addDays(-1)}, 0, "None today"},
        {{QDateTime(now.date(), QTime(0, 0)), QDateTime(now.date(), QTime(23, 59))}, 2, "2 runs today"},
    };
    for (const auto& r : runs) {
        EXPECT_EQ(AgentActivityCounts::runsOn(r.timestamps, now), r.runs);
        EXPECT_EQ(AgentActivityCounts::runsTodayText(r.runs), QString::fromLatin1(r.text));
    }
}

TEST(AgentDashboardCards, DrawnFromTheSharedServiceAndTheTileOpensTheHub)
{
    AgentCostService& costs = AgentCostService::shared();
    costs.setSessions({});
    costs.setTimelineEntries({});
    {
        QmlScene scene(QSize(300, 200));
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/AgentActivityCardView.qml"))));
        EXPECT_TRUE(isShown(findItem(scene, "activityEmpty")));
        EXPECT_FALSE(isShown(findItem(scene, "runningRow")));
        costs.setSessions({AgentSession{QStringLiteral("s"), AgentSession::Status::running, 0, 0, QStringLiteral("a"), {}}});
        QCoreApplication::processEvents();
        EXPECT_TRUE(isShown(findItem(scene, "runningRow")));
        EXPECT_EQ(textOf(scene, "runningCount"), "1");
        EXPECT_EQ(textOf(scene, "runningLabel"), "agent running");
    }
    {
        QmlScene scene(QSize(200, 60));
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/ActiveAgentBadgeView.qml"))));
        EXPECT_EQ(textOf(scene, "badgeText"), "1 agent");
    }
    ScratchDir dir;
    Settings settings(dir.filePath(QStringLiteral("p.ini")));
    AppState state(settings, std::make_shared<MemoryCredentials>());
    costs.setTimelineEntries({AgentTimelineEntry{QDateTime::currentDateTimeUtc()}});
    {
        QmlScene scene(QSize(220, 140));
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/ActiveAgentsStatCardView.qml"))));
        auto* counts = scene.rootObject()->property("counts").value<AgentActivityCounts*>();
        ASSERT_NE(counts, nullptr);
        counts->setAppState(&state);
        EXPECT_EQ(textOf(scene, "statValue"), "1");
        EXPECT_EQ(textOf(scene, "runsToday"), "1 runs today");
        clickItem(scene, scene.rootItem());
        EXPECT_EQ(state.selectedSection(), AppSection::vuvuzeriHub);
    }
    costs.setSessions({});
    costs.setTimelineEntries({});
}

TEST(ActivityFeed, RawValuesAndTheDrawnRow)
{
    for (const char* raw : {"github", "bitbucket", "marrowby", "local"}) {
        const auto source = activitysource::initRawValue(QString::fromLatin1(raw));
        ASSERT_TRUE(source.has_value()) << raw;
        EXPECT_EQ(activitysource::rawValue(*source), QString::fromLatin1(raw));
    }
    for (const char* raw : {"commit", "pr", "issue", "pipeline", "agentEvent", "approval", "cronJob"}) {
        const auto type = activityeventtype::initRawValue(QString::fromLatin1(raw));
        ASSERT_TRUE(type.has_value()) << raw;
        EXPECT_EQ(activityeventtype::rawValue(*type), QString::fromLatin1(raw));
    }
    for (const char* raw : {"GitHub", "Marrowby", "LOCAL", ""})
        EXPECT_EQ(activitysource::initRawValue(QString::fromLatin1(raw)), std::nullopt) << raw;
    for (const char* raw : {"PR", "agentevent", "AgentEvent", "cronjob", "cron_job"})
        EXPECT_EQ(activityeventtype::initRawValue(QString::fromLatin1(raw)), std::nullopt) << raw;

    const struct {
        ActivitySource source;
        ActivityEventType type;
        const char* icon;
        const char* color;
        const char* label;
    } looks[] = {
        {ActivitySource::marrowby, ActivityEventType::commit, "cpu", "hvPrimary", "Commit"},
        {ActivitySource::marrowby, ActivityEventType::cronJob, "cpu", "hvPrimary", "Cron Job"},
        {ActivitySource::bitbucket, ActivityEventType::pr, "server.rack", "#0052CC", "Pull Request"},
        {ActivitySource::github, ActivityEventType::agentEvent, "chevron.left.forwardslash.chevron.right", "#6e5494", "Agent"},
        {ActivitySource::local, ActivityEventType::approval, "laptopcomputer", "hvSecondary", "Approval"},
    };
    for (const auto& look : looks) {
        ActivityFeedItem item;
        item.source = look.source;
        item.eventType = look.type;
        EXPECT_EQ(item.sourceIcon(), QString::fromLatin1(look.icon));
        EXPECT_EQ(item.sourceColor(), QString::fromLatin1(look.color));
        EXPECT_EQ(item.eventLabel(), QString::fromLatin1(look.label));
    }

    ActivityFeedItem item;
    item.id = QUuid::createUuid();
    item.timestamp = QDateTime::currentDateTimeUtc().addSecs(-120);
    item.source = ActivitySource::bitbucket;
    item.eventType = ActivityEventType::pr;
    item.repoName = QStringLiteral("billing");
    item.repoColor = QColor(QStringLiteral("#22aa44"));
    item.actorName = QStringLiteral("Grace Hopper");
    item.actorAvatarURL = QUrl(QStringLiteral("https://example.com/grace.png"));
    item.title = QStringLiteral("A very long title ").repeated(30);
    QmlScene scene(QSize(420, 200));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/ActivityFeedItemRow.qml")),
                                {{"item", QVariant::fromValue(item)}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(textOf(scene, "actorName"), "Grace Hopper");
    EXPECT_EQ(findItem(scene, "eventBadge")->property("text").toString(), "Pull Request");
    EXPECT_EQ(findItem(scene, "eventBadge")->property("badgeColor").value<QColor>(), QColor(QStringLiteral("#0052CC")));
    EXPECT_EQ(findItem(scene, "sourceIcon")->property("name").toString(), "server.rack");
    EXPECT_EQ(textOf(scene, "repoName"), "billing");
    EXPECT_EQ(textOf(scene, "timestamp"), "2m ago");
    // The avatar never loads the picture: initials from the name.
    EXPECT_FALSE(findItem(scene, "actorAvatar")->property("showsPicture").toBool());
    EXPECT_TRUE(findItem(scene, "actorAvatar")->property("url").toUrl().isEmpty());
    QQuickItem* title = findItem(scene, "title");
    EXPECT_EQ(title->property("lineCount").toInt(), 2);
    EXPECT_TRUE(title->property("truncated").toBool());
    scene.expectNoWarnings();
}

TEST_F(AgentViews, AgentToAgentScreen)
{
    QmlScene scene(QSize(900, 1100));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/A2AView.qml"))));
    auto* model = scene.rootObject()->property("viewModel").value<A2AViewModel*>();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(pollUntil([&] { return model->agentCount() == 2; }, 10s));
    QCoreApplication::processEvents();

    QQuickItem* discover = findItem(scene, "discoverButton");
    EXPECT_FALSE(discover->isEnabled());
    model->setDiscoverURL(QStringLiteral("   "));
    EXPECT_TRUE(discover->isEnabled());

    // Five capabilities: three chips; none for the agent without any.
    QQuickItem* first = findItem(scene, "agentRow_0");
    QQuickItem* chips = findItem(first, "capabilities");
    ASSERT_NE(chips, nullptr);
    int chipCount = 0;
    for (QQuickItem* child : chips->childItems())
        if (qobject_cast<QQuickItem*>(child) && child->property("modelData").isValid())
            ++chipCount;
    EXPECT_EQ(chipCount, 3);
    EXPECT_FALSE(isShown(findItem(findItem(scene, "agentRow_1"), "capabilities")));
    EXPECT_FALSE(isShown(findItem(findItem(scene, "agentRow_1"), "agentUrl")));

    // The picker shows while nothing is chosen; a row's "Send Task" chooses.
    EXPECT_TRUE(isShown(findItem(scene, "targetPicker")));
    EXPECT_EQ(model->pickerTitles(), (QStringList{"Select agent\u2026", "Helper", "r2"}));
    QQuickItem* send = findItem(scene, "sendButton");
    EXPECT_FALSE(send->isEnabled());
    clickItem(scene, findItem(first, "sendTaskButton"));
    EXPECT_TRUE(isShown(findItem(scene, "targetRow")));
    EXPECT_FALSE(isShown(findItem(scene, "targetPicker")));
    EXPECT_EQ(textOf(scene, "targetName"), "Helper");
    model->setTaskMessage(QStringLiteral("hi"));
    EXPECT_TRUE(send->isEnabled());
    clickItem(scene, findItem(scene, "clearTarget"));
    EXPECT_FALSE(model->hasSelectedAgent());
    model->selectPickerChoice(2);
    EXPECT_EQ(model->selectedAgentId(), "r2");
    model->selectPickerChoice(0);
    EXPECT_FALSE(model->hasSelectedAgent());

    EXPECT_TRUE(A2AViewModel::isErrorText(QStringLiteral("Discovered: ErrorBot")));
    EXPECT_FALSE(A2AViewModel::isErrorText(QStringLiteral("Discovered: error bot")));
    EXPECT_TRUE(isShown(findItem(scene, "noTasks")));
    scene.expectNoWarnings();
}
