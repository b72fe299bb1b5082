#include "integrations/google/CalendarRecords.h"

#include "core/json/Json.h"
#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"

#include <QDate>
#include <QLocale>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

QDateTime localNow() { return time::now().toLocalTime(); }

} // namespace

// ---- EventDateTime ----

std::optional<QDateTime> EventDateTime::resolve() const
{
    if (dateTime)
        return time::parseInternetDateTime(*dateTime, time::FractionalSeconds::Optional);
    if (date) {
        const QDate day = QDate::fromString(*date, u"yyyy-MM-dd"_s);
        if (!day.isValid() || date->size() != 10)
            return std::nullopt;
        return day.startOfDay().toUTC();
    }
    return std::nullopt;
}

EventDateTime EventDateTime::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("date"_L1), o.optional<QString>("dateTime"_L1), o.optional<QString>("timeZone"_L1)};
}

QJsonObject EventDateTime::toJson() const
{
    return json::ObjectWriter().put("date"_L1, date).put("dateTime"_L1, dateTime).put("timeZone"_L1, timeZone).take();
}

// ---- people, attachments, reminders, conference ----

EventPerson EventPerson::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("id"_L1), o.optional<QString>("email"_L1), o.optional<QString>("displayName"_L1),
            o.optional<bool>("self"_L1)};
}

QJsonObject EventPerson::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("email"_L1, email)
        .put("displayName"_L1, displayName)
        .put("self"_L1, self)
        .take();
}

QString EventAttendee::responseColor() const
{
    if (responseStatus == u"accepted"_s)
        return u"hvSuccess"_s;
    if (responseStatus == u"declined"_s)
        return u"hvDanger"_s;
    if (responseStatus == u"tentative"_s)
        return u"hvWarning"_s;
    return u"secondary"_s;
}

EventAttendee EventAttendee::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EventAttendee a;
    a.id = o.optional<QString>("id"_L1);
    a.email = o.optional<QString>("email"_L1);
    a.displayName = o.optional<QString>("displayName"_L1);
    a.organizer = o.optional<bool>("organizer"_L1);
    a.self = o.optional<bool>("self"_L1);
    a.resource = o.optional<bool>("resource"_L1);
    a.optional = o.optional<bool>("optional"_L1);
    a.responseStatus = o.optional<QString>("responseStatus"_L1);
    a.comment = o.optional<QString>("comment"_L1);
    a.additionalGuests = o.optional<qint64>("additionalGuests"_L1);
    return a;
}

QJsonObject EventAttendee::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("email"_L1, email)
        .put("displayName"_L1, displayName)
        .put("organizer"_L1, organizer)
        .put("self"_L1, self)
        .put("resource"_L1, resource)
        .put("optional"_L1, optional)
        .put("responseStatus"_L1, responseStatus)
        .put("comment"_L1, comment)
        .put("additionalGuests"_L1, additionalGuests)
        .take();
}

EventAttachment EventAttachment::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("fileUrl"_L1), o.optional<QString>("title"_L1), o.optional<QString>("mimeType"_L1),
            o.optional<QString>("iconLink"_L1), o.optional<QString>("fileId"_L1)};
}

QJsonObject EventAttachment::toJson() const
{
    return json::ObjectWriter()
        .put("fileUrl"_L1, fileUrl)
        .put("title"_L1, title)
        .put("mimeType"_L1, mimeType)
        .put("iconLink"_L1, iconLink)
        .put("fileId"_L1, fileId)
        .take();
}

ReminderOverride ReminderOverride::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("method"_L1), o.optional<qint64>("minutes"_L1)};
}

QJsonObject ReminderOverride::toJson() const
{
    return json::ObjectWriter().put("method"_L1, method).put("minutes"_L1, minutes).take();
}

EventReminders EventReminders::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<bool>("useDefault"_L1), o.optional<QList<ReminderOverride>>("overrides"_L1)};
}

QJsonObject EventReminders::toJson() const
{
    return json::ObjectWriter().put("useDefault"_L1, useDefault).put("overrides"_L1, overrides).take();
}

SolutionKey SolutionKey::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("type"_L1)};
}

QJsonObject SolutionKey::toJson() const { return json::ObjectWriter().put("type"_L1, type).take(); }

ConferenceSolution ConferenceSolution::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<SolutionKey>("key"_L1), o.optional<QString>("name"_L1), o.optional<QString>("iconUri"_L1)};
}

QJsonObject ConferenceSolution::toJson() const
{
    return json::ObjectWriter().put("key"_L1, key).put("name"_L1, name).put("iconUri"_L1, iconUri).take();
}

EntryPoint EntryPoint::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("entryPointType"_L1), o.optional<QString>("uri"_L1), o.optional<QString>("label"_L1),
            o.optional<QString>("pin"_L1), o.optional<QString>("meetingCode"_L1)};
}

