#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace pellory {

class Settings;

enum class NotificationProfile { deepWork, normal, full };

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

signals:
    void currentProfileChanged();

private:
    [[nodiscard]] Settings& settings() const;
    Settings* m_settings;
    NotificationProfile m_profile = NotificationProfile::normal;
};

} // namespace pellory
