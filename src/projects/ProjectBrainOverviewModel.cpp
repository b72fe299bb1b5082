#include "projects/ProjectBrainOverviewModel.h"

#include "projects/BrainServiceLink.h"

#include "core/async/TaskHandle.h"
#include "core/json/Json.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "integrations/github/GitHubService.h"
#include "projects/ContextExport.h"
#include "projects/ProjectBrainService.h"

using namespace Qt::StringLiterals;

namespace pellory::projects {

namespace {

QString relative(const QDateTime& date)
{
    return time::relativePhrase(date, time::RelativePresentation::Named, time::RelativeUnits::Wide, time::now());
}

} // namespace

ProjectBrainOverviewModel::ProjectBrainOverviewModel(QObject* parent)
    : QObject(parent)
{
    adoptSharedBrainServiceLater(this);
}

void ProjectBrainOverviewModel::setService(ProjectBrainService* service)
{
    if (relinkBrainService(m_service, m_connections, service, this,
                           {&ProjectBrainService::brainsChanged,
                            &ProjectBrainService::isAnalyzingChanged}))
        emit changed();
}

void ProjectBrainOverviewModel::setRepoJson(const QJsonObject& json)
{
    try {
        setRepo(json::decode<github::GitHubRepo>(json, github::GitHubService::dateRule()));
    } catch (const std::exception&) {
        setRepo({});
    }
}

void ProjectBrainOverviewModel::setRepo(const github::GitHubRepo& repo)
{
    m_repo = repo;
    emit changed();
}

QString ProjectBrainOverviewModel::content() const
{
    if (!m_service)
        return u"empty"_s;
    if (m_service->isAnalyzing())
        return u"loading"_s;
    return m_service->brains().contains(m_repo.fullName) ? u"brain"_s : u"empty"_s;
}

#define BRAIN_OR(fallback)                                                              \
    const std::optional<ProjectBrain> brain = m_service ? m_service->brain(m_repo.fullName) : std::nullopt; \
    if (!brain)                                                                         \
        return fallback;

QString ProjectBrainOverviewModel::summary() const
{
    BRAIN_OR(QString())
    return brain->summary;
}

QString ProjectBrainOverviewModel::stateText() const
{
    BRAIN_OR(projects::stateText(CodebaseState::unknown))
    return projects::stateText(brain->stateOfCodebase);
}

QString ProjectBrainOverviewModel::stateColor() const
{
    BRAIN_OR(u"secondaryLabel"_s)
    switch (brain->stateOfCodebase) {
    case CodebaseState::healthy: return u"hvSuccess"_s;
    case CodebaseState::inProgress: return u"hvWarning"_s;
    case CodebaseState::needsAttention: return u"hvDanger"_s;
    case CodebaseState::unknown: break;
    }
    return u"secondaryLabel"_s;
}

QVariantList ProjectBrainOverviewModel::recentItems() const
{
    BRAIN_OR({})
    QVariantList items;
    for (const RecentActivityItem& item : brain->recentActivity.mid(0, 3))
        items.append(QVariantMap{{u"text"_s, item.plainEnglish}, {u"when"_s, relative(item.date)}});
    return items;
}

QStringList ProjectBrainOverviewModel::knownIssues() const
{
    BRAIN_OR({})
    return brain->knownIssues;
}

QStringList ProjectBrainOverviewModel::techStack() const
{
    BRAIN_OR({})
    return brain->techStack;
}

QString ProjectBrainOverviewModel::lastAnalyzedText() const
{
    BRAIN_OR(QString())
    return brain->lastAnalyzed ? u"Last analyzed "_s + relative(*brain->lastAnalyzed) : QString();
}

#undef BRAIN_OR

void ProjectBrainOverviewModel::saveSummary(const QString& text)
{
    if (!m_service)
        return;
    std::optional<ProjectBrain> brain = m_service->brain(m_repo.fullName);
    if (!brain)
        return;
    brain->summary = text;
    m_service->setBrain(m_repo.fullName, *brain);
    // Kept at once, so an edit survives a restart without a later analysis.
    m_service->saveBrains();
}

void ProjectBrainOverviewModel::analyze()
{
    if (m_service)
        startDetached("projects.brain.analyze", m_service->analyze(m_repo));
}

} // namespace pellory::projects
