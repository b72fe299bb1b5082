#pragma once

// The application's one client of the Google Calendar interface: the user's
// calendar list, the primary calendar's events for today, the next 7 and the
// next 30 days, the free focus blocks left today (from free/busy), creating
// events and meetings, and the next upcoming event. Every request carries the
// bearer token of the Google sign-in; a status other than 200 is reported to
// the error notification service as "calendar" and fails with CalendarError.
// Main thread only.

#include "core/http/HttpPipeline.h"
#include "integrations/google/CalendarRecords.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>

#include <exception>
#include <functional>
#include <optional>

namespace pellory::google {

class CalendarError : public std::exception {
public:
    enum class Kind { apiError, notAuthenticated, invalidURL };

    explicit CalendarError(Kind kind, int status = 0, QString message = {});

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QString& description() const { return m_description; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    int m_status;
    QString m_description;
    QByteArray m_what;
};

// The text users see for a failure: the error's own description.
[[nodiscard]] QString describeFailure(std::exception_ptr error);
// The first `limit` bytes of an error body as UTF-8, or "Unknown error" when
// they are not UTF-8 (a cut inside a character included).
[[nodiscard]] QString errorBodyText(const QByteArray& body, qsizetype limit);

struct FocusBlock {
    QDateTime start;
    QDateTime end;
    [[nodiscard]] qint64 seconds() const { return start.secsTo(end); }
    friend bool operator==(const FocusBlock&, const FocusBlock&) = default;
};

// The free gaps of [windowStart, windowEnd) around `busy` (start, end pairs
// in any order); all of them, short ones included.
[[nodiscard]] QList<FocusBlock> freeGaps(const QDateTime& windowStart, const QDateTime& windowEnd,
                                        QList<FocusBlock> busy);

class GoogleCalendarService final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoadingCalendars READ isLoadingCalendars NOTIFY isLoadingCalendarsChanged)
    Q_PROPERTY(bool isLoadingEvents READ isLoadingEvents NOTIFY isLoadingEventsChanged)
    Q_PROPERTY(bool isLoadingFocus READ isLoadingFocus NOTIFY isLoadingFocusChanged)
    Q_PROPERTY(double focusFreeHours READ focusFreeHours NOTIFY focusFreeHoursChanged)

public:
    static constexpr QLatin1StringView baseUrlSetting{"google.apiBaseURL"};
    static constexpr QLatin1StringView eventsPath{"calendar/v3/calendars/primary/events"};
    static constexpr QLatin1StringView calendarListPath{"calendar/v3/users/me/calendarList"};
    static constexpr QLatin1StringView freeBusyPath{"calendar/v3/freeBusy"};
    // A free gap must be longer than this to be a focus block.
    static constexpr qint64 shortestFocusBlockSeconds = 300;

    [[nodiscard]] static QUrl defaultBaseUrl();

    struct Dependencies {
        // The bearer token for each request; its failure fails the request before it is sent.
        std::function<QCoro::Task<QString>()> accessToken;
        // Where a failed status goes (the error notification service in the app).
        std::function<void(int status, const QString& message)> reportFailure;
        QUrl baseUrl = defaultBaseUrl();
    };

    explicit GoogleCalendarService(Dependencies dependencies, QObject* parent = nullptr);
    ~GoogleCalendarService() override;

    [[nodiscard]] static GoogleCalendarService& shared();

    [[nodiscard]] const QList<CalendarListEntry>& calendars() const { return m_calendars; }
    [[nodiscard]] const QList<CalendarEvent>& todayEvents() const { return m_todayEvents; }
    [[nodiscard]] const QList<CalendarEvent>& weekEvents() const { return m_weekEvents; }
    [[nodiscard]] const QList<CalendarEvent>& monthEvents() const { return m_monthEvents; }
    [[nodiscard]] const QList<FocusBlock>& focusBlocks() const { return m_focusBlocks; }
    [[nodiscard]] double focusFreeHours() const { return m_focusFreeHours; }
    [[nodiscard]] bool isLoadingCalendars() const { return m_isLoadingCalendars; }
    [[nodiscard]] bool isLoadingEvents() const { return m_isLoadingEvents; }
    [[nodiscard]] bool isLoadingFocus() const { return m_isLoadingFocus; }
    [[nodiscard]] const std::optional<QDateTime>& lastRefreshed() const { return m_lastRefreshed; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }

    // The five loads side by side; then lastRefreshed is now and lastError none.
    QCoro::Task<> refreshAll();
    QCoro::Task<> loadCalendars();
    QCoro::Task<> loadTodayEvents();
    QCoro::Task<> loadWeekEvents();
    QCoro::Task<> loadMonthEvents();
    QCoro::Task<> loadFocusBlocks();

    // The longest block, the earlier of equally long ones.
    [[nodiscard]] std::optional<FocusBlock> longestFocusBlock() const;
    // The earliest loaded event of today or the week that starts after now.
    [[nodiscard]] std::optional<CalendarEvent> nextEvent() const;

    [[nodiscard]] QCoro::Task<CalendarEvent> createEvent(QString summary, std::optional<QString> description,
                                                         QDateTime start, QDateTime end, bool isAllDay);
    [[nodiscard]] QCoro::Task<CalendarEvent> createMeetingEvent(QString summary, std::optional<QString> description,
                                                                QDateTime start, QDateTime end, QStringList attendees);

    // Test and preview seams: the lists as a load would leave them.
    void setTodayEvents(QList<CalendarEvent> events);
    void setWeekEvents(QList<CalendarEvent> events);
    void setCalendars(QList<CalendarListEntry> calendars);
    void setFocus(QList<FocusBlock> blocks, double freeHours);
    void setLastRefreshed(std::optional<QDateTime> moment);

signals:
    void calendarsChanged();
    void todayEventsChanged();
    void weekEventsChanged();
    void monthEventsChanged();
    void focusBlocksChanged();
    void focusFreeHoursChanged();
    void isLoadingCalendarsChanged();
    void isLoadingEventsChanged();
    void isLoadingFocusChanged();
    void lastRefreshedChanged();
    void lastErrorChanged();

private:
    // Sends one request with the bearer token and returns the body of a 200 answer.
    QCoro::Task<QByteArray> send(QByteArray method, QString path, std::optional<QJsonObject> body);
    QCoro::Task<std::optional<QList<CalendarEvent>>> loadWindow(int days, int maxResults);
    void setLastError(std::optional<QString> error);
    void setLoading(bool& field, bool value, void (GoogleCalendarService::*signal)());
    void assignEvents(QList<CalendarEvent>& field, QList<CalendarEvent> events,
                      void (GoogleCalendarService::*signal)());

    Dependencies m_deps;
    http::Pipeline m_api;
    QList<CalendarListEntry> m_calendars;
    QList<CalendarEvent> m_todayEvents;
    QList<CalendarEvent> m_weekEvents;
    QList<CalendarEvent> m_monthEvents;
    QList<FocusBlock> m_focusBlocks;
    double m_focusFreeHours = 0;
    bool m_isLoadingCalendars = false;
    bool m_isLoadingEvents = false;
    bool m_isLoadingFocus = false;
    std::optional<QDateTime> m_lastRefreshed;
    std::optional<QString> m_lastError;
};

} // namespace pellory::google
