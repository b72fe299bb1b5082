// The endpoint catalogue against the real engine stand-in: every operation's
// answer decodes, and the flows a screen relies on work end to end.
#include "ClientTestSupport.h"

#include "engine/client/BatchEventPayloads.h"
#include "engine/client/EngineWebSocketClient.h"
#include "engine/client/MarrowbyAPI.h"
#include "support/FakeHttpServer.h"
#include "support/MarrowbyProcess.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <functional>

using namespace pellory::engine::MarrowbyAPI;
using pellory::test::MarrowbyProcess;

namespace {

template <class T>
QCoro::Task<> drop(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// Awaits the task and hands its result to `keep`.
template <class T, class Keep>
QCoro::Task<> keeping(QCoro::Task<T> task, Keep keep)
{
    T value = co_await std::move(task);
    keep(value);
}

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
        Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    }
    void TearDown() override { Connection::configure(EngineConnection::defaultBaseURL(), std::nullopt); }

    MarrowbyProcess engine;
};

struct Ids {
    QString agent, session, workflow, run, trigger, schedule, instance, batch, task, code, note;
    ConfigSnapshot config;
};

} // namespace

TEST_F(Catalogue, EveryOperationDecodesTheEnginesAnswer)
{
    Ids ids;
    const QString manifest = QStringLiteral("name = \"Scout\"\nmodel = \"llama3.2\"\n");
    BatchOptions options{std::nullopt, false, QStringLiteral("cost"), QStringLiteral("minimal"), false};
    NoteCreatePayload note;
    note.folder = QStringLiteral("My Notes");
    note.title = QStringLiteral("a b");
    note.content = QStringLiteral("hello vault");
    note.tags = {QStringLiteral("x")};
    CronAddPayload job;
    job.name = QStringLiteral("nightly");
    job.schedule = QStringLiteral("0 3 * * *");
    job.enabled = true;

    using Row = std::pair<const char*, std::function<QCoro::Task<>()>>;
    const std::vector<Row> rows = {
        {"health", [] { return drop(Connection::health()); }},
        {"healthDetail", [] { return drop(Connection::healthDetail()); }},
        {"getConfig", [&] { return keeping(Connection::getConfig(), [&](const ConfigSnapshot& c) { ids.config = c; }); }},
        {"writeConfig", [&] { return drop(Connection::writeConfig(ConfigWritePayload{QStringLiteral("api_listen = \"127.0.0.1:0\"\n"), ids.config.etag})); }},
        {"patchConfig", [&] { return drop(Connection::patchConfig(ConfigWritePayload{QStringLiteral("[server]\nport = 0\n"), std::nullopt})); }},
        {"setConfigValue", [] { return drop(Connection::setConfigValue(QStringLiteral("rate_limit.enabled"), QStringLiteral("true"))); }},
        {"reloadConfig", [] { return drop(Connection::reloadConfig()); }},
        {"networkStatus", [] { return drop(Connection::networkStatus()); }},
        {"githubPullRequest", [] { return drop(Events::githubPullRequest(GitHubPREventPayload{})); }},
        {"githubIssue", [] { return drop(Events::githubIssue(GitHubIssueEventPayload{})); }},
        {"security", [] { return drop(System::security()); }},
        {"stats", [] { return drop(System::stats<AnyCodable>()); }},
        {"processes", [] { return drop(System::processes<AnyCodable>()); }},
        {"ports", [] { return drop(System::ports<AnyCodable>()); }},

        {"Agents::create", [&] { return keeping(Agents::create(manifest), [&](const AgentSpawnResult& r) { ids.agent = r.id; }); }},
        {"Agents::spawn", [] { return drop(Agents::spawn(QStringLiteral("assistant"))); }},
        {"Agents::list", [] { return drop(Agents::list()); }},
        {"Agents::get", [&] { return drop(Agents::get(ids.agent)); }},
        {"Agents::updateIdentity", [&] { return drop(Agents::updateIdentity(ids.agent, QStringLiteral("Scout 2"), std::nullopt, QStringLiteral("d"))); }},
        {"Agents::setMode", [&] { return Agents::setMode(ids.agent, QStringLiteral("autonomous")); }},
        {"Agents::clone", [&] { return drop(Agents::clone(ids.agent)); }},
        {"Agents::tools", [&] { return drop(Agents::tools(ids.agent)); }},
        {"Agents::setTools", [&] { return drop(Agents::setTools(ids.agent, {QStringLiteral("shell")})); }},
        {"Agents::skills", [&] { return drop(Agents::skills(ids.agent)); }},
        {"Agents::setSkills", [&] { return drop(Agents::setSkills(ids.agent, {})); }},
        {"Agents::mcpServers", [&] { return drop(Agents::mcpServers(ids.agent)); }},
        {"Agents::setMCPServers", [&] { return drop(Agents::setMCPServers(ids.agent, {QStringLiteral("git")})); }},
        {"Agents::setModel", [&] { return Agents::setModel(ids.agent, QStringLiteral("llama3.2")); }},
        {"Agents::stop", [&] { return Agents::stop(ids.agent); }},

        {"Chat::history", [&] { return drop(Chat::history(ids.agent)); }},
        {"Chat::sessionMessages", [&] { return drop(Chat::sessionMessages(ids.agent)); }},
        {"Chat::sendMessage", [&] { return drop(Chat::sendMessage(ids.agent, QStringLiteral("hi"), QStringLiteral("k-1"), {})); }},
        {"Chat::cancelRun", [&] { return Chat::cancelRun(ids.agent, QStringLiteral("run-1")); }},
        {"Chat::upload", [&] { return drop(Chat::upload(ids.agent, QByteArray("png"), QStringLiteral("image/png"), QStringLiteral("p.png"))); }},
        {"Chat::completion", [] { return drop(Chat::completion(QStringLiteral("hi"), QStringLiteral("llama3.2"), QStringLiteral("be brief"))); }},

        {"Sessions::create", [&] { return keeping(Sessions::create(ids.agent), [&](const SessionCreateResult& r) { ids.session = r.id; }); }},
        {"Sessions::list", [&] { return drop(Sessions::list(ids.agent)); }},
        {"Sessions::switchSession", [&] { return drop(Sessions::switchSession(ids.agent, ids.session)); }},
        {"Sessions::setLabel", [&] { return Sessions::setLabel(ids.session, QStringLiteral("Label")); }},
        {"Sessions::generateLabel", [&] { return drop(Sessions::generateLabel(ids.session)); }},
        {"Sessions::exportSession", [&] { return drop(Sessions::exportSession(ids.session)); }},
        {"Sessions::archive", [&] { return drop(Sessions::archive(ids.session)); }},
        {"Sessions::prune", [] { return drop(Sessions::prune()); }},
        {"Sessions::compact", [&] { return Sessions::compact(ids.agent); }},
        {"Sessions::reset", [&] { return Sessions::reset(ids.agent); }},
        {"Sessions::remove", [&] { return Sessions::remove(ids.session); }},

        {"Memory::set", [&] { return Memory::set(ids.agent, QStringLiteral("k"), AnyCodable::map({{QStringLiteral("n"), 1}})); }},
        {"Memory::list", [&] { return drop(Memory::list(ids.agent)); }},
        {"Memory::get", [&] { return drop(Memory::get(ids.agent, QStringLiteral("k"))); }},
        {"Memory::remove", [&] { return Memory::remove(ids.agent, QStringLiteral("k")); }},
        {"Files::write", [&] { return Files::write(ids.agent, QStringLiteral("notes.md"), QStringLiteral("# hi")); }},
        {"Files::list", [&] { return drop(Files::list(ids.agent)); }},
        {"Files::read", [&] { return drop(Files::read(ids.agent, QStringLiteral("notes.md"))); }},
        {"Approvals::list", [] { return drop(Approvals::list()); }},

        {"Usage::summary", [] { return drop(Usage::summary()); }},
        {"Usage::dailyItems", [] { return drop(Usage::dailyItems()); }},
        {"Usage::daily", [] { return drop(Usage::daily()); }},
        {"Usage::byModel", [] { return drop(Usage::byModel()); }},
        {"Usage::current", [] { return drop(Usage::current()); }},
        {"Usage::bySource", [] { return drop(Usage::bySource()); }},
        {"Usage::budgetStatus", [] { return drop(Usage::budgetStatus()); }},
        {"Usage::budget", [] { return drop(Usage::budget()); }},
        {"Usage::setTotalBudget", [] { return drop(Usage::setTotalBudget(250)); }},
        {"Usage::updateBudget", [] { BudgetUpdatePayload p; p.totalBudgetUSD = 300; p.maxDailyUSD = 20; return drop(Usage::updateBudget(p)); }},
        {"Usage::agentBudgets", [] { return drop(Usage::agentBudgets()); }},
        {"Usage::agentBudget", [&] { return drop(Usage::agentBudget(ids.agent)); }},
        {"Usage::agentBudgetDetail", [&] { return drop(Usage::agentBudgetDetail(ids.agent)); }},
        {"Usage::setAgentBudget", [&] { return Usage::setAgentBudget(ids.agent, 12.5); }},
        {"Usage::updateAgentBudget", [&] { AgentBudgetSetPayload p; p.maxLLMTokensPerHour = 1000; return Usage::updateAgentBudget(ids.agent, p); }},
        {"Audit::recentEntries", [] { return drop(Audit::recentEntries()); }},
        {"Audit::recent", [] { return drop(Audit::recent()); }},
        {"Audit::verify", [] { return drop(Audit::verify()); }},

        {"Workflows::create", [&] { return keeping(Workflows::create(QStringLiteral("Release"), QStringLiteral("d"), QStringLiteral("stop"), std::nullopt),
                                                  [&](const WorkflowCreateResult& r) { ids.workflow = r.workflowId; }); }},
        {"Workflows::list", [] { return drop(Workflows::list()); }},
        {"Workflows::get", [&] { return drop(Workflows::get(ids.workflow)); }},
        {"Workflows::update", [&] { WorkflowUpdatePayload p; p.name = QStringLiteral("Release 2"); return drop(Workflows::update(ids.workflow, p)); }},
        {"Workflows::run", [&] { return keeping(Workflows::run(ids.workflow), [&](const WorkflowRunResult& r) { ids.run = r.runId.value_or(QString()); }); }},
        {"Workflows::runs", [&] { return drop(Workflows::runs(ids.workflow)); }},
        {"Workflows::advance", [&] { return drop(Workflows::advance(ids.workflow, ids.run)); }},
        {"Workflows::skipStep", [&] { return drop(Workflows::skipStep(ids.workflow, ids.run)); }},
        {"Workflows::runStatus", [&] { return drop(Workflows::runStatus(ids.workflow, ids.run)); }},
        {"Workflows::remove", [&] { return Workflows::remove(ids.workflow); }},
        {"Triggers::create", [&] { return keeping(Triggers::create(ids.agent, TriggerPattern::contentMatch(QStringLiteral("deploy")), std::nullopt, 3, std::nullopt, true),
                                                 [&](const TriggerSummary& r) { ids.trigger = r.id; }); }},
        {"Triggers::list", [] { return drop(Triggers::list()); }},
        {"Triggers::setEnabled", [&] { return drop(Triggers::setEnabled(ids.trigger, false)); }},
        {"Triggers::remove", [&] { return Triggers::remove(ids.trigger); }},
        {"Schedules::create", [&] { return keeping(Schedules::create(job), [&](const CronJob& r) { ids.schedule = r.id; }); }},
        {"Schedules::list", [] { return drop(Schedules::list(true)); }},
        {"Schedules::status", [] { return drop(Schedules::status()); }},
        {"Schedules::update", [&] { CronUpdatePatch p; p.enabled = false; return drop(Schedules::update(ids.schedule, p)); }},
        {"Schedules::runNow", [&] { return drop(Schedules::runNow(ids.schedule, false)); }},
        {"Schedules::jobStatus", [&] { return drop(Schedules::jobStatus(ids.schedule)); }},
        {"Schedules::remove", [&] { return Schedules::remove(ids.schedule); }},
        {"TaskWatcher::status", [] { return drop(TaskWatcher::status()); }},
        {"TaskWatcher::configure", [] { return TaskWatcher::configure(true, 30, std::nullopt, std::nullopt); }},
        {"TaskWatcher::pause", [] { return TaskWatcher::pause(QStringLiteral("budget")); }},
        {"TaskWatcher::resume", [] { return TaskWatcher::resume(); }},

        {"Skills::install", [] { return drop(Skills::install(QStringLiteral("web-search"), std::nullopt)); }},
        {"Skills::list", [] { return drop(Skills::list()); }},
        {"Skills::detail", [] { return drop(Skills::detail(QStringLiteral("web-search"))); }},
        {"Skills::setEnabled", [] { return drop(Skills::setEnabled(QStringLiteral("web-search"), false)); }},
        {"Skills::browseMarketplace", [] { return drop(Skills::browseMarketplace()); }},
        {"Skills::searchMarketplace", [] { return drop(Skills::searchMarketplace(QStringLiteral("web"))); }},
        {"Skills::marketplaceSkill", [] { return drop(Skills::marketplaceSkill(QStringLiteral("web-search"))); }},
        {"Skills::installFromMarketplace", [] { return drop(Skills::installFromMarketplace(QStringLiteral("git-helper"))); }},
        {"Models::list", [] { return drop(Models::list()); }},
        {"Models::aliases", [] { return drop(Models::aliases()); }},
        {"Models::addCustom", [] { return drop(Models::addCustom(CustomModelPayload{QStringLiteral("mine"), QStringLiteral("http://127.0.0.1:1/v1"), std::nullopt, 8192})); }},
        {"Models::deleteCustom", [] { return Models::deleteCustom(QStringLiteral("mine")); }},
        {"Providers::list", [] { return drop(Providers::list()); }},
        {"Providers::setKey", [] { return Providers::setKey(QStringLiteral("anthropic"), QStringLiteral("sk-test")); }},
        {"Providers::test", [] { return drop(Providers::test(QStringLiteral("anthropic"))); }},
        {"Providers::setURL", [] { return Providers::setURL(QStringLiteral("ollama"), QStringLiteral("http://127.0.0.1:11434/v1")); }},
        {"Providers::deleteKey", [] { return Providers::deleteKey(QStringLiteral("anthropic")); }},
        {"Extensions::list", [] { return drop(Extensions::list()); }},
        {"Extensions::install", [] { return drop(Extensions::install(QStringLiteral("github"))); }},
        {"Templates::list", [] { return drop(Templates::list()); }},
        {"Templates::get", [] { return drop(Templates::get(QStringLiteral("assistant"))); }},
        {"Templates::profiles", [] { return drop(Templates::profiles()); }},
        {"Templates::commands", [] { return drop(Templates::commands()); }},
        {"Hatch::list", [] { return drop(Hatch::list()); }},
        {"Hatch::detail", [] { return drop(Hatch::detail(QStringLiteral("researcher"))); }},
        {"Hatch::activate", [&] { return keeping(Hatch::activate(QStringLiteral("researcher"), {{QStringLiteral("depth"), QStringLiteral("2")}}),
                                                [&](const HatchActivateResult& r) { ids.instance = r.instanceId.value_or(QString()); }); }},
        {"Hatch::activeInstances", [] { return drop(Hatch::activeInstances()); }},
        {"Hatch::checkDeps", [] { return drop(Hatch::checkDeps(QStringLiteral("researcher"))); }},
        {"Hatch::installDeps", [] { return drop(Hatch::installDeps(QStringLiteral("researcher"))); }},
        {"Hatch::pauseInstance", [&] { return Hatch::pauseInstance(ids.instance); }},
        {"Hatch::resumeInstance", [&] { return Hatch::resumeInstance(ids.instance); }},
        {"Hatch::instanceStats", [&] { return drop(Hatch::instanceStats(ids.instance)); }},
        {"Hatch::settings", [] { return drop(Hatch::settings(QStringLiteral("researcher"))); }},
        {"Hatch::updateSettings", [] { return Hatch::updateSettings(QStringLiteral("researcher"), {{QStringLiteral("depth"), QStringLiteral("3")}}); }},
        {"Hatch::removeInstance", [&] { return Hatch::removeInstance(ids.instance); }},
        {"Hatch::install", [] { return drop(Hatch::install(QStringLiteral("id = \"x\""), QStringLiteral("# skill"))); }},

        {"Channels::list", [] { return drop(Channels::list()); }},
        {"Channels::configure", [] { return drop(Channels::configure(QStringLiteral("discord"), {{QStringLiteral("token"), QStringLiteral("t")}})); }},
        {"Channels::test", [] { return drop(Channels::test(QStringLiteral("discord"))); }},
        {"Channels::startAuth", [] { return drop(Channels::startAuth(QStringLiteral("discord"), false)); }},
        {"Channels::authStatus", [] { return drop(Channels::authStatus(QStringLiteral("discord"))); }},
        {"Channels::reload", [] { return drop(Channels::reload()); }},
        {"Channels::deleteSession", [] { return Channels::deleteSession(QStringLiteral("discord")); }},
        {"Discord::updateChannel", [] { DiscordChannelConfig c; c.agent = QStringLiteral("Scout"); return drop(Discord::updateChannel(QStringLiteral("123"), c)); }},
        {"Discord::channels", [] { return drop(Discord::channels()); }},
        {"Discord::deleteChannel", [] { return Discord::deleteChannel(QStringLiteral("123")); }},
        {"Bindings::create", [&] { BindingMatchRule rule; rule.channel = QStringLiteral("discord"); return drop(Bindings::create(ids.agent, rule)); }},
        {"Bindings::list", [] { return drop(Bindings::list()); }},
        {"Bindings::remove", [] { return Bindings::remove(0); }},

        {"A2A::discover", [] { return drop(A2A::discover(QStringLiteral("http://127.0.0.1:9/agent"))); }},
        {"A2A::listAgents", [] { return drop(A2A::listAgents()); }},
        {"A2A::send", [&] { return keeping(A2A::send(QStringLiteral("http://127.0.0.1:9/agent"), QStringLiteral("hi")), [&](const A2ATaskStatus& r) { ids.task = r.id; }); }},
        {"A2A::taskStatus", [&] { return drop(A2A::taskStatus(ids.task)); }},
        {"A2A::topology", [] { return drop(A2A::topology()); }},
        {"A2A::events", [] { return drop(A2A::events()); }},
        {"Webhooks::wake", [] { return drop(Webhooks::wake(QStringLiteral("wake up"), QStringLiteral("now"))); }},
        {"Webhooks::agent", [] { return drop(Webhooks::agent(QStringLiteral("hello"), std::nullopt, false, std::nullopt)); }},
        {"DevicePairing::request", [&] { return keeping(DevicePairing::request(QStringLiteral("Phone"), QStringLiteral("ios")),
                                                       [&](const AnyCodable& r) { ids.code = r.valueForKey(QStringLiteral("code"))->stringValue().value_or(QString()); }); }},
        {"DevicePairing::complete", [&] { return drop(DevicePairing::complete(ids.code)); }},
        {"DevicePairing::devices", [] { return drop(DevicePairing::devices()); }},
        {"EnvVault::inject", [] { return EnvVault::inject({{QStringLiteral("TOKEN"), QStringLiteral("v")}}); }},
        {"Projects::create", [] { return drop(Projects::create(QStringLiteral("Pellory"), std::nullopt, QStringLiteral("me"), std::nullopt)); }},

        {"Vault::setup", [] { return drop(Vault::setup(QStringLiteral("/tmp/vault"), true)); }},
        {"Vault::status", [] { return drop(Vault::status()); }},
        {"Vault::createNote", [&] { return keeping(Vault::createNote(note), [&](const NoteCreateResult& r) { ids.note = r.path; }); }},
        {"Vault::getNote", [&] { return drop(Vault::getNote(ids.note)); }},
        {"Vault::updateNote", [&] { NoteUpdatePayload p; p.append = QStringLiteral("!"); return drop(Vault::updateNote(ids.note, p)); }},
        {"Vault::listNotes", [] { return drop(Vault::listNotes(QStringLiteral("My Notes"), std::nullopt, 50, 0)); }},
        {"Vault::search", [] { return drop(Vault::search(QStringLiteral("hello"), 10, std::nullopt)); }},
        {"Vault::index", [] { return drop(Vault::index()); }},
        {"Vault::tree", [] { return drop(Vault::tree()); }},
        {"Vault::stats", [] { return drop(Vault::stats()); }},
        {"Vault::rescan", [] { return drop(Vault::rescan()); }},
        {"Vault::graph", [] { return drop(Vault::graph()); }},
        {"Vault::daily", [] { return drop(Vault::daily()); }},
        {"Vault::deleteNote", [&] { return Vault::deleteNote(ids.note); }},
        {"Vault::disconnect", [] { return drop(Vault::disconnect()); }},

        {"Batch::estimate", [&] { return drop(Batch::estimate({QStringLiteral("t1"), QStringLiteral("t2")}, options)); }},
        {"Batch::submit", [&] { return keeping(Batch::submit({QStringLiteral("t1")}, options), [&](const BatchSubmitResponse& r) { ids.batch = r.batchId; }); }},
        {"Batch::status", [&] { return drop(Batch::status(ids.batch)); }},
        {"Batch::results", [&] { return drop(Batch::results(ids.batch)); }},
        {"Batch::cancel", [&] { return drop(Batch::cancel(ids.batch)); }},
        {"Batch::list", [] { return drop(Batch::list(10, QStringLiteral("ended"))); }},

        {"Agents::remove", [&] { return Agents::remove(ids.agent); }},
    };
    for (const auto& [name, call] : rows) {
        SCOPED_TRACE(name);
        try {
            runTask(call(), 20s);
        } catch (const std::exception& error) {
            ADD_FAILURE() << name << ": " << error.what();
        }
    }
}

