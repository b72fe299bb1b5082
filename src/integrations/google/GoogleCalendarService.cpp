#include "integrations/google/GoogleCalendarService.h"

#include "core/http/UrlEncoding.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/google/GoogleAuthService.h"

#include <QJsonArray>
#include <QPointer>
#include <QStringDecoder>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

QString messageOf(CalendarError::Kind kind, int status, const QString& message)
{
    switch (kind) {
    case CalendarError::Kind::apiError:
        return u"Calendar API error %1: "_s.arg(status) + message;
    case CalendarError::Kind::notAuthenticated:
        return u"Not connected to Google. Please authenticate via Google Drive first."_s;
    case CalendarError::Kind::invalidURL:
        return u"Invalid URL"_s;
    }
    return {};
}

bool sameIds(const QList<CalendarEvent>& a, const QList<CalendarEvent>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

QDateTime localNow() { return time::now().toLocalTime(); }

QJsonObject timed(const QDateTime& moment, const QString& zone)
{
    return {{u"dateTime"_s, time::formatInternetDateTime(moment)}, {u"timeZone"_s, zone}};
}

QJsonObject allDay(const QDate& day) { return {{u"date"_s, day.toString(u"yyyy-MM-dd"_s)}}; }

QString currentZoneId() { return QString::fromUtf8(QTimeZone::systemTimeZoneId()); }

} // namespace

CalendarError::CalendarError(Kind kind, int status, QString message)
    : m_kind(kind)
    , m_status(status)
    , m_description(messageOf(kind, status, message))
    , m_what(m_description.toUtf8())
{
}

QString describeFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CalendarError& e) {
        return e.description();
    } catch (const http::TransportError& e) {
        return e.description();
    } catch (const json::DecodeError& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"Unknown error"_s;
    }
}

QString errorBodyText(const QByteArray& body, qsizetype limit)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(body.left(limit));
    if (decoder.hasError())
        return u"Unknown error"_s;
    return text;
}

QList<FocusBlock> freeGaps(const QDateTime& windowStart, const QDateTime& windowEnd, QList<FocusBlock> busy)
{
    std::stable_sort(busy.begin(), busy.end(),
                     [](const FocusBlock& a, const FocusBlock& b) { return a.start < b.start; });
    QList<FocusBlock> gaps;
    QDateTime cursor = windowStart;
    for (const FocusBlock& period : busy) {
        if (cursor < period.start)
            gaps.append({cursor, period.start});
        cursor = std::max(cursor, period.end);
    }
    if (cursor < windowEnd)
        gaps.append({cursor, windowEnd});
    return gaps;
}

QUrl GoogleCalendarService::defaultBaseUrl() { return QUrl(u"https://www.googleapis.com"_s); }

GoogleCalendarService::GoogleCalendarService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_api(m_deps.baseUrl)
{
}

GoogleCalendarService::~GoogleCalendarService() = default;

GoogleCalendarService& GoogleCalendarService::shared()
{
    static GoogleCalendarService* instance = [] {
        Dependencies deps;
        deps.accessToken = [] { return GoogleAuthService::shared().validAccessToken(); };
        deps.reportFailure = [](int status, const QString& message) {
            ErrorNotificationService::shared()->reportHTTPError(ErrorNotificationService::Service::calendar, status, message);
        };
        deps.baseUrl = QUrl(Settings::app().value<QString>(QString(baseUrlSetting), defaultBaseUrl().toString()));
        return new GoogleCalendarService(std::move(deps));
    }();
    return *instance;
}

// ---- state ----

void GoogleCalendarService::setLoading(bool& field, bool value, void (GoogleCalendarService::*signal)())
{
    if (field != value) {
        field = value;
        emit(this->*signal)();
    }
}

void GoogleCalendarService::assignEvents(QList<CalendarEvent>& field, QList<CalendarEvent> events,
                                         void (GoogleCalendarService::*signal)())
{
    // Stored always; announced only when the ids or their order changed.
    const bool changed = !sameIds(field, events);
    field = std::move(events);
    if (changed)
        emit(this->*signal)();
}

