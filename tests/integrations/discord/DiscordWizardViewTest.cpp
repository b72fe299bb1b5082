// The wizard's frame and its first two steps loaded offscreen with the real
// model: the step line, the forward button following the state, and the
// token banner and bot card drawn from the state, without QML warnings.
#include "integrations/discord/wizard/DiscordSetupWizardModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::discord;

namespace {

QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QObject* find(QmlScene& scene, const char* name)
{
    if (QObject* found = scene.rootObject()->findChild<QObject*>(QString::fromLatin1(name)))
        return found;
    // Repeater rows are only in the item tree.
    return findItem(qobject_cast<QQuickItem*>(scene.rootObject()), QString::fromLatin1(name));
}

void settle() { pollUntil([] { return false; }, std::chrono::milliseconds(150)); }

} // namespace

TEST(DiscordWizardView, FrameFollowsTheStateAcrossTheFirstTwoSteps)
{
    DiscordSetupWizardModel model;
    QmlScene scene(QSize(700, 600));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Discord/wizard/DiscordWizardFrame.qml"),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    settle();
    EXPECT_EQ(find(scene, "wizardStepTitle")->property("text").toString(), "Step 1 of 6 — Server");
    EXPECT_FALSE(find(scene, "wizardBack")->property("visible").toBool());
    EXPECT_FALSE(find(scene, "wizardForward")->property("enabled").toBool());

    auto* field = find(scene, "guildIdField");
    ASSERT_NE(field, nullptr);
    model.state()->setGuildId("12345678901234567");
    settle();
    EXPECT_EQ(find(scene, "guildIdMessage")->property("text").toString(), "Valid server ID");
    EXPECT_TRUE(find(scene, "wizardForward")->property("enabled").toBool());
    model.goForward();
    settle();
    EXPECT_EQ(find(scene, "wizardStepTitle")->property("text").toString(), "Step 2 of 6 — Bot");
    EXPECT_FALSE(find(scene, "saveAndVerify")->property("enabled").toBool());
    model.state()->setBotToken("  t ");
    model.state()->setBotTestResult(DiscordWizardState::BotTestResult{false, "Invalid bot token"});
    settle();
    EXPECT_TRUE(find(scene, "saveAndVerify")->property("enabled").toBool());
    EXPECT_TRUE(find(scene, "botTestBanner")->property("visible").toBool());
    EXPECT_EQ(find(scene, "botTestMessage")->property("text").toString(), "Invalid bot token");
    EXPECT_FALSE(find(scene, "botCard")->property("visible").toBool());
    EXPECT_FALSE(find(scene, "wizardForward")->property("enabled").toBool());

    engine::DiscordBotInfo bot;
    bot.username = "relaybot";
    bot.discriminator = "1234";
    bot.guilds.resize(1);
    model.state()->setBotInfo(bot);
    model.state()->setBotTestResult(DiscordWizardState::BotTestResult{true, "Token valid — connected as relaybot"});
    settle();
    EXPECT_TRUE(find(scene, "botCard")->property("visible").toBool());
    EXPECT_EQ(find(scene, "botNameLine")->property("text").toString(), "relaybot#1234");
    EXPECT_EQ(find(scene, "botServerLine")->property("text").toString(), "In 1 server");
    EXPECT_TRUE(find(scene, "wizardForward")->property("enabled").toBool());
    scene.expectNoWarnings();
}

TEST(DiscordWizardView, ReviewShowsSummaryThenFailureThenSummaryAgain)
{
    DiscordSetupWizardModel model;
    DiscordWizardState& state = *model.state();
    state.setGuildId("12345678901234567");
    state.setBotTestResult(DiscordWizardState::BotTestResult{true, "ok"});
    auto channels = state.channels();
    channels[1].channelId = "77";
    channels[1].name = "";
    state.setChannels(channels);
    for (int i = 0; i < 5; ++i)
        model.goForward();
    ASSERT_EQ(model.currentStep(), 6);
    QmlScene scene(QSize(700, 600));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Discord/wizard/DiscordWizardFrame.qml"),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    settle();
    EXPECT_TRUE(find(scene, "reviewSummary")->property("visible").toBool());
    EXPECT_EQ(find(scene, "channelsCard")->property("title").toString(), "Channels (1)");
    EXPECT_TRUE(find(scene, "wizardDone")->property("enabled").toBool());

    using Step = DiscordWizardState::ActivationStep;
    state.setActivationSteps({Step{QUuid::createUuid(), "Saving bot token & guild ID", DiscordWizardState::StepState::Failed},
                              Step{QUuid::createUuid(), "Configuring 1 channel", DiscordWizardState::StepState::Pending}});
    state.setActivationError(QString("Failed to save configuration: down"));
    settle();
    EXPECT_FALSE(find(scene, "reviewSummary")->property("visible").toBool());
    EXPECT_TRUE(find(scene, "activationFailure")->property("visible").toBool());
    EXPECT_EQ(find(scene, "activationErrorText")->property("text").toString(), "Failed to save configuration: down");
    EXPECT_FALSE(find(scene, "wizardDone")->property("enabled").toBool());

    QMetaObject::invokeMethod(find(scene, "tryAgain"), "activated");
    settle();
    EXPECT_TRUE(find(scene, "reviewSummary")->property("visible").toBool());
    EXPECT_EQ(state.guildId(), "12345678901234567");
    EXPECT_TRUE(find(scene, "wizardDone")->property("enabled").toBool());
    scene.expectNoWarnings();
}