TEST_F(Catalogue, AgentListCountsWhatTheEngineHolds)
{
    runTask(Agents::spawn(QStringLiteral("assistant")));
    runTask(Agents::spawn(QStringLiteral("assistant")));
    const AgentsListResult all = runTask(Agents::list());
    EXPECT_EQ(all.total, 2);
    EXPECT_EQ(all.agents.size(), 2);
    EXPECT_FALSE(all.limit.has_value());
    EXPECT_FALSE(all.offset.has_value());
    const AgentsListResult one = runTask(Agents::list(1));
    EXPECT_EQ(one.total, 1);
    EXPECT_EQ(one.limit, 1);
}

TEST_F(Catalogue, KeysHoldingSlashesStayOneKeyEndToEnd)
{
    const QString agent = QStringLiteral("a/1");
    const QString key = QStringLiteral("notes/today 50%");
    runTask(Memory::set(agent, key, AnyCodable(true)));
    const QList<MemoryKVEntry> entries = runTask(Memory::list(agent));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().key, key);
    EXPECT_EQ(runTask(Memory::get(agent, key)).key, key);
    EXPECT_TRUE(runTask(Memory::list(QStringLiteral("a"))).isEmpty());
    runTask(Memory::remove(agent, key));
    EXPECT_TRUE(runTask(Memory::list(agent)).isEmpty());
}

