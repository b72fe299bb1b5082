#include "state/SidebarConfigStore.h"

#include "core/settings/Settings.h"

#include <QDateTime>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSidebarStore, "pellory.shell.sidebar")

namespace pellory {

SidebarConfigStore::SidebarConfigStore(Settings& settings)
    : m_settings(settings)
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
    if (value)
        m_unreadable = *value;
    else
        m_unreadable = QJsonValue(m_settings.find<QString>(key).value_or(QString()));
    return SidebarConfig::defaultConfig();
}

void SidebarConfigStore::save(const SidebarConfig& config)
{
    if (m_unreadable) {
        // Never overwrite an earlier backup: a second unreadable arrangement gets its own key.
        QString key = QLatin1String(kBackupKey);
        if (m_settings.contains(key) && m_settings.find<QJsonValue>(key) != m_unreadable)
            key += QLatin1Char('-') + QString::number(QDateTime::currentMSecsSinceEpoch());
        if (m_unreadable->isString())
            m_settings.setValue<QString>(key, m_unreadable->toString());
        else
            m_settings.setValue<QJsonValue>(key, *m_unreadable);
        qCWarning(lcSidebarStore) << "the stored sidebar arrangement was unreadable; its value is kept under" << key;
        m_backupKeyUsed = key;
        m_unreadable.reset();
    }
    m_settings.setValue<QJsonObject>(QLatin1String(kKey), config.toJson());
    m_settings.sync();
}

} // namespace pellory