void GoogleCalendarService::setLastError(std::optional<QString> error)
{
    if (m_lastError != error) {
        m_lastError = std::move(error);
        emit lastErrorChanged();
    }
}

void GoogleCalendarService::setTodayEvents(QList<CalendarEvent> events)
{
    assignEvents(m_todayEvents, std::move(events), &GoogleCalendarService::todayEventsChanged);
}

void GoogleCalendarService::setWeekEvents(QList<CalendarEvent> events)
{
    assignEvents(m_weekEvents, std::move(events), &GoogleCalendarService::weekEventsChanged);
}

void GoogleCalendarService::setCalendars(QList<CalendarListEntry> calendars)
{
    m_calendars = std::move(calendars);
    emit calendarsChanged();
}

void GoogleCalendarService::setFocus(QList<FocusBlock> blocks, double freeHours)
{
    m_focusBlocks = std::move(blocks);
    emit focusBlocksChanged();
    if (m_focusFreeHours != freeHours) {
        m_focusFreeHours = freeHours;
        emit focusFreeHoursChanged();
    }
}

void GoogleCalendarService::setLastRefreshed(std::optional<QDateTime> moment)
{
    if (m_lastRefreshed != moment) {
        m_lastRefreshed = std::move(moment);
        emit lastRefreshedChanged();
    }
}

// ---- requests ----

QCoro::Task<QByteArray> GoogleCalendarService::send(QByteArray method, QString path, std::optional<QJsonObject> body)
{
    try {
        (void)m_api.resolve(path);
    } catch (const http::TransportError&) {
        throw CalendarError(CalendarError::Kind::invalidURL);
    }
    const QString token = co_await m_deps.accessToken();
    http::HeaderList headers;
    if (body)
        headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    headers.append(std::pair<QByteArray, QByteArray>("Authorization", "Bearer " + token.toUtf8()));
    http::Request request(method, path, body ? std::optional<QByteArray>(json::serialize(*body)) : std::nullopt,
                          std::move(headers));
    request.timeout = std::chrono::seconds(60);
    QPointer<GoogleCalendarService> self(this);
    const http::Response answer = co_await m_api.send(std::move(request));
    if (answer.statusCode != 200) {
        const QString message = errorBodyText(answer.body, 200);
        if (self && m_deps.reportFailure)
            m_deps.reportFailure(answer.statusCode, messageOf(CalendarError::Kind::apiError, answer.statusCode, message));
        throw CalendarError(CalendarError::Kind::apiError, answer.statusCode, message);
    }
    co_return answer.body;
}

// ---- loads ----

QCoro::Task<> GoogleCalendarService::refreshAll()
{
    QPointer<GoogleCalendarService> self(this);
    // Started together; each list changes as its own load ends.
    QCoro::Task<> calendars = loadCalendars();
    QCoro::Task<> today = loadTodayEvents();
    QCoro::Task<> week = loadWeekEvents();
    QCoro::Task<> month = loadMonthEvents();
    QCoro::Task<> focus = loadFocusBlocks();
    co_await calendars;
    co_await today;
    co_await week;
    co_await month;
    co_await focus;
    if (!self)
        co_return;
    setLastRefreshed(time::now());
    setLastError(std::nullopt);
}

QCoro::Task<> GoogleCalendarService::loadCalendars()
{
    QPointer<GoogleCalendarService> self(this);
    setLoading(m_isLoadingCalendars, true, &GoogleCalendarService::isLoadingCalendarsChanged);
    std::optional<QList<CalendarListEntry>> loaded;
    std::optional<QString> failure;
    try {
        const QByteArray body = co_await send("GET", QString(calendarListPath), std::nullopt);
        loaded = json::decode<CalendarListResponse>(body).items.value_or(QList<CalendarListEntry>{});
    } catch (...) {
        failure = describeFailure(std::current_exception());
    }
    if (!self)
        co_return;
    if (loaded)
        setCalendars(std::move(*loaded));
    else
        setLastError(failure);
    setLoading(m_isLoadingCalendars, false, &GoogleCalendarService::isLoadingCalendarsChanged);
}

