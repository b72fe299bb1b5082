#include "state/NotificationProfileManager.h"

#include "core/settings/Settings.h"

namespace pellory {

namespace notificationprofile {

QString rawValue(NotificationProfile profile)
{
    switch (profile) {
    case NotificationProfile::deepWork:
        return QStringLiteral("deepWork");
    case NotificationProfile::normal:
        return QStringLiteral("normal");
    case NotificationProfile::full:
        return QStringLiteral("full");
    }
    return {};
}

std::optional<NotificationProfile> initRawValue(const QString& raw)
{
    for (const auto profile : {NotificationProfile::deepWork, NotificationProfile::normal, NotificationProfile::full})
        if (rawValue(profile) == raw)
            return profile;
    return std::nullopt;
}

} // namespace notificationprofile

NotificationProfileManager& NotificationProfileManager::shared()
{
    static auto* instance = new NotificationProfileManager(nullptr);
    return *instance;
}

NotificationProfileManager::NotificationProfileManager(Settings* settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    if (const auto stored = this->settings().find<QString>(QLatin1String(kKey)))
        m_profile = notificationprofile::initRawValue(*stored).value_or(NotificationProfile::normal);
}

Settings& NotificationProfileManager::settings() const
{
    return m_settings ? *m_settings : Settings::app();
}

void NotificationProfileManager::setCurrentProfile(NotificationProfile profile)
{
    const bool changed = profile != m_profile;
    m_profile = profile;
    settings().setValue<QString>(QLatin1String(kKey), notificationprofile::rawValue(profile));
    settings().sync();
    if (changed)
        emit currentProfileChanged();
}

} // namespace pellory
