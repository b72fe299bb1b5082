#pragma once

// The Deployments tab of a Vercel account: the account's newest deployments
// across projects, narrowed by status, branch and age, one row open at a
// time with copy, build log, cancel and redeploy.

#include "integrations/vercel/VercelAccountViewModels.h"

#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace pellory::vercel {

class VercelDeploymentsTabModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::vercel::VercelService* service READ servicePointer WRITE setService NOTIFY stateChanged)
    Q_PROPERTY(QString connectionId READ connectionId WRITE setConnectionId NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showSkeleton READ showSkeleton NOTIFY stateChanged)
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY stateChanged)
    Q_PROPERTY(QString branchFilter READ branchFilter WRITE setBranchFilter NOTIFY stateChanged)
    Q_PROPERTY(QString dateRange READ dateRange WRITE setDateRange NOTIFY stateChanged)
    Q_PROPERTY(QStringList statusFilters READ statusFilters CONSTANT)
    Q_PROPERTY(QStringList dateRanges READ dateRanges CONSTANT)
    Q_PROPERTY(QString expandedId READ expandedId NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(bool showLoadMore READ showLoadMore NOTIFY stateChanged)
    Q_PROPERTY(QString actionResult READ actionResult NOTIFY stateChanged)
    Q_PROPERTY(QString actionTone READ actionTone NOTIFY stateChanged)
    Q_PROPERTY(QString logTargetId READ logTargetId NOTIFY stateChanged)
    Q_PROPERTY(bool hasCancelTarget READ hasCancelTarget NOTIFY stateChanged)
    Q_PROPERTY(bool hasRedeployTarget READ hasRedeployTarget NOTIFY stateChanged)
    Q_PROPERTY(QString redeployQuestion READ redeployQuestion NOTIFY stateChanged)
    Q_PROPERTY(bool isRedeploying READ isRedeploying NOTIFY stateChanged)

public:
    explicit VercelDeploymentsTabModel(QObject* parent = nullptr);

    [[nodiscard]] VercelService* servicePointer() const { return &service(); }
    [[nodiscard]] QString connectionId() const { return m_connectionId; }
    void setConnectionId(const QString& id);
    // The pause between a triggered redeploy and the reload.
    void setReloadDelay(std::chrono::milliseconds delay) { m_reloadDelay = delay; }

    [[nodiscard]] static QStringList statusFilters();
    [[nodiscard]] static QStringList dateRanges();
    // The instant a deployment must be created at or after; none for "All".
    [[nodiscard]] static std::optional<QDateTime> cutoffDate(const QString& dateRange, const QDateTime& now);

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool showSkeleton() const { return isLoading() && m_deployments.isEmpty(); }
    [[nodiscard]] QString statusFilter() const { return m_statusFilter; }
    void setStatusFilter(const QString& filter);
    [[nodiscard]] QString branchFilter() const { return m_branchFilter; }
    void setBranchFilter(const QString& filter);
    [[nodiscard]] QString dateRange() const { return m_dateRange; }
    void setDateRange(const QString& range);
    [[nodiscard]] QString expandedId() const { return m_expandedId.value_or(QString()); }

    [[nodiscard]] const QList<VercelDeployment>& deployments() const { return m_deployments; }
    [[nodiscard]] bool matchesFilters(const VercelDeployment& deployment) const;
    [[nodiscard]] QList<VercelDeployment> filteredDeployments() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool showLoadMore() const { return filteredDeployments().size() >= 50; }
    [[nodiscard]] QString actionResult() const { return m_actionResult.value_or(QString()); }
    [[nodiscard]] QString actionTone() const;
    [[nodiscard]] QString logTargetId() const { return m_logTarget ? m_logTarget->id : QString(); }
    [[nodiscard]] const std::optional<VercelDeployment>& logTarget() const { return m_logTarget; }
    [[nodiscard]] bool hasCancelTarget() const { return m_cancelTarget.has_value(); }
    [[nodiscard]] bool hasRedeployTarget() const { return m_redeployTarget.has_value(); }
    [[nodiscard]] QString redeployQuestion() const;
    [[nodiscard]] bool isRedeploying() const { return m_redeploying > 0; }

    // "42s build time", "3m 12s build time"; empty without both instants.
    [[nodiscard]] static QString buildTimeText(const VercelDeployment& deployment);

    Q_INVOKABLE void appear();
    Q_INVOKABLE void loadMore();
    [[nodiscard]] QCoro::Task<> loadDeploymentsTask(int limit);
    Q_INVOKABLE void toggleExpanded(const QString& id);
    Q_INVOKABLE void copyUrl(const QString& address);
    Q_INVOKABLE void viewLogs(const QString& id);
    Q_INVOKABLE void closeLogs();
    // The build-log sheet's model for the current log target.
    Q_INVOKABLE QObject* makeLogModel();
    Q_INVOKABLE void requestCancel(const QString& id);
    Q_INVOKABLE void confirmCancel();
    Q_INVOKABLE void keepDeployment();
    Q_INVOKABLE void requestRedeploy(const QString& id);
    Q_INVOKABLE void confirmRedeploy();
    Q_INVOKABLE void dismissRedeploy();
    [[nodiscard]] QCoro::Task<> performCancelTask(VercelDeployment deployment);
    [[nodiscard]] QCoro::Task<> performRedeployTask(VercelDeployment deployment);

signals:
    void stateChanged();

private:
    [[nodiscard]] std::optional<VercelDeployment> find(const QString& id) const;

    QString m_connectionId;
    QList<VercelDeployment> m_deployments;
    // Loads may overlap; each one clears the flag when it ends.
    bool m_isLoading = false;
    int m_redeploying = 0;
    QString m_statusFilter = QStringLiteral("All");
    QString m_branchFilter;
    QString m_dateRange = QStringLiteral("7d");
    std::optional<QString> m_expandedId;
    std::optional<VercelDeployment> m_logTarget;
    std::optional<QString> m_actionResult;
    std::optional<VercelDeployment> m_cancelTarget;
    std::optional<VercelDeployment> m_redeployTarget;
    std::chrono::milliseconds m_reloadDelay = std::chrono::seconds(2);
};

} // namespace pellory::vercel
