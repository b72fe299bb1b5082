#include "integrations/github/workspace/NewBranchSheetModel.h"

#include "core/async/Cancelled.h"
#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "integrations/github/GitHubService.h"
#include "integrations/github/workspace/RepoPost.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace pellory::github {

NewBranchSheetModel::NewBranchSheetModel(QObject* parent)
    : QObject(parent)
    , m_service(&GitHubService::shared())
{
}

NewBranchSheetModel::NewBranchSheetModel(GitHubService& service, QString owner, QString repo,
                                         QList<GitHubBranch> branches, QObject* parent)
    : QObject(parent)
    , m_service(&service)
    , m_owner(std::move(owner))
    , m_repo(std::move(repo))
    , m_branches(std::move(branches))
{
}

QStringList NewBranchSheetModel::branchNames() const
{
    QStringList names;
    for (const GitHubBranch& branch : m_branches)
        names.append(branch.name);
    return names;
}

void NewBranchSheetModel::setBranchName(const QString& name)
{
    if (name == m_branchName)
        return;
    const bool could = canCreate();
    m_branchName = name;
    emit branchNameChanged();
    if (could != canCreate())
        emit canCreateChanged();
}

void NewBranchSheetModel::setBaseIndex(int index)
{
    const int clamped = index >= 0 && index < m_branches.size() ? index : -1;
    if (clamped == m_baseIndex)
        return;
    const bool could = canCreate();
    m_baseIndex = clamped;
    emit baseIndexChanged();
    if (could != canCreate())
        emit canCreateChanged();
}

void NewBranchSheetModel::appear()
{
    setBaseIndex(m_branches.isEmpty() ? -1 : 0);
}

void NewBranchSheetModel::startCreate()
{
    startDetached("github.newBranch", createBranch());
}

void NewBranchSheetModel::setCreating(bool creating)
{
    if (creating == m_isCreating)
        return;
    m_isCreating = creating;
    emit isCreatingChanged();
}

void NewBranchSheetModel::setError(const QString& text)
{
    if (text == m_errorMessage)
        return;
    m_errorMessage = text;
    emit errorMessageChanged();
}

QCoro::Task<> NewBranchSheetModel::createBranch()
{
    const GitHubBranch* base = m_baseIndex >= 0 ? &m_branches.at(m_baseIndex) : nullptr;
    if (!base || !base->commit) {
        setError(u"No base branch SHA available"_s);
        co_return;
    }
    setCreating(true);
    setError({});
    // The name travels only in the body, exactly as typed.
    const QByteArray body = QJsonDocument(QJsonObject{
                                              {u"ref"_s, u"refs/heads/"_s + m_branchName},
                                              {u"sha"_s, base->commit->sha},
                                          })
                                .toJson(QJsonDocument::Compact);
    // A sheet closed meanwhile shows the outcome nowhere.
    QPointer<NewBranchSheetModel> self(this);
    auto post = postToRepo<GitHubRef>(*m_service, m_owner, m_repo, u"git/refs"_s, body);
    auto outcome = co_await std::move(post);
    if (!self)
        co_return;
    if (outcome.cancelled) {
        // Silent: the sheet only stops waiting.
        setCreating(false);
        co_return;
    }
    if (!outcome.created) {
        setError(outcome.failure);
        setCreating(false);
        co_return;
    }
    m_successMessage = u"Created branch: "_s + outcome.created->ref;
    emit successMessageChanged();
    try {
        co_await sleepFor(1s, std::stop_token{});
    } catch (const Cancelled&) {
    }
    if (!self)
        co_return;
    emit dismissRequested();
    setCreating(false);
}

} // namespace pellory::github
