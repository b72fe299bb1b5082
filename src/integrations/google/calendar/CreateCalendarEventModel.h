#pragma once

// The new-event sheet: the entries, the rule that keeps the end after the
// start, and creating the event in the primary calendar, after which today's
// and the week's events reload and the sheet closes.

#include "integrations/google/calendar/CalendarContext.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pellory::google {

class CreateCalendarEventModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(bool isAllDay READ isAllDay WRITE setIsAllDay NOTIFY changed)
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate NOTIFY changed)
    Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate NOTIFY changed)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)

public:
    explicit CreateCalendarEventModel(QObject* parent = nullptr);
    CreateCalendarEventModel(CalendarContext context, QObject* parent);

    // Sets the day the sheet opens for: the next full hour today, else 01:00 of that day.
    Q_INVOKABLE void openFor(const QDate& day);

    [[nodiscard]] const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] const QString& notes() const { return m_notes; }
    void setNotes(const QString& notes);
    [[nodiscard]] bool isAllDay() const { return m_isAllDay; }
    void setIsAllDay(bool allDay);
    [[nodiscard]] const QDateTime& startDate() const { return m_start; }
    // A new start pushes an end at or before it to an hour after it.
    void setStartDate(const QDateTime& start);
    [[nodiscard]] const QDateTime& endDate() const { return m_end; }
    // Never before the start.
    void setEndDate(const QDateTime& end);
    [[nodiscard]] bool isCreating() const { return m_isCreating; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] bool canCreate() const;

    Q_INVOKABLE void create();

    // The first hour of a sheet opened for `day` at `now`.
    [[nodiscard]] static QDateTime initialStart(const QDate& day, const QDateTime& now);

signals:
    void changed();
    // The event was created and the lists reloaded: the sheet closes.
    void finished();

private:
    CalendarContext m_context;
    QString m_title;
    QString m_notes;
    bool m_isAllDay = false;
    QDateTime m_start;
    QDateTime m_end;
    bool m_isCreating = false;
    QString m_error;
};

// Spaces and tabs off both ends; line breaks stay.
[[nodiscard]] QString trimBlanks(const QString& text);

} // namespace pellory::google
