#include "integrations/vercel/tabs/VercelProjectsTabModel.h"

#include "core/text/WordCase.h"
#include "core/time/RelativeTime.h"
#include "integrations/vercel/VercelProjectViewModels.h"
#include "integrations/vercel/VercelScreenText.h"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

VercelProjectsTabModel::VercelProjectsTabModel(QObject* parent)
    : VercelViewModelBase(parent)
{
    connect(this, &VercelViewModelBase::changed, this, &VercelProjectsTabModel::stateChanged);
}

void VercelProjectsTabModel::setConnectionId(const QString& id)
{
    if (id == m_connectionId)
        return;
    m_connectionId = id;
    emit stateChanged();
}

QStringList VercelProjectsTabModel::statusFilters()
{
    return {u"All"_s, u"Active"_s, u"Errors"_s, u"Building"_s};
}

QString VercelProjectsTabModel::statusWord(const VercelProject& project)
{
    const auto production = project.productionDeployment();
    return production ? production->shownState() : u"UNKNOWN"_s;
}

bool VercelProjectsTabModel::matches(const QString& filter, const VercelProject& project)
{
    if (filter == "All"_L1)
        return true;
    if (!project.productionDeployment())
        return false;
    const QString word = statusWord(project);
    if (filter == "Active"_L1)
        return word == "READY"_L1;
    if (filter == "Errors"_L1)
        return word == "ERROR"_L1;
    if (filter == "Building"_L1)
        return word == "BUILDING"_L1 || word == "INITIALIZING"_L1 || word == "QUEUED"_L1;
    return false;
}

QString VercelProjectsTabModel::frameworkIcon(const std::optional<QString>& framework)
{
    if (!framework)
        return u"triangle.fill"_s;
    static const QHash<QString, QString> icons = {{u"nextjs"_s, u"n.square"_s}, {u"react"_s, u"atom"_s},
                                                  {u"vue"_s, u"v.square"_s},    {u"svelte"_s, u"s.square"_s},
                                                  {u"nuxt"_s, u"n.square.fill"_s}};
    return icons.value(framework->toLower(), u"triangle.fill"_s);
}

void VercelProjectsTabModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit stateChanged();
}

void VercelProjectsTabModel::setStatusFilter(const QString& filter)
{
    if (!statusFilters().contains(filter) || filter == m_statusFilter)
        return;
    m_statusFilter = filter;
    emit stateChanged();
}

QList<VercelProject> VercelProjectsTabModel::filteredProjects() const
{
    QList<VercelProject> out;
    for (const VercelProject& p : service().allProjects()) {
        if (!matches(m_statusFilter, p))
            continue;
        if (!m_searchText.isEmpty()) {
            const bool inName = p.name.contains(m_searchText, Qt::CaseInsensitive);
            const bool inRepo = p.link && p.link->repo && p.link->repo->contains(m_searchText, Qt::CaseInsensitive);
            if (!inName && !inRepo)
                continue;
        }
        out.append(p);
    }
    return out;
}

QVariantList VercelProjectsTabModel::rows() const
{
    QVariantList out;
    for (const VercelProject& p : filteredProjects()) {
        const QString word = statusWord(p);
        out.append(QVariantMap{
            {u"id"_s, p.id},
            {u"name"_s, p.name},
            {u"icon"_s, frameworkIcon(p.framework)},
            {u"repo"_s, p.link && p.link->repo ? *p.link->repo : QString()},
            {u"updated"_s, p.updatedAt ? u"Updated "_s + time::timeAgo(*p.updatedAt / 1000.0) : QString()},
            {u"status"_s, capitalizedWords(word)},
            {u"tone"_s, deploymentStateTone(word)},
        });
    }
    return out;
}

QString VercelProjectsTabModel::emptyTitle() const
{
    return m_searchText.isEmpty() ? u"No Projects"_s : u"No Results"_s;
}

QString VercelProjectsTabModel::emptySubtitle() const
{
    return m_searchText.isEmpty() ? u"Connect your Vercel account to see projects."_s : u"Try a different search term."_s;
}

void VercelProjectsTabModel::appear()
{
    if (!service().allProjects().isEmpty())
        return;
    m_load = TaskHandle::start("vercelProjectsLoad", [service = QPointer<VercelService>(&service())](std::stop_token) -> QCoro::Task<> {
        if (service)
            co_await service->refreshAll();
    });
}

QCoro::Task<> VercelProjectsTabModel::appearTask()
{
    appear();
    co_await m_load.join();
}

void VercelProjectsTabModel::choose(const QString& projectId)
{
    for (const VercelProject& p : service().allProjects())
        if (p.id == projectId) {
            m_selectedProject = p;
            emit stateChanged();
            return;
        }
}

void VercelProjectsTabModel::dismiss()
{
    m_selectedProject.reset();
    emit stateChanged();
}

QObject* VercelProjectsTabModel::makeDetailModel()
{
    if (!m_selectedProject)
        return nullptr;
    auto* model = new VercelProjectDetailViewModel;
    model->setService(&service());
    model->setProject(*m_selectedProject, m_connectionId);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

} // namespace pellory::vercel