TEST_F(Catalogue, ChatReplyStreamsThinkingChunksThenDone)
{
    const QString agent = runTask(Agents::spawn(QStringLiteral("assistant"))).id;
    auto reply = Chat::streamMessage(agent, QStringLiteral("hello there"));
    std::vector<ChatStreamEvent> events;
    while (auto event = test::nextOf(reply, 20s))
        events.push_back(std::move(*event));
    ASSERT_GE(events.size(), 3u);
    const auto* thinking = events.front().get<ChatStreamEvent::Phase>();
    ASSERT_TRUE(thinking);
    EXPECT_EQ(thinking->name, QStringLiteral("thinking"));
    EXPECT_EQ(thinking->detail, QStringLiteral("Thinking\u2026"));
    QString text;
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
        const auto* chunk = events[i].get<ChatStreamEvent::Chunk>();
        ASSERT_TRUE(chunk) << "event " << i << " is no chunk";
        text += chunk->text;
    }
    EXPECT_EQ(text, QStringLiteral("You said: hello there"));
    const auto* done = events.back().get<ChatStreamEvent::Done>();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->finalContent, text);
    EXPECT_EQ(done->inputTokens, 11);
    EXPECT_EQ(done->costUsd, 0.0);

    // The socket stays open for the next message; a failing reply ends with the engine's message.
    auto failing = Chat::streamMessage(agent, QStringLiteral("[fail]"));
    const auto error = test::nextOf(failing, 20s);
    ASSERT_TRUE(error && error->get<ChatStreamEvent::Phase>());
    EXPECT_EQ(error->get<ChatStreamEvent::Phase>()->name, QStringLiteral("wsError"));
    EXPECT_EQ(error->get<ChatStreamEvent::Phase>()->detail, QStringLiteral("The agent failed"));
    EXPECT_FALSE(test::nextOf(failing, 20s).has_value());
    Connection::closeAgentSocket(agent);
    EXPECT_FALSE(EngineWebSocketManager::shared().contains(agent));
}

