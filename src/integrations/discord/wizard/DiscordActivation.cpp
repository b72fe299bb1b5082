#include "integrations/discord/wizard/DiscordActivation.h"

#include "core/async/TaskHandle.h"
#include "core/text/TextTrim.h"
#include "engine/client/MarrowbyAPI.h"
#include "state/AppState.h"

#include <exception>

using namespace Qt::StringLiterals;
namespace api = pellory::engine::MarrowbyAPI;

namespace {
const QString discordChannel = QStringLiteral("discord");
}

namespace pellory::discord {

DiscordActivation::DiscordActivation(DiscordWizardState* state, AppState* appState)
    : QObject(state)
    , m_state(state)
    , m_appState(appState)
{
}

QList<DiscordWizardState::WizardChannel> DiscordActivation::workList(const DiscordWizardState& state)
{
    QList<DiscordWizardState::WizardChannel> work;
    for (const auto& channel : state.channelsWithIds()) {
        if (channel.agentId.has_value() || channel.groupPolicy != u"all")
            work.append(channel);
    }
    return work;
}

QString DiscordActivation::channelStepLabel(qsizetype count)
{
    return u"Configuring %1 channel%2"_s.arg(count).arg(count == 1 ? QString() : u"s"_s);
}

engine::DiscordChannelConfig DiscordActivation::configFor(const DiscordWizardState::WizardChannel& channel)
{
    engine::DiscordChannelConfig config;
    config.agent = channel.agentId;
    if (!channel.systemPrompt.isEmpty())
        config.systemPrompt = channel.systemPrompt;
    if (channel.groupPolicy != u"all")
        config.groupPolicy = channel.groupPolicy;
    return config;
}

QMap<QString, QString> DiscordActivation::configureFields(const DiscordWizardState& state)
{
    QMap<QString, QString> fields;
    const QString token = trimBlanks(state.botToken());
    if (!token.isEmpty())
        fields.insert(u"bot_token_env"_s, token);
    fields.insert(u"allowed_guilds"_s, trimBlanks(state.guildId()));
    return fields;
}

void DiscordActivation::markRunning(int index)
{
    auto steps = m_state->activationSteps();
    steps[index].state = DiscordWizardState::StepState::Running;
    m_state->setActivationSteps(std::move(steps));
}

void DiscordActivation::markDone(int& index)
{
    auto steps = m_state->activationSteps();
    steps[index].state = DiscordWizardState::StepState::Done;
    m_state->setActivationSteps(std::move(steps));
    ++index;
}

void DiscordActivation::fail(const QString& message, int index)
{
    auto steps = m_state->activationSteps();
    steps[index].state = DiscordWizardState::StepState::Failed;
    m_state->setActivationSteps(std::move(steps));
    m_state->setActivationError(message);
    m_state->setIsActivating(false);
}

QCoro::Task<> DiscordActivation::saveAndVerify(QPointer<DiscordWizardState> state)
{
    if (!state)
        co_return;
    using Result = DiscordWizardState::BotTestResult;
    state->setIsTesting(true);
    state->setBotTestResult(std::nullopt);
    state->setBotInfo(std::nullopt);
    const QString token = trimBlanks(state->botToken());

    QString failure;
    try {
        QMap<QString, QString> fields{{u"bot_token_env"_s, token}};
        auto call = api::Channels::configure(discordChannel, std::move(fields));
        co_await std::move(call);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!state)
        co_return;
    if (!failure.isNull()) {
        state->setBotTestResult(Result{false, u"Could not save token: "_s + failure});
        state->setIsTesting(false);
        co_return;
    }

    std::optional<engine::ChannelTestResult> test;
    try {
        auto call = api::Channels::test(discordChannel);
        test = co_await std::move(call);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!state)
        co_return;
    if (!test) {
        state->setBotTestResult(Result{false, failure});
        state->setIsTesting(false);
        co_return;
    }
    if (test->status != u"ok") {
        state->setBotTestResult(Result{false, test->error.value_or(test->message.value_or(u"Test failed"_s))});
        state->setIsTesting(false);
        co_return;
    }

    auto botCall = api::Discord::botInfo();
    std::optional<engine::DiscordBotInfo> bot = co_await std::move(botCall);
    if (!state)
        co_return;
    const QString message =
        bot ? u"Token valid — connected as "_s + bot->username : u"Token saved and validated ✓"_s;
    state->setBotInfo(std::move(bot));
    state->setBotTestResult(Result{true, message});
    state->setIsTesting(false);
}

QCoro::Task<> DiscordActivation::run()
{
    m_state->setIsActivating(true);
    m_state->setActivationError(std::nullopt);

    const QList<DiscordWizardState::WizardChannel> work = workList(*m_state);
    const bool autoLink = m_state->autoLinkEnabled();
    QList<DiscordWizardState::ActivationStep> steps;
    steps.append({QUuid::createUuid(), savingLabel, DiscordWizardState::StepState::Pending});
    if (!work.isEmpty())
        steps.append({QUuid::createUuid(), channelStepLabel(work.size()), DiscordWizardState::StepState::Pending});
    if (autoLink)
        steps.append({QUuid::createUuid(), autoLinkLabel, DiscordWizardState::StepState::Pending});
    m_state->setActivationSteps(std::move(steps));
    int index = 0;
    markRunning(index);

    QString failure;
    try {
        QMap<QString, QString> fields = configureFields(*m_state);
        auto call = api::Channels::configure(discordChannel, std::move(fields));
        co_await std::move(call);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isNull()) {
        fail(u"Failed to save configuration: "_s + failure, index);
        co_return;
    }
    markDone(index);

    if (!work.isEmpty()) {
        markRunning(index);
        bool failed = false;
        for (const auto& channel : work) {
            try {
                engine::DiscordChannelConfig config = configFor(channel);
                auto call = api::Discord::updateChannel(channel.channelId, std::move(config));
                co_await std::move(call);
            } catch (const std::exception&) {
                failed = true;
            }
            if (failed)
                break;
        }
        if (failed) {
            fail(channelFailure, index);
            co_return;
        }
        markDone(index);
    }

    if (autoLink) {
        markRunning(index);
        if (m_appState) {
            m_appState->setDiscordAutoLinkEnabled(true);
            m_appState->setDiscordAutoLinkDefaults(DiscordAutoLinkConfig{
                m_state->autoLinkNamingPattern(), m_state->autoLinkAgentId(), m_state->autoLinkGroupPolicy()});
        }
        markDone(index);
    }

    m_state->setBotToken(QString());
    m_state->setIsActivating(false);
}

void DiscordActivation::start()
{
    startDetached("discord activation", run());
}

void DiscordActivation::release(DiscordWizardState* state)
{
    if (!state)
        return;
    state->setParent(nullptr);
    if (!state->isActivating() && !state->isTesting()) {
        state->deleteLater();
        return;
    }
    const auto deleteWhenIdle = [state] {
        if (!state->isActivating() && !state->isTesting())
            state->deleteLater();
    };
    QObject::connect(state, &DiscordWizardState::isActivatingChanged, state, deleteWhenIdle);
    QObject::connect(state, &DiscordWizardState::isTestingChanged, state, deleteWhenIdle);
}

} // namespace pellory::discord
