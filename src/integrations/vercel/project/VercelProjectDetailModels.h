#pragma once

// The project detail view and its three project-scoped tabs: the header and
// production summary of one project, its deployments (redeploy after a
// confirmation, cancel), its domains (add, remove after a confirmation) and
// its variables (reveal, delete after a confirmation, the add sheet). Each
// tab's load belongs to the tab: destroying its model aborts the request.

#include "core/async/TaskHandle.h"
#include "integrations/vercel/VercelAccountViewModels.h"

#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace pellory::vercel {

// VercelProjectDetailView: header, production summary and the tab bar.
class VercelProjectViewModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::vercel::VercelService* service READ servicePointer WRITE setService NOTIFY stateChanged)
    Q_PROPERTY(QString projectId READ projectId NOTIFY stateChanged)
    Q_PROPERTY(QString name READ name NOTIFY stateChanged)
    Q_PROPERTY(QString frameworkText READ frameworkText NOTIFY stateChanged)
    Q_PROPERTY(QString repo READ repo NOTIFY stateChanged)
    Q_PROPERTY(bool hasProduction READ hasProduction NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY stateChanged)
    Q_PROPERTY(QString deployedText READ deployedText NOTIFY stateChanged)
    Q_PROPERTY(QString productionUrl READ productionUrlText NOTIFY stateChanged)
    Q_PROPERTY(QString host READ host NOTIFY stateChanged)
    Q_PROPERTY(QString selectedTab READ selectedTab WRITE setSelectedTab NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)

public:
    explicit VercelProjectViewModel(QObject* parent = nullptr);
    [[nodiscard]] VercelService* servicePointer() const { return &service(); }

    void setProject(const VercelProject& project);
    [[nodiscard]] const VercelProject& project() const { return m_project; }
    [[nodiscard]] QString projectId() const { return m_project.id; }
    [[nodiscard]] QString name() const { return m_project.name; }
    [[nodiscard]] QString frameworkText() const;
    [[nodiscard]] QString repo() const;
    [[nodiscard]] bool hasProduction() const { return m_project.productionDeployment().has_value(); }
    // The production deployment's readyState, else state, else "UNKNOWN".
    [[nodiscard]] QString statusWord() const;
    [[nodiscard]] QString statusText() const;
    // "CANCELED" takes the danger colour here, like "ERROR".
    [[nodiscard]] QString statusTone() const;
    [[nodiscard]] QString deployedText() const;
    // The url unchanged when it begins with "http" (case-sensitive), else
    // with "https://" in front; none when there is nothing that parses.
    [[nodiscard]] static std::optional<QUrl> productionAddress(const std::optional<QString>& url);
    [[nodiscard]] std::optional<QUrl> productionUrl() const;
    [[nodiscard]] QString productionUrlText() const;
    [[nodiscard]] QString host() const;
    [[nodiscard]] QString selectedTab() const { return m_selectedTab; }
    void setSelectedTab(const QString& tab);
    [[nodiscard]] static QVariantList tabs();

    Q_INVOKABLE void openProduction();
    // A fresh model for a tab view, built from the project alone.
    Q_INVOKABLE QObject* makeTabModel(const QString& tab);

signals:
    void stateChanged();

private:
    VercelProject m_project;
    QString m_selectedTab = QStringLiteral("Deployments");
};

// Base of the three project tabs: the project, the load that belongs to the tab.
class VercelProjectTabModel : public VercelViewModelBase {
    Q_OBJECT
    Q_PROPERTY(pellory::vercel::VercelService* service READ servicePointer WRITE setService NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY stateChanged)

public:
    explicit VercelProjectTabModel(QObject* parent = nullptr);
    [[nodiscard]] VercelService* servicePointer() const { return &service(); }
    void setProjectId(const QString& id) { m_projectId = id; }
    [[nodiscard]] const QString& projectId() const { return m_projectId; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }

    // Starts the tab's load; a running one is cancelled first.
    Q_INVOKABLE void load();
    // Completes once the tab's current load has ended.
    [[nodiscard]] QCoro::Task<> loadFinished() const { return m_load.join(); }

signals:
    void stateChanged();

protected:
    // Fetches and stores the tab's list; throws the failure.
    virtual QCoro::Task<> fetch(std::stop_token stop) = 0;
    virtual void loadStarting() {}

