#pragma once

#include "agents/hatch/HatchViewModel.h"
#include "engine/protocol/HatchInstanceRecords.h"
#include "engine/protocol/HatchRecords.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory::agents {

namespace hatchdeploy {
// The setting keys a package asks for on its Mission step.
[[nodiscard]] QStringList missionKeys(const QString& hatchId);
[[nodiscard]] QString missionHelpText(const QString& hatchId);
[[nodiscard]] QString missionTaskLabel(const QString& hatchId);
[[nodiscard]] QString missionPlaceholder(const QString& hatchId);
// The install command for this system from /etc/os-release's ID and ID_LIKE:
// apt on Debian-like, dnf on Fedora-like, pacman on Arch-like, else pip.
[[nodiscard]] std::optional<QString> installCommand(const engine::HatchInstallInfo& info, const QString& osRelease);
} // namespace hatchdeploy

// The deploy wizard's state and actions for one package: the steps, the
// setting values (defaults first), model and schedule choices, requirement
// install and the deployment itself. The view shows one step at a time.
class HatchDeploySheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isActivating READ isActivating NOTIFY changed)
    Q_PROPERTY(bool isInstalling READ isInstalling NOTIFY changed)
    Q_PROPERTY(int currentStep READ currentStep NOTIFY changed)
    Q_PROPERTY(QStringList stepTitles READ stepTitles NOTIFY changed)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed)
    Q_PROPERTY(QVariantMap hatch READ hatchMap NOTIFY changed)
    Q_PROPERTY(bool isReactive READ isReactive NOTIFY changed)
    Q_PROPERTY(QString missionHelpText READ missionHelpText NOTIFY changed)
    Q_PROPERTY(QString missionTaskLabel READ missionTaskLabel NOTIFY changed)
    Q_PROPERTY(QString missionPlaceholder READ missionPlaceholder NOTIFY changed)
    Q_PROPERTY(QVariantList missionSettings READ missionSettingRows NOTIFY detailChanged)
    Q_PROPERTY(QVariantList configSettings READ configSettingRows NOTIFY detailChanged)
    Q_PROPERTY(QVariantList credentialSettings READ credentialSettingRows NOTIFY detailChanged)
    Q_PROPERTY(QVariantMap values READ valuesMap NOTIFY valuesChanged)
    Q_PROPERTY(QString initialTask READ initialTask WRITE setInitialTask NOTIFY changed)
    Q_PROPERTY(bool hasAgent READ hasAgent NOTIFY changed)
    Q_PROPERTY(QString agentText READ agentText NOTIFY changed)
    Q_PROPERTY(QStringList providerChoices READ providerChoices NOTIFY changed)
    Q_PROPERTY(QString providerFilter READ providerFilter NOTIFY changed)
    Q_PROPERTY(QVariantList modelChoices READ modelChoices NOTIFY changed)
    Q_PROPERTY(int modelIndex READ modelIndex NOTIFY changed)
    Q_PROPERTY(bool scheduleEnabled READ scheduleEnabled WRITE setScheduleEnabled NOTIFY changed)
    Q_PROPERTY(QString scheduleType READ scheduleType WRITE setScheduleType NOTIFY changed)
    Q_PROPERTY(QString scheduleInterval READ scheduleInterval WRITE setScheduleInterval NOTIFY changed)
    Q_PROPERTY(QString scheduleCron READ scheduleCron WRITE setScheduleCron NOTIFY changed)
    Q_PROPERTY(QString requirementsHeader READ requirementsHeader NOTIFY changed)
    Q_PROPERTY(QVariantList requirementRows READ requirementRows NOTIFY changed)
    Q_PROPERTY(bool showAutoInstall READ showAutoInstall NOTIFY changed)
    Q_PROPERTY(QVariantList installResults READ installResults NOTIFY changed)
    Q_PROPERTY(QString providerModelText READ providerModelText NOTIFY changed)
    Q_PROPERTY(QVariantList reviewMission READ reviewMission NOTIFY changed)
    Q_PROPERTY(QVariantList reviewCustom READ reviewCustom NOTIFY changed)
    Q_PROPERTY(QString scheduleSummary READ scheduleSummary NOTIFY changed)