TEST_F(Catalogue, ChatStreamEndsAtOnceWhenTheSocketCannotOpen)
{
    Connection::configure(QUrl(QStringLiteral("http://127.0.0.1:1")), std::nullopt);
    auto reply = Chat::streamMessage(QStringLiteral("nobody-") + QString::number(QDateTime::currentMSecsSinceEpoch()), QStringLiteral("hi"));
    EXPECT_FALSE(test::nextOf(reply, 20s).has_value());
}

TEST_F(Catalogue, ApprovalRequestsArriveAsPushesAndCanBeDecided)
{
    auto pushes = Events::subscribe();
    const QString agent = runTask(Agents::spawn(QStringLiteral("assistant"))).id;
    auto reply = Chat::streamMessage(agent, QStringLiteral("please [needs approval]"));
    std::optional<EngineEventFrame> request;
    ASSERT_TRUE(test::waitUntil([&] {
        while (pushes.pending() > 0) {
            const auto push = test::nextOf(pushes);
            if (push->frame() && push->frame()->event == EngineEvent::approvalRequested)
                request = *push->frame();
        }
        return request.has_value();
    }, 20s));
    EXPECT_EQ(request->agentId, agent);
    const auto payload = *request->payload->dictionaryValue();
    const QString id = payload.value(QStringLiteral("id")).stringValue().value_or(QString());
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(payload.value(QStringLiteral("tool_name")).stringValue(), QStringLiteral("shell"));

    const auto pending = runTask(Approvals::list());
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending.first().id, id);
    const auto decision = runTask(Approvals::approve(id));
    EXPECT_EQ(decision.status, QStringLiteral("approved"));
    EXPECT_TRUE(runTask(Approvals::list()).isEmpty());
}

