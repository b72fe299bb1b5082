#pragma once

// The models of the focus, notification and privacy panes of the Settings
// window. Each pane creates its own model when it is shown.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "platform/notifications/NotificationCenter.h"
#include "state/AnalyticsService.h"
#include "state/NotificationProfileManager.h"

namespace pellory {
class Settings;
namespace analytics {
class AnalyticsClient;
}
} // namespace pellory

namespace pellory::settings {

// The pane's own copy of the seven focus settings, read on load() and
// written only by save().
class FocusSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double workMinutes MEMBER m_workMinutes NOTIFY changed)
    Q_PROPERTY(double shortBreakMinutes MEMBER m_shortBreakMinutes NOTIFY changed)
    Q_PROPERTY(double longBreakMinutes MEMBER m_longBreakMinutes NOTIFY changed)
    Q_PROPERTY(double sessionsBeforeLongBreak MEMBER m_sessionsBeforeLongBreak NOTIFY changed)
    Q_PROPERTY(bool autoStartBreaks MEMBER m_autoStartBreaks NOTIFY changed)
    Q_PROPERTY(bool autoStartWork MEMBER m_autoStartWork NOTIFY changed)
    Q_PROPERTY(bool showTimerInMenuBar MEMBER m_showTimerInMenuBar NOTIFY changed)
public:
    explicit FocusSettingsModel(QObject* parent = nullptr);
    // Null: the app's settings.
    void setSettings(Settings* settings) { m_settings = settings; }

    // A stored 0 (or nothing) keeps the default; booleans never written keep theirs.
    Q_INVOKABLE void load();
    // Writes all seven keys, the numbers as whole numbers.
    Q_INVOKABLE void save();

    [[nodiscard]] double workMinutes() const { return m_workMinutes; }
    [[nodiscard]] bool showTimerInMenuBar() const { return m_showTimerInMenuBar; }

signals:
    void changed();

private:
    [[nodiscard]] Settings& settings() const;
    Settings* m_settings = nullptr;
    double m_workMinutes = 25;
    double m_shortBreakMinutes = 5;
    double m_longBreakMinutes = 15;
    double m_sessionsBeforeLongBreak = 4;
    bool m_autoStartBreaks = false;
    bool m_autoStartWork = false;
    bool m_showTimerInMenuBar = true;
};

// The notification pane over the shared profile manager.
class NotificationSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentProfile READ currentProfile NOTIFY currentProfileChanged)
    Q_PROPERTY(bool autoSwitchDuringFocus READ autoSwitchDuringFocus WRITE setAutoSwitchDuringFocus NOTIFY
                   autoSwitchDuringFocusChanged)
    Q_PROPERTY(bool morningBriefingEnabled READ morningBriefingEnabled NOTIFY morningBriefingEnabledChanged)
    Q_PROPERTY(QVariantList profiles READ profiles CONSTANT)
public:
    explicit NotificationSettingsModel(QObject* parent = nullptr);
    // Null: the shared manager and the app's notification centre.
    void setManager(NotificationProfileManager* manager);
    void setCenter(notifications::NotificationCenter* center) { m_center = center; }

    [[nodiscard]] QString currentProfile() const;
    Q_INVOKABLE void selectProfile(const QString& profile);
    [[nodiscard]] bool autoSwitchDuringFocus() const;
    void setAutoSwitchDuringFocus(bool on);
    [[nodiscard]] bool morningBriefingEnabled() const;
    // Stores the switch, then asks for authorisation and replaces the daily reminder.
    Q_INVOKABLE void setMorningBriefing(bool on);
    // {profile, symbol, name, description} for deepWork, normal and full.
    [[nodiscard]] static QVariantList profiles();

signals:
    void currentProfileChanged();
    void autoSwitchDuringFocusChanged();
    void morningBriefingEnabledChanged();

private:
    [[nodiscard]] NotificationProfileManager& manager() const;
    QPointer<NotificationProfileManager> m_manager;
    QPointer<notifications::NotificationCenter> m_center;
};

// The usage-analytics opt-in: the opt-out event is the last sent before
// analytics stop, the opt-in event the first after they resume.
class PrivacySettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(QStringList trackedItems READ trackedItems CONSTANT)
    Q_PROPERTY(QStringList neverTrackedItems READ neverTrackedItems CONSTANT)
    Q_PROPERTY(QString footnote READ footnote CONSTANT)
public:
    explicit PrivacySettingsModel(QObject* parent = nullptr);
    // Null: the shared service and client.
    void setService(AnalyticsService* service, analytics::AnalyticsClient* client);

    [[nodiscard]] bool isEnabled() const;
    Q_INVOKABLE void setOptIn(bool on);
    [[nodiscard]] static QStringList trackedItems();
    [[nodiscard]] static QStringList neverTrackedItems();
    [[nodiscard]] static QString footnote();

signals:
    void isEnabledChanged();

private:
    [[nodiscard]] AnalyticsService& service() const;
    [[nodiscard]] analytics::AnalyticsClient& client() const;
    QPointer<AnalyticsService> m_service;
    analytics::AnalyticsClient* m_client = nullptr;
};

} // namespace pellory::settings
