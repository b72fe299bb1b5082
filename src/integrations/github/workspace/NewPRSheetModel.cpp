#include "integrations/github/workspace/NewPRSheetModel.h"

#include "core/async/TaskHandle.h"
#include "integrations/github/GitHubService.h"
#include "integrations/github/workspace/RepoPost.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <functional>

using namespace Qt::StringLiterals;

namespace pellory::github {

NewPRSheetModel::NewPRSheetModel(QObject* parent)
    : QObject(parent)
    , m_service(&GitHubService::shared())
{
}

NewPRSheetModel::NewPRSheetModel(GitHubService& service, QString owner, QString repo, QList<GitHubBranch> branches,
                                 QString defaultBranch, QObject* parent)
    : QObject(parent)
    , m_service(&service)
    , m_owner(std::move(owner))
    , m_repo(std::move(repo))
    , m_branches(std::move(branches))
    , m_defaultBranch(std::move(defaultBranch))
{
}

QStringList NewPRSheetModel::branchNames() const
{
    QStringList names;
    for (const GitHubBranch& branch : m_branches)
        names.append(branch.name);
    return names;
}

void NewPRSheetModel::changeGuarded(const std::function<void()>& change)
{
    const bool could = canCreate();
    change();
    if (could != canCreate())
        emit canCreateChanged();
}

void NewPRSheetModel::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    changeGuarded([&] { m_title = title; });
    emit titleChanged();
}

void NewPRSheetModel::setPrBody(const QString& body)
{
    if (body == m_prBody)
        return;
    m_prBody = body;
    emit prBodyChanged();
}

void NewPRSheetModel::setHeadIndex(int index)
{
    const int clamped = index >= 0 && index < m_branches.size() ? index : -1;
    if (clamped == m_headIndex)
        return;
    changeGuarded([&] { m_headIndex = clamped; });
    emit selectionChanged();
}

void NewPRSheetModel::setBaseIndex(int index)
{
    const int clamped = index >= 0 && index < m_branches.size() ? index : -1;
    if (clamped == m_baseIndex)
        return;
    changeGuarded([&] { m_baseIndex = clamped; });
    emit selectionChanged();
}

void NewPRSheetModel::setDraft(bool draft)
{
    if (draft == m_isDraft)
        return;
    m_isDraft = draft;
    emit isDraftChanged();
}

QUrl NewPRSheetModel::createdURL() const
{
    return m_createdPR && m_createdPR->htmlURL ? *m_createdPR->htmlURL : QUrl();
}

void NewPRSheetModel::appear()
{
    // Branches match by name; the first of equal names wins.
    int found = -1;
    for (int i = 0; i < m_branches.size(); ++i) {
        if (m_branches[i].name == m_defaultBranch) {
            found = i;
            break;
        }
    }
    setBaseIndex(found);
}

void NewPRSheetModel::startCreate()
{
    startDetached("github.newPullRequest", createPR());
}

void NewPRSheetModel::setCreating(bool creating)
{
    if (creating == m_isCreating)
        return;
    m_isCreating = creating;
    emit isCreatingChanged();
}

void NewPRSheetModel::setError(const QString& text)
{
    if (text == m_errorMessage)
        return;
    m_errorMessage = text;
    emit errorMessageChanged();
}

QCoro::Task<> NewPRSheetModel::createPR()
{
    if (m_headIndex < 0 || m_baseIndex < 0)
        co_return;
    setCreating(true);
    setError({});
    QJsonObject json{
        {u"title"_s, m_title},
        {u"head"_s, m_branches.at(m_headIndex).name},
        {u"base"_s, m_branches.at(m_baseIndex).name},
        {u"draft"_s, m_isDraft},
    };
    if (!m_prBody.isEmpty())
        json.insert(u"body"_s, m_prBody);
    const QByteArray body = QJsonDocument(json).toJson(QJsonDocument::Compact);
    // A sheet closed meanwhile shows the outcome nowhere.
    QPointer<NewPRSheetModel> self(this);
    auto post = postToRepo<GitHubPR>(*m_service, m_owner, m_repo, u"pulls"_s, body);
    auto outcome = co_await std::move(post);
    if (!self)
        co_return;
    if (outcome.cancelled) {
        setCreating(false);
        co_return;
    }
    if (outcome.created) {
        m_createdPR = std::move(outcome.created);
        emit createdPRChanged();
    } else {
        setError(outcome.failure);
    }
    setCreating(false);
}

} // namespace pellory::github
