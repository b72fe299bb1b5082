#pragma once

#include "tasks/SprintService.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pellory::projects {
class ProjectSource;
}

namespace pellory::tasks {

// The milestone sheet's rows and actions over the sprint service: every
// milestone by due date (stable), with its overdue state and wording.
class MilestoneSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with its service")

    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString projectName READ projectName NOTIFY rowsChanged)

public:
    MilestoneSheetModel(SprintService& service, projects::ProjectSource* projects,
                        std::optional<QString> selectedProjectId, QObject* parent = nullptr);

    // The milestones sorted by due date, earliest first; equal dates keep their stored order.
    [[nodiscard]] QList<SprintMilestone> sortedMilestones() const;
    // Maps: id, title, dueText, isCompleted, isOverdue, taskCountText, issueIds.
    [[nodiscard]] QVariantList rows() const;
    // "All projects", the selected project's name, or "Project".
    [[nodiscard]] QString projectName() const;

    Q_INVOKABLE void toggleCompleted(const QString& id);
    // Offsets into the sorted list; each removed row is saved on its own.
    Q_INVOKABLE void deleteMilestones(const QList<int>& offsets);
    // A new milestone when `editingId` is empty, else the title and date of that one.
    Q_INVOKABLE void saveMilestone(const QString& editingId, const QString& title, const QDateTime& dueDate,
                                   const QStringList& issueIds);
    // Spaces and tabs trimmed; false when nothing is left.
    Q_INVOKABLE [[nodiscard]] static bool canSave(const QString& title);
    Q_INVOKABLE [[nodiscard]] static QString trimmedTitle(const QString& title);
    // Now plus seven days, the form's first due date.
    Q_INVOKABLE [[nodiscard]] static QDateTime defaultDueDate();

signals:
    void rowsChanged();

private:
    SprintService& m_service;
    projects::ProjectSource* m_projects;
    std::optional<QString> m_selectedProjectId;
};

} // namespace pellory::tasks