QCoro::Task<std::optional<QList<CalendarEvent>>> GoogleCalendarService::loadWindow(int days, int maxResults)
{
    // Calendar days, so a day when clocks change is 23 or 25 hours long.
    const QDate today = localNow().date();
    const QDateTime from = today.startOfDay();
    const QDateTime to = today.addDays(days).startOfDay();
    const QString path = QString(eventsPath) + u"?timeMin="_s + http::encodeQueryValue(time::formatInternetDateTime(from))
        + u"&timeMax="_s + http::encodeQueryValue(time::formatInternetDateTime(to))
        + u"&singleEvents=true&orderBy=startTime&maxResults="_s + QString::number(maxResults);
    const QByteArray body = co_await send("GET", path, std::nullopt);
    co_return json::decode<CalendarEventList>(body).items.value_or(QList<CalendarEvent>{});
}

QCoro::Task<> GoogleCalendarService::loadTodayEvents()
{
    QPointer<GoogleCalendarService> self(this);
    setLoading(m_isLoadingEvents, true, &GoogleCalendarService::isLoadingEventsChanged);
    std::optional<QList<CalendarEvent>> loaded;
    std::optional<QString> failure;
    try {
        loaded = co_await loadWindow(1, 50);
    } catch (...) {
        failure = describeFailure(std::current_exception());
    }
    if (!self)
        co_return;
    if (loaded)
        setTodayEvents(std::move(*loaded));
    else
        setLastError(failure);
    setLoading(m_isLoadingEvents, false, &GoogleCalendarService::isLoadingEventsChanged);
}

QCoro::Task<> GoogleCalendarService::loadWeekEvents()
{
    QPointer<GoogleCalendarService> self(this);
    std::optional<QList<CalendarEvent>> loaded;
    try {
        loaded = co_await loadWindow(7, 100);
    } catch (...) {
        // The week's failures are dropped: the list stays.
    }
    if (self && loaded)
        setWeekEvents(std::move(*loaded));
}

QCoro::Task<> GoogleCalendarService::loadMonthEvents()
{
    QPointer<GoogleCalendarService> self(this);
    std::optional<QList<CalendarEvent>> loaded;
    try {
        loaded = co_await loadWindow(30, 200);
    } catch (...) {
    }
    if (self && loaded)
        assignEvents(m_monthEvents, std::move(*loaded), &GoogleCalendarService::monthEventsChanged);
}

QCoro::Task<> GoogleCalendarService::loadFocusBlocks()
{
    QPointer<GoogleCalendarService> self(this);
    setLoading(m_isLoadingFocus, true, &GoogleCalendarService::isLoadingFocusChanged);
    const QDateTime now = localNow();
    const QDateTime workdayStart(now.date(), QTime(8, 0));
    const QDateTime windowEnd = now.date().addDays(1).startOfDay();
    const QDateTime windowStart = workdayStart.isValid() && workdayStart > now ? workdayStart : now;
    if (!(windowStart < windowEnd)) {
        setFocus({}, 0);
        setLoading(m_isLoadingFocus, false, &GoogleCalendarService::isLoadingFocusChanged);
        co_return;
    }
    const QJsonObject body{{u"timeMin"_s, time::formatInternetDateTime(windowStart)},
                           {u"timeMax"_s, time::formatInternetDateTime(windowEnd)},
                           {u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"primary"_s}}}}};
    std::optional<FreebusyResponse> answer;
    std::optional<QString> failure;
    try {
        const QByteArray bytes = co_await send("POST", QString(freeBusyPath), body);
        answer = json::decode<FreebusyResponse>(bytes);
    } catch (...) {
        failure = describeFailure(std::current_exception());
    }
    if (!self)
        co_return;
    if (!answer) {
        setLastError(failure);
        setLoading(m_isLoadingFocus, false, &GoogleCalendarService::isLoadingFocusChanged);
        co_return;
    }
    QList<FocusBlock> busy;
    if (answer->calendars) {
        const auto primary = answer->calendars->constFind(u"primary"_s);
        if (primary != answer->calendars->constEnd() && primary->busy) {
            for (const BusyBlock& period : *primary->busy) {
                const auto from = time::parseInternetDateTime(period.start, time::FractionalSeconds::Optional);
                const auto to = time::parseInternetDateTime(period.end, time::FractionalSeconds::Optional);
                if (from && to)
                    busy.append({*from, *to});
            }
        }
    }
    const QList<FocusBlock> gaps = freeGaps(windowStart, windowEnd, std::move(busy));
    QList<FocusBlock> blocks;
    double seconds = 0;
    for (const FocusBlock& gap : gaps) {
        seconds += double(gap.seconds());
        if (gap.seconds() > shortestFocusBlockSeconds)
            blocks.append(gap);
    }
    setFocus(std::move(blocks), seconds / 3600.0);
    setLoading(m_isLoadingFocus, false, &GoogleCalendarService::isLoadingFocusChanged);
}

