#pragma once

// Everything the Discord setup wizard learns on its six steps, shared by the
// shell, every step view and the activation. It talks to nothing and stores
// nothing; only the activation hands its content on.

#include "engine/protocol/DiscordRecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::discord {

class DiscordWizardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ServerMode serverMode READ serverMode WRITE setServerMode NOTIFY serverModeChanged)
    Q_PROPERTY(QString guildId READ guildId WRITE setGuildId NOTIFY guildIdChanged)
    Q_PROPERTY(QString botToken READ botToken WRITE setBotToken NOTIFY botTokenChanged)
    Q_PROPERTY(bool isGuildIdValid READ isGuildIdValid NOTIFY guildIdChanged)
    Q_PROPERTY(bool hasBotToken READ hasBotToken NOTIFY botTokenChanged)
    Q_PROPERTY(bool hasBotTestResult READ hasBotTestResult NOTIFY botTestResultChanged)
    Q_PROPERTY(bool botTestSucceeded READ botTestSucceeded NOTIFY botTestResultChanged)
    Q_PROPERTY(QString botTestMessage READ botTestMessage NOTIFY botTestResultChanged)
    Q_PROPERTY(QVariantList channelList READ channelList NOTIFY channelsChanged)
    Q_PROPERTY(int channelsWithIdsCount READ channelsWithIdsCount NOTIFY channelsChanged)
    Q_PROPERTY(int unassignedCount READ unassignedCount NOTIFY channelsChanged)
    Q_PROPERTY(bool autoLinkEnabled READ autoLinkEnabled WRITE setAutoLinkEnabled NOTIFY autoLinkEnabledChanged)
    Q_PROPERTY(QString autoLinkNamingPattern READ autoLinkNamingPattern WRITE setAutoLinkNamingPattern NOTIFY
                   autoLinkNamingPatternChanged)
    Q_PROPERTY(QString autoLinkAgentId READ autoLinkAgentIdText NOTIFY autoLinkAgentIdChanged)
    Q_PROPERTY(bool hasAutoLinkAgent READ hasAutoLinkAgent NOTIFY autoLinkAgentIdChanged)
    Q_PROPERTY(QString autoLinkGroupPolicy READ autoLinkGroupPolicy WRITE setAutoLinkGroupPolicy NOTIFY
                   autoLinkGroupPolicyChanged)
    Q_PROPERTY(QVariantList activationStepList READ activationStepList NOTIFY activationStepsChanged)
    Q_PROPERTY(bool isActivating READ isActivating NOTIFY isActivatingChanged)
    Q_PROPERTY(QString activationError READ activationErrorText NOTIFY activationErrorChanged)
    Q_PROPERTY(bool hasActivationError READ hasActivationError NOTIFY activationErrorChanged)
    Q_PROPERTY(bool isTesting READ isTesting NOTIFY isTestingChanged)
    Q_PROPERTY(bool hasBotInfo READ hasBotInfo NOTIFY botInfoChanged)
    Q_PROPERTY(QString botNameLine READ botNameLine NOTIFY botInfoChanged)
    Q_PROPERTY(QString botServerLine READ botServerLine NOTIFY botInfoChanged)
    Q_PROPERTY(QString botUserId READ botUserId NOTIFY botInfoChanged)
    Q_PROPERTY(QString botUsername READ botUsername NOTIFY botInfoChanged)
    Q_PROPERTY(QString botServerName READ botServerName NOTIFY botInfoChanged)
    Q_PROPERTY(QVariantList channelsWithIdsList READ channelsWithIdsList NOTIFY channelsChanged)

