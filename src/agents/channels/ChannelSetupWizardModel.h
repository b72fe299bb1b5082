#pragma once

#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/ChannelRecords.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace pellory::agents {

// The three-step setup of one engine channel: the form the engine describes,
// saving what the user filled in, the engine's test and the outcome.
class ChannelSetupWizardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the channels screen")
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString badgeText READ badgeText CONSTANT)
    Q_PROPERTY(QStringList setupSteps READ setupSteps CONSTANT)
    Q_PROPERTY(int wizardStep READ wizardStep WRITE setWizardStep NOTIFY wizardStepChanged)
    Q_PROPERTY(bool showAdvanced READ showAdvanced WRITE setShowAdvanced NOTIFY showAdvancedChanged)
    Q_PROPERTY(bool showHelp READ showHelp WRITE setShowHelp NOTIFY showHelpChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(bool hasTestResult READ hasTestResult NOTIFY testResultChanged)
    Q_PROPERTY(bool testSucceeded READ testSucceeded NOTIFY testResultChanged)
    Q_PROPERTY(QString testMessage READ testMessage NOTIFY testResultChanged)
    Q_PROPERTY(bool hasAdvancedFields READ hasAdvancedFields CONSTANT)
    Q_PROPERTY(QVariantList visibleFields READ visibleFields NOTIFY fieldsChanged)
    Q_PROPERTY(bool requiredFieldsFilled READ requiredFieldsFilled NOTIFY fieldValuesChanged)
    Q_PROPERTY(QVariantList agentChoices READ agentChoices NOTIFY availableAgentsChanged)

public:
    struct TestOutcome {
        bool success = false;
        QString message;
        bool operator==(const TestOutcome&) const = default;
    };

    explicit ChannelSetupWizardModel(engine::EngineChannelStatus channel, std::function<QCoro::Task<>()> onComplete,
                                     QObject* parent = nullptr);

    [[nodiscard]] const engine::EngineChannelStatus& channel() const { return m_channel; }
    [[nodiscard]] QString displayName() const { return m_channel.displayName; }
    [[nodiscard]] QString description() const { return m_channel.description.value_or(QString()); }
    [[nodiscard]] QString badgeText() const;
    [[nodiscard]] QStringList setupSteps() const { return m_channel.setupSteps.value_or(QList<QString>{}); }
    [[nodiscard]] int wizardStep() const { return m_wizardStep; }
    void setWizardStep(int step);
    [[nodiscard]] bool showAdvanced() const { return m_showAdvanced; }
    void setShowAdvanced(bool show);
    [[nodiscard]] bool showHelp() const { return m_showHelp; }
    void setShowHelp(bool show);
    [[nodiscard]] bool isSaving() const { return m_isSaving; }
    [[nodiscard]] const std::optional<TestOutcome>& testResult() const { return m_testResult; }
    [[nodiscard]] bool hasTestResult() const { return m_testResult.has_value(); }
    [[nodiscard]] bool testSucceeded() const { return m_testResult && m_testResult->success; }
    [[nodiscard]] QString testMessage() const { return m_testResult ? m_testResult->message : QString(); }
    [[nodiscard]] const QList<engine::AgentSummary>& availableAgents() const { return m_availableAgents; }

    [[nodiscard]] QList<engine::ChannelAPIField> basicFields() const;
    [[nodiscard]] QList<engine::ChannelAPIField> advancedFields() const;
    [[nodiscard]] bool hasAdvancedFields() const { return !advancedFields().isEmpty(); }
    [[nodiscard]] bool requiredFieldsFilled() const;
    // What Save sends: the entries that are not blank, values as typed.
    [[nodiscard]] QMap<QString, QString> configuration() const;
    [[nodiscard]] QVariantList visibleFields() const;
    // "(none)" first (value ""), then each agent by name, or id without one.
    [[nodiscard]] QVariantList agentChoices() const;

    Q_INVOKABLE [[nodiscard]] QString fieldValue(const QString& key) const { return m_fieldValues.value(key); }
    Q_INVOKABLE void setFieldValue(const QString& key, const QString& value);

    [[nodiscard]] static TestOutcome outcomeOf(const engine::ChannelTestResult& result);

    QCoro::Task<> loadAgents();
    QCoro::Task<> saveAndTest();
    QCoro::Task<> runTest();
    QCoro::Task<> finish();
    Q_INVOKABLE void startLoadAgents();
    Q_INVOKABLE void startSaveAndTest();
    Q_INVOKABLE void startRunTest();
    Q_INVOKABLE void startFinish();
    Q_INVOKABLE void back() { setWizardStep(m_wizardStep - 1); }
    Q_INVOKABLE void continueToReady() { setWizardStep(3); }

signals:
    void wizardStepChanged();
    void showAdvancedChanged();
    void showHelpChanged();
    void isSavingChanged();
    void testResultChanged();
    void fieldsChanged();
    void fieldValuesChanged();
    void availableAgentsChanged();
    // Done has run the completion action: the sheet closes.
    void dismissRequested();

private:
    void setSaving(bool saving);
    void setTestResult(std::optional<TestOutcome> result);

    engine::EngineChannelStatus m_channel;
    std::function<QCoro::Task<>()> m_onComplete;
    int m_wizardStep = 1;
    QMap<QString, QString> m_fieldValues;
    bool m_showAdvanced = false;
    bool m_showHelp = false;
    bool m_isSaving = false;
    std::optional<TestOutcome> m_testResult;
    QList<engine::AgentSummary> m_availableAgents;
};

// Spaces and tabs at both ends only; line breaks stay.
[[nodiscard]] QString trimSpacesAndTabs(const QString& text);
// The icon text, else the first two characters of the name in upper case.
[[nodiscard]] QString channelBadgeText(const engine::EngineChannelStatus& channel);

} // namespace pellory::agents