TEST_F(Catalogue, BatchEventsCarryTheirRecords)
{
    auto pushes = Events::subscribe();
    test::spin(200ms);  // the stream is open before the batch starts
    BatchOptions options{BatchModel::haiku, false, QStringLiteral("cost"), QStringLiteral("standard"), false};
    const auto submitted = runTask(Batch::submit({QStringLiteral("t1"), QStringLiteral("t2")}, options));
    std::optional<BatchEndedPayload> ended;
    int completed = 0;
    ASSERT_TRUE(test::waitUntil([&] {
        while (pushes.pending() > 0) {
            const auto push = test::nextOf(pushes);
            const EngineEventFrame* frame = push->frame();
            if (!frame)
                continue;
            if (frame->event == EngineEvent::batchTaskCompleted)
                completed += payloadOf<BatchTaskCompletedPayload>(*frame).has_value();
            if (frame->event == EngineEvent::batchEnded)
                ended = payloadOf<BatchEndedPayload>(*frame);
        }
        return ended.has_value();
    }, 20s));
    EXPECT_EQ(ended->batchId, submitted.batchId);
    EXPECT_EQ(ended->succeeded, 2);
    EXPECT_EQ(completed, 2);
    const auto status = runTask(Batch::status(submitted.batchId));
    EXPECT_TRUE(status.isEnded());
    EXPECT_TRUE(status.isTerminal());
    const auto results = runTask(Batch::results(submitted.batchId));
    ASSERT_EQ(results.results.size(), 2);
    EXPECT_TRUE(results.results.first().isSucceeded());
}

