// Screens of the Discord setup wizard for pellory-shot.
#include "../ShotRegistry.h"

#include "integrations/discord/wizard/DiscordChannelsStepModel.h"
#include "integrations/discord/wizard/DiscordSetupWizardModel.h"
#include "integrations/slack/SlackViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>
#include <functional>

using namespace pellory;
using discord::DiscordSetupWizardModel;
using discord::DiscordWizardState;

namespace {

// The wizard frame on `step` after `prepare` filled its state.
QObject* wizardShot(shot::ShotContext& ctx, int step, const std::function<void(DiscordWizardState&)>& prepare)
{
    auto* model = new DiscordSetupWizardModel();
    DiscordWizardState& state = *model->state();
    state.setGuildId(QStringLiteral("123456789012345678"));
    state.setBotTestResult(DiscordWizardState::BotTestResult{true, QStringLiteral("Token valid — connected as relaybot")});
    auto channels = state.channels();
    channels[0].channelId = QStringLiteral("1100000000000000001");
    state.setChannels(channels);
    while (model->currentStep() < step)
        model->goForward();
    state.setBotTestResult(std::nullopt);
    prepare(state);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QByteArrayLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.Discord
Rectangle {
    property alias viewModel: frame.viewModel
    color: Theme.hvBackground
    DiscordWizardFrame {
        id: frame
        anchors.centerIn: parent
        width: 640; height: 540
        channel: ({})
    }
}
)qml"),
                       QUrl(QStringLiteral("qrc:/shot/DiscordWizard.qml")));
    QObject* object = component->createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(model)}});
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    else
        model->setParent(object);
    return object;
}

engine::DiscordBotInfo relaybot()
{
    engine::DiscordBotInfo bot;
    bot.botUserId = QStringLiteral("1187654321098765432");
    bot.username = QStringLiteral("relaybot");
    bot.discriminator = QStringLiteral("1234");
    bot.guilds.resize(2);
    return bot;
}

} // namespace

PELLORY_SHOT("discord-wizard-server", "Discord setup, step 1: an existing server with a valid server ID")
{
    return wizardShot(ctx, 1, [](DiscordWizardState&) {});
}

PELLORY_SHOT("discord-wizard-server-invalid", "Discord setup, step 1: a new server, its guide, and a 16-digit ID refused")
{
    return wizardShot(ctx, 1, [](DiscordWizardState& state) {
        state.setServerMode(DiscordWizardState::ServerMode::New);
        state.setGuildId(QStringLiteral("1234567890123456"));
    });
}

PELLORY_SHOT("discord-wizard-token", "Discord setup, step 2: a typed token before Save & Verify")
{
    return wizardShot(ctx, 2, [](DiscordWizardState& state) { state.setBotToken(QStringLiteral("MTA1MjQ.secret")); });
}

PELLORY_SHOT("discord-wizard-token-success", "Discord setup, step 2: the token verified and the bot card with two servers")
{
    return wizardShot(ctx, 2, [](DiscordWizardState& state) {
        state.setBotToken(QStringLiteral("MTA1MjQ.secret"));
        state.setBotInfo(relaybot());
        state.setBotTestResult(DiscordWizardState::BotTestResult{true, QStringLiteral("Token valid — connected as relaybot")});
    });
}

PELLORY_SHOT("discord-wizard-token-failure", "Discord setup, step 2: the engine refused the token")
{
    return wizardShot(ctx, 2, [](DiscordWizardState& state) {
        state.setBotToken(QStringLiteral("wrong"));
        state.setBotTestResult(DiscordWizardState::BotTestResult{false, QStringLiteral("Invalid bot token")});
    });
}

namespace {

using Step = DiscordWizardState::ActivationStep;
using StepState = DiscordWizardState::StepState;

void reviewValues(DiscordWizardState& state)
{
    state.setBotInfo(relaybot());
    auto channels = state.channels();
    channels[0].agentId = QStringLiteral("helper");
    channels[1].channelId = QStringLiteral("1100000000000000002");
    channels[1].groupPolicy = QStringLiteral("mention_only");
    state.setChannels(channels);
    state.setAutoLinkEnabled(true);
}

} // namespace

PELLORY_SHOT("discord-wizard-review", "Discord setup, step 6: the summary of server, bot, two channels and auto-link, with Activate")
{
    return wizardShot(ctx, 6, reviewValues);
}

PELLORY_SHOT("discord-wizard-activating", "Discord setup, step 6: the token saved, two channels being configured, auto-link pending")
{
    return wizardShot(ctx, 6, [](DiscordWizardState& state) {
        reviewValues(state);
        state.setIsActivating(true);
        state.setActivationSteps({Step{QUuid::createUuid(), QStringLiteral("Saving bot token & guild ID"), StepState::Done},
                                  Step{QUuid::createUuid(), QStringLiteral("Configuring 2 channels"), StepState::Running},
                                  Step{QUuid::createUuid(), QStringLiteral("Saving auto-link preferences"), StepState::Pending}});
    });
}

