#pragma once

#include "projects/ProjectBrainService.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::projects {

// The combined brain of several repositories as its three tabs show it:
// summaries, architecture nodes and the Markdown export.
class CombinedBrainModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProjectBrainService* service READ service WRITE setService NOTIFY changed)
    Q_PROPERTY(bool isAnalyzingAll READ isAnalyzingAll NOTIFY changed)
    // "<n> repositories · analyzed <relative time>".
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
    Q_PROPERTY(QStringList techStack READ techStack NOTIFY changed)
    // [{name, summary}] in the brain's order.
    Q_PROPERTY(QVariantList summaries READ summaries NOTIFY changed)
    // [{name, typeText, symbol, color, description}] in the brain's order.
    Q_PROPERTY(QVariantList nodes READ nodes NOTIFY changed)
    Q_PROPERTY(QString exportText READ exportText NOTIFY changed)

public:
    explicit CombinedBrainModel(QObject* parent = nullptr);

    [[nodiscard]] ProjectBrainService* service() const { return m_service; }
    void setService(ProjectBrainService* service);
    [[nodiscard]] bool isAnalyzingAll() const { return m_service && m_service->isAnalyzingAll(); }
    [[nodiscard]] QString headerText() const;
    [[nodiscard]] QStringList techStack() const;
    [[nodiscard]] QVariantList summaries() const;
    [[nodiscard]] QVariantList nodes() const;
    [[nodiscard]] QString exportText() const;

    // The type's symbol and its raw value with capitals ("Api").
    [[nodiscard]] static QString nodeSymbol(ArchitectureNode::NodeType type);
    [[nodiscard]] static QString nodeTypeText(ArchitectureNode::NodeType type);

    // Analyses the service's present selection again; ignored while one runs.
    Q_INVOKABLE void reanalyze();
    // Replaces the clipboard's content with the export text.
    Q_INVOKABLE void copyExport();

signals:
    void changed();

private:
    QPointer<ProjectBrainService> m_service;
    QMetaObject::Connection m_connections[2];
};

} // namespace pellory::projects
