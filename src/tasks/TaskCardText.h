#pragma once

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pellory::tasks {

// Wording of a card's due date against the process clock, in local days.
struct DueDateWording {
    QString text;
    bool overdue = false;
    bool today = false;
};
[[nodiscard]] DueDateWording dueDateWording(const QDateTime& due, const QLocale& locale = QLocale());

// The card's texts for QML; `TaskCardText` there.
class TaskCardText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // "Today", "Tomorrow", "<n>d overdue", "in <n>d" or the month and day.
    Q_INVOKABLE [[nodiscard]] static QString dueText(const QDateTime& due);
    // "overdue", "today" or "" for the colour of the due text.
    Q_INVOKABLE [[nodiscard]] static QString dueTone(const QDateTime& due);
};

} // namespace pellory::tasks
