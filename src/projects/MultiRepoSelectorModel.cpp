#include "projects/MultiRepoSelectorModel.h"

#include "projects/BrainServiceLink.h"

#include "core/async/TaskHandle.h"
#include "integrations/github/GitHubService.h"

using namespace Qt::StringLiterals;

namespace pellory::projects {

MultiRepoSelectorModel::MultiRepoSelectorModel(QObject* parent)
    : QObject(parent)
{
    // The shared services unless whoever made this set some meanwhile.
    QMetaObject::invokeMethod(this, [this] {
        if (!m_service)
            setService(&ProjectBrainService::shared());
        if (!m_github)
            m_github = &github::GitHubService::shared();
    }, Qt::QueuedConnection);
}

MultiRepoSelectorModel::MultiRepoSelectorModel(ProjectBrainService* service, github::GitHubService* github,
                                               QObject* parent)
    : QObject(parent)
    , m_github(github)
{
    setService(service);
}

void MultiRepoSelectorModel::setService(ProjectBrainService* service)
{
    if (relinkBrainService(m_service, m_connections, service, this,
                           {&ProjectBrainService::selectedReposChanged,
                            &ProjectBrainService::isAnalyzingAllChanged,
                            &ProjectBrainService::combinedBrainChanged}))
        emit changed();
}

void MultiRepoSelectorModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit changed();
}

void MultiRepoSelectorModel::setRepos(const QList<github::GitHubRepo>& repos)
{
    m_repos = repos;
    emit changed();
}

QList<github::GitHubRepo> MultiRepoSelectorModel::filteredRepos() const
{
    if (m_searchText.isEmpty())
        return m_repos;
    QList<github::GitHubRepo> list;
    for (const github::GitHubRepo& repo : m_repos)
        if (repo.name.contains(m_searchText, Qt::CaseInsensitive))
            list.append(repo);
    return list;
}

int MultiRepoSelectorModel::selectedCount() const
{
    return m_service ? m_service->selectedRepoCount() : 0;
}

QVariantList MultiRepoSelectorModel::rows() const
{
    QVariantList list;
    const bool roomLeft = selectedCount() < ProjectBrainService::maxSelectedRepos;
    for (const github::GitHubRepo& repo : filteredRepos()) {
        const bool selected = m_service && m_service->isRepoSelected(repo);
        list.append(QVariantMap{{u"name"_s, repo.name},
                                {u"description"_s, repo.description.value_or(QString())},
                                {u"isSelected"_s, selected},
                                {u"canSelect"_s, roomLeft || selected}});
    }
    return list;
}

QStringList MultiRepoSelectorModel::chips() const
{
    QStringList names;
    if (m_service)
        for (const github::GitHubRepo& repo : m_service->selectedRepos())
            names << repo.name;
    return names;
}

QString MultiRepoSelectorModel::rightPane() const
{
    if (!m_service)
        return u"empty"_s;
    if (m_service->hasCombinedBrain())
        return u"combined"_s;
    if (m_service->isAnalyzingAll())
        return u"analyzing"_s;
    return m_service->selectedRepoCount() > 0 ? u"ready"_s : u"empty"_s;
}

QCoro::Task<> MultiRepoSelectorModel::load()
{
    if (!m_github)
        m_github = &github::GitHubService::shared();
    QPointer<MultiRepoSelectorModel> self(this);
    m_isLoading = true;
    emit changed();
    std::optional<QList<github::GitHubRepo>> loaded;
    try {
        auto request = m_github->request<QList<github::GitHubRepo>>(
            u"user/repos?per_page=100&sort=updated&affiliation=owner,collaborator"_s);
        loaded = co_await std::move(request);
    } catch (const std::exception&) {
        // The client reports failures itself; the list stays as it was.
    }
    if (!self)
        co_return;
    if (loaded)
        m_repos = *loaded;
    m_isLoading = false;
    emit changed();
}

void MultiRepoSelectorModel::startLoading()
{
    startDetached("projects.brain.repos", load());
}

void MultiRepoSelectorModel::toggleRow(int row)
{
    const QList<github::GitHubRepo> list = filteredRepos();
    if (!m_service || row < 0 || row >= list.size())
        return;
    const github::GitHubRepo& repo = list[row];
    if (selectedCount() >= ProjectBrainService::maxSelectedRepos && !m_service->isRepoSelected(repo))
        return;
    m_service->toggleRepo(repo);
}

void MultiRepoSelectorModel::removeChip(int index)
{
    if (m_service && index >= 0 && index < m_service->selectedRepos().size())
        m_service->toggleRepo(m_service->selectedRepos().at(index));
}

void MultiRepoSelectorModel::analyzeAll()
{
    if (m_service && m_service->selectedRepoCount() > 0 && !m_service->isAnalyzingAll())
        startDetached("projects.brain.analyzeAll", m_service->analyzeAll());
}

} // namespace pellory::projects