QJsonObject EntryPoint::toJson() const
{
    return json::ObjectWriter()
        .put("entryPointType"_L1, entryPointType)
        .put("uri"_L1, uri)
        .put("label"_L1, label)
        .put("pin"_L1, pin)
        .put("meetingCode"_L1, meetingCode)
        .take();
}

ConferenceData ConferenceData::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("conferenceId"_L1), o.optional<ConferenceSolution>("conferenceSolution"_L1),
            o.optional<QList<EntryPoint>>("entryPoints"_L1)};
}

QJsonObject ConferenceData::toJson() const
{
    return json::ObjectWriter()
        .put("conferenceId"_L1, conferenceId)
        .put("conferenceSolution"_L1, conferenceSolution)
        .put("entryPoints"_L1, entryPoints)
        .take();
}

// ---- CalendarEvent ----

std::optional<qint64> CalendarEvent::durationMinutes() const
{
    const auto from = start.resolve();
    const auto to = end.resolve();
    if (!from || !to)
        return std::nullopt;
    return from->secsTo(*to) / 60;
}

QString CalendarEvent::durationText() const
{
    const auto minutes = durationMinutes();
    if (!minutes)
        return {};
    if (*minutes <= 59)
        return QString::number(*minutes) + u'm';
    const qint64 hours = *minutes / 60;
    const qint64 rest = *minutes % 60;
    if (rest != 0)
        return QString::number(hours) + u"h "_s + QString::number(rest) + u'm';
    return QString::number(hours) + u'h';
}

QString CalendarEvent::timeDisplayText() const
{
    const QLocale locale;
    if (isAllDay()) {
        const auto day = start.resolve();
        if (!day)
            return u"All day"_s;
        const QDate date = day->toLocalTime().date();
        const QDate today = localNow().date();
        if (date == today)
            return u"All day · Today"_s;
        if (date == today.addDays(1))
            return u"All day · Tomorrow"_s;
        return u"All day · "_s + locale.toString(date, u"ddd, MMM d"_s);
    }
    const auto from = start.resolve();
    if (!from)
        return {};
    const QString first = locale.toString(from->toLocalTime().time(), QLocale::ShortFormat);
    const auto to = end.resolve();
    if (!to)
        return first;
    return first + u" – "_s + locale.toString(to->toLocalTime().time(), QLocale::ShortFormat);
}

std::optional<QString> CalendarEvent::videoCallLink() const
{
    if (hangoutLink)
        return hangoutLink;
    if (!conferenceData || !conferenceData->entryPoints)
        return std::nullopt;
    for (const EntryPoint& point : *conferenceData->entryPoints) {
        if (!point.entryPointType)
            continue;
        if (*point.entryPointType == u"video"_s)
            return point.uri;
    }
    return std::nullopt;
}

CalendarEvent CalendarEvent::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CalendarEvent e;
    e.id = o.required<QString>("id"_L1);
    e.kind = o.optional<QString>("kind"_L1);
    e.status = o.optional<QString>("status"_L1);
    e.htmlLink = o.optional<QString>("htmlLink"_L1);
    e.created = o.optional<QString>("created"_L1);
    e.updated = o.optional<QString>("updated"_L1);
    e.summary = o.optional<QString>("summary"_L1);
    e.description = o.optional<QString>("description"_L1);
    e.location = o.optional<QString>("location"_L1);
    e.colorId = o.optional<QString>("colorId"_L1);
    e.creator = o.optional<EventPerson>("creator"_L1);
    e.organizer = o.optional<EventPerson>("organizer"_L1);
    e.start = o.required<EventDateTime>("start"_L1);
    e.end = o.required<EventDateTime>("end"_L1);
    e.recurrence = o.optional<QStringList>("recurrence"_L1);
    e.recurringEventId = o.optional<QString>("recurringEventId"_L1);
    e.transparency = o.optional<QString>("transparency"_L1);
    e.visibility = o.optional<QString>("visibility"_L1);
    e.attendees = o.optional<QList<EventAttendee>>("attendees"_L1);
    e.hangoutLink = o.optional<QString>("hangoutLink"_L1);
    e.conferenceData = o.optional<ConferenceData>("conferenceData"_L1);
    e.reminders = o.optional<EventReminders>("reminders"_L1);
    e.attachments = o.optional<QList<EventAttachment>>("attachments"_L1);
    return e;
}

