#pragma once

// What the Google Calendar interface returns, as plain values: events with
// their nested people, times, conference and reminders, pages of events, the
// calendar list and free/busy answers. Decoding is strict (a wrong type
// anywhere fails the whole answer); times stay the API's texts until
// EventDateTime::resolve turns them into instants.

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::google {

struct EventDateTime {
    std::optional<QString> date;     // "yyyy-MM-dd", all-day events
    std::optional<QString> dateTime; // RFC 3339, timed events
    std::optional<QString> timeZone;

    // The instant: dateTime when present (with or without a fraction; none
    // when it does not read, without falling back to date), else the start
    // of `date` in the current time zone, else none.
    [[nodiscard]] std::optional<QDateTime> resolve() const;

    static EventDateTime fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const EventDateTime&, const EventDateTime&) = default;
};

struct EventPerson {
    std::optional<QString> id;
    std::optional<QString> email;
    std::optional<QString> displayName;
    std::optional<bool> self;

    static EventPerson fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const EventPerson&, const EventPerson&) = default;
};

struct EventAttendee {
    std::optional<QString> id;
    std::optional<QString> email;
    std::optional<QString> displayName;
    std::optional<bool> organizer;
    std::optional<bool> self;
    std::optional<bool> resource;
    std::optional<bool> optional;
    std::optional<QString> responseStatus;
    std::optional<QString> comment;
    std::optional<qint64> additionalGuests;

    // The design token of the answer's colour: "hvSuccess" (accepted),
    // "hvDanger" (declined), "hvWarning" (tentative), else "secondary".
    [[nodiscard]] QString responseColor() const;

    static EventAttendee fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const EventAttendee&, const EventAttendee&) = default;
};

struct EventAttachment {
    std::optional<QString> fileUrl;
    std::optional<QString> title;
    std::optional<QString> mimeType;
    std::optional<QString> iconLink;
    std::optional<QString> fileId;

    static EventAttachment fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const EventAttachment&, const EventAttachment&) = default;
};

struct ReminderOverride {
    std::optional<QString> method;
    std::optional<qint64> minutes;

    static ReminderOverride fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const ReminderOverride&, const ReminderOverride&) = default;
};

struct EventReminders {
    std::optional<bool> useDefault;
    std::optional<QList<ReminderOverride>> overrides;

    static EventReminders fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const EventReminders&, const EventReminders&) = default;
};

struct SolutionKey {
    std::optional<QString> type;

    static SolutionKey fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const SolutionKey&, const SolutionKey&) = default;
};

struct ConferenceSolution {
    std::optional<SolutionKey> key;
    std::optional<QString> name;
    std::optional<QString> iconUri;

    static ConferenceSolution fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const ConferenceSolution&, const ConferenceSolution&) = default;
};

struct EntryPoint {
    std::optional<QString> entryPointType;
    std::optional<QString> uri;
    std::optional<QString> label;
    std::optional<QString> pin;
    std::optional<QString> meetingCode;

    static EntryPoint fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const EntryPoint&, const EntryPoint&) = default;
};

struct ConferenceData {
    std::optional<QString> conferenceId;
    std::optional<ConferenceSolution> conferenceSolution;
    std::optional<QList<EntryPoint>> entryPoints;

    static ConferenceData fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const ConferenceData&, const ConferenceData&) = default;
};

// One event; two events are the same event when their ids are.
struct CalendarEvent {
    QString id;
    std::optional<QString> kind;
    std::optional<QString> status;
    std::optional<QString> htmlLink;
    std::optional<QString> created;
    std::optional<QString> updated;
    std::optional<QString> summary;
    std::optional<QString> description;
    std::optional<QString> location;
    std::optional<QString> colorId;
    std::optional<EventPerson> creator;
    std::optional<EventPerson> organizer;
    EventDateTime start;
    EventDateTime end;
    std::optional<QStringList> recurrence;
    std::optional<QString> recurringEventId;
    std::optional<QString> transparency;
    std::optional<QString> visibility;
    std::optional<QList<EventAttendee>> attendees;
    std::optional<QString> hangoutLink;
    std::optional<ConferenceData> conferenceData;
    std::optional<EventReminders> reminders;
    std::optional<QList<EventAttachment>> attachments;

    // Whole minutes from start to end, truncated; none when either does not resolve.
    [[nodiscard]] std::optional<qint64> durationMinutes() const;
    // "45m", "1h 30m", "2h"; empty without a length.
    [[nodiscard]] QString durationText() const;
    // "All day · Today" and the like, or "2:00 PM – 3:00 PM".
    [[nodiscard]] QString timeDisplayText() const;
    [[nodiscard]] bool isAllDay() const { return start.date && !start.dateTime; }
    [[nodiscard]] bool hasVideoCall() const { return hangoutLink.has_value() || conferenceData.has_value(); }
    [[nodiscard]] std::optional<QString> videoCallLink() const;

    static CalendarEvent fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const CalendarEvent& a, const CalendarEvent& b) { return a.id == b.id; }
};

[[nodiscard]] inline size_t qHash(const CalendarEvent& event, size_t seed = 0) { return qHash(event.id, seed); }

struct CalendarListEntry {
    QString id;
    std::optional<QString> kind;
    std::optional<QString> summary;
    std::optional<QString> description;
    std::optional<QString> location;
    std::optional<QString> timeZone;
    std::optional<QString> colorId;
    std::optional<QString> backgroundColor;
    std::optional<QString> foregroundColor;
    std::optional<QString> accessRole;
    std::optional<bool> primary;
    std::optional<bool> selected;

    static CalendarListEntry fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct CalendarListResponse {
    std::optional<QList<CalendarListEntry>> items;
    std::optional<QString> nextPageToken;
    std::optional<QString> nextSyncToken;

    static CalendarListResponse fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct CalendarEventList {
    std::optional<QString> kind;
    std::optional<QString> summary;
    std::optional<QString> updated;
    std::optional<QString> timeZone;
    std::optional<QString> nextPageToken;
    std::optional<QString> nextSyncToken;
    std::optional<QList<CalendarEvent>> items;

    static CalendarEventList fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct BusyBlock {
    QString start;
    QString end;

    static BusyBlock fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct FreebusyError {
    std::optional<QString> domain;
    std::optional<QString> reason;

    static FreebusyError fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct CalendarFreebusy {
    std::optional<QList<BusyBlock>> busy;
    std::optional<QList<FreebusyError>> errors;

    static CalendarFreebusy fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct FreebusyResponse {
    std::optional<QString> kind;
    std::optional<QString> timeMin;
    std::optional<QString> timeMax;
    std::optional<QMap<QString, CalendarFreebusy>> calendars;

    static FreebusyResponse fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::google
