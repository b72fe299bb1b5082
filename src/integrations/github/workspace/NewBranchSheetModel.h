#pragma once

#include "integrations/github/GitHubRecords.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::github {

class GitHubService;

// State of the new branch sheet: a name and a base branch, and one POST of
// the reference on GitHub. Main thread.
class NewBranchSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString owner READ owner CONSTANT)
    Q_PROPERTY(QString repo READ repo CONSTANT)
    Q_PROPERTY(QStringList branchNames READ branchNames CONSTANT)
    Q_PROPERTY(QString branchName READ branchName WRITE setBranchName NOTIFY branchNameChanged)
    // Index into `branches`; -1 for none ("Select base branch").
    Q_PROPERTY(int baseIndex READ baseIndex WRITE setBaseIndex NOTIFY baseIndexChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY canCreateChanged)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY isCreatingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString successMessage READ successMessage NOTIFY successMessageChanged)

public:
    explicit NewBranchSheetModel(QObject* parent = nullptr);
    NewBranchSheetModel(GitHubService& service, QString owner, QString repo, QList<GitHubBranch> branches,
                        QObject* parent = nullptr);

    [[nodiscard]] QString owner() const { return m_owner; }
    [[nodiscard]] QString repo() const { return m_repo; }
    [[nodiscard]] QStringList branchNames() const;
    [[nodiscard]] QString branchName() const { return m_branchName; }
    void setBranchName(const QString& name);
    [[nodiscard]] int baseIndex() const { return m_baseIndex; }
    void setBaseIndex(int index);
    // A name (spaces count) and a base; nothing else is checked.
    [[nodiscard]] bool canCreate() const { return !m_branchName.isEmpty() && m_baseIndex >= 0; }
    [[nodiscard]] bool isCreating() const { return m_isCreating; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString successMessage() const { return m_successMessage; }

    // The sheet came on screen: the first branch given becomes the base.
    Q_INVOKABLE void appear();
    // Starts createBranch() on its own; the sheet closing does not stop it.
    Q_INVOKABLE void startCreate();
    // Sends the reference; on success shows the confirmation for a second
    // and asks to be dismissed, on failure keeps the error text.
    QCoro::Task<> createBranch();

signals:
    void branchNameChanged();
    void baseIndexChanged();
    void canCreateChanged();
    void isCreatingChanged();
    void errorMessageChanged();
    void successMessageChanged();
    void dismissRequested();

private:
    void setCreating(bool creating);
    void setError(const QString& text);

    GitHubService* m_service = nullptr;
    QString m_owner;
    QString m_repo;
    QList<GitHubBranch> m_branches;
    QString m_branchName;
    int m_baseIndex = -1;
    bool m_isCreating = false;
    QString m_errorMessage;
    QString m_successMessage;
};

} // namespace pellory::github
