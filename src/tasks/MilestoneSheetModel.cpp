#include "tasks/MilestoneSheetModel.h"

#include "core/time/Clock.h"
#include "data/projects/ProjectStore.h"

#include <QLocale>

#include <algorithm>

namespace pellory::tasks {

MilestoneSheetModel::MilestoneSheetModel(SprintService& service, projects::ProjectSource* projects,
                                         std::optional<QString> selectedProjectId, QObject* parent)
    : QObject(parent), m_service(service), m_projects(projects), m_selectedProjectId(std::move(selectedProjectId))
{
    connect(&m_service, &SprintService::changed, this, &MilestoneSheetModel::rowsChanged);
}

QList<SprintMilestone> MilestoneSheetModel::sortedMilestones() const
{
    QList<SprintMilestone> sorted = m_service.milestones;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SprintMilestone& a, const SprintMilestone& b) { return a.dueDate < b.dueDate; });
    return sorted;
}

QVariantList MilestoneSheetModel::rows() const
{
    const QDateTime now = time::now();
    const QLocale locale;
    QVariantList rows;
    for (const SprintMilestone& milestone : sortedMilestones()) {
        const qsizetype count = milestone.issueIds.size();
        rows.append(QVariantMap{
            {QStringLiteral("id"), milestone.id},
            {QStringLiteral("title"), milestone.title},
            {QStringLiteral("dueDate"), milestone.dueDate},
            {QStringLiteral("dueText"), locale.toString(milestone.dueDate.toLocalTime().date(), QStringLiteral("MMM d, yyyy"))},
            {QStringLiteral("isCompleted"), milestone.isCompleted},
            {QStringLiteral("isOverdue"), !milestone.isCompleted && milestone.dueDate < now},
            {QStringLiteral("taskCountText"),
             count == 0 ? QString() : QStringLiteral("%1 task%2").arg(count).arg(count == 1 ? "" : "s")},
            {QStringLiteral("issueIds"), milestone.issueIds}});
    }
    return rows;
}

QString MilestoneSheetModel::projectName() const
{
    if (!m_selectedProjectId)
        return QStringLiteral("All projects");
    if (m_projects) {
        for (const data::HVProject& project : m_projects->projects())
            if (project.id == *m_selectedProjectId)
                return project.name;
    }
    return QStringLiteral("Project");
}

void MilestoneSheetModel::toggleCompleted(const QString& id) { m_service.toggleMilestoneCompleted(id); }

void MilestoneSheetModel::deleteMilestones(const QList<int>& offsets)
{
    const QList<SprintMilestone> snapshot = sortedMilestones();
    QList<int> ordered = offsets;
    std::sort(ordered.begin(), ordered.end());
    for (int offset : ordered) {
        if (offset < 0 || offset >= snapshot.size())
            continue;
        const QString id = snapshot.at(offset).id;
        m_service.milestones.removeIf([&id](const SprintMilestone& m) { return m.id == id; });
        m_service.save();
    }
}

void MilestoneSheetModel::saveMilestone(const QString& editingId, const QString& title, const QDateTime& dueDate,
                                        const QStringList& issueIds)
{
    if (editingId.isEmpty())
        m_service.addMilestone(title, dueDate);
    else
        m_service.updateMilestone(editingId, title, dueDate, issueIds);
}

QString MilestoneSheetModel::trimmedTitle(const QString& title)
{
    qsizetype begin = 0;
    qsizetype end = title.size();
    while (begin < end && (title.at(begin) == u' ' || title.at(begin) == u'\t'))
        ++begin;
    while (end > begin && (title.at(end - 1) == u' ' || title.at(end - 1) == u'\t'))
        --end;
    return title.mid(begin, end - begin);
}

bool MilestoneSheetModel::canSave(const QString& title) { return !trimmedTitle(title).isEmpty(); }

QDateTime MilestoneSheetModel::defaultDueDate() { return time::now().toLocalTime().addDays(7); }

} // namespace pellory::tasks
