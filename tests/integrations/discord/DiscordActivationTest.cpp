// The wizard's activation against the engine stand-in: what is sent, in
// which order (read from the stand-in's request log), how a failure stops
// the run and what a success leaves behind.
#include "core/settings/Settings.h"
#include "engine/client/MarrowbyAPI.h"
#include "core/async/TaskHandle.h"
#include "integrations/discord/wizard/DiscordActivation.h"
#include "integrations/discord/wizard/DiscordSetupWizardModel.h"
#include "integrations/discord/wizard/DiscordWizardState.h"
#include "state/AppState.h"
#include "support/MarrowbyProcess.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::discord;
namespace api = pellory::engine::MarrowbyAPI;
using StepState = DiscordWizardState::StepState;

namespace {

class NoKeychain : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

struct Logged {
    QString method;
    QString path;
    QJsonObject body;
};

class DiscordActivationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
        api::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
        state.setGuildId(" 123456789012345678 ");
        state.setBotToken("  secret-token ");
    }

    QJsonObject call(const QByteArray& method, const QString& path, const QJsonObject& body = {})
    {
        QNetworkAccessManager network;
        QNetworkRequest request(engine.url(path));
        request.setRawHeader("Authorization", "Bearer " + engine.token());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
        pollUntil([reply] { return reply->isFinished(); }, std::chrono::seconds(10));
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

    QList<Logged> log()
    {
        QList<Logged> out;
        for (const QJsonValue& entry : call("GET", "/api/test/log").value("requests").toArray()) {
            const QJsonObject o = entry.toObject();
            // The engine client's own event stream is no part of these runs.
            if (o.value("path").toString().endsWith("/events/stream"))
                continue;
            out.append({o.value("method").toString(), o.value("path").toString(),
                        QJsonDocument::fromJson(o.value("body").toString().toUtf8()).object()});
        }
        return out;
    }

    void setChannels(const QList<std::tuple<QString, std::optional<QString>, QString, QString>>& rows)
    {
        QList<DiscordWizardState::WizardChannel> channels;
        for (const auto& [id, agent, policy, prompt] : rows) {
            DiscordWizardState::WizardChannel channel;
            channel.name = "c" + id;
            channel.channelId = id;
            channel.agentId = agent;
            channel.groupPolicy = policy;
            channel.systemPrompt = prompt;
            channels.append(channel);
        }
        state.setChannels(channels);
    }

    QStringList stepStates() const
    {
        QStringList out;
        for (const QVariant& step : state.activationStepList())
            out.append(step.toMap().value("label").toString() + ": " + step.toMap().value("state").toString());
        return out;
    }

    MarrowbyProcess engine;
    ScratchDir home;
    Settings settings{home.filePath("pellory.ini")};
    AppState appState{settings, std::make_shared<NoKeychain>()};
    DiscordWizardState state;
    DiscordActivation* activation = new DiscordActivation(&state, &appState);
};

} // namespace

TEST_F(DiscordActivationTest, SendsConfigureThenOnePutPerWorkChannelInOrder)
{
    setChannels({{"1001", QString("helper"), "all", "Be brief"},
                 {" 1002 ", std::nullopt, "mention_only", ""},
                 {"1003", std::nullopt, "all", "ignored prompt"},
                 {"", QString("helper"), "ignore", ""}});
    runTask(activation->run());

    const auto requests = log();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/channels/discord/configure");
    EXPECT_EQ(requests[0].body,
              (QJsonObject{{"fields", QJsonObject{{"bot_token_env", "secret-token"}, {"allowed_guilds", "123456789012345678"}}}}));
    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[1].path, "/api/discord/channels/1001");
    EXPECT_EQ(requests[1].body, (QJsonObject{{"agent", "helper"}, {"system_prompt", "Be brief"},
                                             {"allowed_users", QJsonArray()}, {"allowed_roles", QJsonArray()}}));
    // The stored ID goes untrimmed, as one escaped segment.
    EXPECT_EQ(requests[2].path, "/api/discord/channels/%201002%20");
    EXPECT_EQ(requests[2].body, (QJsonObject{{"group_policy", "mention_only"},
                                             {"allowed_users", QJsonArray()}, {"allowed_roles", QJsonArray()}}));

    EXPECT_EQ(stepStates(), (QStringList{"Saving bot token & guild ID: done", "Configuring 2 channels: done"}));
    EXPECT_TRUE(state.botToken().isEmpty());
    EXPECT_FALSE(state.isActivating());
    EXPECT_FALSE(state.activationError().has_value());
    EXPECT_FALSE(appState.discordAutoLinkEnabled());
}

