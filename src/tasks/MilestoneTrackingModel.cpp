#include "tasks/MilestoneTrackingModel.h"

#include "core/time/Clock.h"

#include <QLocale>

#include <algorithm>

namespace pellory::tasks {

MilestoneTrackingModel::MilestoneTrackingModel(SprintService& service, QObject* parent)
    : QObject(parent), m_service(service)
{
    connect(&m_service, &SprintService::changed, this, &MilestoneTrackingModel::changed);
}

QVariantMap MilestoneTrackingModel::card(const SprintMilestone& milestone)
{
    const QDateTime now = time::now();
    const bool overdue = !milestone.isCompleted && milestone.dueDate < now;
    const qint64 days = now.secsTo(milestone.dueDate) / 86400;
    const qsizetype issues = milestone.issueIds.size();
    return {{QStringLiteral("id"), milestone.id},
            {QStringLiteral("title"), milestone.title},
            {QStringLiteral("dueText"), QLocale().toString(milestone.dueDate.toLocalTime().date(), QStringLiteral("MMM d, yyyy"))},
            {QStringLiteral("isCompleted"), milestone.isCompleted},
            {QStringLiteral("isOverdue"), overdue},
            {QStringLiteral("awayText"),
             !milestone.isCompleted && !overdue && days <= 7 ? QStringLiteral("%1d away").arg(days) : QString()},
            {QStringLiteral("issueCountText"),
             issues == 0 ? QString() : QStringLiteral("%1 issue%2").arg(issues).arg(issues == 1 ? "" : "s")}};
}

QVariantList MilestoneTrackingModel::upcoming() const
{
    QList<SprintMilestone> open;
    for (const SprintMilestone& milestone : m_service.milestones)
        if (!milestone.isCompleted)
            open.append(milestone);
    std::stable_sort(open.begin(), open.end(),
                     [](const SprintMilestone& a, const SprintMilestone& b) { return a.dueDate < b.dueDate; });
    QVariantList cards;
    for (const SprintMilestone& milestone : open)
        cards.append(card(milestone));
    return cards;
}

QVariantList MilestoneTrackingModel::completed() const
{
    QVariantList cards;
    for (const SprintMilestone& milestone : m_service.milestones)
        if (milestone.isCompleted)
            cards.append(card(milestone));
    return cards;
}

bool MilestoneTrackingModel::createMilestone(const QString& title, const QDateTime& dueDate)
{
    if (title.isEmpty())
        return false;
    m_service.addMilestone(title, dueDate);
    return true;
}

QDateTime MilestoneTrackingModel::defaultDueDate() { return time::now().toLocalTime().addDays(30); }

} // namespace pellory::tasks
