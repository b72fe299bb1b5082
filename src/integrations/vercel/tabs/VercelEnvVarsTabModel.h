#pragma once

// The Env Vars tab of a Vercel account: one project's variables under a
// target filter, deleted after a confirmation, with the add form and the
// edit-value form. The project picker lists every connected account's
// projects; a late answer for a project no longer selected is dropped.

#include "core/async/LatestOnly.h"
#include "integrations/vercel/VercelAccountViewModels.h"

#include <QtQml/qqmlregistration.h>

namespace pellory::vercel {

class VercelEnvVarsTabModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::vercel::VercelService* service READ servicePointer WRITE setService NOTIFY stateChanged)
    Q_PROPERTY(QString connectionId READ connectionId WRITE setConnectionId NOTIFY stateChanged)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY stateChanged)
    Q_PROPERTY(QString selectedProjectId READ selectedProjectId WRITE selectProject NOTIFY stateChanged)
    Q_PROPERTY(QString envFilter READ envFilter WRITE setEnvFilter NOTIFY stateChanged)
    Q_PROPERTY(QStringList envFilters READ envFilters CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showSkeleton READ showSkeleton NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString actionResult READ actionResult NOTIFY stateChanged)
    Q_PROPERTY(QString actionTone READ actionTone NOTIFY stateChanged)
    // The add form.
    Q_PROPERTY(bool showAddSheet READ showAddSheet WRITE setShowAddSheet NOTIFY stateChanged)
    Q_PROPERTY(QString newKey READ newKey WRITE setNewKey NOTIFY stateChanged)
    Q_PROPERTY(QString newValue READ newValue WRITE setNewValue NOTIFY stateChanged)
    Q_PROPERTY(bool newIsSecret READ newIsSecret WRITE setNewIsSecret NOTIFY stateChanged)
    Q_PROPERTY(QStringList newTargets READ newTargets NOTIFY stateChanged)
    Q_PROPERTY(bool addInProgress READ addInProgress NOTIFY stateChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY stateChanged)
    // The edit form.
    Q_PROPERTY(bool hasEditTarget READ hasEditTarget NOTIFY stateChanged)
    Q_PROPERTY(QString editTitle READ editTitle NOTIFY stateChanged)
    Q_PROPERTY(bool editIsSecure READ editIsSecure NOTIFY stateChanged)
    Q_PROPERTY(QString editValue READ editValue WRITE setEditValue NOTIFY stateChanged)
    Q_PROPERTY(bool editInProgress READ editInProgress NOTIFY stateChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
    // The delete confirmation.
    Q_PROPERTY(bool hasDeleteTarget READ hasDeleteTarget NOTIFY stateChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY stateChanged)
    Q_PROPERTY(QString deleteButtonTitle READ deleteButtonTitle NOTIFY stateChanged)

public:
    explicit VercelEnvVarsTabModel(QObject* parent = nullptr);

    [[nodiscard]] VercelService* servicePointer() const { return &service(); }
    [[nodiscard]] QString connectionId() const { return m_connectionId; }
    void setConnectionId(const QString& id);

    [[nodiscard]] static QStringList envFilters();
    [[nodiscard]] static QStringList allTargets();
    // Id and name of every project, most recently updated first.
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] QString selectedProjectId() const { return m_selectedProject ? m_selectedProject->id : QString(); }
    // An empty or unknown id clears the selection; a new id loads its variables.
    void selectProject(const QString& projectId);
    [[nodiscard]] QString envFilter() const { return m_envFilter; }
    void setEnvFilter(const QString& filter);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool showSkeleton() const { return m_isLoading && m_envVars.isEmpty(); }
    [[nodiscard]] const QList<VercelEnvVar>& envVars() const { return m_envVars; }
    [[nodiscard]] QList<VercelEnvVar> filteredEnvVars() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString actionResult() const { return m_actionResult.value_or(QString()); }
    [[nodiscard]] QString actionTone() const;

    [[nodiscard]] bool showAddSheet() const { return m_showAddSheet; }
    void setShowAddSheet(bool show);
    [[nodiscard]] QString newKey() const { return m_newKey; }
    void setNewKey(const QString& key);
    [[nodiscard]] QString newValue() const { return m_newValue; }
    void setNewValue(const QString& value);
    [[nodiscard]] bool newIsSecret() const { return m_newIsSecret; }
    void setNewIsSecret(bool secret);
    [[nodiscard]] QStringList newTargets() const { return m_newTargets; }
    Q_INVOKABLE void setTarget(const QString& target, bool on);
    [[nodiscard]] bool addInProgress() const { return m_addInProgress; }
    [[nodiscard]] bool canAdd() const { return !m_newKey.isEmpty() && !m_newValue.isEmpty() && !m_addInProgress; }

    [[nodiscard]] bool hasEditTarget() const { return m_editTarget.has_value(); }
    [[nodiscard]] QString editTitle() const { return m_editTarget ? QStringLiteral("Edit ") + m_editTarget->key : QString(); }
    [[nodiscard]] bool editIsSecure() const;
    [[nodiscard]] QString editValue() const { return m_editValue; }
    void setEditValue(const QString& value);
    [[nodiscard]] bool editInProgress() const { return m_editInProgress; }
    [[nodiscard]] bool canSave() const { return !m_editValue.isEmpty() && !m_editInProgress; }

    [[nodiscard]] bool hasDeleteTarget() const { return m_deleteTarget.has_value(); }
    [[nodiscard]] QString deleteMessage() const;
    [[nodiscard]] QString deleteButtonTitle() const;

    // Picks the newest project when none is selected.
    Q_INVOKABLE void appear();
    // Completes once the latest load has ended.
    [[nodiscard]] QCoro::Task<> loadFinished() const { return m_load.join(); }
    Q_INVOKABLE void startEdit(const QString& envId);
    Q_INVOKABLE void cancelEdit();
    Q_INVOKABLE void saveValue();
    [[nodiscard]] QCoro::Task<> saveValueTask();
    Q_INVOKABLE void requestDelete(const QString& envId);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    [[nodiscard]] QCoro::Task<> deleteVariableTask(VercelEnvVar variable);
    Q_INVOKABLE void addVariable();
    [[nodiscard]] QCoro::Task<> addVariableTask();

signals:
    void stateChanged();

private:
    [[nodiscard]] std::optional<VercelEnvVar> find(const QString& id) const;
    void loadEnvVars();

    QString m_connectionId;
    std::optional<VercelProject> m_selectedProject;
    QList<VercelEnvVar> m_envVars;
    bool m_isLoading = false;
    QString m_envFilter = QStringLiteral("All");
    std::optional<QString> m_actionResult;
    bool m_showAddSheet = false;
    QString m_newKey;
    QString m_newValue;
    bool m_newIsSecret = false;
    QStringList m_newTargets = allTargets();
    bool m_addInProgress = false;
    std::optional<VercelEnvVar> m_editTarget;
    QString m_editValue;
    bool m_editInProgress = false;
    std::optional<VercelEnvVar> m_deleteTarget;
    LatestOnly<std::optional<QList<VercelEnvVar>>> m_load{"vercelEnvVarsLoad"};
};

} // namespace pellory::vercel
