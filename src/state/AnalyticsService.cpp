#include "state/AnalyticsService.h"

#include "core/AppInfo.h"
#include "core/settings/Settings.h"
#include "data/integrations/IntegrationCatalog.h"
#include "platform/analytics/AnalyticsClient.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSysInfo>

namespace pellory {

AnalyticsService::AnalyticsService(Settings* settings, analytics::AnalyticsClient& client, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_client(client)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    // A missing or mistyped value counts as on; the key always exists afterwards.
    setEnabled(this->settings().find<bool>(QString::fromLatin1(settingKey)).value_or(true));
}

AnalyticsService* AnalyticsService::shared()
{
    static QPointer<AnalyticsService> instance;
    if (!instance)
        instance = new AnalyticsService(nullptr, analytics::AnalyticsClient::shared(), QCoreApplication::instance());
    return instance;
}

Settings& AnalyticsService::settings() const
{
    return m_settings ? *m_settings : Settings::app();
}

void AnalyticsService::setEnabled(bool enabled)
{
    const bool changed = enabled != m_isEnabled;
    m_isEnabled = enabled;
    settings().setValue(QString::fromLatin1(settingKey), enabled);
    if (changed)
        emit isEnabledChanged();
}

void AnalyticsService::setSessionStartDate(std::optional<QDateTime> date)
{
    if (date == m_sessionStartDate)
        return;
    m_sessionStartDate = std::move(date);
    emit sessionStartDateChanged();
}

void AnalyticsService::send(const QString& name, const QHash<QString, QString>& parameters)
{
    if (!m_isEnabled)
        return;
    m_client.signal(name, parameters);
}

void AnalyticsService::trackAppLaunched()
{
    QString version = appinfo::version();
    if (version.isEmpty())
        version = QStringLiteral("unknown");
    const QString cpu = QSysInfo::buildCpuArchitecture();
    const QString arch = cpu == QLatin1String("x86_64") ? QStringLiteral("intel")
        : cpu == QLatin1String("arm64")                 ? QStringLiteral("arm")
                                                        : cpu;
    // The system and its major version, like "debian_12".
    const QString system = QSysInfo::productType() + u'_' + QSysInfo::productVersion().section(u'.', 0, 0);
    send(QStringLiteral("app_launched"),
         {{QStringLiteral("appVersion"), version}, {QStringLiteral("arch"), arch}, {QStringLiteral("macOSVersion"), system}});
}

void AnalyticsService::endSession()
{
    if (!m_sessionStartDate)
        return;
    const qint64 milliseconds = m_sessionStartDate->msecsTo(m_clock());
    const qint64 seconds = milliseconds / 1000; // towards zero
    setSessionStartDate(std::nullopt);
    if (seconds >= 11)
        send(QStringLiteral("session_ended"), {{QStringLiteral("durationSeconds"), QString::number(seconds)}});
}

QString AnalyticsService::errorCategory(const QString& description)
{
    const QString text = description.toLower();
    const auto containsAny = [&text](std::initializer_list<const char*> words) {
        for (const char* word : words) {
            if (text.contains(QLatin1String(word)))
                return true;
        }
        return false;
    };
    if (containsAny({"401", "unauthorized", "forbidden"}))
        return QStringLiteral("auth_failed");
    if (containsAny({"timeout", "timed out"}))
        return QStringLiteral("network_timeout");
    if (containsAny({"429", "rate limit"}))
        return QStringLiteral("rate_limited");
    if (containsAny({"404", "not found"}))
        return QStringLiteral("not_found");
    return QStringLiteral("connection_error");
}

QString AnalyticsService::errorCategory(const std::exception& error)
{
    if (const auto* integration = dynamic_cast<const data::IntegrationError*>(&error)) {
        switch (integration->kind()) {
        case data::IntegrationError::Kind::invalidConfig: return QStringLiteral("invalid_config");
        case data::IntegrationError::Kind::connectionFailed: return QStringLiteral("connection_failed");
        case data::IntegrationError::Kind::custom: return QStringLiteral("connection_error");
        }
    }
    return errorCategory(QString::fromUtf8(error.what()));
}

} // namespace pellory