TEST_F(Catalogue, RefusalsAndAbsentResults)
{
    try {
        runTask(System::killProcess<AnyCodable>(QJsonObject{{QStringLiteral("pid"), 1}, {QStringLiteral("force"), true}}));
        FAIL() << "the kill must be refused";
    } catch (const EngineResponseError& error) {
        EXPECT_EQ(error.statusCode(), 403);
    }
    // Without a Discord channel the engine answers 404; the group hands back nothing.
    EXPECT_FALSE(runTask(Discord::botInfo()).has_value());
    EXPECT_FALSE(runTask(Discord::guildChannels(QStringLiteral("g1"))).has_value());
    EXPECT_THROW(runTask(Agents::get(QStringLiteral("missing"))), EngineResponseError);
    EXPECT_THROW(runTask(Vault::getNote(QStringLiteral("nope.md"))), EngineResponseError);
}

TEST_F(Catalogue, ErrorHookSeesFailedStatusesAfterConfigure)
{
    std::vector<std::pair<qint64, QString>> calls;
    Connection::setErrorHandler([&](qint64 status, const QString& path, const EngineResponseError&) { calls.emplace_back(status, path); });
    Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    EXPECT_THROW(runTask(Agents::get(QStringLiteral("missing"))), EngineResponseError);
    Connection::setErrorHandler({});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 404);
    EXPECT_EQ(calls[0].second, QStringLiteral("/api/agents/missing"));
}

