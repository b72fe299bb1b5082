#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace pellory {

class Settings;

namespace notifications {
class NotificationCenter;
struct NotificationRequest;
}

enum class NotificationProfile { deepWork, normal, full };

// Kinds of event that may interrupt the user; the order matters, profiles
// filter by it.
enum class NotificationEvent {
    productionDown,
    agentNeedsApproval,
    workflowStepWaiting,
    workflowFailed,
    ciFailed,
    prReviewRequested,
    agentCompleted,
    contextWindowWarning,
    workflowTriggered,
    workflowCompleted,
    prComment,
    pushToMain,
    agentAction,
    morningBriefing,
    batchCompleted,
    integrationError,
    integrationWarning,
};

namespace notificationevent {
[[nodiscard]] QString rawValue(NotificationEvent event);
[[nodiscard]] std::optional<NotificationEvent> initRawValue(const QString& raw);
// Whether `profile` lets `event` through.
[[nodiscard]] bool passes(NotificationProfile profile, NotificationEvent event);
} // namespace notificationevent

namespace notificationprofile {
[[nodiscard]] QString rawValue(NotificationProfile profile);
[[nodiscard]] std::optional<NotificationProfile> initRawValue(const QString& raw);
} // namespace notificationprofile

// A low-priority notice waiting for the next summary.
struct NotificationBatchEntry {
    NotificationEvent event;
    QString title;
    QString body;
    friend bool operator==(const NotificationBatchEntry&, const NotificationBatchEntry&) = default;
};

// The chosen notification profile and its two switches, kept in the settings;
// the 15-minute summary of warnings; the notifications whose wording is ours.
class NotificationProfileManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool autoSwitchDuringFocus READ autoSwitchDuringFocus WRITE setAutoSwitchDuringFocus NOTIFY
                   autoSwitchDuringFocusChanged)
    Q_PROPERTY(bool morningBriefingEnabled READ morningBriefingEnabled WRITE setMorningBriefingEnabled NOTIFY
                   morningBriefingEnabledChanged)
public:
    static constexpr const char* kKey = "notificationProfile";
    static constexpr const char* kAutoSwitchKey = "notificationAutoSwitch";
    static constexpr const char* kMorningBriefingKey = "morningBriefingEnabled";
    static constexpr const char* kMorningBriefingIdentifier = "pellory.morningBriefing.daily";
    static constexpr std::chrono::seconds batchWindow{900};

    // Starts a one-shot timer that calls `fire` after `delay`; tests replace
    // it to move time by hand.
    using TimerStarter = std::function<void(std::chrono::seconds delay, std::function<void()> fire)>;

    // On the app's settings.
    static NotificationProfileManager& shared();
    // On `settings` (borrowed; null: the app's settings at each use); reads the
    // stored profile, "normal" when there is none.
    explicit NotificationProfileManager(Settings* settings, QObject* parent = nullptr);

    [[nodiscard]] NotificationProfile currentProfile() const { return m_profile; }
    // Stores the raw value every time; observers hear only of a change.
    void setCurrentProfile(NotificationProfile profile);

    [[nodiscard]] bool autoSwitchDuringFocus() const { return m_autoSwitch; }
    void setAutoSwitchDuringFocus(bool on);
    [[nodiscard]] bool morningBriefingEnabled() const { return m_morningBriefing; }
    void setMorningBriefingEnabled(bool on);

    // Whether the current profile lets `event` interrupt the user.
    [[nodiscard]] bool shouldNotify(NotificationEvent event) const;

    // Keeps the entries the current profile lets through for the open
    // summary window, opening one of 900 s when none is open.
    void enqueueBatched(const QList<NotificationBatchEntry>& entries);
    // Ends the window and posts its summary (the timer calls it).
    void flushBatch();
    [[nodiscard]] const QList<NotificationBatchEntry>& batchBuffer() const { return m_batch; }
    [[nodiscard]] bool hasBatchTimer() const { return m_batchTimerOpen; }
    // Title and body of the summary of `entries` (not empty).
    [[nodiscard]] static std::pair<QString, QString> summary(const QList<NotificationBatchEntry>& entries);

    // Null: the application's centre at each use.
    void setCenter(notifications::NotificationCenter* center) { m_center = center; }
    void setTimerStarter(TimerStarter starter) { m_startTimer = std::move(starter); }

    // Posts a notification at once when `granted` (the answer of the centre's
    // authorisation request); the body is escaped, since notification servers
    // read it as markup. `center` null: the application's centre.
    static void postNow(bool granted, const QString& title, const QString& body,
                        notifications::NotificationCenter* center = nullptr);
    // `& < >` as entities.
    [[nodiscard]] static QString escapedBody(const QString& body);

    // The approval request "approval-<approvalId>" in category
    // "AGENT_APPROVAL"; only a risk of exactly "critical" asks for the
    // critical sound.
    [[nodiscard]] static notifications::NotificationRequest approvalRequest(
        const QString& agentName, const QString& toolName, const std::optional<QString>& summary,
        const std::optional<QString>& riskLevel, const QString& approvalId);
    static void notifyApprovalRequired(bool granted, const QString& agentName, const QString& toolName,
                                       const std::optional<QString>& summary, const std::optional<QString>& riskLevel,
                                       const QString& approvalId, notifications::NotificationCenter* center = nullptr);
    // Removes the daily 09:00 reminder `identifier`, then adds it back when
    // both `granted` and `enabled`.
    static void scheduleMorningBriefing(bool granted, notifications::NotificationCenter* center,
                                        const QString& identifier, bool enabled);

signals:
    void currentProfileChanged();
    void autoSwitchDuringFocusChanged();
    void morningBriefingEnabledChanged();
    void batchChanged();

private:
    [[nodiscard]] Settings& settings() const;
    [[nodiscard]] notifications::NotificationCenter* center() const;
    void storeBool(const char* key, bool value);
    Settings* m_settings;
    NotificationProfile m_profile = NotificationProfile::normal;
    bool m_autoSwitch = true;
    bool m_morningBriefing = true;
    QList<NotificationBatchEntry> m_batch;
    bool m_batchTimerOpen = false;
    // Bumped when a window ends, so a timer of an earlier window does nothing.
    quint64 m_batchWindow = 0;
    notifications::NotificationCenter* m_center = nullptr;
    TimerStarter m_startTimer;
};

} // namespace pellory
