#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace pellory {

class Settings;

namespace notifications {
class NotificationCenter;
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

// The chosen notification profile, kept in the settings under "notificationProfile".
class NotificationProfileManager : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKey = "notificationProfile";

    // On the app's settings.
    static NotificationProfileManager& shared();
    // On `settings` (borrowed; null: the app's settings at each use); reads the
    // stored profile, "normal" when there is none.
    explicit NotificationProfileManager(Settings* settings, QObject* parent = nullptr);

    [[nodiscard]] NotificationProfile currentProfile() const { return m_profile; }
    // Stores the raw value every time; observers hear only of a change.
    void setCurrentProfile(NotificationProfile profile);

    // Whether the current profile lets `event` interrupt the user.
    [[nodiscard]] bool shouldNotify(NotificationEvent event) const;

    // Posts a notification at once when `granted` (the answer of the centre's
    // authorisation request); the body is escaped, since notification servers
    // read it as markup. `center` null: the application's centre.
    static void postNow(bool granted, const QString& title, const QString& body,
                        notifications::NotificationCenter* center = nullptr);
    // `& < >` as entities.
    [[nodiscard]] static QString escapedBody(const QString& body);

signals:
    void currentProfileChanged();

private:
    [[nodiscard]] Settings& settings() const;
    Settings* m_settings;
    NotificationProfile m_profile = NotificationProfile::normal;
};

} // namespace pellory