public:
    enum class ServerMode { New, Existing };
    Q_ENUM(ServerMode)
    enum class StepState { Pending, Running, Done, Failed };
    Q_ENUM(StepState)

    struct BotTestResult {
        bool success = false;
        QString text; // the message on success, the reason on failure
    };

    struct WizardChannel {
        QUuid id = QUuid::createUuid();
        QString name;
        QString channelId;
        std::optional<QString> agentId;
        QString groupPolicy = QStringLiteral("all");
        QString systemPrompt;
    };

    struct ActivationStep {
        QUuid id = QUuid::createUuid();
        QString label;
        StepState state = StepState::Pending;
    };

    explicit DiscordWizardState(QObject* parent = nullptr);

    [[nodiscard]] ServerMode serverMode() const { return m_serverMode; }
    void setServerMode(ServerMode mode);
    [[nodiscard]] QString guildId() const { return m_guildId; }
    void setGuildId(const QString& guildId);
    [[nodiscard]] QString botToken() const { return m_botToken; }
    void setBotToken(const QString& token);

    [[nodiscard]] const std::optional<BotTestResult>& botTestResult() const { return m_botTestResult; }
    void setBotTestResult(std::optional<BotTestResult> result);
    [[nodiscard]] bool hasBotTestResult() const { return m_botTestResult.has_value(); }
    [[nodiscard]] bool botTestSucceeded() const { return m_botTestResult && m_botTestResult->success; }
    [[nodiscard]] QString botTestMessage() const { return m_botTestResult ? m_botTestResult->text : QString(); }
    [[nodiscard]] const std::optional<engine::DiscordBotInfo>& botInfo() const { return m_botInfo; }
    void setBotInfo(std::optional<engine::DiscordBotInfo> info);
    [[nodiscard]] bool hasBotInfo() const { return m_botInfo.has_value(); }
    // "relaybot#1234": the discriminator whenever present.
    [[nodiscard]] QString botNameLine() const;
    // "In 1 server", "In 2 servers"; empty for none.
    [[nodiscard]] QString botServerLine() const;
    [[nodiscard]] QString botUserId() const { return m_botInfo ? m_botInfo->botUserId : QString(); }
    [[nodiscard]] QString botUsername() const { return m_botInfo ? m_botInfo->username : QString(); }
    // The name of the bot's first server whose id is exactly the stored guild ID.
    [[nodiscard]] QString botServerName() const;

    [[nodiscard]] const QList<WizardChannel>& channels() const { return m_channels; }
    // Always notifies, even when nothing differs.
    void setChannels(QList<WizardChannel> channels);
    // [{id, name, channelId, agentId, groupPolicy, systemPrompt}], id as text.
    [[nodiscard]] QVariantList channelList() const;
    [[nodiscard]] QVariantList channelsWithIdsList() const;

    [[nodiscard]] bool autoLinkEnabled() const { return m_autoLinkEnabled; }
    void setAutoLinkEnabled(bool enabled);
    [[nodiscard]] QString autoLinkNamingPattern() const { return m_autoLinkNamingPattern; }
    void setAutoLinkNamingPattern(const QString& pattern);
    [[nodiscard]] const std::optional<QString>& autoLinkAgentId() const { return m_autoLinkAgentId; }
    void setAutoLinkAgentId(std::optional<QString> agentId);
    [[nodiscard]] QString autoLinkAgentIdText() const { return m_autoLinkAgentId.value_or(QString()); }
    // The picker's choice: an agent's reference text, or none when empty.
    Q_INVOKABLE void chooseAutoLinkAgent(const QString& reference);
    [[nodiscard]] bool hasAutoLinkAgent() const { return m_autoLinkAgentId.has_value(); }
    [[nodiscard]] QString autoLinkGroupPolicy() const { return m_autoLinkGroupPolicy; }
    void setAutoLinkGroupPolicy(const QString& policy);

    [[nodiscard]] const QList<ActivationStep>& activationSteps() const { return m_activationSteps; }
    // Always notifies.
    void setActivationSteps(QList<ActivationStep> steps);
    [[nodiscard]] QVariantList activationStepList() const;
    [[nodiscard]] bool isActivating() const { return m_isActivating; }
    void setIsActivating(bool activating);
    [[nodiscard]] const std::optional<QString>& activationError() const { return m_activationError; }
    void setActivationError(std::optional<QString> error);
    [[nodiscard]] QString activationErrorText() const { return m_activationError.value_or(QString()); }
    [[nodiscard]] bool hasActivationError() const { return m_activationError.has_value(); }

    // Save & Verify of the bot token is running; kept here so that it
    // outlives the step view that started it.
    [[nodiscard]] bool isTesting() const { return m_isTesting; }
    void setIsTesting(bool testing);

    // 17 to 19 user-perceived characters once blanks are trimmed, all numeric.
    [[nodiscard]] bool isGuildIdValid() const;
    [[nodiscard]] bool hasBotToken() const;
    // The channels whose trimmed ID is not empty, as stored (untrimmed).
    [[nodiscard]] QList<WizardChannel> channelsWithIds() const;
    [[nodiscard]] int channelsWithIdsCount() const { return int(channelsWithIds().size()); }
    // Channels with a trimmed ID and no agent (an empty agent text counts as one).
    [[nodiscard]] int unassignedCount() const;
    // Gives the agent to every channel with a stored ID and no agent.
    Q_INVOKABLE void applyAgentToAll(const QString& reference);
    // Edits of one channel by its row id; an empty reference clears the agent.
    Q_INVOKABLE void setChannelAgent(const QString& rowId, const QString& reference);
    Q_INVOKABLE void setChannelPolicy(const QString& rowId, const QString& policy);
    Q_INVOKABLE void setChannelPrompt(const QString& rowId, const QString& prompt);
    // A pending or running entry in the progress list.
    [[nodiscard]] Q_INVOKABLE bool hasUnfinishedActivationStep() const;

signals:
    void serverModeChanged();
    void guildIdChanged();
    void botTokenChanged();
    void botTestResultChanged();
    void botInfoChanged();
    void channelsChanged();
    void autoLinkEnabledChanged();
    void autoLinkNamingPatternChanged();
    void autoLinkAgentIdChanged();
    void autoLinkGroupPolicyChanged();
    void activationStepsChanged();
    void isActivatingChanged();
    void activationErrorChanged();
    void isTestingChanged();

private:
    ServerMode m_serverMode = ServerMode::Existing;
    QString m_guildId;
    QString m_botToken;
    std::optional<BotTestResult> m_botTestResult;
    std::optional<engine::DiscordBotInfo> m_botInfo;
    QList<WizardChannel> m_channels;
    bool m_autoLinkEnabled = false;
    QString m_autoLinkNamingPattern = QStringLiteral("{project-name}");
    std::optional<QString> m_autoLinkAgentId;
    QString m_autoLinkGroupPolicy = QStringLiteral("all");
    QList<ActivationStep> m_activationSteps;
    bool m_isActivating = false;
    std::optional<QString> m_activationError;
    bool m_isTesting = false;
};

} // namespace pellory::discord
