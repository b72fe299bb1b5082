#include "integrations/vercel/VercelPickerViewModels.h"

#include "data/database/DatabaseQueue.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "integrations/vercel/VercelScreenText.h"
#include "state/AppState.h"

#include <QCollator>
#include <QDebug>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

bool nameMatches(const QString& name, const QString& search)
{
    if (search.isEmpty())
        return true;
    // Case folded in the user's locale; the text is searched as it was typed.
    const QLocale locale;
    return locale.toLower(name).contains(locale.toLower(search));
}

// ---- link ----

VercelLinkViewModel::VercelLinkViewModel(QObject* parent)
    : VercelViewModelBase(parent)
{
}

data::HVDatabase& VercelLinkViewModel::database() const
{
    return m_database ? *m_database : data::HVDatabase::shared();
}

void VercelLinkViewModel::setVercelProject(const VercelProject& project)
{
    m_vercelProject = project;
    emit stateChanged();
}

void VercelLinkViewModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    emit stateChanged();
}

QList<data::HVProject> VercelLinkViewModel::filteredProjects() const
{
    QList<data::HVProject> out;
    for (const data::HVProject& p : m_projects)
        if (nameMatches(p.name, m_search))
            out.append(p);
    return out;
}

std::optional<data::HVProject> VercelLinkViewModel::linkedProject() const
{
    for (const data::HVProject& p : m_projects)
        if (p.vercelProjectId == m_vercelProject.id)
            return p;
    return std::nullopt;
}

QString VercelLinkViewModel::linkedName() const
{
    const auto linked = linkedProject();
    return linked ? linked->name : QString();
}

QVariantList VercelLinkViewModel::rows() const
{
    QVariantList out;
    for (const data::HVProject& p : filteredProjects()) {
        const bool here = p.vercelProjectId == m_vercelProject.id;
        out.append(QVariantMap{
            {u"id"_s, p.id},
            {u"name"_s, p.name},
            {u"status"_s, capitalizedWords(data::rawValue(p.status))},
            {u"linkedHere"_s, here},
            {u"linkedElsewhere"_s, p.vercelProjectId.has_value() && !here},
        });
    }
    return out;
}

void VercelLinkViewModel::load()
{
    startDetached("vercelLinkLoad", loadTask());
}

QCoro::Task<> VercelLinkViewModel::loadTask()
{
    QPointer<VercelLinkViewModel> self(this);
    try {
        QList<data::HVProject> projects = co_await database().dbQueue().readAsync([](data::DatabaseConnection& c) {
            return data::fetchAllRecords<data::HVProject>(c, {data::RecordOrder{u"created_at"_s, true}});
        });
        if (!self)
            co_return;
        m_projects = std::move(projects);
        emit stateChanged();
    } catch (const std::exception& error) {
        qInfo().noquote() << u"[ProjectStore] Load error: "_s + QString::fromUtf8(error.what());
    }
}

QCoro::Task<> VercelLinkViewModel::save(data::HVProject project)
{
    project.updatedAt = QDateTime::currentDateTimeUtc();
    for (data::HVProject& p : m_projects)
        if (p.id == project.id)
            p = project;
    emit stateChanged();
    try {
        // Named, not a temporary of the co_await expression: GCC 12 destroys
        // the captures of such a temporary twice.
        const auto write = [project](data::DatabaseConnection& c) { return data::updateRecord(c, project); };
        co_await database().dbQueue().writeAsync(write);
    } catch (const std::exception& error) {
        qInfo().noquote() << u"[ProjectStore] Save error: "_s + QString::fromUtf8(error.what());
    }
}

void VercelLinkViewModel::link(const QString& localProjectId)
{
    startDetached("vercelLink", linkTask(localProjectId));
}

QCoro::Task<> VercelLinkViewModel::linkTask(QString localProjectId)
{
    std::optional<data::HVProject> chosen;
    for (const data::HVProject& p : m_projects)
        if (p.id == localProjectId)
            chosen = p;
    if (!chosen)
        co_return;
    chosen->vercelProjectId = m_vercelProject.id;
    chosen->vercelConnectionId = service().connectionId(m_vercelProject.id);
    QPointer<VercelLinkViewModel> self(this);
    emit dismissRequested();
    co_await save(*chosen);
}

void VercelLinkViewModel::unlink()
{
    startDetached("vercelUnlink", unlinkTask());
}

QCoro::Task<> VercelLinkViewModel::unlinkTask()
{
    std::optional<data::HVProject> linked = linkedProject();
    if (!linked)
        co_return;
    linked->vercelProjectId.reset();
    linked->vercelConnectionId.reset();
    co_await save(*linked);
}

// ---- selector ----

VercelSelectorViewModel::VercelSelectorViewModel(QObject* parent)
    : VercelViewModelBase(parent)
{
    connect(this, &VercelViewModelBase::changed, this, [this] {
        disconnect(m_pins);
        if (AppState* state = service().appState())
            m_pins = connect(state, &AppState::vercelPinnedProjectIdsChanged, this, &VercelSelectorViewModel::stateChanged);
        emit stateChanged();
    });
}

void VercelSelectorViewModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    emit stateChanged();
}

QStringList VercelSelectorViewModel::pinnedIds() const
{
    const AppState* state = service().appState();
    return state ? state->vercelPinnedProjectIds() : QStringList();
}

QString VercelSelectorViewModel::summary() const
{
    QString text = QString::number(service().allProjects().size()) + u" projects"_s;
    const qsizetype pinned = pinnedIds().size();
    if (pinned > 0)
        text += u" · "_s + QString::number(pinned) + u" pinned"_s;
    return text;
}

QList<VercelProject> VercelSelectorViewModel::filteredProjects() const
{
    QList<VercelProject> out;
    for (const VercelProject& p : service().allProjects())
        if (nameMatches(p.name, m_search))
            out.append(p);
    return out;
}

QVariantList VercelSelectorViewModel::rows() const
{
    const QStringList pinned = pinnedIds();
    QVariantList out;
    for (const VercelProject& p : filteredProjects()) {
        const auto production = p.productionDeployment();
        out.append(QVariantMap{
            {u"id"_s, p.id},
            {u"name"_s, p.name},
            {u"framework"_s, p.framework ? capitalizedWords(*p.framework) : QString()},
            {u"pinned"_s, pinned.contains(p.id)},
            {u"hasDot"_s, production.has_value()},
            {u"tone"_s, production ? selectorStateTone(production->shownState()) : QString()},
        });
    }
    return out;
}

void VercelSelectorViewModel::toggle(const QString& projectId)
{
    if (AppState* state = service().appState())
        state->toggleVercelPin(projectId);
}

void VercelSelectorViewModel::clearPins()
{
    if (AppState* state = service().appState())
        state->setVercelPinnedProjectIds({});
}

} // namespace pellory::vercel