    QString m_projectId;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    TaskHandle m_load;
};

// VercelDeploymentsTab of a project: 30 deployments, redeploy (confirmed) and cancel.
class VercelProjectDeploymentsModel : public VercelProjectTabModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString actionError READ actionErrorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasRedeployTarget READ hasRedeployTarget NOTIFY stateChanged)
    Q_PROPERTY(QString redeployQuestion READ redeployQuestion NOTIFY stateChanged)
    Q_PROPERTY(bool isRedeploying READ isRedeploying NOTIFY stateChanged)

public:
    using VercelProjectTabModel::VercelProjectTabModel;
    ~VercelProjectDeploymentsModel() override { m_load.cancel(); }
    [[nodiscard]] const QList<VercelDeployment>& deployments() const { return m_deployments; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString actionErrorText() const { return m_actionError.value_or(QString()); }
    [[nodiscard]] bool hasRedeployTarget() const { return m_redeployTarget.has_value(); }
    [[nodiscard]] QString redeployQuestion() const;
    [[nodiscard]] bool isRedeploying() const { return m_redeploying > 0; }

    Q_INVOKABLE void requestRedeploy(const QString& id);
    Q_INVOKABLE void confirmRedeploy();
    Q_INVOKABLE void dismissRedeploy();
    Q_INVOKABLE void cancel(const QString& id);
    Q_INVOKABLE void clearActionError();
    [[nodiscard]] QCoro::Task<> redeployTask(VercelDeployment deployment);
    [[nodiscard]] QCoro::Task<> cancelTask(VercelDeployment deployment);

protected:
    QCoro::Task<> fetch(std::stop_token stop) override;

private:
    [[nodiscard]] std::optional<VercelDeployment> find(const QString& id) const;

    QList<VercelDeployment> m_deployments;
    std::optional<QString> m_actionError;
    std::optional<VercelDeployment> m_redeployTarget;
    int m_redeploying = 0;
};

// VercelDomainsTab of a project: add by name (trimmed), remove after a confirmation.
class VercelProjectDomainsModel : public VercelProjectTabModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString newDomain READ newDomain WRITE setNewDomain NOTIFY stateChanged)
    Q_PROPERTY(bool isAdding READ isAdding NOTIFY stateChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY stateChanged)
    Q_PROPERTY(QString addError READ addErrorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasRemoveTarget READ hasRemoveTarget NOTIFY stateChanged)
    Q_PROPERTY(QString removeMessage READ removeMessage NOTIFY stateChanged)
    Q_PROPERTY(QString removeButtonTitle READ removeButtonTitle NOTIFY stateChanged)

public:
    using VercelProjectTabModel::VercelProjectTabModel;
    ~VercelProjectDomainsModel() override { m_load.cancel(); }
    [[nodiscard]] const QList<VercelDomain>& domains() const { return m_domains; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString newDomain() const { return m_newDomain; }
    void setNewDomain(const QString& text);
    // Spaces and tabs off both ends; line breaks stay.
    [[nodiscard]] static QString trimmedName(const QString& text);
    [[nodiscard]] bool isAdding() const { return m_isAdding; }
    [[nodiscard]] bool canAdd() const { return !trimmedName(m_newDomain).isEmpty() && !m_isAdding; }
    [[nodiscard]] QString addErrorText() const { return m_addError.value_or(QString()); }
    [[nodiscard]] bool hasRemoveTarget() const { return m_removeTarget.has_value(); }
    [[nodiscard]] QString removeMessage() const;
    [[nodiscard]] QString removeButtonTitle() const;

    Q_INVOKABLE void addDomain();
    [[nodiscard]] QCoro::Task<> addDomainTask();
    Q_INVOKABLE void requestRemove(const QString& name);
    Q_INVOKABLE void confirmRemove();
    Q_INVOKABLE void cancelRemove();
    [[nodiscard]] QCoro::Task<> removeDomainTask(VercelDomain domain);

protected:
    QCoro::Task<> fetch(std::stop_token stop) override;

private:
    QList<VercelDomain> m_domains;
    QString m_newDomain;
    bool m_isAdding = false;
    std::optional<QString> m_addError;
    std::optional<VercelDomain> m_removeTarget;
};

