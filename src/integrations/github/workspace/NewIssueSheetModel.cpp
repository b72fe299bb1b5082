#include "integrations/github/workspace/NewIssueSheetModel.h"

#include "core/async/Cancelled.h"
#include "core/async/TaskHandle.h"
#include "core/http/UrlEncoding.h"
#include "integrations/github/GitHubError.h"
#include "integrations/github/GitHubService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <exception>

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
    const QString path = u"repos/"_s + http::encodePathSegment(m_owner) + u'/' + http::encodePathSegment(m_repo)
        + u"/issues"_s;
    // A sheet closed meanwhile shows the outcome nowhere.
    QPointer<NewIssueSheetModel> self(this);
    QString failure;
    bool cancelled = false;
    std::optional<GitHubIssue> created;
    try {
        auto request = m_service->request<GitHubIssue>(path, QByteArrayLiteral("POST"), body);
        created = co_await std::move(request);
    } catch (const GitHubError& error) {
        failure = error.description();
    } catch (const Cancelled&) {
        cancelled = true;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (cancelled) {
        // Silent: the sheet only stops waiting.
        setCreating(false);
        co_return;
    }
    if (created) {
        m_createdIssue = std::move(created);
        emit createdIssueChanged();
    } else {
        setError(failure);
    }
    setCreating(false);
}

} // namespace pellory::github