PELLORY_SHOT("discord-wizard-success", "Discord setup, step 6: every step done and the success panel")
{
    return wizardShot(ctx, 6, [](DiscordWizardState& state) {
        reviewValues(state);
        state.setActivationSteps({Step{QUuid::createUuid(), QStringLiteral("Saving bot token & guild ID"), StepState::Done},
                                  Step{QUuid::createUuid(), QStringLiteral("Configuring 2 channels"), StepState::Done},
                                  Step{QUuid::createUuid(), QStringLiteral("Saving auto-link preferences"), StepState::Done}});
    });
}

PELLORY_SHOT("discord-wizard-failure", "Discord setup, step 6: a channel configuration failed, with Try Again")
{
    return wizardShot(ctx, 6, [](DiscordWizardState& state) {
        reviewValues(state);
        state.setActivationSteps({Step{QUuid::createUuid(), QStringLiteral("Saving bot token & guild ID"), StepState::Done},
                                  Step{QUuid::createUuid(), QStringLiteral("Configuring 2 channels"), StepState::Failed},
                                  Step{QUuid::createUuid(), QStringLiteral("Saving auto-link preferences"), StepState::Pending}});
        state.setActivationError(
            QStringLiteral("One or more channel configs failed to save. You can edit them in the Discord detail view."));
    });
}

PELLORY_SHOT("discord-wizard-autolink", "Discord setup, step 5: auto-link on with its defaults and no agents loaded")
{
    return wizardShot(ctx, 5, [](DiscordWizardState& state) {
        state.setAutoLinkEnabled(true);
        state.setAutoLinkGroupPolicy(QStringLiteral("mention_only"));
    });
}

PELLORY_SHOT("discord-wizard-agents", "Discord setup, step 4: three channels with IDs, two without an agent, one prompt")
{
    auto* object = wizardShot(ctx, 4, [](DiscordWizardState& state) {
        auto channels = state.channels();
        channels[1].channelId = QStringLiteral("1100000000000000002");
        channels[2].channelId = QStringLiteral("1100000000000000003");
        channels[2].agentId = QStringLiteral("Helper");
        channels[2].groupPolicy = QStringLiteral("mention_only");
        channels[2].systemPrompt = QStringLiteral("Keep it short.");
        state.setChannels(channels);
    });
    if (auto* model = object ? object->findChild<DiscordSetupWizardModel*>() : nullptr) {
        engine::AgentSummary helper;
        helper.id = QStringLiteral("a1");
        helper.name = QStringLiteral("Helper");
        model->setAvailableAgents({helper});
    }
    return object;
}

PELLORY_SHOT("discord-wizard-agents-empty", "Discord setup, step 4: no agents loaded from the engine")
{
    return wizardShot(ctx, 4, [](DiscordWizardState&) {});
}

PELLORY_SHOT("discord-wizard-channels-picking", "Discord setup, step 3: the server's channels as chips, two picked")
{
    // No engine here: an ID the step does not fetch for, and the list given by hand.
    auto* object = wizardShot(ctx, 3, [](DiscordWizardState& state) {
        state.setGuildId(QStringLiteral("-"));
        state.setChannels({});
    });
    auto* step = object ? object->findChild<discord::DiscordChannelsStepModel*>() : nullptr;
    if (!step) {
        std::fprintf(stderr, "pellory-shot: no channels step\n");
        return object;
    }
    QList<engine::DiscordGuildChannel> list;
    for (const auto& [id, name] : {std::pair{"1100000000000000001", "general"}, std::pair{"1100000000000000002", "deployments"},
                                   std::pair{"1100000000000000003", "ai-updates"}, std::pair{"1100000000000000004", "random"}}) {
        engine::DiscordGuildChannel channel;
        channel.id = QString::fromLatin1(id);
        channel.name = QString::fromLatin1(name);
        list.append(channel);
    }
    step->setGuildChannels(list);
    step->toggleGuildChannel(QStringLiteral("1100000000000000001"));
    step->toggleGuildChannel(QStringLiteral("1100000000000000003"));
    step->addChannel();
    return object;
}

PELLORY_SHOT("discord-wizard-channels-manual", "Discord setup, step 3: no list from the engine, IDs typed by hand and the guide open")
{
    auto* object = wizardShot(ctx, 3, [](DiscordWizardState& state) {
        state.setGuildId(QStringLiteral("-"));
        auto channels = state.channels();
        channels[0].channelId = QStringLiteral("1100000000000000001");
        channels.removeLast();
        state.setChannels(channels);
    });
    if (object) {
        if (auto* step = object->findChild<QObject*>(QStringLiteral("channelIdTip")))
            step->setProperty("expanded", true);
    }
    return object;
}