// VercelEnvVarsTab of a project: masked values revealed on request, delete
// after a confirmation, and the add sheet.
class VercelProjectEnvVarsModel : public VercelProjectTabModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY stateChanged)
    Q_PROPERTY(bool showAddSheet READ showAddSheet WRITE setShowAddSheet NOTIFY stateChanged)
    Q_PROPERTY(bool hasDeleteTarget READ hasDeleteTarget NOTIFY stateChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY stateChanged)
    Q_PROPERTY(QString deleteButtonTitle READ deleteButtonTitle NOTIFY stateChanged)

public:
    using VercelProjectTabModel::VercelProjectTabModel;
    ~VercelProjectEnvVarsModel() override { m_load.cancel(); }
    [[nodiscard]] const QList<VercelEnvVar>& envVars() const { return m_envVars; }
    [[nodiscard]] QVariantList rows() const;
    // "1 variable", "0 variables", "5 variables".
    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool showAddSheet() const { return m_showAddSheet; }
    void setShowAddSheet(bool show);
    [[nodiscard]] bool hasDeleteTarget() const { return m_deleteTarget.has_value(); }
    [[nodiscard]] QString deleteMessage() const;
    [[nodiscard]] QString deleteButtonTitle() const;
    [[nodiscard]] const QHash<QString, QString>& revealedValues() const { return m_revealed; }

    Q_INVOKABLE void toggleReveal(const QString& id);
    [[nodiscard]] QCoro::Task<> revealTask(QString id);
    Q_INVOKABLE void requestDelete(const QString& id);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    [[nodiscard]] QCoro::Task<> deleteTask(VercelEnvVar variable);
    // The add sheet's model for this project; a creation reloads the list.
    Q_INVOKABLE QObject* makeAddModel();

protected:
    QCoro::Task<> fetch(std::stop_token stop) override;
    void loadStarting() override { m_revealed.clear(); }

private:
    QList<VercelEnvVar> m_envVars;
    QHash<QString, QString> m_revealed;
    QSet<QString> m_revealing;
    std::optional<QString> m_deletingId;
    std::optional<VercelEnvVar> m_deleteTarget;
    bool m_showAddSheet = false;
};

// AddEnvVarSheet: one new variable of one project.
class VercelAddEnvVarModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY stateChanged)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY stateChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY stateChanged)
    Q_PROPERTY(bool targetProduction MEMBER m_targetProduction NOTIFY stateChanged)
    Q_PROPERTY(bool targetPreview MEMBER m_targetPreview NOTIFY stateChanged)
    Q_PROPERTY(bool targetDevelopment MEMBER m_targetDevelopment NOTIFY stateChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY stateChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY stateChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY stateChanged)

public:
    explicit VercelAddEnvVarModel(QObject* parent = nullptr);
    void setProjectId(const QString& id) { m_projectId = id; }
    [[nodiscard]] QString key() const { return m_key; }
    void setKey(const QString& key);
    [[nodiscard]] QString value() const { return m_value; }
    void setValue(const QString& value);
    [[nodiscard]] QString type() const { return m_type; }
    void setType(const QString& type);
    void setTargets(bool production, bool preview, bool development);
    [[nodiscard]] QStringList targets() const;
    [[nodiscard]] bool isSubmitting() const { return m_isSubmitting; }
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }

    Q_INVOKABLE void submit();
    [[nodiscard]] QCoro::Task<> submitTask();

signals:
    void stateChanged();
    void added();
    void dismissRequested();

private:
    QString m_projectId;
    QString m_key;
    QString m_value;
    QString m_type = QStringLiteral("plain");
    bool m_targetProduction = true;
    bool m_targetPreview = true;
    bool m_targetDevelopment = true;
    bool m_isSubmitting = false;
    std::optional<QString> m_error;
};

} // namespace pellory::vercel
