// The channels screen and its setup wizard against a scripted engine: filters,
// counts, which sheet a channel opens, what Save sends and how tests read.
#include "AgentsTestSupport.h"

#include "agents/channels/ChannelSetupWizardModel.h"
#include "agents/channels/ChannelsViewModel.h"
#include "integrations/discord/wizard/DiscordSetupWizardModel.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kChannels = R"({"channels":[
  {"name":"discord","display_name":"Discord","description":"Chat servers","category":"MESSAGING","configured":true,"has_token":true},
  {"name":"Discord","display_name":"Discord Two","configured":false,"has_token":false},
  {"name":"slack","display_name":"Slack","description":"Workspace messages for teams","category":"Enterprise","icon":"SL",
   "configured":false,"has_token":true,"difficulty":"MEDIUM","setup_time":"5 min",
   "setup_steps":["Create an app","Copy the bot token"],
   "fields":[{"key":"bot_token","label":"Bot token","required":true,"type":"secret","advanced":false,"has_value":true},
             {"key":"bot_name","label":"Bot name","required":false,"type":"text","advanced":false,"has_value":false,"placeholder":"pellory"},
             {"key":"default_agent","label":"Default agent","required":false,"type":"text","advanced":false,"has_value":false},
             {"key":"signing_secret","label":"Signing secret","required":true,"type":"secret","advanced":true,"has_value":false}]},
  {"name":"ntfy","display_name":"N","description":"Push alerts","category":"alerts","configured":true,"has_token":false}
]})";

class Channels : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::MarrowbyAPI::Connection::configure(server.baseUrl(), QStringLiteral("t"));
        server.on("/api/channels", [this](const FakeHttpServer::Request&) {
            ++listCalls;
            return FakeHttpServer::Response::json(200, channelsJson);
        });
        server.on("/api/agents", FakeHttpServer::Response::json(200, R"([{"id":"a-1","name":"Scout"},{"id":"a-2"}])"));
        server.on("/api/channels/slack/configure", [this](const FakeHttpServer::Request& request) {
            configureBodies.append(request.body);
            return configureAnswer;
        });
        server.on("/api/channels/slack/test", [this](const FakeHttpServer::Request&) {
            ++testCalls;
            return FakeHttpServer::Response::json(200, testAnswer);
        });
    }
    void TearDown() override
    {
        engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
    }
    QList<QString> shownNames(const ChannelsViewModel& model) const
    {
        QList<QString> names;
        for (const auto& channel : model.filteredChannels())
            names.append(channel.name);
        return names;
    }

    FakeHttpServer server;
    QByteArray channelsJson = kChannels;
    int listCalls = 0;
    int testCalls = 0;
    QList<QByteArray> configureBodies;
    FakeHttpServer::Response configureAnswer = FakeHttpServer::Response::json(200, R"({"channel":"slack","status":"configured","activated":true,"started_channels":[]})");
    QByteArray testAnswer = R"({"status":"ok"})";
};

