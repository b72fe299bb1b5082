#include "core/settings/UnreadableValueKeeper.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUnreadableValue, "pellory.settings")

namespace pellory {

UnreadableValueKeeper::UnreadableValueKeeper(Settings& settings, QString key, QString sideKey)
    : m_settings(settings)
    , m_key(std::move(key))
    , m_sideKey(std::move(sideKey))
{
}

std::optional<QString> UnreadableValueKeeper::keepBeforeOverwrite()
{
    if (!m_pending)
        return std::nullopt;
    m_pending = false;
    if (!m_settings.contains(m_key))
        return std::nullopt;
    QString target = m_sideKey;
    if (m_settings.contains(target) && !m_settings.sameStoredValue(target, m_key)) {
        const QString stamped = m_sideKey + QLatin1Char('-') + QString::number(time::now().toMSecsSinceEpoch());
        target = stamped;
        for (int n = 2; m_settings.contains(target) && !m_settings.sameStoredValue(target, m_key); ++n)
            target = stamped + QLatin1Char('-') + QString::number(n);
    }
    m_settings.copyStoredValue(m_key, target);
    qCWarning(lcUnreadableValue) << "the value stored under" << m_key << "was unreadable; it is kept under" << target;
    m_sideKeyUsed = target;
    return target;
}

} // namespace pellory