TEST_F(DiscordActivationTest, BlankTokenSendsOnlyTheGuildAndNoChannelStep)
{
    state.setBotToken(" \t ");
    state.setGuildId("");
    runTask(activation->run());
    const auto requests = log();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].body, (QJsonObject{{"fields", QJsonObject{{"allowed_guilds", ""}}}}));
    EXPECT_EQ(stepStates(), (QStringList{"Saving bot token & guild ID: done"}));
}

TEST_F(DiscordActivationTest, OneChannelIsCountedInTheSingular)
{
    EXPECT_EQ(DiscordActivation::channelStepLabel(1), "Configuring 1 channel");
    EXPECT_EQ(DiscordActivation::channelStepLabel(2), "Configuring 2 channels");
    setChannels({{"1001", std::nullopt, "commands_only", ""}});
    runTask(activation->run());
    EXPECT_EQ(stepStates(), (QStringList{"Saving bot token & guild ID: done", "Configuring 1 channel: done"}));
}

TEST_F(DiscordActivationTest, SecondOfThreeFailingStopsTheRunAndKeepsEverything)
{
    setChannels({{"1", QString("a"), "all", ""}, {"2", QString("a"), "all", ""}, {"3", QString("a"), "all", ""}});
    state.setAutoLinkEnabled(true);
    call("POST", "/api/test/faults", {{"method", "PUT"}, {"path", "/api/discord/channels/2"}, {"status", 400}});
    runTask(activation->run());

    QStringList paths;
    for (const Logged& request : log())
        paths.append(request.method + " " + request.path);
    EXPECT_EQ(paths, (QStringList{"POST /api/channels/discord/configure", "PUT /api/discord/channels/1",
                                  "PUT /api/discord/channels/2"}));
    EXPECT_EQ(stepStates(), (QStringList{"Saving bot token & guild ID: done", "Configuring 3 channels: failed",
                                         "Saving auto-link preferences: pending"}));
    EXPECT_EQ(state.activationErrorText(), DiscordActivation::channelFailure);
    EXPECT_FALSE(state.isActivating());
    EXPECT_EQ(state.botToken(), "  secret-token ");
    EXPECT_FALSE(appState.discordAutoLinkEnabled());
    EXPECT_FALSE(settings.contains("discord.autoLinkDefaults"));
    EXPECT_TRUE(state.hasUnfinishedActivationStep());
}

TEST_F(DiscordActivationTest, ConfigureFailureNamesTheErrorAndSendsNothingMore)
{
    setChannels({{"1", QString("a"), "all", ""}});
    call("POST", "/api/test/faults", {{"path", "/api/channels/discord/configure"}, {"status", 500}, {"body", "boom"}});
    runTask(activation->run());
    EXPECT_EQ(log().size(), 1);
    EXPECT_TRUE(state.activationErrorText().startsWith("Failed to save configuration: ")) << state.activationErrorText().toStdString();
    EXPECT_GT(state.activationErrorText().size(), QString("Failed to save configuration: ").size());
    EXPECT_EQ(stepStates(), (QStringList{"Saving bot token & guild ID: failed", "Configuring 1 channel: pending"}));
    EXPECT_EQ(state.botToken(), "  secret-token ");
}

TEST_F(DiscordActivationTest, UnsafeChannelIdIsRefusedUnsent)
{
    setChannels({{"..", QString("a"), "all", ""}});
    runTask(activation->run());
    EXPECT_EQ(log().size(), 1);
    EXPECT_EQ(state.activationErrorText(), DiscordActivation::channelFailure);
}

TEST_F(DiscordActivationTest, SkipCountFailsTheNthRequestAndAutoLinkIsStored)
{
    setChannels({{"1", QString("a"), "all", ""}, {"2", QString("a"), "all", ""}});
    call("POST", "/api/test/faults", {{"method", "PUT"}, {"path", "/api/discord/channels/1"}, {"status", 400}, {"skip", 1}});
    state.setAutoLinkEnabled(true);
    state.setAutoLinkNamingPattern("proj-{project-name}");
    state.setAutoLinkAgentId(QString("agent-7"));
    state.setAutoLinkGroupPolicy("mention_only");
    runTask(activation->run());
    EXPECT_FALSE(state.activationError().has_value());
    EXPECT_EQ(stepStates(), (QStringList{"Saving bot token & guild ID: done", "Configuring 2 channels: done",
                                         "Saving auto-link preferences: done"}));
    EXPECT_TRUE(appState.discordAutoLinkEnabled());
    EXPECT_EQ(appState.discordAutoLinkDefaults(),
              (DiscordAutoLinkConfig{"proj-{project-name}", QString("agent-7"), "mention_only"}));
    EXPECT_TRUE(settings.contains("discord.autoLinkEnabled"));
    EXPECT_TRUE(settings.contains("discord.autoLinkDefaults"));

    // The fault let the first PUT through and is still waiting: a second run
    // sends everything again, and now the first channel fails.
    state.setActivationSteps({});
    state.setActivationError(std::nullopt);
    runTask(activation->run());
    EXPECT_EQ(state.activationErrorText(), DiscordActivation::channelFailure);
    EXPECT_EQ(log().size(), 3 + 2);
}

