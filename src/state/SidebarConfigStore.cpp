#include "state/SidebarConfigStore.h"

#include "core/settings/Settings.h"

namespace pellory {

SidebarConfigStore::SidebarConfigStore(Settings& settings)
    : m_settings(settings)
    , m_keeper(settings, QLatin1String(kKey), QLatin1String(kBackupKey))
{
}

SidebarConfig SidebarConfigStore::load()
{
    const QString key = QLatin1String(kKey);
    if (!m_settings.contains(key))
        return SidebarConfig::defaultConfig();
    // The arrangement is a JSON object; JSON text kept as a string is read as well.
    std::optional<SidebarConfig> decoded;
    const auto value = m_settings.find<QJsonValue>(key);
    if (value && value->isObject())
        decoded = SidebarConfig::fromJson(value->toObject());
    else if (value && value->isString())
        decoded = SidebarConfig::fromJsonBytes(value->toString().toUtf8());
    else if (const auto text = m_settings.find<QString>(key))
        decoded = SidebarConfig::fromJsonBytes(text->toUtf8());
    if (decoded) {
        decoded->addMissingSections(appsection::sidebarSections());
        return *decoded;
    }
    m_keeper.markUnreadable();
    return SidebarConfig::defaultConfig();
}

void SidebarConfigStore::save(const SidebarConfig& config)
{
    m_keeper.keepBeforeOverwrite();
    m_settings.setValue<QJsonObject>(QLatin1String(kKey), config.toJson());
    m_settings.sync();
}

} // namespace pellory
