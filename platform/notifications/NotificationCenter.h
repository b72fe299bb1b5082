#pragma once

#include <QDBusConnection>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace pellory::notifications {

struct NotificationAction {
    QString identifier;
    QString title;
    bool requiresAuthentication = false;
    bool destructive = false;
    bool foreground = false;
};

struct NotificationCategory {
    QString identifier;
    QList<NotificationAction> actions;
};

struct NotificationContent {
    QString title;
    QString body;
    bool sound = true;
    QString categoryIdentifier;
    QVariantMap userInfo;
    // Notifications of one thread belong together (kept for the record; the
    // desktop groups by application).
    QString threadIdentifier;
    // Shown with critical urgency, which desktops keep on screen.
    bool critical = false;
};

// Fires at a wall-clock time: every day, or on one weekday (1 = Sunday … 7 = Saturday).
struct CalendarTrigger {
    std::optional<int> weekday;
    int hour = 0;
    int minute = 0;
    bool repeats = true;

    // The first matching moment strictly after `after`, in local time.
    [[nodiscard]] QDateTime nextFireDate(const QDateTime& after) const;
};

// No trigger: delivered at once.
struct NotificationRequest {
    QString identifier;
    NotificationContent content;
    std::optional<CalendarTrigger> trigger;
};

struct NotificationResponse {
    QString requestIdentifier;
    QString actionIdentifier;
    QVariantMap userInfo;
};

// Shows notifications on the desktop.
class NotificationBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Whether notifications can be shown at all.
    virtual bool isAvailable() = 0;
    // Shows one notification with its actions; returns the backend's id (0 on failure).
    virtual quint32 show(const NotificationContent& content, const QList<NotificationAction>& actions) = 0;

signals:
    // The user chose `actionKey` ("default" for a click on the body) on notification `id`.
    void actionInvoked(quint32 id, const QString& actionKey);
};

// org.freedesktop.Notifications on the session bus.
class DBusNotificationBackend : public NotificationBackend {
    Q_OBJECT
public:
    explicit DBusNotificationBackend(QObject* parent = nullptr);
    // On another bus than the session's (tests use a private one).
    explicit DBusNotificationBackend(const QDBusConnection& bus, QObject* parent = nullptr);
    bool isAvailable() override;
    // Sent without waiting for the notification server, so a slow or hung one
    // never stalls the window; returns our own id, matched to the server's on its answer.
    quint32 show(const NotificationContent& content, const QList<NotificationAction>& actions) override;

private slots:
    void onActionInvoked(quint32 id, const QString& actionKey);

private:
    QDBusConnection m_bus;
    quint32 m_lastId = 0;
    QHash<quint32, quint32> m_ownIdByServerId;
};

// Keeps what would be shown; tests answer as the user would.
class RecordingNotificationBackend : public NotificationBackend {
    Q_OBJECT
public:
    using NotificationBackend::NotificationBackend;
    bool available = true;
    struct Shown {
        quint32 id;
        NotificationContent content;
        QList<NotificationAction> actions;
    };
    QList<Shown> shown;

    bool isAvailable() override { return available; }
    quint32 show(const NotificationContent& content, const QList<NotificationAction>& actions) override;
    void invoke(quint32 id, const QString& actionKey) { emit actionInvoked(id, actionKey); }
};

// The app's user-notification centre: authorisation, categories with actions,
// immediate and scheduled requests, and the user's responses.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    static constexpr const char* defaultActionIdentifier = "pellory.notification.default";

    explicit NotificationCenter(NotificationBackend* backend = nullptr, QObject* parent = nullptr);
    ~NotificationCenter() override;

    // The application's centre (D-Bus backend unless replaced).
    [[nodiscard]] static NotificationCenter* current();
    static void setCurrent(NotificationCenter* center);

    // Granted when the desktop can show notifications; answered asynchronously.
    void requestAuthorization(std::function<void(bool granted)> completion);
    void setNotificationCategories(const QList<NotificationCategory>& categories);
    [[nodiscard]] const QList<NotificationCategory>& categories() const { return m_categories; }

    // Delivers now (no trigger) or schedules; a request with the same identifier is replaced.
    void add(const NotificationRequest& request);
    void removePendingNotificationRequests(const QStringList& identifiers);
    [[nodiscard]] QList<NotificationRequest> pendingRequests() const;
    [[nodiscard]] std::optional<QDateTime> nextFireDate(const QString& identifier) const;

    [[nodiscard]] NotificationBackend* backend() const { return m_backend; }
    // The clock the scheduler uses (tests move it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Fires every scheduled request whose time has come (called by the timers).
    void fireDueRequests();

signals:
    void responseReceived(const pellory::notifications::NotificationResponse& response);
    void delivered(const QString& identifier);

private:
    struct Scheduled {
        NotificationRequest request;
        QDateTime fireAt;
    };
    void deliver(const NotificationRequest& request);
    void rescheduleTimer();
    void onActionInvoked(quint32 id, const QString& actionKey);

    QPointer<NotificationBackend> m_backend;
    QList<NotificationCategory> m_categories;
    QList<Scheduled> m_scheduled;
    QHash<quint32, std::pair<QString, QVariantMap>> m_shown; // backend id -> request id, user info
    QTimer* m_timer;
    std::function<QDateTime()> m_clock;
};

} // namespace pellory::notifications

Q_DECLARE_METATYPE(pellory::notifications::NotificationResponse)