// Fills the wizard shown by `frame` so that every step lets the user on, and
// moves to the review.
void driveToReview(QQuickItem* frame)
{
    ASSERT_NE(frame, nullptr);
    auto* wizard = qvariant_cast<discord::DiscordSetupWizardModel*>(frame->property("viewModel"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->currentStep(), 1);
    auto& state = *wizard->state();
    state.setGuildId("123456789012345678");
    state.setBotTestResult(discord::DiscordWizardState::BotTestResult{true, "ok"});
    auto channels = state.channels();
    channels[0].channelId = "1";
    state.setChannels(channels);
    for (int i = 0; i < 5; ++i)
        wizard->goForward();
    EXPECT_EQ(wizard->currentStep(), 6);
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(Channels, CategoriesIgnoreCaseAndSearchLooksAtNamesShownAndDescriptions)
{
    ChannelsViewModel model;
    runTask(model.loadChannels());
    EXPECT_EQ(model.configuredBadge(), "2/4 CONFIGURED");
    EXPECT_EQ(model.categoryCounts("Messaging"), std::make_pair(1, 1));
    EXPECT_EQ(model.categoryCounts("Notifications"), std::make_pair(0, 0));
    EXPECT_EQ(model.categoryChips()[0].toMap()["label"].toString(), "All (2/4)");

    model.selectCategory("Messaging");
    EXPECT_EQ(shownNames(model), QList<QString>{"discord"});
    model.selectCategory("All");
    model.setSearchText("disc");
    EXPECT_EQ(shownNames(model), (QList<QString>{"discord", "Discord"}));
    model.setSearchText("TEAMS");
    EXPECT_EQ(shownNames(model), QList<QString>{"slack"});
    model.setSearchText("ntfy"); // the engine's name is not searched
    EXPECT_TRUE(shownNames(model).isEmpty());
    // Counts ignore the search.
    EXPECT_EQ(model.configuredBadge(), "2/4 CONFIGURED");

    model.setSearchText({});
    const QVariantList rows = model.filteredChannelList();
    EXPECT_EQ(rows[2].toMap()["badge"].toString(), "SL");
    EXPECT_EQ(rows[2].toMap()["difficultyTone"].toString(), "hvWarning");
    EXPECT_EQ(rows[3].toMap()["badge"].toString(), "N");
    EXPECT_EQ(rows[1].toMap()["badge"].toString(), "DI");
}

TEST_F(Channels, AFailedLoadShowsNoChannels)
{
    FakeHttpServer broken;
    engine::MarrowbyAPI::Connection::configure(broken.baseUrl(), QStringLiteral("t"));
    broken.on("/api/channels", FakeHttpServer::Response::json(200, R"({"channels":[{"name":1}]})"));
    ChannelsViewModel model;
    runTask(model.loadChannels());
    EXPECT_EQ(model.channelCount(), 0);
    EXPECT_EQ(model.configuredBadge(), "0/0 CONFIGURED");
    EXPECT_FALSE(model.isLoading());
}

TEST_F(Channels, DiscordOpensItsOwnSheetsAndEveryOtherNameTheWizard)
{
    ChannelsViewModel model;
    runTask(model.loadChannels());
    model.openChannel("discord");
    EXPECT_TRUE(model.discordDetailChannel().isValid());
    EXPECT_EQ(model.setupWizard(), nullptr);
    model.closeSheets();
    model.openChannel("Discord");
    EXPECT_FALSE(model.discordWizardChannel().isValid());
    ASSERT_NE(model.setupWizard(), nullptr);
    EXPECT_EQ(model.setupWizard()->channel().name, "Discord");
}

TEST_F(Channels, BlankValuesAreNotSentAndAdvancedRequiredFieldsGate)
{
    ChannelsViewModel model;
    runTask(model.loadChannels());
    model.openChannel("slack");
    ChannelSetupWizardModel* wizard = model.setupWizard();
    ASSERT_NE(wizard, nullptr);
    runTask(wizard->loadAgents());
    const QVariantList choices = wizard->agentChoices();
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0].toMap()["label"].toString(), "(none)");
    EXPECT_EQ(choices[2].toMap()["value"].toString(), "a-2");

    // The hidden advanced field is required and has no stored value.
    EXPECT_FALSE(wizard->requiredFieldsFilled());
    EXPECT_EQ(wizard->visibleFields().size(), 3);
    wizard->setShowAdvanced(true);
    EXPECT_EQ(wizard->visibleFields().size(), 4);
    EXPECT_EQ(wizard->visibleFields()[0].toMap()["placeholder"].toString(),
              QString::fromUtf8("••••••••  (already set — leave blank to keep)"));
    wizard->setFieldValue("signing_secret", " \t ");
    EXPECT_FALSE(wizard->requiredFieldsFilled());
    wizard->setFieldValue("signing_secret", " s3cret ");
    wizard->setFieldValue("bot_token", "");
    wizard->setFieldValue("bot_name", "  ");
    wizard->setFieldValue("default_agent", "");
    EXPECT_TRUE(wizard->requiredFieldsFilled());

    runTask(wizard->saveAndTest());
    ASSERT_EQ(configureBodies.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(configureBodies[0]).object().value("fields").toObject(),
              (QJsonObject{{"signing_secret", " s3cret "}}));
    EXPECT_EQ(wizard->wizardStep(), 2);
    EXPECT_TRUE(wizard->testSucceeded());
    EXPECT_EQ(wizard->testMessage(), "Channel responding normally");
}