TEST_F(DiscordActivationTest, ReleasedStateLivesUntilTheRunEnds)
{
    auto* owned = new DiscordWizardState;
    QPointer<DiscordWizardState> watch(owned);
    owned->setGuildId("123456789012345678");
    call("POST", "/api/test/faults", {{"path", "/api/channels/discord/configure"}, {"delay", 300}});
    (new DiscordActivation(owned, &appState))->start();
    ASSERT_TRUE(owned->isActivating());
    DiscordActivation::release(owned);
    QCoreApplication::processEvents();
    EXPECT_FALSE(watch.isNull());
    EXPECT_TRUE(pollUntil([&] { return watch.isNull(); }, std::chrono::seconds(10)));
    EXPECT_EQ(log().size(), 1);
}

// ---- Token check and the wizard's frame ---------------------------------

namespace {

QJsonObject botFixture(int servers)
{
    QJsonArray guilds;
    for (int i = 0; i < servers; ++i)
        guilds.append(QJsonObject{{"id", QString::number(i + 1)}, {"name", "Server"}});
    return {{"goodToken", "good-token"},
            {"bot", QJsonObject{{"bot_user_id", "99"}, {"username", "relaybot"}, {"discriminator", "1234"}, {"guilds", guilds}}}};
}

} // namespace

TEST_F(DiscordActivationTest, GoodTokenIsSavedTrimmedTestedAndTheBotShown)
{
    call("POST", "/api/test/discord", botFixture(1));
    state.setBotToken("  good-token\t");
    runTask(DiscordActivation::saveAndVerify(&state));

    const auto requests = log();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].body, (QJsonObject{{"fields", QJsonObject{{"bot_token_env", "good-token"}}}}));
    EXPECT_EQ(requests[1].path, "/api/channels/discord/test");
    EXPECT_EQ(requests[1].body, QJsonObject());
    EXPECT_EQ(requests[2].path, "/api/discord/bot-info");
    ASSERT_TRUE(state.botTestSucceeded());
    EXPECT_EQ(state.botTestMessage(), "Token valid — connected as relaybot");
    ASSERT_TRUE(state.botInfo().has_value());
    EXPECT_EQ(state.botNameLine(), "relaybot#1234");
    EXPECT_EQ(state.botServerLine(), "In 1 server");
    EXPECT_EQ(state.botToken(), "  good-token\t");
    EXPECT_FALSE(state.isTesting());
}

TEST_F(DiscordActivationTest, ServerLineCountsServers)
{
    engine::DiscordBotInfo bot;
    state.setBotInfo(bot);
    EXPECT_EQ(state.botServerLine(), "");
    bot.guilds.resize(2);
    state.setBotInfo(bot);
    EXPECT_EQ(state.botServerLine(), "In 2 servers");
}

TEST_F(DiscordActivationTest, PressingAgainClearsBannerAndCardAtOnce)
{
    call("POST", "/api/test/discord", botFixture(2));
    state.setBotToken("good-token");
    runTask(DiscordActivation::saveAndVerify(&state));
    ASSERT_TRUE(state.botInfo().has_value());
    call("POST", "/api/test/faults", {{"path", "/api/channels/discord/configure"}, {"delay", 200}});
    startDetached("again", DiscordActivation::saveAndVerify(&state));
    EXPECT_TRUE(state.isTesting());
    EXPECT_FALSE(state.botTestResult().has_value());
    EXPECT_FALSE(state.botInfo().has_value());
    EXPECT_TRUE(pollUntil([&] { return !state.isTesting(); }));
    EXPECT_TRUE(state.botTestSucceeded());
}

TEST_F(DiscordActivationTest, WrongTokenFailsWithTheEngineError)
{
    call("POST", "/api/test/discord", botFixture(1));
    state.setBotToken("bad-token");
    runTask(DiscordActivation::saveAndVerify(&state));
    EXPECT_TRUE(state.hasBotTestResult());
    EXPECT_FALSE(state.botTestSucceeded());
    EXPECT_EQ(state.botTestMessage(), "Invalid bot token");
    EXPECT_FALSE(state.botInfo().has_value());
    EXPECT_EQ(log().size(), 2);
}

struct TestReplyCase {
    const char* name;
    QJsonObject reply;
    QString shown;
    bool success;
};

class TokenTestReply : public DiscordActivationTest, public testing::WithParamInterface<TestReplyCase> {};

