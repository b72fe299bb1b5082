#pragma once

#include "integrations/github/GitHubRecords.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::github {

class GitHubService;

// State of the new pull request sheet: title, head and base branches, a
// description and the draft choice; one POST per press, the outcome shown in
// place. Main thread.
class NewPRSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString owner READ owner CONSTANT)
    Q_PROPERTY(QString repo READ repo CONSTANT)
    Q_PROPERTY(QStringList branchNames READ branchNames CONSTANT)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString prBody READ prBody WRITE setPrBody NOTIFY prBodyChanged)
    // Indexes into `branches`; -1 for none ("Select branch").
    Q_PROPERTY(int headIndex READ headIndex WRITE setHeadIndex NOTIFY selectionChanged)
    Q_PROPERTY(int baseIndex READ baseIndex WRITE setBaseIndex NOTIFY selectionChanged)
    Q_PROPERTY(bool isDraft READ isDraft WRITE setDraft NOTIFY isDraftChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY canCreateChanged)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY isCreatingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasCreatedPR READ hasCreatedPR NOTIFY createdPRChanged)
    Q_PROPERTY(qint64 createdNumber READ createdNumber NOTIFY createdPRChanged)
    Q_PROPERTY(QUrl createdURL READ createdURL NOTIFY createdPRChanged)

public:
    explicit NewPRSheetModel(QObject* parent = nullptr);
    NewPRSheetModel(GitHubService& service, QString owner, QString repo, QList<GitHubBranch> branches,
                    QString defaultBranch, QObject* parent = nullptr);

    [[nodiscard]] QString owner() const { return m_owner; }
    [[nodiscard]] QString repo() const { return m_repo; }
    [[nodiscard]] QStringList branchNames() const;
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] QString prBody() const { return m_prBody; }
    void setPrBody(const QString& body);
    [[nodiscard]] int headIndex() const { return m_headIndex; }
    void setHeadIndex(int index);
    [[nodiscard]] int baseIndex() const { return m_baseIndex; }
    void setBaseIndex(int index);
    [[nodiscard]] bool isDraft() const { return m_isDraft; }
    void setDraft(bool draft);
    // A title (spaces count) and both branches; equal branches are allowed.
    [[nodiscard]] bool canCreate() const { return !m_title.isEmpty() && m_headIndex >= 0 && m_baseIndex >= 0; }
    [[nodiscard]] bool isCreating() const { return m_isCreating; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }
    [[nodiscard]] bool hasCreatedPR() const { return m_createdPR.has_value(); }
    [[nodiscard]] qint64 createdNumber() const { return m_createdPR ? m_createdPR->number : 0; }
    [[nodiscard]] QUrl createdURL() const;

    // The sheet came on screen: the first branch named like the default
    // branch becomes the base.
    Q_INVOKABLE void appear();
    // Starts createPR() on its own; the sheet closing does not stop it.
    Q_INVOKABLE void startCreate();
    QCoro::Task<> createPR();

signals:
    void titleChanged();
    void prBodyChanged();
    void selectionChanged();
    void isDraftChanged();
    void canCreateChanged();
    void isCreatingChanged();
    void errorMessageChanged();
    void createdPRChanged();

private:
    void changeGuarded(const std::function<void()>& change);
    void setCreating(bool creating);
    void setError(const QString& text);

    GitHubService* m_service = nullptr;
    QString m_owner;
    QString m_repo;
    QList<GitHubBranch> m_branches;
    QString m_defaultBranch;
    QString m_title;
    QString m_prBody;
    int m_headIndex = -1;
    int m_baseIndex = -1;
    bool m_isDraft = false;
    bool m_isCreating = false;
    QString m_errorMessage;
    std::optional<GitHubPR> m_createdPR;
};

} // namespace pellory::github
