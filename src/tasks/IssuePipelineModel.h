#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::tasks {

enum class PipelineStage { issue, branch, pr, review, merged };
enum class PipelineCIStatus { none, pending, passing, failing };
[[nodiscard]] QString rawValue(PipelineStage stage);
[[nodiscard]] std::optional<PipelineStage> pipelineStageFromRaw(QStringView raw);
[[nodiscard]] QString rawValue(PipelineCIStatus status);
[[nodiscard]] std::optional<PipelineCIStatus> pipelineCIStatusFromRaw(QStringView raw);

struct PipelineItem {
    QString id;
    QString issueTitle;
    std::optional<qint64> issueNumber;
    QString repoName;
    PipelineStage stage = PipelineStage::issue;
    std::optional<QString> branchName;
    std::optional<qint64> prNumber;
    std::optional<QString> prUrl;
    PipelineCIStatus ciStatus = PipelineCIStatus::none;
    std::optional<QString> assignee;
};

// The pipeline mode's own items, made from the issues the board shows. An
// item keeps what it holds across rebuilds; only new issues make new items.
class IssuePipelineModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantList items READ itemsVariant NOTIFY itemsChanged)
    Q_PROPERTY(QString selectedItemId MEMBER m_selectedItemId NOTIFY selectedItemIdChanged)
    Q_PROPERTY(bool groupByStage MEMBER m_groupByStage NOTIFY groupByStageChanged)

public:
    explicit IssuePipelineModel(QObject* parent = nullptr);

    // `issues`: the shown issues as the board model gives them (maps with id,
    // title, number, repoName), in column order.
    Q_INVOKABLE void rebuildItems(const QVariantList& issues);
    // Every stage in order: {stage, label, items}.
    Q_INVOKABLE [[nodiscard]] QVariantList stageColumns() const;
    Q_INVOKABLE [[nodiscard]] static QString trackedText(int count);

    [[nodiscard]] const QList<PipelineItem>& items() const { return m_items; }
    [[nodiscard]] QVariantList itemsVariant() const;

signals:
    void itemsChanged();
    void selectedItemIdChanged();
    void groupByStageChanged();

private:
    QList<PipelineItem> m_items;
    QString m_selectedItemId;
    bool m_groupByStage = true;
};

} // namespace pellory::tasks