public:
    explicit HatchDeploySheetModel(QObject* parent = nullptr);

    // The screen's view model and the package to deploy, then the detail load.
    Q_INVOKABLE void start(QObject* viewModel, const QString& hatchId);
    QCoro::Task<> loadDetail();

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isActivating() const { return m_isActivating; }
    [[nodiscard]] bool isInstalling() const { return m_isInstalling; }
    [[nodiscard]] int currentStep() const { return m_currentStep; }
    [[nodiscard]] QStringList stepTitles() const;
    [[nodiscard]] QString currentTitle() const { return stepTitles().value(m_currentStep); }
    [[nodiscard]] QVariantMap hatchMap() const;
    [[nodiscard]] bool isReactive() const;
    [[nodiscard]] QString missionHelpText() const { return hatchdeploy::missionHelpText(m_hatch.id); }
    [[nodiscard]] QString missionTaskLabel() const { return hatchdeploy::missionTaskLabel(m_hatch.id); }
    [[nodiscard]] QString missionPlaceholder() const { return hatchdeploy::missionPlaceholder(m_hatch.id); }

    [[nodiscard]] QList<engine::HatchSettingSchema> missionSettings() const;
    [[nodiscard]] QList<engine::HatchSettingSchema> configSettings() const;
    [[nodiscard]] QList<engine::HatchSettingSchema> credentialSettings() const;
    [[nodiscard]] QVariantList missionSettingRows() const { return rowsOf(missionSettings()); }
    [[nodiscard]] QVariantList configSettingRows() const { return rowsOf(configSettings()); }
    [[nodiscard]] QVariantList credentialSettingRows() const { return rowsOf(credentialSettings()); }
    [[nodiscard]] const QMap<QString, QString>& configValues() const { return m_configValues; }
    // Every keystroke writes through; a picker or switch only on a pick.
    Q_INVOKABLE void setValue(const QString& key, const QString& value);
    Q_INVOKABLE QString value(const QString& key) const { return m_configValues.value(key); }
    [[nodiscard]] QVariantMap valuesMap() const;

    [[nodiscard]] QString initialTask() const { return m_initialTask; }
    void setInitialTask(const QString& task);

    [[nodiscard]] bool hasAgent() const { return m_detail && m_detail->agent.has_value(); }
    [[nodiscard]] QString agentText() const;
    [[nodiscard]] QStringList providerChoices() const;
    [[nodiscard]] QString providerFilter() const { return m_providerFilter; }
    Q_INVOKABLE void setProviderFilter(const QString& provider);
    [[nodiscard]] QVariantList modelChoices() const;
    [[nodiscard]] int modelIndex() const;
    [[nodiscard]] QString overrideProvider() const { return m_overrideProvider; }
    [[nodiscard]] QString overrideModel() const { return m_overrideModel; }
    Q_INVOKABLE void setOverrideModel(const QString& model);

    [[nodiscard]] bool scheduleEnabled() const { return m_scheduleEnabled; }
    void setScheduleEnabled(bool enabled);
    [[nodiscard]] QString scheduleType() const { return m_scheduleType; }
    void setScheduleType(const QString& type);
    [[nodiscard]] QString scheduleInterval() const { return m_scheduleInterval; }
    void setScheduleInterval(const QString& interval);
    [[nodiscard]] QString scheduleCron() const { return m_scheduleCron; }
    void setScheduleCron(const QString& cron);
    // "every 5m" or the cron text as typed.
    [[nodiscard]] QString scheduleText() const;
    [[nodiscard]] QString scheduleSummary() const;

    [[nodiscard]] QString requirementsHeader() const;
    [[nodiscard]] QVariantList requirementRows() const;
    [[nodiscard]] bool showAutoInstall() const;
    [[nodiscard]] QVariantList installResults() const;
    QCoro::Task<> autoInstall();
    Q_INVOKABLE void startAutoInstall();

    [[nodiscard]] QString providerModelText() const { return m_overrideProvider + QStringLiteral(" / ") + m_overrideModel; }
    [[nodiscard]] QVariantList reviewMission() const;
    [[nodiscard]] QVariantList reviewCustom() const;

    // The configuration sent: every value, plus an override only where it differs.
    [[nodiscard]] QMap<QString, QString> deployConfig() const;
    // True when the sheet should close (the deployment went through).
    QCoro::Task<bool> deploy();
    Q_INVOKABLE void startDeploy();
    Q_INVOKABLE void goNext();
    Q_INVOKABLE void goBack();

    // Tests read /etc/os-release's stand-in from here.
    void setOsRelease(const QString& text) { m_osRelease = text; }

signals:
    void changed();
    // The settings' shapes: the setting rows are rebuilt only then, so a
    // field keeps its focus while its value changes.
    void detailChanged();
    void valuesChanged();
    // The deployment went through: the sheet closes.
    void dismissRequested();

private:
    [[nodiscard]] QVariantList rowsOf(const QList<engine::HatchSettingSchema>& settings) const;

    QPointer<HatchViewModel> m_viewModel;
    engine::HatchPackage m_hatch;
    std::optional<engine::HatchDetail> m_detail;
    bool m_isLoading = true;
    QMap<QString, QString> m_configValues;
    bool m_isActivating = false;
    std::optional<engine::HatchInstallDepsResult> m_installResult;
    bool m_isInstalling = false;
    int m_currentStep = 0;
    QString m_overrideProvider;
    QString m_overrideModel;
    QString m_providerFilter = QStringLiteral("All");
    QString m_initialTask;
    bool m_scheduleEnabled = false;
    QString m_scheduleType = QStringLiteral("every");
    QString m_scheduleInterval = QStringLiteral("5m");
    QString m_scheduleCron = QStringLiteral("0 9 * * 1-5");
    QString m_osRelease;
};

} // namespace pellory::agents
