#include "state/NotificationProfileManager.h"

#include "core/settings/Settings.h"
#include "platform/notifications/NotificationCenter.h"

#include <QUuid>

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

namespace notificationevent {

namespace {
constexpr NotificationEvent kAll[] = {
    NotificationEvent::productionDown,     NotificationEvent::agentNeedsApproval, NotificationEvent::workflowStepWaiting,
    NotificationEvent::workflowFailed,     NotificationEvent::ciFailed,           NotificationEvent::prReviewRequested,
    NotificationEvent::agentCompleted,     NotificationEvent::contextWindowWarning, NotificationEvent::workflowTriggered,
    NotificationEvent::workflowCompleted,  NotificationEvent::prComment,          NotificationEvent::pushToMain,
    NotificationEvent::agentAction,        NotificationEvent::morningBriefing,    NotificationEvent::batchCompleted,
    NotificationEvent::integrationError,   NotificationEvent::integrationWarning,
};
// Events the normal profile lets through, one bit per ordinal from 0 to 15.
constexpr unsigned kNormalMask = 0xC3FF;
} // namespace

QString rawValue(NotificationEvent event)
{
    switch (event) {
    case NotificationEvent::productionDown: return QStringLiteral("productionDown");
    case NotificationEvent::agentNeedsApproval: return QStringLiteral("agentNeedsApproval");
    case NotificationEvent::workflowStepWaiting: return QStringLiteral("workflowStepWaiting");
    case NotificationEvent::workflowFailed: return QStringLiteral("workflowFailed");
    case NotificationEvent::ciFailed: return QStringLiteral("ciFailed");
    case NotificationEvent::prReviewRequested: return QStringLiteral("prReviewRequested");
    case NotificationEvent::agentCompleted: return QStringLiteral("agentCompleted");
    case NotificationEvent::contextWindowWarning: return QStringLiteral("contextWindowWarning");
    case NotificationEvent::workflowTriggered: return QStringLiteral("workflowTriggered");
    case NotificationEvent::workflowCompleted: return QStringLiteral("workflowCompleted");
    case NotificationEvent::prComment: return QStringLiteral("prComment");
    case NotificationEvent::pushToMain: return QStringLiteral("pushToMain");
    case NotificationEvent::agentAction: return QStringLiteral("agentAction");
    case NotificationEvent::morningBriefing: return QStringLiteral("morningBriefing");
    case NotificationEvent::batchCompleted: return QStringLiteral("batchCompleted");
    case NotificationEvent::integrationError: return QStringLiteral("integrationError");
    case NotificationEvent::integrationWarning: return QStringLiteral("integrationWarning");
    }
    return {};
}

std::optional<NotificationEvent> initRawValue(const QString& raw)
{
    for (const auto event : kAll)
        if (rawValue(event) == raw)
            return event;
    return std::nullopt;
}

bool passes(NotificationProfile profile, NotificationEvent event)
{
    const auto ordinal = static_cast<unsigned>(event);
    switch (profile) {
    case NotificationProfile::deepWork:
        return ordinal <= 3;
    case NotificationProfile::normal:
        return ordinal < 16 && (kNormalMask >> ordinal & 1u) != 0;
    case NotificationProfile::full:
        return true;
    }
    return false;
}

} // namespace notificationevent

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

namespace pellory {

bool NotificationProfileManager::shouldNotify(NotificationEvent event) const
{
    return notificationevent::passes(m_profile, event);
}

QString NotificationProfileManager::escapedBody(const QString& body)
{
    QString escaped;
    escaped.reserve(body.size());
    for (const QChar c : body) {
        if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

void NotificationProfileManager::postNow(bool granted, const QString& title, const QString& body,
                                         notifications::NotificationCenter* center)
{
    if (!granted)
        return;
    if (!center)
        center = notifications::NotificationCenter::current();
    if (!center)
        return;
    notifications::NotificationContent content;
    content.title = title;
    content.body = escapedBody(body);
    center->add({QUuid::createUuid().toString(QUuid::WithoutBraces), content, std::nullopt});
}

} // namespace pellory
