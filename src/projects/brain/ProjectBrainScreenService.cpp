#include "projects/brain/ProjectBrainScreenService.h"

#include "integrations/github/GitHubService.h"
#include "projects/MultiRepoSelectorModel.h"
#include "projects/ProjectBrainService.h"

namespace pellory::projects {

ProjectBrainScreenService::ProjectBrainScreenService(ProjectBrainService* brain, QObject* parent)
    : BrainScreenService(parent)
    , m_brain(brain)
{
    connect(brain, &ProjectBrainService::selectedRepoChanged, this, &BrainScreenService::selectedRepoChanged);
    connect(brain, &ProjectBrainService::multiRepoEnabledChanged, this,
            &BrainScreenService::multiRepoEnabledChanged);
    connect(brain, &ProjectBrainService::isAnalyzingChanged, this, &BrainScreenService::isAnalyzingChanged);
}

QJsonObject ProjectBrainScreenService::selectedRepoJson() const
{
    const std::optional<github::GitHubRepo> repo = selectedRepo();
    return repo ? repo->toJson() : QJsonObject();
}

std::optional<github::GitHubRepo> ProjectBrainScreenService::selectedRepo() const
{
    return m_brain ? m_brain->selectedRepo() : std::nullopt;
}

void ProjectBrainScreenService::setSelectedRepo(const github::GitHubRepo& repo)
{
    if (m_brain)
        m_brain->setSelectedRepo(repo);
}

bool ProjectBrainScreenService::multiRepoEnabled() const
{
    return m_brain && m_brain->multiRepoEnabled();
}

void ProjectBrainScreenService::setMultiRepoEnabled(bool enabled)
{
    if (m_brain)
        m_brain->setMultiRepoEnabled(enabled);
}

bool ProjectBrainScreenService::isAnalyzing() const
{
    return m_brain && m_brain->isAnalyzing();
}

bool ProjectBrainScreenService::hasBrain(const QString& fullName) const
{
    return m_brain && m_brain->brains().contains(fullName);
}

QCoro::Task<> ProjectBrainScreenService::analyze(github::GitHubRepo repo)
{
    if (m_brain)
        return m_brain->analyze(std::move(repo));
    return []() -> QCoro::Task<> { co_return; }();
}

QObject* ProjectBrainScreenService::makeMultiRepoModel(QObject* owner)
{
    github::GitHubService* source = pickerGitHub ? pickerGitHub : &github::GitHubService::shared();
    return new MultiRepoSelectorModel(m_brain, source, owner);
}

} // namespace pellory::projects
