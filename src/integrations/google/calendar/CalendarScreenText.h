#pragma once

// The calendar screen's arithmetic and wording: the month grid, the events of
// a day, and the texts of event rows and focus panels. Dates are calendar
// days of the current time zone.

#include "integrations/google/CalendarRecords.h"
#include "integrations/google/GoogleCalendarService.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::google::calendartext {

// The days the grid shows for the month of `month`, Sunday-first weeks:
// the previous month's tail, the month, the next month's head; 28, 35 or 42.
[[nodiscard]] QList<QDate> monthGrid(const QDate& month);

// Today's and the week's events as one list, each id once (the first seen kept).
[[nodiscard]] QList<CalendarEvent> loadedEvents(const QList<CalendarEvent>& today, const QList<CalendarEvent>& week);
// The events that start on `day`, earliest first.
[[nodiscard]] QList<CalendarEvent> eventsOn(const QList<CalendarEvent>& events, const QDate& day);
// The local day an event starts on; none when its start does not resolve.
[[nodiscard]] std::optional<QDate> startDay(const CalendarEvent& event);

// "All day", or "9:30 AM – 10:15 AM", or the start alone, or empty.
[[nodiscard]] QString rowTimeText(const CalendarEvent& event);
// The call link when it is an http or https address, else empty.
[[nodiscard]] QString joinableLink(const CalendarEvent& event);

// "3.5 hrs free", always with a point.
[[nodiscard]] QString hoursFreeText(double hours);
// "3.5h", always with a point.
[[nodiscard]] QString hoursShortText(double hours);
// A local time in the short style of the locale ("2:30 PM").
[[nodiscard]] QString shortTime(const QDateTime& moment);
// "45m", "1h 30m", "2h 0m".
[[nodiscard]] QString blockDurationText(const FocusBlock& block);
// The share of a nine-hour day, at most 1.
[[nodiscard]] double dayFillFraction(double hours);

} // namespace pellory::google::calendartext
