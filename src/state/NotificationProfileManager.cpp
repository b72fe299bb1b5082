#include "state/NotificationProfileManager.h"

#include "core/settings/Settings.h"
#include "platform/notifications/NotificationCenter.h"

#include <QPointer>
#include <QTimer>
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
    // Always assigned, so both keys exist after the first start.
    setAutoSwitchDuringFocus(this->settings().find<bool>(QLatin1String(kAutoSwitchKey)).value_or(true));
    setMorningBriefingEnabled(this->settings().find<bool>(QLatin1String(kMorningBriefingKey)).value_or(true));
}

void NotificationProfileManager::storeBool(const char* key, bool value)
{
    settings().setValue<bool>(QLatin1String(key), value);
    settings().sync();
}

void NotificationProfileManager::setAutoSwitchDuringFocus(bool on)
{
    const bool changed = on != m_autoSwitch;
    m_autoSwitch = on;
    storeBool(kAutoSwitchKey, on);
    if (changed)
        emit autoSwitchDuringFocusChanged();
}

void NotificationProfileManager::setMorningBriefingEnabled(bool on)
{
    const bool changed = on != m_morningBriefing;
    m_morningBriefing = on;
    storeBool(kMorningBriefingKey, on);
    if (changed)
        emit morningBriefingEnabledChanged();
}

notifications::NotificationCenter* NotificationProfileManager::center() const
{
    return m_center ? m_center : notifications::NotificationCenter::current();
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

namespace pellory {

void NotificationProfileManager::enqueueBatched(const QList<NotificationBatchEntry>& entries)
{
    QList<NotificationBatchEntry> kept;
    for (const auto& entry : entries)
        if (shouldNotify(entry.event))
            kept.append(entry);
    if (kept.isEmpty())
        return;
    m_batch.append(kept);
    emit batchChanged();
    if (m_batchTimerOpen)
        return;
    m_batchTimerOpen = true;
    const quint64 window = m_batchWindow;
    QPointer<NotificationProfileManager> self(this);
    auto fire = [self, window] {
        if (self && self->m_batchWindow == window)
            self->flushBatch();
    };
    if (m_startTimer)
        m_startTimer(batchWindow, std::move(fire));
    else
        QTimer::singleShot(batchWindow, this, std::move(fire));
}

std::pair<QString, QString> NotificationProfileManager::summary(const QList<NotificationBatchEntry>& entries)
{
    if (entries.size() == 1)
        return {entries.first().title, entries.first().body};
    QStringList titles;
    for (qsizetype i = 0; i < std::min<qsizetype>(entries.size(), 3); ++i)
        titles.append(entries.at(i).title);
    QString body = titles.join(QStringLiteral(", "));
    if (entries.size() >= 4)
        body += QStringLiteral(" \u2026");
    return {QStringLiteral("Pellory \u2014 %1 updates").arg(entries.size()), body};
}

void NotificationProfileManager::flushBatch()
{
    ++m_batchWindow;
    m_batchTimerOpen = false;
    if (m_batch.isEmpty())
        return;
    const auto [title, body] = summary(m_batch);
    // Emptied at once: a refused authorisation drops these entries.
    m_batch.clear();
    emit batchChanged();
    QPointer<notifications::NotificationCenter> target = center();
    if (!target)
        return;
    target->requestAuthorization([target, title, body](bool granted) {
        if (target)
            postNow(granted, title, body, target);
    });
}

notifications::NotificationRequest NotificationProfileManager::approvalRequest(
    const QString& agentName, const QString& toolName, const std::optional<QString>& summary,
    const std::optional<QString>& riskLevel, const QString& approvalId)
{
    notifications::NotificationRequest request;
    request.identifier = QStringLiteral("approval-") + approvalId;
    request.content.title = QStringLiteral("Agent Approval Required");
    // The desktop has no subtitle line: it leads the body.
    const QString subtitle = agentName + QStringLiteral(" wants to run ") + toolName;
    request.content.body = escapedBody(
        subtitle + QLatin1Char('\n') + summary.value_or(QStringLiteral("An agent needs permission to execute a tool.")));
    request.content.sound = true;
    request.content.critical = riskLevel == QLatin1String("critical");
    request.content.categoryIdentifier = QStringLiteral("AGENT_APPROVAL");
    request.content.threadIdentifier = QStringLiteral("approval-") + agentName;
    request.content.userInfo = {
        {QStringLiteral("approvalId"), approvalId},
        {QStringLiteral("agentName"), agentName},
        {QStringLiteral("toolName"), toolName},
        {QStringLiteral("riskLevel"), riskLevel.value_or(QStringLiteral("unknown"))},
        {QStringLiteral("event"), QStringLiteral("agentNeedsApproval")},
    };
    return request;
}

void NotificationProfileManager::notifyApprovalRequired(bool granted, const QString& agentName,
                                                        const QString& toolName, const std::optional<QString>& summary,
                                                        const std::optional<QString>& riskLevel,
                                                        const QString& approvalId,
                                                        notifications::NotificationCenter* center)
{
    if (!granted)
        return;
    if (!center)
        center = notifications::NotificationCenter::current();
    if (center)
        center->add(approvalRequest(agentName, toolName, summary, riskLevel, approvalId));
}

void NotificationProfileManager::scheduleMorningBriefing(bool granted, notifications::NotificationCenter* center,
                                                         const QString& identifier, bool enabled)
{
    if (!center)
        center = notifications::NotificationCenter::current();
    if (!center)
        return;
    center->removePendingNotificationRequests({identifier});
    if (!granted || !enabled)
        return;
    notifications::NotificationContent content;
    content.title = QStringLiteral("Good morning \u2014 Pellory briefing");
    content.body = QStringLiteral("Check your dashboard for today's focus, open PRs, and agent activity.");
    content.categoryIdentifier = QStringLiteral("MORNING_BRIEFING");
    content.userInfo = {{QStringLiteral("event"), QStringLiteral("morningBriefing")}};
    center->add({identifier, content, notifications::CalendarTrigger{std::nullopt, 9, 0, true}});
}

} // namespace pellory
