#pragma once

// The six-step Discord setup wizard's frame: the step shown, whether the
// user may go on, the engine's agents loaded once, and the long-running
// work (token check, activation) started on the wizard state it owns.

#include "core/async/TaskHandle.h"
#include "engine/protocol/AgentRecords.h"
#include "integrations/discord/wizard/DiscordWizardState.h"
#include "state/AppState.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pellory::discord {

class DiscordSetupWizardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::discord::DiscordWizardState* state READ state CONSTANT)
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(QStringList stepLabels READ stepLabels CONSTANT)
    Q_PROPERTY(QString stepTitle READ stepTitle NOTIFY currentStepChanged)
    Q_PROPERTY(bool showBack READ showBack NOTIFY navigationChanged)
    Q_PROPERTY(bool showForward READ showForward NOTIFY navigationChanged)
    Q_PROPERTY(QString forwardTitle READ forwardTitle NOTIFY navigationChanged)
    Q_PROPERTY(bool canProceed READ canProceed NOTIFY navigationChanged)
    Q_PROPERTY(bool doneEnabled READ doneEnabled NOTIFY navigationChanged)
    Q_PROPERTY(QStringList agentNames READ agentNames NOTIFY availableAgentsChanged)

public:
    static inline const QStringList labels = {QStringLiteral("Server"), QStringLiteral("Bot"), QStringLiteral("Channels"),
                                              QStringLiteral("Agents"), QStringLiteral("Auto-Link"), QStringLiteral("Review")};

    explicit DiscordSetupWizardModel(QObject* parent = nullptr);
    // A run or token check still going on keeps the state until it ends.
    ~DiscordSetupWizardModel() override;

    [[nodiscard]] DiscordWizardState* state() const { return m_state; }
    [[nodiscard]] int currentStep() const { return m_currentStep; }
    [[nodiscard]] QStringList stepLabels() const { return labels; }
    // "Step 3 of 6 — Channels".
    [[nodiscard]] QString stepTitle() const;
    [[nodiscard]] bool showBack() const { return m_currentStep >= 2 && !m_state->isActivating(); }
    [[nodiscard]] bool showForward() const { return m_currentStep < labels.size(); }
    [[nodiscard]] QString forwardTitle() const;
    [[nodiscard]] bool canProceed() const { return canProceed(m_currentStep); }
    [[nodiscard]] bool canProceed(int step) const;
    [[nodiscard]] bool doneEnabled() const { return !m_state->hasUnfinishedActivationStep(); }

    [[nodiscard]] const QList<engine::AgentSummary>& availableAgents() const { return m_agents; }
    void setAvailableAgents(QList<engine::AgentSummary> agents);
    [[nodiscard]] QStringList agentNames() const;
    // Where activation writes the auto-link preferences (the shared one unless set).
    void setAppState(AppState* appState) { m_appState = appState; }
    // The presenter's completion action, awaited by "Done" before the sheet closes.
    void setOnComplete(std::function<QCoro::Task<>()> onComplete) { m_onComplete = std::move(onComplete); }

    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();
    // Loads the engine's agents once; failures leave the list empty.
    Q_INVOKABLE void loadAgents();
    QCoro::Task<> loadAgentsNow(std::stop_token stop = {});
    // The sheet closes: the agent load stops; a token check or activation goes on.
    Q_INVOKABLE void close();
    Q_INVOKABLE void saveAndVerify();
    Q_INVOKABLE void activate();
    // Back to the summary after a failed run; every entered value stays.
    Q_INVOKABLE void tryAgain();
    // "Done": awaits the completion action, then asks the sheet to close.
    Q_INVOKABLE void finish();
    QCoro::Task<> finishNow();

signals:
    void currentStepChanged();
    void navigationChanged();
    void availableAgentsChanged();
    // The completion action has run; the sheet closes.
    void finished();

private:
    QPointer<DiscordWizardState> m_state;
    int m_currentStep = 1;
    QList<engine::AgentSummary> m_agents;
    TaskHandle m_agentLoad;
    QPointer<AppState> m_appState;
    std::function<QCoro::Task<>()> m_onComplete;
};

} // namespace pellory::discord
