#include "settings/SettingsPaneModels.h"

#include "core/settings/Settings.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/AnalyticsService.h"
#include "state/NotificationProfileManager.h"

using namespace Qt::StringLiterals;

namespace pellory::settings {

namespace {
constexpr auto kWork = "focusWorkMinutes"_L1;
constexpr auto kShortBreak = "focusShortBreakMinutes"_L1;
constexpr auto kLongBreak = "focusLongBreakMinutes"_L1;
constexpr auto kSessions = "focusSessionsBeforeLong"_L1;
constexpr auto kAutoBreaks = "focusAutoStartBreaks"_L1;
constexpr auto kAutoWork = "focusAutoStartWork"_L1;
constexpr auto kMenuBar = "focusShowMenuBar"_L1;
} // namespace

FocusSettingsModel::FocusSettingsModel(QObject* parent)
    : QObject(parent)
{
}

Settings& FocusSettingsModel::settings() const
{
    return m_settings ? *m_settings : Settings::app();
}

void FocusSettingsModel::load()
{
    Settings& store = settings();
    const auto number = [&store](QLatin1StringView key, double& field) {
        // A key never written reads as 0, which keeps the default.
        if (const int stored = store.find<int>(key).value_or(0); stored != 0)
            field = stored;
    };
    number(kWork, m_workMinutes);
    number(kShortBreak, m_shortBreakMinutes);
    number(kLongBreak, m_longBreakMinutes);
    number(kSessions, m_sessionsBeforeLongBreak);
    m_autoStartBreaks = store.find<bool>(kAutoBreaks).value_or(m_autoStartBreaks);
    m_autoStartWork = store.find<bool>(kAutoWork).value_or(m_autoStartWork);
    m_showTimerInMenuBar = store.find<bool>(kMenuBar).value_or(m_showTimerInMenuBar);
    emit changed();
}

void FocusSettingsModel::save()
{
    Settings& store = settings();
    store.setValue<int>(kWork, int(m_workMinutes));
    store.setValue<int>(kShortBreak, int(m_shortBreakMinutes));
    store.setValue<int>(kLongBreak, int(m_longBreakMinutes));
    store.setValue<int>(kSessions, int(m_sessionsBeforeLongBreak));
    store.setValue<bool>(kAutoBreaks, m_autoStartBreaks);
    store.setValue<bool>(kAutoWork, m_autoStartWork);
    store.setValue<bool>(kMenuBar, m_showTimerInMenuBar);
    store.sync();
}

NotificationSettingsModel::NotificationSettingsModel(QObject* parent)
    : QObject(parent)
{
    setManager(nullptr);
}

void NotificationSettingsModel::setManager(NotificationProfileManager* manager)
{
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager ? manager : &NotificationProfileManager::shared();
    connect(m_manager, &NotificationProfileManager::currentProfileChanged, this,
            &NotificationSettingsModel::currentProfileChanged);
    connect(m_manager, &NotificationProfileManager::autoSwitchDuringFocusChanged, this,
            &NotificationSettingsModel::autoSwitchDuringFocusChanged);
    connect(m_manager, &NotificationProfileManager::morningBriefingEnabledChanged, this,
            &NotificationSettingsModel::morningBriefingEnabledChanged);
    emit currentProfileChanged();
    emit autoSwitchDuringFocusChanged();
    emit morningBriefingEnabledChanged();
}

NotificationProfileManager& NotificationSettingsModel::manager() const
{
    return *m_manager;
}

QString NotificationSettingsModel::currentProfile() const
{
    return notificationprofile::rawValue(manager().currentProfile());
}

void NotificationSettingsModel::selectProfile(const QString& profile)
{
    if (const auto chosen = notificationprofile::initRawValue(profile))
        manager().setCurrentProfile(*chosen);
}

bool NotificationSettingsModel::autoSwitchDuringFocus() const
{
    return manager().autoSwitchDuringFocus();
}

void NotificationSettingsModel::setAutoSwitchDuringFocus(bool on)
{
    manager().setAutoSwitchDuringFocus(on);
}

bool NotificationSettingsModel::morningBriefingEnabled() const
{
    return manager().morningBriefingEnabled();
}

void NotificationSettingsModel::setMorningBriefing(bool on)
{
    manager().setMorningBriefingEnabled(on);
    const bool enabled = manager().morningBriefingEnabled();
    QPointer<notifications::NotificationCenter> center =
        m_center ? m_center.data() : notifications::NotificationCenter::current();
    if (!center)
        return;
    center->requestAuthorization([center, enabled](bool granted) {
        if (center)
            NotificationProfileManager::scheduleMorningBriefing(
                granted, center, QString::fromLatin1(NotificationProfileManager::kMorningBriefingIdentifier), enabled);
    });
}

QVariantList NotificationSettingsModel::profiles()
{
    const auto row = [](const char* profile, const char* symbol, const char* name, const char* description) {
        return QVariantMap{{u"profile"_s, QString::fromLatin1(profile)},
                           {u"symbol"_s, QString::fromLatin1(symbol)},
                           {u"name"_s, QString::fromUtf8(name)},
                           {u"description"_s, QString::fromUtf8(description)}};
    };
    return {row("deepWork", "moon.fill", "Deep Work", "Only critical alerts (production down, agent needs approval)"),
            row("normal", "bell", "Normal", "Important events \u2014 CI failures, PR reviews, agent completions"),
            row("full", "bell.badge.fill", "Full", "All events \u2014 comments, pushes, agent actions")};
}

PrivacySettingsModel::PrivacySettingsModel(QObject* parent)
    : QObject(parent)
{
    setService(nullptr, nullptr);
}

void PrivacySettingsModel::setService(AnalyticsService* service, analytics::AnalyticsClient* client)
{
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
    m_service = service ? service : AnalyticsService::shared();
    m_client = client ? client : &analytics::AnalyticsClient::shared();
    connect(m_service, &AnalyticsService::isEnabledChanged, this, &PrivacySettingsModel::isEnabledChanged);
    emit isEnabledChanged();
}

AnalyticsService& PrivacySettingsModel::service() const
{
    return *m_service;
}

analytics::AnalyticsClient& PrivacySettingsModel::client() const
{
    return *m_client;
}

bool PrivacySettingsModel::isEnabled() const
{
    return service().isEnabled();
}

void PrivacySettingsModel::setOptIn(bool on)
{
    if (!on && service().isEnabled())
        client().signal(u"analytics_opted_out"_s);
    service().setEnabled(on);
    if (on && service().isEnabled())
        client().signal(u"analytics_opted_in"_s);
}

QStringList PrivacySettingsModel::trackedItems()
{
    return {u"Screen views (Dashboard, GitHub, Agent Hub, etc.)"_s,
            u"Feature usage (which dashboard cards, which integrations)"_s,
            u"Session duration and app launch count"_s,
            u"Integration connection success and failure rates"_s,
            u"Error events (connection failures, timeouts \u2014 categories only)"_s};
}

QStringList PrivacySettingsModel::neverTrackedItems()
{
    return {u"API keys, tokens, or passwords"_s,
            u"Your GitHub repos, Stripe revenue, or any integration data"_s,
            u"Code, file paths, or project names"_s,
            u"Keystrokes, clipboard, or screenshots"_s,
            u"Email, name, or any personal information"_s,
            u"IP addresses (stripped by the Pellory analytics endpoint)"_s};
}

QString PrivacySettingsModel::footnote()
{
    return u"Anonymous usage data is processed by the Pellory analytics endpoint. "
           u"IP addresses are never stored. No personal information is transmitted."_s;
}

} // namespace pellory::settings
