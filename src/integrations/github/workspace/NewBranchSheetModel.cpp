#include "integrations/github/workspace/NewBranchSheetModel.h"

#include "core/async/Cancelled.h"
#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "core/http/UrlEncoding.h"
#include "integrations/github/GitHubError.h"
#include "integrations/github/GitHubService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <chrono>
#include <exception>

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
    const QString path = u"repos/"_s + http::encodePathSegment(m_owner) + u'/' + http::encodePathSegment(m_repo)
        + u"/git/refs"_s;
    // A sheet closed meanwhile shows the outcome nowhere.
    QPointer<NewBranchSheetModel> self(this);
    QString failure;
    bool cancelled = false;
    std::optional<GitHubRef> created;
    try {
        auto request = m_service->request<GitHubRef>(path, QByteArrayLiteral("POST"), body);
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
    if (!created) {
        setError(failure);
        setCreating(false);
        co_return;
    }
    m_successMessage = u"Created branch: "_s + created->ref;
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
