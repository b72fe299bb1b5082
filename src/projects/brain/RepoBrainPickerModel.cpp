#include "projects/brain/RepoBrainPickerModel.h"

#include "core/async/TaskHandle.h"
#include "integrations/github/GitHubService.h"
#include "projects/brain/BrainScreenService.h"
#include "state/AppNotifications.h"
#include "state/AppState.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace pellory::projects {

RepoBrainPickerModel::RepoBrainPickerModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , m_deps(deps)
{
    connect(&appState(), &AppState::githubTokenChanged, this, &RepoBrainPickerModel::hasTokenChanged);
    if (AppNotifications* notifications = AppNotifications::shared())
        connect(notifications, &AppNotifications::githubCredentialsChanged, this, &RepoBrainPickerModel::loadRepos);
}

RepoBrainPickerModel::~RepoBrainPickerModel() = default;

AppState& RepoBrainPickerModel::appState() const
{
    return m_deps.appState ? *m_deps.appState : *AppState::shared();
}

github::GitHubService& RepoBrainPickerModel::github() const
{
    return m_deps.github ? *m_deps.github : github::GitHubService::shared();
}

bool RepoBrainPickerModel::hasToken() const
{
    return !appState().githubToken().isEmpty();
}

void RepoBrainPickerModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit reposChanged();
}

QList<github::GitHubRepo> RepoBrainPickerModel::filteredRepos() const
{
    if (m_searchText.isEmpty())
        return m_repos;
    QList<github::GitHubRepo> kept;
    for (const github::GitHubRepo& repo : m_repos) {
        if (repo.name.contains(m_searchText, Qt::CaseInsensitive)
            || repo.description.value_or(QString()).contains(m_searchText, Qt::CaseInsensitive))
            kept.append(repo);
    }
    return kept;
}

QVariantList RepoBrainPickerModel::filteredRepoValues() const
{
    QVariantList list;
    for (const github::GitHubRepo& repo : filteredRepos())
        list.append(QVariantMap{{u"id"_s, repo.id}, {u"name"_s, repo.name},
                                {u"description"_s, repo.description.value_or(QString())}});
    return list;
}

void RepoBrainPickerModel::loadRepos()
{
    if (!hasToken())
        return;
    m_isLoading = true;
    emit reposChanged();
    const std::weak_ptr<int> alive = m_alive;
    startDetached("brain-repos", [this, alive]() -> QCoro::Task<> {
        QList<github::GitHubRepo> repos;
        try {
            const QString path = u"user/repos?per_page=100&sort=updated&affiliation=owner,collaborator"_s;
            repos = co_await github().request<QList<github::GitHubRepo>>(path);
        } catch (const std::exception&) {
            repos.clear();
        }
        if (alive.expired())
            co_return;
        m_repos = std::move(repos);
        m_isLoading = false;
        emit reposChanged();
    });
}

void RepoBrainPickerModel::selectRepo(qint64 id)
{
    if (!m_deps.service)
        return;
    for (const github::GitHubRepo& repo : m_repos) {
        if (repo.id != id)
            continue;
        m_deps.service->setSelectedRepo(repo);
        if (!m_deps.service->hasBrain(repo.fullName))
            m_deps.service->startAnalysis(repo);
        return;
    }
}

} // namespace pellory::projects
