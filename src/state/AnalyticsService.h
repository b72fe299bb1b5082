#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>

namespace pellory {

class Settings;
namespace analytics {
class AnalyticsClient;
}

// The app's side of usage analytics: the user's setting that every sender
// checks first, the usage session, the launch and session-end events, and the
// category words of errors.
class AnalyticsService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AnalyticsService is a shared service")
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)

public:
    static constexpr const char* settingKey = "tollan.analyticsEnabled";

    // Reads the setting (true when absent or not a boolean) and writes it back.
    // `settings` null: the app's settings file, looked up on each use.
    AnalyticsService(Settings* settings, analytics::AnalyticsClient& client, QObject* parent = nullptr);

    [[nodiscard]] static AnalyticsService* shared();

    [[nodiscard]] bool isEnabled() const { return m_isEnabled; }
    // Stores the setting; the settings file is written on every assignment.
    void setEnabled(bool enabled);
    [[nodiscard]] const std::optional<QDateTime>& sessionStartDate() const { return m_sessionStartDate; }
    void setSessionStartDate(std::optional<QDateTime> date);

    // Sends `name` with its parameters when the setting is on; otherwise nothing.
    void send(const QString& name, const QHash<QString, QString>& parameters = {});
    void trackAppLaunched();
    // Closes the session; sends "session_ended" for sessions of 11 s or more.
    void endSession();

    // The category word of a failure description (auth_failed, network_timeout,
    // rate_limited, not_found, connection_error).
    [[nodiscard]] static QString errorCategory(const QString& description);
    // The same for an error value; the integration registry's own errors map by case.
    [[nodiscard]] static QString errorCategory(const std::exception& error);

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    void isEnabledChanged();
    void sessionStartDateChanged();

private:
    [[nodiscard]] Settings& settings() const;

    Settings* m_settings;
    analytics::AnalyticsClient& m_client;
    bool m_isEnabled = true;
    std::optional<QDateTime> m_sessionStartDate;
    std::function<QDateTime()> m_clock;
};

} // namespace pellory
