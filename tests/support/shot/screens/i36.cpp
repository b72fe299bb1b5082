// Screens of the Discord setup wizard for pellory-shot.
#include "../ShotRegistry.h"

#include "integrations/discord/wizard/DiscordSetupWizardModel.h"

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
