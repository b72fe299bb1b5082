#include "integrations/github/workspace/NewIssueSheetModel.h"

#include "core/async/TaskHandle.h"
#include "integrations/github/GitHubService.h"
#include "integrations/github/workspace/RepoPost.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>


using namespace Qt::StringLiterals;

namespace pellory::github {

NewIssueSheetModel::NewIssueSheetModel(QObject* parent)
    : QObject(parent)
    , m_service(&GitHubService::shared())
{
}

NewIssueSheetModel::NewIssueSheetModel(GitHubService& service, QString owner, QString repo, QObject* parent)
    : QObject(parent)
    , m_service(&service)
    , m_owner(std::move(owner))
    , m_repo(std::move(repo))
{
}

void NewIssueSheetModel::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

void NewIssueSheetModel::setIssueBody(const QString& body)
{
    if (body == m_issueBody)
        return;
    m_issueBody = body;
    emit issueBodyChanged();
}

QUrl NewIssueSheetModel::createdURL() const
{
    return m_createdIssue && m_createdIssue->htmlURL ? *m_createdIssue->htmlURL : QUrl();
}

void NewIssueSheetModel::startCreate()
{
    startDetached("github.newIssue", createIssue());
}

void NewIssueSheetModel::setCreating(bool creating)
{
    if (creating == m_isCreating)
        return;
    m_isCreating = creating;
    emit isCreatingChanged();
}

void NewIssueSheetModel::setError(const QString& text)
{
    if (text == m_errorMessage)
        return;
    m_errorMessage = text;
    emit errorMessageChanged();
}

QCoro::Task<> NewIssueSheetModel::createIssue()
{
    setCreating(true);
    setError({});
    QJsonObject json{{u"title"_s, m_title}};
    if (!m_issueBody.isEmpty())
        json.insert(u"body"_s, m_issueBody);
    const QByteArray body = QJsonDocument(json).toJson(QJsonDocument::Compact);
    // A sheet closed meanwhile shows the outcome nowhere.
    QPointer<NewIssueSheetModel> self(this);
    auto post = postToRepo<GitHubIssue>(*m_service, m_owner, m_repo, u"issues"_s, body);
    auto outcome = co_await std::move(post);
    if (!self)
        co_return;
    if (outcome.cancelled) {
        // Silent: the sheet only stops waiting.
        setCreating(false);
        co_return;
    }
    if (outcome.created) {
        m_createdIssue = std::move(outcome.created);
        emit createdIssueChanged();
    } else {
        setError(outcome.failure);
    }
    setCreating(false);
}

} // namespace pellory::github
