#pragma once

#include "integrations/github/GitHubRecords.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::github {

class GitHubService;

// State of the new issue sheet: a title and a description, one POST per
// press; the outcome is shown in place and the sheet stays open. Main thread.
class NewIssueSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString owner READ owner CONSTANT)
    Q_PROPERTY(QString repo READ repo CONSTANT)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString issueBody READ issueBody WRITE setIssueBody NOTIFY issueBodyChanged)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY isCreatingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasCreatedIssue READ hasCreatedIssue NOTIFY createdIssueChanged)
    // Number of the issue created last; 0 before the first.
    Q_PROPERTY(qint64 createdNumber READ createdNumber NOTIFY createdIssueChanged)
    // Its web page; empty when GitHub gave none.
    Q_PROPERTY(QUrl createdURL READ createdURL NOTIFY createdIssueChanged)

public:
    explicit NewIssueSheetModel(QObject* parent = nullptr);
    NewIssueSheetModel(GitHubService& service, QString owner, QString repo, QObject* parent = nullptr);

    [[nodiscard]] QString owner() const { return m_owner; }
    [[nodiscard]] QString repo() const { return m_repo; }
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] QString issueBody() const { return m_issueBody; }
    void setIssueBody(const QString& body);
    [[nodiscard]] bool isCreating() const { return m_isCreating; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }
    [[nodiscard]] bool hasCreatedIssue() const { return m_createdIssue.has_value(); }
    [[nodiscard]] qint64 createdNumber() const { return m_createdIssue ? m_createdIssue->number : 0; }
    [[nodiscard]] QUrl createdURL() const;

    // Starts createIssue() on its own; the sheet closing does not stop it.
    Q_INVOKABLE void startCreate();
    QCoro::Task<> createIssue();

signals:
    void titleChanged();
    void issueBodyChanged();
    void isCreatingChanged();
    void errorMessageChanged();
    void createdIssueChanged();

private:
    void setCreating(bool creating);
    void setError(const QString& text);

    GitHubService* m_service = nullptr;
    QString m_owner;
    QString m_repo;
    QString m_title;
    QString m_issueBody;
    bool m_isCreating = false;
    QString m_errorMessage;
    std::optional<GitHubIssue> m_createdIssue;
};

} // namespace pellory::github
