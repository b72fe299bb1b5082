#include "projects/CombinedBrainModel.h"

#include "projects/BrainServiceLink.h"

#include "core/async/TaskHandle.h"
#include "ui/design/Timestamps.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace pellory::projects {

CombinedBrainModel::CombinedBrainModel(QObject* parent)
    : QObject(parent)
{
    adoptSharedBrainServiceLater(this);
}

void CombinedBrainModel::setService(ProjectBrainService* service)
{
    if (relinkBrainService(m_service, m_connections, service, this,
                           {&ProjectBrainService::combinedBrainChanged,
                            &ProjectBrainService::isAnalyzingAllChanged}))
        emit changed();
}

QString CombinedBrainModel::headerText() const
{
    if (!m_service || !m_service->combinedBrain())
        return {};
    const CombinedProjectBrain& combined = *m_service->combinedBrain();
    return QString::number(combined.repos.size()) + u" repositories \u00B7 analyzed "_s
        + hvtimestamp::text(combined.lastAnalyzed, hvtimestamp::Style::relative);
}

QStringList CombinedBrainModel::techStack() const
{
    return m_service && m_service->combinedBrain() ? m_service->combinedBrain()->mergedTechStack : QStringList();
}

QVariantList CombinedBrainModel::summaries() const
{
    QVariantList list;
    if (!m_service || !m_service->combinedBrain())
        return list;
    const CombinedProjectBrain& combined = *m_service->combinedBrain();
    for (const github::GitHubRepo& repo : combined.repos) {
        const auto found = combined.repoSummaries.constFind(repo.fullName);
        list.append(QVariantMap{{u"name"_s, repo.name},
                                {u"summary"_s, found == combined.repoSummaries.constEnd() ? u"No summary available."_s
                                                                                          : *found}});
    }
    return list;
}

QString CombinedBrainModel::nodeSymbol(ArchitectureNode::NodeType type)
{
    switch (type) {
    case ArchitectureNode::NodeType::frontend: return u"macwindow"_s;
    case ArchitectureNode::NodeType::api: return u"arrow.left.arrow.right"_s;
    case ArchitectureNode::NodeType::database: return u"cylinder"_s;
    case ArchitectureNode::NodeType::service: return u"gearshape.2"_s;
    case ArchitectureNode::NodeType::auth: return u"lock.shield"_s;
    case ArchitectureNode::NodeType::storage: return u"internaldrive"_s;
    case ArchitectureNode::NodeType::other: break;
    }
    return u"square.dashed"_s;
}

QString CombinedBrainModel::nodeTypeText(ArchitectureNode::NodeType type)
{
    const QString raw = rawValue(type);
    return raw.left(1).toUpper() + raw.mid(1).toLower();
}

QVariantList CombinedBrainModel::nodes() const
{
    QVariantList list;
    if (!m_service || !m_service->combinedBrain())
        return list;
    for (const ArchitectureNode& node : m_service->combinedBrain()->mergedArchitectureNodes)
        list.append(QVariantMap{{u"name"_s, node.name},
                                {u"typeText"_s, nodeTypeText(node.type)},
                                {u"symbol"_s, nodeSymbol(node.type)},
                                {u"color"_s, ProjectBrainService::nodeTypeColor(node.type)},
                                {u"description"_s, node.description}});
    return list;
}

QString CombinedBrainModel::exportText() const
{
    return m_service ? m_service->exportCombinedMarkdown() : QString();
}

void CombinedBrainModel::reanalyze()
{
    if (m_service && !m_service->isAnalyzingAll())
        startDetached("projects.brain.analyzeAll", m_service->analyzeAll());
}

void CombinedBrainModel::copyExport()
{
    if (auto* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(exportText());
    }
}

} // namespace pellory::projects
