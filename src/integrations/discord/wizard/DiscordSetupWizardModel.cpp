#include "integrations/discord/wizard/DiscordSetupWizardModel.h"

#include "engine/client/MarrowbyAPI.h"
#include "integrations/discord/DiscordModels.h"
#include "integrations/discord/wizard/DiscordActivation.h"
#include "state/AppState.h"

#include <exception>

using namespace Qt::StringLiterals;
namespace api = pellory::engine::MarrowbyAPI;

namespace pellory::discord {

DiscordSetupWizardModel::DiscordSetupWizardModel(QObject* parent)
    : QObject(parent)
    , m_state(new DiscordWizardState(this))
{
    const auto renavigate = [this] { emit navigationChanged(); };
    connect(m_state, &DiscordWizardState::guildIdChanged, this, renavigate);
    connect(m_state, &DiscordWizardState::botTestResultChanged, this, renavigate);
    connect(m_state, &DiscordWizardState::channelsChanged, this, renavigate);
    connect(m_state, &DiscordWizardState::isActivatingChanged, this, renavigate);
    connect(m_state, &DiscordWizardState::activationStepsChanged, this, renavigate);
}

DiscordSetupWizardModel::~DiscordSetupWizardModel()
{
    m_agentLoad.cancel();
    if (m_state) {
        m_state->disconnect(this);
        DiscordActivation::release(m_state);
    }
}

QString DiscordSetupWizardModel::stepTitle() const
{
    return u"Step %1 of %2 — %3"_s.arg(m_currentStep).arg(labels.size()).arg(labels.value(m_currentStep - 1));
}

QString DiscordSetupWizardModel::forwardTitle() const
{
    return m_currentStep + 1 == labels.size() ? u"Review"_s : u"Continue"_s;
}

bool DiscordSetupWizardModel::canProceed(int step) const
{
    switch (step) {
    case 1:
        return m_state->isGuildIdValid();
    case 2:
        return m_state->botTestSucceeded();
    case 3:
        return !m_state->channelsWithIds().isEmpty();
    default:
        return true;
    }
}

void DiscordSetupWizardModel::setAvailableAgents(QList<engine::AgentSummary> agents)
{
    m_agents = std::move(agents);
    emit availableAgentsChanged();
}

QStringList DiscordSetupWizardModel::agentNames() const
{
    return agentOptions(m_agents);
}

void DiscordSetupWizardModel::goBack()
{
    if (!showBack())
        return;
    --m_currentStep;
    emit currentStepChanged();
    emit navigationChanged();
}

void DiscordSetupWizardModel::goForward()
{
    if (!showForward() || !canProceed())
        return;
    ++m_currentStep;
    emit currentStepChanged();
    emit navigationChanged();
}

void DiscordSetupWizardModel::loadAgents()
{
    m_agentLoad = TaskHandle::start("discord wizard agents", [this](std::stop_token stop) { return loadAgentsNow(std::move(stop)); });
}

QCoro::Task<> DiscordSetupWizardModel::loadAgentsNow(std::stop_token stop)
{
    QPointer<DiscordSetupWizardModel> self(this);
    std::optional<engine::AgentsListResult> result;
    try {
        auto call = api::Agents::list(std::nullopt, stop);
        result = co_await std::move(call);
    } catch (const std::exception&) {
        // Without agents the agent steps show their empty states.
    }
    if (!self || !result || stop.stop_requested())
        co_return;
    setAvailableAgents(result->agents);
}

void DiscordSetupWizardModel::close()
{
    m_agentLoad.cancel();
}

void DiscordSetupWizardModel::saveAndVerify()
{
    if (m_state->isTesting())
        return;
    startDetached("discord token check", DiscordActivation::saveAndVerify(m_state));
}

void DiscordSetupWizardModel::activate()
{
    if (m_state->isActivating() || !m_state->activationSteps().isEmpty())
        return;
    AppState* appState = m_appState ? m_appState.data() : AppState::shared();
    (new DiscordActivation(m_state, appState))->start();
}

void DiscordSetupWizardModel::tryAgain()
{
    m_state->setActivationError(std::nullopt);
    m_state->setActivationSteps({});
}

void DiscordSetupWizardModel::finish()
{
    startDetached("discord wizard done", finishNow());
}

QCoro::Task<> DiscordSetupWizardModel::finishNow()
{
    QPointer<DiscordSetupWizardModel> self(this);
    if (m_onComplete) {
        // A copy in this frame: the presenter may drop the model meanwhile.
        auto complete = m_onComplete;
        co_await complete();
    }
    if (self)
        emit self->finished();
}

} // namespace pellory::discord
