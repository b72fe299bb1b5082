#pragma once

// The Domains tab of a Vercel account: one project's domains with their
// verification state and redirect; add in a sheet, verify with the
// connection's token, remove after a confirmation. A late answer for a
// project no longer selected is dropped.

#include "core/async/LatestOnly.h"
#include "integrations/vercel/VercelAccountViewModels.h"

#include <QtQml/qqmlregistration.h>

namespace pellory::vercel {

class VercelDomainsTabModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::vercel::VercelService* service READ servicePointer WRITE setService NOTIFY stateChanged)
    Q_PROPERTY(QString connectionId READ connectionId WRITE setConnectionId NOTIFY stateChanged)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY stateChanged)
    Q_PROPERTY(QString selectedProjectId READ selectedProjectId WRITE selectProject NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showSkeleton READ showSkeleton NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString actionResult READ actionResult NOTIFY stateChanged)
    Q_PROPERTY(QString actionTone READ actionTone NOTIFY stateChanged)
    Q_PROPERTY(bool showAddDomain READ showAddDomain WRITE setShowAddDomain NOTIFY stateChanged)
    Q_PROPERTY(QString newDomainName READ newDomainName WRITE setNewDomainName NOTIFY stateChanged)
    Q_PROPERTY(bool addInProgress READ addInProgress NOTIFY stateChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY stateChanged)
    Q_PROPERTY(QString selectedProjectName READ selectedProjectName NOTIFY stateChanged)
    Q_PROPERTY(bool hasRemoveTarget READ hasRemoveTarget NOTIFY stateChanged)
    Q_PROPERTY(QString removeMessage READ removeMessage NOTIFY stateChanged)
    Q_PROPERTY(QString removeButtonTitle READ removeButtonTitle NOTIFY stateChanged)

public:
    explicit VercelDomainsTabModel(QObject* parent = nullptr);

    [[nodiscard]] VercelService* servicePointer() const { return &service(); }
    [[nodiscard]] QString connectionId() const { return m_connectionId; }
    void setConnectionId(const QString& id);

    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] QString selectedProjectId() const { return m_selectedProject ? m_selectedProject->id : QString(); }
    void selectProject(const QString& projectId);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool showSkeleton() const { return m_isLoading && m_domains.isEmpty(); }
    [[nodiscard]] const QList<VercelDomain>& domains() const { return m_domains; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString actionResult() const { return m_actionResult.value_or(QString()); }
    [[nodiscard]] QString actionTone() const;

    [[nodiscard]] bool showAddDomain() const { return m_showAddDomain; }
    void setShowAddDomain(bool show);
    [[nodiscard]] QString newDomainName() const { return m_newDomainName; }
    void setNewDomainName(const QString& name);
    [[nodiscard]] bool addInProgress() const { return m_addInProgress; }
    [[nodiscard]] bool canAdd() const { return !m_newDomainName.isEmpty() && !m_addInProgress; }
    // Shown as plain text beside "Adding domain to", so any name shows as typed.
    [[nodiscard]] QString selectedProjectName() const { return m_selectedProject ? m_selectedProject->name : QString(); }

    [[nodiscard]] bool hasRemoveTarget() const { return m_removeTarget.has_value(); }
    [[nodiscard]] QString removeMessage() const;
    [[nodiscard]] QString removeButtonTitle() const;

    Q_INVOKABLE void appear();
    [[nodiscard]] QCoro::Task<> loadFinished() const { return m_load.join(); }
    Q_INVOKABLE void addDomain();
    [[nodiscard]] QCoro::Task<> addDomainTask();
    Q_INVOKABLE void requestRemove(const QString& name);
    Q_INVOKABLE void confirmRemove();
    Q_INVOKABLE void cancelRemove();
    [[nodiscard]] QCoro::Task<> removeDomainTask(VercelDomain domain);
    Q_INVOKABLE void verify(const QString& name);
    [[nodiscard]] QCoro::Task<> verifyDomainTask(VercelDomain domain, VercelProject project);

signals:
    void stateChanged();

private:
    void loadDomains();
    [[nodiscard]] std::optional<VercelDomain> find(const QString& name) const;

    QString m_connectionId;
    std::optional<VercelProject> m_selectedProject;
    QList<VercelDomain> m_domains;
    bool m_isLoading = false;
    std::optional<QString> m_actionResult;
    bool m_showAddDomain = false;
    QString m_newDomainName;
    bool m_addInProgress = false;
    std::optional<VercelDomain> m_removeTarget;
    LatestOnly<std::optional<QList<VercelDomain>>> m_load{"vercelDomainsLoad"};
};

} // namespace pellory::vercel
