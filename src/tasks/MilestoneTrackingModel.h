#pragma once

#include "tasks/SprintService.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pellory::tasks {

// The milestones tab: open milestones by due date (stable), completed ones in
// stored order, each with its overdue and days-away hints.
class MilestoneTrackingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with its service")

    Q_PROPERTY(QVariantList upcoming READ upcoming NOTIFY changed)
    Q_PROPERTY(QVariantList completed READ completed NOTIFY changed)

public:
    explicit MilestoneTrackingModel(SprintService& service, QObject* parent = nullptr);

    [[nodiscard]] QVariantList upcoming() const;
    [[nodiscard]] QVariantList completed() const;
    // Card map: id, title, dueText, isCompleted, isOverdue, awayText, issueCountText.
    [[nodiscard]] static QVariantMap card(const SprintMilestone& milestone);

    // Empty titles are ignored; the title is kept as typed.
    Q_INVOKABLE bool createMilestone(const QString& title, const QDateTime& dueDate);
    Q_INVOKABLE void toggle(const QString& id) { m_service.toggleMilestoneCompleted(id); }
    Q_INVOKABLE void remove(const QString& id) { m_service.deleteMilestone(id); }
    // Now plus thirty days, the add form's first due date.
    Q_INVOKABLE [[nodiscard]] static QDateTime defaultDueDate();

signals:
    void changed();

private:
    SprintService& m_service;
};

} // namespace pellory::tasks
