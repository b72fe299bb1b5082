#pragma once

// Hands what the wizard collected to the engine and the app's settings, one
// request after another, reporting each stage in the wizard state. It is
// owned by the state, never by a view, so a run outlives the review step and
// the sheet and ends on its own.

#include "engine/protocol/DiscordRecords.h"
#include "integrations/discord/wizard/DiscordWizardState.h"
#include "state/AppState.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace pellory::discord {

class DiscordActivation : public QObject {
    Q_OBJECT

public:
    static inline const QString savingLabel = QStringLiteral("Saving bot token & guild ID");
    static inline const QString autoLinkLabel = QStringLiteral("Saving auto-link preferences");
    static inline const QString channelFailure =
        QStringLiteral("One or more channel configs failed to save. You can edit them in the Discord detail view.");

    // Parented to the state it reports into.
    DiscordActivation(DiscordWizardState* state, AppState* appState);

    // The channels that get a configuration: an agent or a policy other than "all".
    [[nodiscard]] static QList<DiscordWizardState::WizardChannel> workList(const DiscordWizardState& state);
    // "Configuring 1 channel", "Configuring 2 channels".
    [[nodiscard]] static QString channelStepLabel(qsizetype count);
    [[nodiscard]] static engine::DiscordChannelConfig configFor(const DiscordWizardState::WizardChannel& channel);
    // The configure fields: the trimmed token when not blank, the trimmed guild always.
    [[nodiscard]] static QMap<QString, QString> configureFields(const DiscordWizardState& state);

    // Saves the trimmed token, tests it and fetches the bot's description;
    // the outcome goes to the state's test result and bot info.
    static QCoro::Task<> saveAndVerify(QPointer<DiscordWizardState> state);

    // Never fails to its caller: every failure ends in the state.
    QCoro::Task<> run();
    // Starts a run that nobody awaits.
    void start();
    // For the wizard's owner going away: deletes the state now when neither
    // a run nor a token check is going on, else once they have ended.
    static void release(DiscordWizardState* state);

private:
    void markRunning(int index);
    void markDone(int& index);
    void fail(const QString& message, int index);

    DiscordWizardState* m_state;
    QPointer<AppState> m_appState;
};

} // namespace pellory::discord