std::optional<FocusBlock> GoogleCalendarService::longestFocusBlock() const
{
    if (m_focusBlocks.isEmpty())
        return std::nullopt;
    FocusBlock best = m_focusBlocks.first();
    for (const FocusBlock& block : m_focusBlocks) {
        if (block.seconds() > best.seconds())
            best = block;
    }
    return best;
}

std::optional<CalendarEvent> GoogleCalendarService::nextEvent() const
{
    const QDateTime now = time::now();
    std::optional<CalendarEvent> best;
    QDateTime bestStart;
    // Today's list first, so it wins a tie with the week's.
    for (const QList<CalendarEvent>* list : {&m_todayEvents, &m_weekEvents}) {
        for (const CalendarEvent& event : *list) {
            const auto start = event.start.resolve();
            if (!start || !(*start > now))
                continue;
            if (!best || *start < bestStart) {
                best = event;
                bestStart = *start;
            }
        }
    }
    return best;
}

// ---- creating ----

QCoro::Task<CalendarEvent> GoogleCalendarService::createEvent(QString summary, std::optional<QString> description,
                                                              QDateTime start, QDateTime end, bool isAllDay)
{
    QJsonObject body{{u"summary"_s, summary}};
    if (description && !description->isEmpty())
        body.insert(u"description"_s, *description);
    if (isAllDay) {
        body.insert(u"start"_s, allDay(start.toLocalTime().date()));
        body.insert(u"end"_s, allDay(end.toLocalTime().date().addDays(1)));
    } else {
        const QString zone = currentZoneId();
        body.insert(u"start"_s, timed(start, zone));
        body.insert(u"end"_s, timed(end, zone));
    }
    const QByteArray answer = co_await send("POST", QString(eventsPath), body);
    co_return json::decode<CalendarEvent>(answer);
}

QCoro::Task<CalendarEvent> GoogleCalendarService::createMeetingEvent(QString summary,
                                                                     std::optional<QString> description,
                                                                     QDateTime start, QDateTime end,
                                                                     QStringList attendees)
{
    QJsonObject body{{u"summary"_s, summary}};
    if (description && !description->isEmpty())
        body.insert(u"description"_s, *description);
    const QString zone = currentZoneId();
    body.insert(u"start"_s, timed(start, zone));
    body.insert(u"end"_s, timed(end, zone));
    if (!attendees.isEmpty()) {
        QJsonArray list;
        for (const QString& address : attendees)
            list.append(QJsonObject{{u"email"_s, address}});
        body.insert(u"attendees"_s, list);
    }
    body.insert(u"conferenceData"_s,
                QJsonObject{{u"createRequest"_s,
                             QJsonObject{{u"requestId"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                         {u"conferenceSolutionKey"_s, QJsonObject{{u"type"_s, u"hangoutsMeet"_s}}}}}});
    const QByteArray answer = co_await send("POST", QString(eventsPath) + u"?conferenceDataVersion=1"_s, body);
    co_return json::decode<CalendarEvent>(answer);
}

} // namespace pellory::google