TEST_F(Channels, ARejectedConfigurationGoesToVerifyWithoutATest)
{
    configureAnswer = FakeHttpServer::Response::json(422, R"({"error":"bad token"})");
    ChannelsViewModel model;
    runTask(model.loadChannels());
    model.openChannel("slack");
    ChannelSetupWizardModel* wizard = model.setupWizard();
    wizard->setFieldValue("signing_secret", "x");
    runTask(wizard->saveAndTest());
    EXPECT_EQ(wizard->wizardStep(), 2);
    EXPECT_FALSE(wizard->testSucceeded());
    EXPECT_TRUE(wizard->testMessage().contains("bad token")) << wizard->testMessage().toStdString();
    EXPECT_EQ(testCalls, 0);
    testAnswer = R"({"status":"ok","message":"Pong in 12 ms"})";
    runTask(wizard->runTest());
    EXPECT_TRUE(wizard->testSucceeded());
    EXPECT_EQ(wizard->testMessage(), "Pong in 12 ms");
    EXPECT_EQ(configureBodies.size(), 1);
}

namespace {

struct OutcomeCase {
    const char* name;
    const char* json;
    bool success;
    const char* message;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
class TestOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

} // namespace

TEST_P(TestOutcomes, Map)
{
    const auto result = json::decode<engine::ChannelTestResult>(QByteArrayView(GetParam().json));
    const auto outcome = ChannelSetupWizardModel::outcomeOf(result);
    EXPECT_EQ(outcome.success, GetParam().success);
    EXPECT_EQ(outcome.message, QString::fromUtf8(GetParam().message));
}
INSTANTIATE_TEST_SUITE_P(
    Channel, TestOutcomes,
    ::testing::Values(OutcomeCase{"OkWithoutMessage", R"({"status":"ok"})", true, "Channel responding normally"},
                      OutcomeCase{"OkWithMessage", R"({"status":"ok","message":"fine"})", true, "fine"},
                      OutcomeCase{"UpperCaseOkFails", R"({"status":"OK","message":"fine"})", false, "fine"},
                      OutcomeCase{"ErrorWins", R"({"status":"error","message":"m","error":"e"})", false, "e"},
                      OutcomeCase{"NothingSaid", R"({"status":"down"})", false, "Test failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Channels, ContinueShowsOnlyAfterASuccessfulTestAndDoneReloads)
{
    testAnswer = R"({"status":"OK"})";
    ChannelsViewModel model;
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/channels/ChannelsView.qml")),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(pollUntil([&] { return model.channelCount() == 4 && !model.isLoading(); }, 10s));
    QCoreApplication::processEvents();
    clickItem(scene, findItem(scene, "openChannel-slack"));
    ChannelSetupWizardModel* wizard = model.setupWizard();
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene, "saveAndTest")); }, 5s));
    EXPECT_FALSE(findItem(scene, "saveAndTest")->isEnabled());
    EXPECT_TRUE(isShown(findItem(scene, "setBadge-bot_token")));
    clickItem(scene, findItem(scene, "advancedToggle"));
    wizard->setFieldValue("signing_secret", "abc");
    QCoreApplication::processEvents();
    ASSERT_TRUE(findItem(scene, "saveAndTest")->isEnabled());
    clickItem(scene, findItem(scene, "saveAndTest"));
    ASSERT_TRUE(pollUntil([&] { return wizard->wizardStep() == 2 && !wizard->isSaving(); }, 10s));
    QCoreApplication::processEvents();
    EXPECT_EQ(findItem(scene, "resultTitle")->property("text").toString(), "Connection failed");
    EXPECT_FALSE(isShown(findItem(scene, "continueButton")));

    testAnswer = R"({"status":"ok"})";
    clickItem(scene, findItem(scene, "testAgain"));
    ASSERT_TRUE(pollUntil([&] { return wizard->testSucceeded() && !wizard->isSaving(); }, 10s));
    QCoreApplication::processEvents();
    EXPECT_EQ(findItem(scene, "resultMessage")->property("text").toString(), "Channel responding normally");
    EXPECT_TRUE(isShown(findItem(scene, "continueButton")));
    clickItem(scene, findItem(scene, "continueButton"));
    EXPECT_EQ(wizard->wizardStep(), 3);
    const int before = listCalls;
    QCoreApplication::processEvents();
    clickItem(scene, findItem(scene, "doneButton"));
    ASSERT_TRUE(pollUntil([&] { return model.setupWizard() == nullptr; }, 10s));
    EXPECT_EQ(listCalls, before + 1);
    scene.expectNoWarnings();
}