PELLORY_SHOT("discord-wizard-channels-warning", "Discord setup, step 3: a blank ID (green border, yet no channel) and the warning line")
{
    return wizardShot(ctx, 3, [](DiscordWizardState& state) {
        state.setGuildId(QStringLiteral("-"));
        auto channels = state.channels();
        channels[0].channelId = QStringLiteral("   ");
        channels.removeLast();
        state.setChannels(channels);
    });
}

// ---- Slack ----------------------------------------------------------------

namespace {

QList<data::SlackChannel> sampleChannels(int count = 4)
{
    const QList<data::SlackChannel> all{
        {QStringLiteral("C001"), QStringLiteral("general"), false, 24, QString(), true},
        {QStringLiteral("C002"), QStringLiteral("engineering"), false, 8, QString(), false},
        {QStringLiteral("C003"), QStringLiteral("alerts"), true, 6, QString(), true},
        {QStringLiteral("C004"), QStringLiteral("deployments"), false, 4, QString(), false},
        {QStringLiteral("C005"), QStringLiteral("design"), false, 11, QString(), false},
        {QStringLiteral("C006"), QStringLiteral("random"), false, 1, QString(), false},
    };
    return all.mid(0, count);
}

// `type` from the Slack module, `width` wide (its own height), on the app background.
QObject* slackShot(shot::ShotContext& ctx, const char* type, int width, bool connected, const QString& team = QStringLiteral("Tollan Labs"),
                   int channels = 4)
{
    auto* model = new slack::SlackViewModel(static_cast<data::IntegrationsService*>(nullptr));
    if (connected)
        model->setContent(true, false, team, sampleChannels(channels), true);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.Slack
Rectangle {
    property alias viewModel: card.viewModel
    color: Theme.hvBackground
    %1 { id: card; anchors.centerIn: parent; width: %2 }
}
)qml").arg(QString::fromLatin1(type)).arg(width).toUtf8(),
                       QUrl(QStringLiteral("qrc:/shot/Slack.qml")));
    QObject* object = component->createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(model)}});
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    else
        model->setParent(object);
    return object;
}

} // namespace

PELLORY_SHOT("slack-detail", "Slack detail screen: four sample channels with their switches and what gets sent")
{
    return slackShot(ctx, "SlackDetailView", 620, true);
}
PELLORY_SHOT("slack-detail-empty", "Slack detail screen: no channels, the empty state with reload")
{
    auto* object = slackShot(ctx, "SlackDetailView", 620, true, QString(), 0);
    if (auto* model = object ? object->findChild<slack::SlackViewModel*>() : nullptr)
        model->setContent(true, false, QString(), QList<data::SlackChannel>(), false);
    return object;
}
PELLORY_SHOT("slack-detail-not-connected", "Slack detail screen while Slack is not connected")
{
    return slackShot(ctx, "SlackDetailView", 620, false);
}
PELLORY_SHOT("slack-channel-activity-widget", "Slack channel activity: bars and tiles of five sample channels")
{
    return slackShot(ctx, "SlackChannelActivityWidget", 520, true, QStringLiteral("Tollan Labs"), 5);
}
PELLORY_SHOT("slack-channel-activity-widget-not-connected", "Slack channel activity while Slack is not connected")
{
    return slackShot(ctx, "SlackChannelActivityWidget", 520, false);
}
PELLORY_SHOT("slack-unread-card", "Slack unread card: six sample channels, the first four shown")
{
    return slackShot(ctx, "SlackUnreadCard", 340, true, QStringLiteral("Tollan Labs"), 6);
}
PELLORY_SHOT("slack-unread-card-not-connected", "Slack unread card while Slack is not connected")
{
    return slackShot(ctx, "SlackUnreadCard", 340, false);
}
PELLORY_SHOT("slack-unread-badge", "Slack unread badge: the channel count")
{
    return slackShot(ctx, "SlackUnreadBadge", 160, true);
}
PELLORY_SHOT("slack-unread-badge-not-connected", "Slack unread badge while Slack is not connected")
{
    return slackShot(ctx, "SlackUnreadBadge", 160, false);
}
PELLORY_SHOT("slack-presence-card", "Slack presence card: the workspace and its three figures")
{
    return slackShot(ctx, "SlackPresenceCard", 340, true);
}
PELLORY_SHOT("slack-presence-card-not-connected", "Slack presence card while Slack is not connected")
{
    return slackShot(ctx, "SlackPresenceCard", 340, false);
}
PELLORY_SHOT("slack-online-badge", "Slack online badge: the workspace's name")
{
    return slackShot(ctx, "SlackOnlineBadge", 160, true);
}
PELLORY_SHOT("slack-online-badge-not-connected", "Slack online badge while Slack is not connected")
{
    return slackShot(ctx, "SlackOnlineBadge", 160, false);
}
