#include "tasks/IssuePipelineModel.h"

#include <QHash>

#include <array>

namespace pellory::tasks {

namespace {

constexpr std::array<std::pair<PipelineStage, QStringView>, 5> stages{{{PipelineStage::issue, u"Issue"},
                                                                       {PipelineStage::branch, u"Branch"},
                                                                       {PipelineStage::pr, u"PR"},
                                                                       {PipelineStage::review, u"Review"},
                                                                       {PipelineStage::merged, u"Merged"}}};
constexpr std::array<std::pair<PipelineCIStatus, QStringView>, 4> ciStatuses{{{PipelineCIStatus::none, u"none"},
                                                                              {PipelineCIStatus::pending, u"pending"},
                                                                              {PipelineCIStatus::passing, u"passing"},
                                                                              {PipelineCIStatus::failing, u"failing"}}};

QVariantMap itemVariant(const PipelineItem& item)
{
    return {{QStringLiteral("id"), item.id},
            {QStringLiteral("issueTitle"), item.issueTitle},
            {QStringLiteral("issueNumber"), item.issueNumber ? QVariant(*item.issueNumber) : QVariant()},
            {QStringLiteral("repoName"), item.repoName},
            {QStringLiteral("stage"), rawValue(item.stage)},
            {QStringLiteral("branchName"), item.branchName.value_or(QString())},
            {QStringLiteral("prNumber"), item.prNumber ? QVariant(*item.prNumber) : QVariant()},
            {QStringLiteral("ciStatus"), rawValue(item.ciStatus)}};
}

} // namespace

QString rawValue(PipelineStage stage)
{
    for (const auto& [value, text] : stages)
        if (value == stage)
            return text.toString();
    return {};
}

std::optional<PipelineStage> pipelineStageFromRaw(QStringView raw)
{
    for (const auto& [value, text] : stages)
        if (text == raw)
            return value;
    return std::nullopt;
}

QString rawValue(PipelineCIStatus status)
{
    for (const auto& [value, text] : ciStatuses)
        if (value == status)
            return text.toString();
    return {};
}

std::optional<PipelineCIStatus> pipelineCIStatusFromRaw(QStringView raw)
{
    for (const auto& [value, text] : ciStatuses)
        if (text == raw)
            return value;
    return std::nullopt;
}

IssuePipelineModel::IssuePipelineModel(QObject* parent)
    : QObject(parent)
{
}

void IssuePipelineModel::rebuildItems(const QVariantList& issues)
{
    QHash<QString, PipelineItem> held;
    for (const PipelineItem& item : m_items)
        held.insert(item.id, item);
    QList<PipelineItem> rebuilt;
    QSet<QString> seen;
    for (const QVariant& value : issues) {
        const QVariantMap issue = value.toMap();
        const QString id = issue.value(QStringLiteral("id")).toString();
        if (seen.contains(id))
            continue; // the first of two equal ids wins
        seen.insert(id);
        if (const auto it = held.constFind(id); it != held.cend()) {
            rebuilt.append(*it);
            continue;
        }
        PipelineItem item;
        item.id = id;
        item.issueTitle = issue.value(QStringLiteral("title")).toString();
        const QVariant number = issue.value(QStringLiteral("number"));
        if (number.isValid() && !number.isNull())
            item.issueNumber = number.toLongLong();
        item.repoName = issue.value(QStringLiteral("repoName")).toString();
        rebuilt.append(item);
    }
    m_items = rebuilt;
    emit itemsChanged();
}

QVariantList IssuePipelineModel::itemsVariant() const
{
    QVariantList list;
    for (const PipelineItem& item : m_items)
        list.append(itemVariant(item));
    return list;
}

QVariantList IssuePipelineModel::stageColumns() const
{
    QVariantList columns;
    for (const auto& [stage, label] : stages) {
        QVariantList items;
        for (const PipelineItem& item : m_items)
            if (item.stage == stage)
                items.append(itemVariant(item));
        columns.append(QVariantMap{{QStringLiteral("stage"), label.toString()}, {QStringLiteral("items"), items}});
    }
    return columns;
}

QString IssuePipelineModel::trackedText(int count) { return QStringLiteral("%1 issues tracked").arg(count); }

} // namespace pellory::tasks