TEST_F(Catalogue, WrongTokenIsAnAuthError)
{
    Connection::configure(engine.baseUrl(), QStringLiteral("wrong"));
    try {
        runTask(Agents::list());
        FAIL() << "expected an error";
    } catch (const EngineResponseError& error) {
        EXPECT_TRUE(error.isAuthError());
        EXPECT_EQ(error.userMessage(), QStringLiteral("Authentication failed. Please reconnect your account."));
    }
    EXPECT_TRUE(runTask(Connection::health()));
}

// Requests as the engine receives them, byte for byte.
TEST(CatalogueWire, PathsQueriesAndBodies)
{
    FakeHttpServer server;
    // An open event stream (a keep-alive, then nothing) on a connection of its own.
    server.on("/api/comms/events/stream", FakeHttpServer::Response(200).event("ping").hold());
    auto json = [](QByteArray body) { return FakeHttpServer::Response::json(200, std::move(body)); };
    server.on("GET", "/api/vault/notes/My%20Notes/a%20b.md", json(R"({"path":"My Notes/a b.md","tags":[],"content":""})"));
    server.on("GET", "/api/vault/notes", json(R"({"notes":[],"total":0,"offset":0,"limit":50})"));
    server.on("GET", "/api/vault/search", json(R"({"results":[]})"));
    server.on("GET", "/api/agents", json("[]"));
    server.on("GET", "/api/schedules", json(R"({"schedules":[]})"));
    server.on("POST", "/v1/chat/completions", json(R"({"id":"c","model":"m","choices":[]})"));
    server.on("PUT", "/api/budget/agents/a1", json("{}"));
    server.on("GET", "/api/templates/t", json(R"({"manifest":"m"})"));
    server.on("DELETE", "/api/bindings/3", FakeHttpServer::Response(204));
    Connection::configure(server.baseUrl(), std::nullopt);
    EngineConnection& connection = EngineConnection::shared();

    EXPECT_EQ(runTask(connection.getVaultNote(QStringLiteral("My Notes/a b.md"))).path, QStringLiteral("My Notes/a b.md"));
    runTask(connection.listVaultNotes(QString(), std::nullopt, 50, 0));
    runTask(connection.searchVault(QStringLiteral("q"), std::nullopt, 5));
    runTask(connection.listAgents(std::nullopt));
    runTask(connection.listAgents(5));
    runTask(connection.listSchedules(false));
    runTask(connection.listSchedules(true));
    EXPECT_EQ(runTask(connection.chatCompletion(QStringLiteral("p"), QStringLiteral("m"), std::nullopt)), QString());
    runTask(connection.setAgentBudget(QStringLiteral("a1"), 12.5));
    EXPECT_EQ(runTask(connection.getTemplate(QStringLiteral("t"))), QStringLiteral("m"));
    runTask(connection.deleteBinding(3));
    Connection::configure(EngineConnection::defaultBaseURL(), std::nullopt);

    QList<QByteArray> targets;
    QList<QByteArray> bodies;
    for (const auto& request : server.requests()) {
        if (request.path() != "/api/comms/events/stream") {
            targets.append(request.target);
            bodies.append(request.body);
        }
    }
    const QList<QByteArray> expected = {
        "/api/vault/notes/My%20Notes/a%20b.md",
        "/api/vault/notes?limit=50&offset=0&folder=",
        "/api/vault/search?query=q&limit=5",
        "/api/agents",
        "/api/agents?limit=5",
        "/api/schedules",
        "/api/schedules?include_disabled=true",
        "/v1/chat/completions",
        "/api/budget/agents/a1",
        "/api/templates/t",
        "/api/bindings/3",
    };
    EXPECT_EQ(QString::fromUtf8(targets.join('\n')).toStdString(), QString::fromUtf8(expected.join('\n')).toStdString());
    ASSERT_EQ(bodies.size(), expected.size());
    EXPECT_EQ(QJsonDocument::fromJson(bodies[7]).object(),
              (QJsonObject{{QStringLiteral("model"), QStringLiteral("m")}, {QStringLiteral("stream"), false},
                           {QStringLiteral("messages"), QJsonArray{QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                                                                                {QStringLiteral("content"), QStringLiteral("p")}}}}}));
    EXPECT_EQ(QJsonDocument::fromJson(bodies[8]).object(), (QJsonObject{{QStringLiteral("max_cost_per_day_usd"), 12.5}}));
}
