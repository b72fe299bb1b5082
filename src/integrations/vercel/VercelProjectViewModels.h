#pragma once

// The view models of one Vercel project's sheets: the project detail sheet
// with its rollback, the live build log and the deploy sheet.

#include "integrations/vercel/VercelAccountViewModels.h"
#include "integrations/vercel/VercelBuildLogStream.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace pellory::vercel {

// Where copied text goes (the system clipboard unless a test records it).
using ClipboardWriter = std::function<void(const QString&)>;
void setClipboardWriter(ClipboardWriter writer);
void writeClipboard(const QString& text);

// VercelProjectDetailSheet: deployments, variables and domains of a project,
// copy, build log, deploy and the rollback of production.
class VercelProjectDetailViewModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString projectName READ projectName NOTIFY stateChanged)
    Q_PROPERTY(QString repoText READ repoText NOTIFY stateChanged)
    Q_PROPERTY(QString selectedTab READ selectedTab WRITE setSelectedTab NOTIFY stateChanged)
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showSkeleton READ showSkeleton NOTIFY stateChanged)
    Q_PROPERTY(QVariantList deployments READ deploymentRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList envVars READ envVarRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList domains READ domainRows NOTIFY stateChanged)
    Q_PROPERTY(QString actionResult READ actionResult NOTIFY stateChanged)
    Q_PROPERTY(QString actionTone READ actionTone NOTIFY stateChanged)
    Q_PROPERTY(bool isRollingBack READ isRollingBack NOTIFY stateChanged)
    Q_PROPERTY(bool hasRollbackTarget READ hasRollbackTarget NOTIFY stateChanged)
    Q_PROPERTY(QString rollbackMessage READ rollbackMessage NOTIFY stateChanged)

public:
    explicit VercelProjectDetailViewModel(QObject* parent = nullptr);

    void setProject(const VercelProject& project, const QString& connectionId);
    [[nodiscard]] const VercelProject& project() const { return m_project; }
    [[nodiscard]] const QString& connectionId() const { return m_connectionId; }
    // The 3 s pause before the reload that follows a rollback.
    void setReloadDelay(std::chrono::milliseconds delay) { m_reloadDelay = delay; }

    [[nodiscard]] QString projectName() const { return m_project.name; }
    [[nodiscard]] QString repoText() const;
    [[nodiscard]] static QStringList tabs();
    [[nodiscard]] QString selectedTab() const { return m_selectedTab; }
    void setSelectedTab(const QString& tab);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool showSkeleton() const { return m_isLoading && m_deployments.isEmpty(); }
    [[nodiscard]] const QList<VercelDeployment>& deployments() const { return m_deployments; }
    [[nodiscard]] const QList<VercelEnvVar>& envVars() const { return m_envVars; }
    [[nodiscard]] const QList<VercelDomain>& domains() const { return m_domains; }
    [[nodiscard]] QVariantList deploymentRows() const;
    [[nodiscard]] QVariantList envVarRows() const;
    [[nodiscard]] QVariantList domainRows() const;
    [[nodiscard]] QString actionResult() const { return m_actionResult.value_or(QString()); }
    [[nodiscard]] QString actionTone() const;
    [[nodiscard]] bool isRollingBack() const { return m_isRollingBack; }
    // The one deployment a rollback may go to: the most recent READY
    // production deployment older than the current production one.
    [[nodiscard]] std::optional<VercelDeployment> rollbackCandidate() const;
    [[nodiscard]] bool hasRollbackTarget() const { return m_rollbackTarget.has_value(); }
    [[nodiscard]] QString rollbackMessage() const;

    Q_INVOKABLE void loadData();
    [[nodiscard]] QCoro::Task<> loadDataTask();
    // Presents the confirmation for the deployment with this id, when it is the candidate.
    Q_INVOKABLE void requestRollback(const QString& deploymentId);
    Q_INVOKABLE void cancelRollback();
    Q_INVOKABLE void confirmRollback();
    [[nodiscard]] QCoro::Task<> rollbackTask(VercelDeployment deployment);
    Q_INVOKABLE void copyUrl(const QString& address);

signals:
    void stateChanged();

private:
    VercelProject m_project;
    QString m_connectionId;
    QString m_selectedTab = QStringLiteral("Deployments");
    QList<VercelDeployment> m_deployments;
    QList<VercelEnvVar> m_envVars;
    QList<VercelDomain> m_domains;
    bool m_isLoading = false;
    bool m_isRollingBack = false;
    std::optional<VercelDeployment> m_rollbackTarget;
    std::optional<QString> m_actionResult;
    std::chrono::milliseconds m_reloadDelay = std::chrono::seconds(3);
};