QJsonObject CalendarEvent::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("kind"_L1, kind)
        .put("status"_L1, status)
        .put("htmlLink"_L1, htmlLink)
        .put("created"_L1, created)
        .put("updated"_L1, updated)
        .put("summary"_L1, summary)
        .put("description"_L1, description)
        .put("location"_L1, location)
        .put("colorId"_L1, colorId)
        .put("creator"_L1, creator)
        .put("organizer"_L1, organizer)
        .put("start"_L1, start)
        .put("end"_L1, end)
        .put("recurrence"_L1, recurrence)
        .put("recurringEventId"_L1, recurringEventId)
        .put("transparency"_L1, transparency)
        .put("visibility"_L1, visibility)
        .put("attendees"_L1, attendees)
        .put("hangoutLink"_L1, hangoutLink)
        .put("conferenceData"_L1, conferenceData)
        .put("reminders"_L1, reminders)
        .put("attachments"_L1, attachments)
        .take();
}

// ---- calendar list, pages, free/busy ----

CalendarListEntry CalendarListEntry::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CalendarListEntry c;
    c.id = o.required<QString>("id"_L1);
    c.kind = o.optional<QString>("kind"_L1);
    c.summary = o.optional<QString>("summary"_L1);
    c.description = o.optional<QString>("description"_L1);
    c.location = o.optional<QString>("location"_L1);
    c.timeZone = o.optional<QString>("timeZone"_L1);
    c.colorId = o.optional<QString>("colorId"_L1);
    c.backgroundColor = o.optional<QString>("backgroundColor"_L1);
    c.foregroundColor = o.optional<QString>("foregroundColor"_L1);
    c.accessRole = o.optional<QString>("accessRole"_L1);
    c.primary = o.optional<bool>("primary"_L1);
    c.selected = o.optional<bool>("selected"_L1);
    return c;
}

QJsonObject CalendarListEntry::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("kind"_L1, kind)
        .put("summary"_L1, summary)
        .put("description"_L1, description)
        .put("location"_L1, location)
        .put("timeZone"_L1, timeZone)
        .put("colorId"_L1, colorId)
        .put("backgroundColor"_L1, backgroundColor)
        .put("foregroundColor"_L1, foregroundColor)
        .put("accessRole"_L1, accessRole)
        .put("primary"_L1, primary)
        .put("selected"_L1, selected)
        .take();
}

CalendarListResponse CalendarListResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<CalendarListEntry>>("items"_L1), o.optional<QString>("nextPageToken"_L1),
            o.optional<QString>("nextSyncToken"_L1)};
}

QJsonObject CalendarListResponse::toJson() const
{
    return json::ObjectWriter()
        .put("items"_L1, items)
        .put("nextPageToken"_L1, nextPageToken)
        .put("nextSyncToken"_L1, nextSyncToken)
        .take();
}

CalendarEventList CalendarEventList::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CalendarEventList l;
    l.kind = o.optional<QString>("kind"_L1);
    l.summary = o.optional<QString>("summary"_L1);
    l.updated = o.optional<QString>("updated"_L1);
    l.timeZone = o.optional<QString>("timeZone"_L1);
    l.nextPageToken = o.optional<QString>("nextPageToken"_L1);
    l.nextSyncToken = o.optional<QString>("nextSyncToken"_L1);
    l.items = o.optional<QList<CalendarEvent>>("items"_L1);
    return l;
}

QJsonObject CalendarEventList::toJson() const
{
    return json::ObjectWriter()
        .put("kind"_L1, kind)
        .put("summary"_L1, summary)
        .put("updated"_L1, updated)
        .put("timeZone"_L1, timeZone)
        .put("nextPageToken"_L1, nextPageToken)
        .put("nextSyncToken"_L1, nextSyncToken)
        .put("items"_L1, items)
        .take();
}

BusyBlock BusyBlock::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("start"_L1), o.required<QString>("end"_L1)};
}

QJsonObject BusyBlock::toJson() const { return json::ObjectWriter().put("start"_L1, start).put("end"_L1, end).take(); }

FreebusyError FreebusyError::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("domain"_L1), o.optional<QString>("reason"_L1)};
}

QJsonObject FreebusyError::toJson() const
{
    return json::ObjectWriter().put("domain"_L1, domain).put("reason"_L1, reason).take();
}

CalendarFreebusy CalendarFreebusy::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<BusyBlock>>("busy"_L1), o.optional<QList<FreebusyError>>("errors"_L1)};
}

QJsonObject CalendarFreebusy::toJson() const
{
    return json::ObjectWriter().put("busy"_L1, busy).put("errors"_L1, errors).take();
}

FreebusyResponse FreebusyResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("kind"_L1), o.optional<QString>("timeMin"_L1), o.optional<QString>("timeMax"_L1),
            o.optional<QMap<QString, CalendarFreebusy>>("calendars"_L1)};
}

QJsonObject FreebusyResponse::toJson() const
{
    return json::ObjectWriter()
        .put("kind"_L1, kind)
        .put("timeMin"_L1, timeMin)
        .put("timeMax"_L1, timeMax)
        .put("calendars"_L1, calendars)
        .take();
}

} // namespace pellory::google
