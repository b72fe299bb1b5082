#include "tasks/TaskCardText.h"

#include "core/time/Clock.h"

namespace pellory::tasks {

DueDateWording dueDateWording(const QDateTime& due, const QLocale& locale)
{
    const QDate today = time::now().toLocalTime().date();
    const QDate day = due.toLocalTime().date();
    const qint64 n = today.daysTo(day);
    DueDateWording wording;
    wording.overdue = due < today.startOfDay();
    wording.today = n == 0;
    if (n == 0)
        wording.text = QStringLiteral("Today");
    else if (n == 1)
        wording.text = QStringLiteral("Tomorrow");
    else if (n < 0)
        wording.text = QStringLiteral("%1d overdue").arg(-n);
    else if (n > 7)
        wording.text = locale.toString(day, QStringLiteral("MMM d"));
    else
        wording.text = QStringLiteral("in %1d").arg(n);
    return wording;
}

QString TaskCardText::dueText(const QDateTime& due) { return dueDateWording(due).text; }

QString TaskCardText::dueTone(const QDateTime& due)
{
    const DueDateWording wording = dueDateWording(due);
    return wording.overdue ? QStringLiteral("overdue") : wording.today ? QStringLiteral("today") : QString();
}

} // namespace pellory::tasks