TEST(DiscordWizardView, AutoLinkDefaultsShowWhileOnAndKeepTheirValues)
{
    DiscordSetupWizardModel model;
    DiscordWizardState& state = *model.state();
    state.setGuildId("12345678901234567");
    state.setBotTestResult(DiscordWizardState::BotTestResult{true, "ok"});
    auto channels = state.channels();
    channels[0].channelId = "1";
    state.setChannels(channels);
    for (int i = 0; i < 4; ++i)
        model.goForward();
    ASSERT_EQ(model.currentStep(), 5);
    QmlScene scene(QSize(700, 600));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Discord/wizard/DiscordWizardFrame.qml"),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    settle();
    EXPECT_EQ(find(scene, "wizardForward")->property("title").toString(), "Review");
    EXPECT_FALSE(find(scene, "autoLinkDefaults")->property("visible").toBool());
    find(scene, "autoLinkSwitch")->setProperty("checked", true);
    QMetaObject::invokeMethod(find(scene, "autoLinkSwitch"), "toggled");
    settle();
    EXPECT_TRUE(state.autoLinkEnabled());
    EXPECT_TRUE(find(scene, "autoLinkDefaults")->property("visible").toBool());
    EXPECT_TRUE(find(scene, "noAgentsText")->property("visible").toBool());
    EXPECT_EQ(find(scene, "autoLinkPolicyPicker")->property("displayText").toString(), "All messages");
    QMetaObject::invokeMethod(find(scene, "autoLinkPolicyPicker"), "activated", Q_ARG(int, 3));
    EXPECT_EQ(state.autoLinkGroupPolicy(), "ignore");

    engine::AgentSummary named;
    named.id = "a1";
    named.name = "Helper";
    engine::AgentSummary nameless;
    nameless.id = "a2";
    model.setAvailableAgents({named, nameless});
    settle();
    EXPECT_FALSE(find(scene, "noAgentsText")->property("visible").toBool());
    QMetaObject::invokeMethod(find(scene, "autoLinkAgentPicker"), "activated", Q_ARG(int, 2));
    EXPECT_EQ(state.autoLinkAgentId(), std::optional<QString>("a2"));
    QMetaObject::invokeMethod(find(scene, "autoLinkAgentPicker"), "activated", Q_ARG(int, 0));
    EXPECT_FALSE(state.autoLinkAgentId().has_value());

    state.setAutoLinkEnabled(false);
    settle();
    EXPECT_FALSE(find(scene, "autoLinkDefaults")->property("visible").toBool());
    EXPECT_EQ(state.autoLinkGroupPolicy(), "ignore");
    scene.expectNoWarnings();
}

TEST(DiscordWizardView, AgentsStepAppliesOneAgentToUnassignedChannels)
{
    DiscordSetupWizardModel model;
    DiscordWizardState& state = *model.state();
    state.setGuildId("12345678901234567");
    state.setBotTestResult(DiscordWizardState::BotTestResult{true, "ok"});
    auto channels = state.channels();
    channels[0].channelId = "1";
    channels[1].channelId = "2";
    channels[2].channelId = "3";
    channels[2].agentId = QString("Keeper");
    state.setChannels(channels);
    for (int i = 0; i < 3; ++i)
        model.goForward();
    ASSERT_EQ(model.currentStep(), 4);
    QmlScene scene(QSize(700, 600));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Discord/wizard/DiscordWizardFrame.qml"),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    settle();
    EXPECT_TRUE(find(scene, "noAgentsState")->property("visible").toBool());
    EXPECT_TRUE(find(scene, "wizardForward")->property("enabled").toBool());

    engine::AgentSummary helper;
    helper.id = "a1";
    helper.name = "Helper";
    model.setAvailableAgents({helper});
    settle();
    EXPECT_FALSE(find(scene, "noAgentsState")->property("visible").toBool());
    EXPECT_TRUE(find(scene, "unassignedRow")->property("visible").toBool());
    EXPECT_EQ(find(scene, "unassignedText")->property("text").toString(), "2 channels without an agent.");
    QMetaObject::invokeMethod(find(scene, "applyToAll"), "activated", Q_ARG(int, 0));
    settle();
    EXPECT_FALSE(find(scene, "unassignedRow")->property("visible").toBool());
    EXPECT_EQ(state.channels()[0].agentId, std::optional<QString>("Helper"));
    EXPECT_EQ(state.channels()[2].agentId, std::optional<QString>("Keeper"));
    scene.expectNoWarnings();
}

TEST(DiscordWizardView, TypingAPromptKeepsTheCardsInPlace)
{
    DiscordSetupWizardModel model;
    DiscordWizardState& state = *model.state();
    state.setGuildId("12345678901234567");
    state.setBotTestResult(DiscordWizardState::BotTestResult{true, "ok"});
    auto channels = state.channels();
    channels[0].channelId = "1";
    channels[1].channelId = "2";
    state.setChannels(channels);
    for (int i = 0; i < 3; ++i)
        model.goForward();
    engine::AgentSummary helper;
    helper.id = "a1";
    helper.name = "Helper";
    model.setAvailableAgents({helper});
    QmlScene scene(QSize(700, 600));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Discord/wizard/DiscordWizardFrame.qml"),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    settle();
    QPointer<QObject> editor = find(scene, "promptEditor");
    ASSERT_FALSE(editor.isNull());
    editor->setProperty("text", "Twelve chars");
    settle();
    EXPECT_EQ(state.channels()[0].systemPrompt, "Twelve chars");
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(find(scene, "promptEditor"), editor.data());
    EXPECT_EQ(find(scene, "promptCount")->property("text").toString(), "12 chars");
    // A channel that gains an ID adds a card; the edited one stays.
    channels = state.channels();
    channels[2].channelId = "3";
    state.setChannels(channels);
    settle();
    EXPECT_EQ(state.channels()[0].systemPrompt, "Twelve chars");
    scene.expectNoWarnings();
}
