#pragma once

#include "agents/batch/ParallelTask.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pellory::batch {

// The tasks of one dispatcher column, as the cards show them.
class ParallelTaskListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        TaskIdRole = Qt::UserRole + 1,
        TitleRole,
        DescriptionRole,
        IsSavedRole,
        AgentNameRole,
        ProjectNameRole,
        AcceptanceCriteriaRole,
        ComplexityRole,     // display name
        ComplexityRawRole,
        FormatNameRole,
        FormatSymbolRole,
        StatusRole,         // raw value
        ExecutingToolsRole, // joined with ", "
        StartedAtRole,
        CompletedAtRole,
        ResultRole,
        CostTextRole,       // "$0.01230" or ""
        DurationTextRole,   // "1m 5s", "12s" or ""
        SharedCountRole,    // other queued tasks of the same agent
    };

    explicit ParallelTaskListModel(QObject* parent = nullptr);

    void setTasks(const QList<ParallelTask>& tasks, const QHash<QString, int>& agentGroups = {});
    [[nodiscard]] int count() const { return int(m_tasks.size()); }
    [[nodiscard]] const QList<ParallelTask>& tasks() const { return m_tasks; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // " · 1m 5s" since a task's start, now; "" without a start (the running card's status line).
    Q_INVOKABLE [[nodiscard]] static QString elapsedSuffixFor(const QVariant& startedAt);

signals:
    void countChanged();

private:
    QList<ParallelTask> m_tasks;
    QHash<QString, int> m_agentGroups;
};

// "1m 5s" or "59s" between two moments.
[[nodiscard]] QString durationText(const QDateTime& from, const QDateTime& to);
// " · 1m 0s" / " · 59s" since `startedAt`; empty without it.
[[nodiscard]] QString elapsedSuffix(const std::optional<QDateTime>& startedAt, const QDateTime& now);

} // namespace pellory::batch
