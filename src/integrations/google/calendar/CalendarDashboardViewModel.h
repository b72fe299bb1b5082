#pragma once

// The calendar screen: which layout shows, the month grid with event counts,
// the selected day's events, the calendar list, the focus panel, and the
// event chosen for the detail sheet. Everything comes from the shared
// Calendar client; the only load it starts is the client's full refresh.

#include "integrations/google/calendar/CalendarContext.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pellory::google {

struct CalendarEvent;

class CalendarDashboardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    Q_PROPERTY(QVariantList calendars READ calendars NOTIFY calendarsChanged)
    Q_PROPERTY(bool showCalendarsLoading READ showCalendarsLoading NOTIFY calendarsChanged)
    Q_PROPERTY(QDate displayedMonth READ displayedMonth NOTIFY monthChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
    Q_PROPERTY(QVariantList gridDays READ gridDays NOTIFY gridChanged)
    Q_PROPERTY(QDate selectedDate READ selectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(QString dayTitle READ dayTitle NOTIFY selectedDateChanged)
    Q_PROPERTY(bool selectedIsToday READ selectedIsToday NOTIFY selectedDateChanged)
    Q_PROPERTY(QVariantList dayEvents READ dayEvents NOTIFY dayChanged)
    // "loading", "empty" or "list".
    Q_PROPERTY(QString dayState READ dayState NOTIFY dayChanged)
    Q_PROPERTY(bool isLoadingEvents READ isLoadingEvents NOTIFY dayChanged)
    Q_PROPERTY(QString focusFreeText READ focusFreeText NOTIFY focusChanged)
    Q_PROPERTY(QString focusNextText READ focusNextText NOTIFY focusChanged)
    Q_PROPERTY(QVariantMap detailEvent READ detailEvent NOTIFY detailEventChanged)
    Q_PROPERTY(bool showDetail READ showDetail NOTIFY detailEventChanged)

public:
    explicit CalendarDashboardViewModel(QObject* parent = nullptr);
    CalendarDashboardViewModel(CalendarContext context, QObject* parent);

    [[nodiscard]] bool connected() const;
    [[nodiscard]] QVariantList calendars() const;
    [[nodiscard]] bool showCalendarsLoading() const;
    [[nodiscard]] QDate displayedMonth() const { return m_displayedMonth; }
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] QVariantList gridDays() const;
    [[nodiscard]] QDate selectedDate() const { return m_selectedDate; }
    [[nodiscard]] QString dayTitle() const;
    [[nodiscard]] bool selectedIsToday() const;
    [[nodiscard]] QVariantList dayEvents() const;
    [[nodiscard]] QString dayState() const;
    [[nodiscard]] bool isLoadingEvents() const;
    [[nodiscard]] QString focusFreeText() const;
    [[nodiscard]] QString focusNextText() const;
    [[nodiscard]] QVariantMap detailEvent() const { return m_detailEvent; }
    [[nodiscard]] bool showDetail() const { return !m_detailEvent.isEmpty(); }

    // The number of loaded events starting on `day`.
    [[nodiscard]] int eventCount(const QDate& day) const;

    Q_INVOKABLE void previousMonth() { changeMonth(-1); }
    Q_INVOKABLE void nextMonth() { changeMonth(1); }
    Q_INVOKABLE void selectDate(const QDate& day);
    Q_INVOKABLE void openEvent(const QString& id);
    Q_INVOKABLE void closeEvent();
    // The screen came into view: refresh unless the last one is under an hour old.
    Q_INVOKABLE void appeared();
    // The refresh button.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void connectWorkspace();

    // The detail sheet's view of an event.
    [[nodiscard]] static QVariantMap detailOf(const CalendarEvent& event);
    // One row of the day list.
    [[nodiscard]] static QVariantMap rowOf(const CalendarEvent& event);

signals:
    void connectedChanged();
    void calendarsChanged();
    void monthChanged();
    void gridChanged();
    void selectedDateChanged();
    void dayChanged();
    void focusChanged();
    void detailEventChanged();

private:
    void changeMonth(int months);
    [[nodiscard]] QList<CalendarEvent> loaded() const;
    [[nodiscard]] QDate today() const;

    CalendarContext m_context;
    QDate m_displayedMonth;
    QDate m_selectedDate;
    QVariantMap m_detailEvent;
};

} // namespace pellory::google