TEST_P(TokenTestReply, IsShownAsThePartsSay)
{
    // A fixture without a bot: the engine cannot describe it.
    call("POST", "/api/test/discord", {{"goodToken", "t"}});
    call("POST", "/api/test/faults", {{"path", "/api/channels/discord/test"}, {"status", 200}, {"body", GetParam().reply}});
    state.setBotToken("t");
    runTask(DiscordActivation::saveAndVerify(&state));
    EXPECT_EQ(state.botTestSucceeded(), GetParam().success);
    EXPECT_EQ(state.botTestMessage(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenTestReply,
    testing::Values(TestReplyCase{"ErrorFirst", {{"status", "error"}, {"error", "E"}, {"message", "M"}}, "E", false},
                    TestReplyCase{"MessageNext", {{"status", "error"}, {"message", "M"}}, "M", false},
                    TestReplyCase{"Neither", {{"status", "error"}}, "Test failed", false},
                    TestReplyCase{"CapitalOkFails", {{"status", "OK"}}, "Test failed", false},
                    TestReplyCase{"OkWithoutBot", {{"status", "ok"}}, "Token saved and validated ✓", true}),
    [](const testing::TestParamInfo<TestReplyCase>& info) { return std::string(info.param.name); });

TEST(DiscordTokenCheckOffline, EngineDownSendsNothingMore)
{
    api::Connection::configure(QUrl("http://127.0.0.1:1"), QString("x"));
    DiscordWizardState state;
    state.setBotToken("t");
    runTask(DiscordActivation::saveAndVerify(&state), std::chrono::seconds(30));
    EXPECT_TRUE(state.botTestMessage().startsWith("Could not save token: ")) << state.botTestMessage().toStdString();
    EXPECT_GT(state.botTestMessage().size(), QString("Could not save token: ").size());
}

TEST(DiscordSetupWizardModel, StepsMoveUnderTheForwardRules)
{
    DiscordSetupWizardModel model;
    DiscordWizardState& state = *model.state();
    EXPECT_EQ(model.stepTitle(), "Step 1 of 6 — Server");
    EXPECT_FALSE(model.showBack());
    EXPECT_FALSE(model.canProceed());
    state.setGuildId("1234567890123456");
    EXPECT_FALSE(model.canProceed());
    state.setGuildId("12345678901234567");
    EXPECT_TRUE(model.canProceed());
    model.goForward();
    EXPECT_EQ(model.stepTitle(), "Step 2 of 6 — Bot");
    EXPECT_TRUE(model.showBack());
    state.setBotTestResult(DiscordWizardState::BotTestResult{false, "no"});
    EXPECT_FALSE(model.canProceed());
    model.goForward();
    EXPECT_EQ(model.currentStep(), 2);
    state.setBotTestResult(DiscordWizardState::BotTestResult{true, "yes"});
    model.goForward();
    EXPECT_EQ(model.stepTitle(), "Step 3 of 6 — Channels");
    EXPECT_FALSE(model.canProceed());
    auto channels = state.channels();
    channels[2].channelId = "5";
    state.setChannels(channels);
    model.goForward();
    EXPECT_TRUE(model.canProceed());
    EXPECT_EQ(model.forwardTitle(), "Continue");
    model.goForward();
    EXPECT_EQ(model.forwardTitle(), "Review");
    model.goForward();
    EXPECT_EQ(model.currentStep(), 6);
    EXPECT_FALSE(model.showForward());
    EXPECT_TRUE(model.doneEnabled());
    state.setActivationSteps({{QUuid::createUuid(), "a", StepState::Running}});
    EXPECT_FALSE(model.doneEnabled());
    state.setIsActivating(true);
    EXPECT_FALSE(model.showBack());
}

TEST_F(DiscordActivationTest, WizardLoadsAgentsAndTryAgainKeepsValues)
{
    DiscordSetupWizardModel model;
    model.setAppState(&appState);
    runTask(model.loadAgentsNow());
    EXPECT_EQ(model.availableAgents().size(), runTask(api::Agents::list()).agents.size());

    DiscordWizardState& wizard = *model.state();
    wizard.setGuildId("123456789012345678");
    wizard.setBotToken("tok");
    call("POST", "/api/test/faults", {{"path", "/api/channels/discord/configure"}, {"status", 500}});
    model.activate();
    EXPECT_TRUE(pollUntil([&] { return !wizard.isActivating(); }));
    EXPECT_TRUE(wizard.hasActivationError());
    model.tryAgain();
    EXPECT_TRUE(wizard.activationSteps().isEmpty());
    EXPECT_FALSE(wizard.hasActivationError());
    EXPECT_EQ(wizard.botToken(), "tok");
    model.activate();
    EXPECT_TRUE(pollUntil([&] { return !wizard.isActivating(); }));
    EXPECT_FALSE(wizard.hasActivationError());
    EXPECT_TRUE(wizard.botToken().isEmpty());
    qsizetype configures = 0;
    for (const Logged& request : log())
        configures += request.path == "/api/channels/discord/configure";
    EXPECT_EQ(configures, 2);
}