TEST_F(Channels, TheConfiguredDiscordChannelOpensItsConfigurationScreen)
{
    ChannelsViewModel model;
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/channels/ChannelsView.qml")),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(pollUntil([&] { return model.channelCount() == 4 && !model.isLoading(); }, 10s));
    model.openChannel("discord");
    EXPECT_EQ(model.discordDetailRecord().value("description").toString(), "Chat servers");
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene, "rerunWizard")); }, 5s));
    // The re-run wizard: closing runs nothing, "Done" awaits the screen's
    // update, which reloads the channel list.
    const int before = listCalls;
    clickItem(scene, findItem(scene, "rerunWizard"));
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "discordSetupWizard")); }, 5s));
    clickItem(scene, findItem(scene, "wizardClose"));
    ASSERT_TRUE(pollUntil([&] { return !findItem(scene.window()->contentItem(), "discordSetupWizard"); }, 5s));
    EXPECT_EQ(listCalls, before);

    clickItem(scene, findItem(scene, "rerunWizard"));
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "discordSetupWizard")); }, 5s));
    // The engine's record has no icon.
    EXPECT_EQ(findItem(scene, "wizardBadge")->property("text").toString(), "DC");
    driveToReview(findItem(scene, "discordSetupWizard"));
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "wizardDone")); }, 5s));
    clickItem(scene, findItem(scene, "wizardDone"));
    ASSERT_TRUE(pollUntil([&] { return listCalls == before + 1; }, 10s));
    ASSERT_TRUE(pollUntil([&] { return !findItem(scene.window()->contentItem(), "discordSetupWizard"); }, 5s));
    clickItem(scene, findItem(scene, "closeButton"));
    ASSERT_TRUE(pollUntil([&] { return !model.discordDetailChannel().isValid(); }, 5s));
    scene.expectNoWarnings();
}

TEST_F(Channels, AnUnconfiguredDiscordChannelOpensTheSetupWizardWhoseDoneReloads)
{
    channelsJson.replace(R"("category":"MESSAGING","configured":true)", R"("category":"MESSAGING","icon":"DS","configured":false)");
    ChannelsViewModel model;
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/channels/ChannelsView.qml")),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(pollUntil([&] { return model.channelCount() == 4 && !model.isLoading(); }, 10s));
    model.openChannel("discord");
    ASSERT_NE(model.discordWizard(), nullptr);
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "discordSetupWizard")); }, 5s));
    EXPECT_EQ(findItem(scene, "wizardStepTitle")->property("text").toString(), "Step 1 of 6 — Server");
    EXPECT_EQ(findItem(scene, "wizardBadge")->property("text").toString(), "DS");
    const int before = listCalls;
    driveToReview(findItem(scene, "discordSetupWizard"));
    clickItem(scene, findItem(scene, "wizardDone"));
    ASSERT_TRUE(pollUntil([&] { return model.discordWizard() == nullptr; }, 10s));
    EXPECT_EQ(listCalls, before + 1);

    // Opened again: a fresh wizard on step 1.
    model.openChannel("discord");
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "discordSetupWizard")); }, 5s));
    EXPECT_EQ(model.discordWizard()->currentStep(), 1);
    EXPECT_TRUE(model.discordWizard()->state()->guildId().isEmpty());
    clickItem(scene, findItem(scene, "wizardClose"));
    ASSERT_TRUE(pollUntil([&] { return model.discordWizard() == nullptr; }, 5s));
    EXPECT_EQ(listCalls, before + 1);
    scene.expectNoWarnings();
}