// The lines of a build log, for a list that builds its rows lazily.
class VercelBuildLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TimeRole = Qt::UserRole + 1, PayloadRole, IsErrorRole, IdRole };
    using QAbstractListModel::QAbstractListModel;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void append(const VercelBuildLog& line);
    void append(const QList<VercelBuildLog>& lines);
    [[nodiscard]] const QList<VercelBuildLog>& lines() const { return m_lines; }
    // Hour, minute and second of a line's time in the user's locale.
    [[nodiscard]] static QString timeText(double createdMs);

private:
    QList<VercelBuildLog> m_lines;
};

// VercelBuildLogSheet: one deployment's log, followed live while the sheet is open.
class VercelBuildLogViewModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString branch READ branch NOTIFY stateChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateChanged)
    Q_PROPERTY(QString stateTone READ stateTone NOTIFY stateChanged)
    Q_PROPERTY(QString startedText READ startedText NOTIFY stateChanged)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY stateChanged)
    Q_PROPERTY(QString streamError READ streamError NOTIFY stateChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY stateChanged)
    Q_PROPERTY(QAbstractListModel* logs READ logs CONSTANT)

public:
    explicit VercelBuildLogViewModel(QObject* parent = nullptr);
    ~VercelBuildLogViewModel() override;

    void setDeployment(const VercelDeployment& deployment, const QString& connectionId);
    [[nodiscard]] QString title() const { return m_deployment.name.value_or(QStringLiteral("Build Logs")); }
    [[nodiscard]] QString branch() const;
    [[nodiscard]] QString stateText() const { return m_deployment.shownState(); }
    [[nodiscard]] QString stateTone() const;
    [[nodiscard]] QString startedText() const;
    [[nodiscard]] bool isStreaming() const { return m_isStreaming; }
    [[nodiscard]] QString streamError() const { return m_streamError.value_or(QString()); }
    [[nodiscard]] int lineCount() const { return m_model.rowCount(); }
    [[nodiscard]] QAbstractListModel* logs() { return &m_model; }
    [[nodiscard]] const QList<VercelBuildLog>& lines() const { return m_model.lines(); }
    // "[type] payload" per line ("log" without a type), joined by line feeds.
    [[nodiscard]] QString copyText() const;

    // Opens the stream and appends its lines until it ends or the sheet closes.
    Q_INVOKABLE void start();
    // Stops reading and aborts the request.
    Q_INVOKABLE void close();
    Q_INVOKABLE void copyLogs();

signals:
    void stateChanged();

private:
    static QCoro::Task<> consume(VercelBuildLogViewModel* self, std::stop_token stop);

    VercelDeployment m_deployment;
    QString m_connectionId;
    VercelBuildLogModel m_model;
    bool m_isStreaming = false;
    std::optional<QString> m_streamError;
    std::unique_ptr<VercelBuildLogStream> m_stream;
    TaskHandle m_task;
};

// VercelDeploySheet: deploy a branch of the project's linked repository.
class VercelDeployViewModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString projectName READ projectName NOTIFY stateChanged)
    Q_PROPERTY(bool hasGitLink READ hasGitLink NOTIFY stateChanged)
    Q_PROPERTY(QString repoText READ repoText NOTIFY stateChanged)
    Q_PROPERTY(QString branch READ branch WRITE setBranch NOTIFY stateChanged)
    Q_PROPERTY(bool isDeploying READ isDeploying NOTIFY stateChanged)
    Q_PROPERTY(QString result READ result NOTIFY stateChanged)
    Q_PROPERTY(QString triggeredId READ triggeredId NOTIFY stateChanged)
    Q_PROPERTY(bool canDeploy READ canDeploy NOTIFY stateChanged)

public:
    explicit VercelDeployViewModel(QObject* parent = nullptr);
    void setProject(const VercelProject& project, const QString& connectionId);

    [[nodiscard]] QString projectName() const { return m_project.name; }
    [[nodiscard]] bool hasGitLink() const { return m_project.link.has_value(); }
    [[nodiscard]] QString repoText() const;
    [[nodiscard]] QString branch() const { return m_branch; }
    void setBranch(const QString& branch);
    [[nodiscard]] bool isDeploying() const { return m_isDeploying; }
    [[nodiscard]] QString result() const { return m_result.value_or(QString()); }
    [[nodiscard]] QString triggeredId() const { return m_triggered ? m_triggered->id : QString(); }
    [[nodiscard]] bool canDeploy() const { return !m_branch.isEmpty() && !m_isDeploying && !m_triggered; }

    Q_INVOKABLE void triggerDeploy();
    [[nodiscard]] QCoro::Task<> triggerDeployTask();
    Q_INVOKABLE void openGitSettings();

signals:
    void stateChanged();

private:
    VercelProject m_project;
    QString m_connectionId;
    QString m_branch = QStringLiteral("main");
    bool m_isDeploying = false;
    std::optional<QString> m_result;
    std::optional<VercelDeployment> m_triggered;
};

} // namespace pellory::vercel
