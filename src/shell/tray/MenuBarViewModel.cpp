#include "shell/tray/MenuBarViewModel.h"

#include "platform/appshell/AppShell.h"
#include "state/ShellState.h"

namespace pellory {

namespace {

constexpr NotificationProfile kProfiles[] = {NotificationProfile::deepWork, NotificationProfile::normal,
                                             NotificationProfile::full};

} // namespace

MenuBarViewModel::MenuBarViewModel(QObject* parent)
    : QObject(parent)
{
    connectServices();
}

void MenuBarViewModel::setState(ShellState* state)
{
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state)
        connect(m_state, &ShellState::isEngineConnectedChanged, this, &MenuBarViewModel::changed);
    emit changed();
}

void MenuBarViewModel::setCostService(AgentCostService* service)
{
    m_costs = service;
    connectServices();
}

void MenuBarViewModel::setProfileManager(NotificationProfileManager* manager)
{
    m_profiles = manager;
    connectServices();
}

void MenuBarViewModel::connectServices()
{
    for (const auto& connection : std::as_const(m_serviceConnections))
        disconnect(connection);
    m_serviceConnections = {
        connect(&costs(), &AgentCostService::sessionsChanged, this, &MenuBarViewModel::changed),
        connect(&costs(), &AgentCostService::todaySpendUSDChanged, this, &MenuBarViewModel::changed),
        connect(&profiles(), &NotificationProfileManager::currentProfileChanged, this, &MenuBarViewModel::changed),
    };
    emit changed();
}

AgentCostService& MenuBarViewModel::costs() const
{
    return m_costs ? *m_costs : AgentCostService::shared();
}

NotificationProfileManager& MenuBarViewModel::profiles() const
{
    return m_profiles ? *m_profiles : NotificationProfileManager::shared();
}

bool MenuBarViewModel::isEngineConnected() const
{
    return m_state && m_state->isEngineConnected();
}

QString MenuBarViewModel::statusText() const
{
    return isEngineConnected() ? QStringLiteral("Connected") : QStringLiteral("Disconnected");
}

QString MenuBarViewModel::runningText(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" agent") + (count == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" running");
}

QString MenuBarViewModel::todayText(double spendUSD, const QLocale& locale)
{
    // The C (and POSIX) locale has no money format of its own and would put
    // the sign after the figure: dollars then read as they do in the US.
    const QLocale money = locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
    return QStringLiteral("Today: ") + money.toCurrencyString(spendUSD, QStringLiteral("$"), 2);
}

bool MenuBarViewModel::contextWarning(const QList<AgentSession>& activeSessions)
{
    for (const auto& session : activeSessions)
        if (session.contextWindowSize > 0
            && static_cast<double>(session.contextWindowUsed) / static_cast<double>(session.contextWindowSize) > 0.8)
            return true;
    return false;
}

QString MenuBarViewModel::runningText() const
{
    return runningText(costs().activeSessions().size());
}

QString MenuBarViewModel::todayText() const
{
    return todayText(costs().todaySpendUSD(), QLocale());
}

bool MenuBarViewModel::showContextWarning() const
{
    return contextWarning(costs().activeSessions());
}

int MenuBarViewModel::profileIndex() const
{
    return static_cast<int>(profiles().currentProfile());
}

void MenuBarViewModel::setProfileIndex(int index)
{
    if (index < 0 || index >= 3)
        return;
    profiles().setCurrentProfile(kProfiles[index]);
}

QStringList MenuBarViewModel::profileLabels()
{
    return {QStringLiteral("Deep Work"), QStringLiteral("Normal"), QStringLiteral("Full")};
}

QString MenuBarViewModel::profileLabel() const
{
    return profileLabels().value(profileIndex());
}

QString MenuBarViewModel::profileSymbol() const
{
    switch (profiles().currentProfile()) {
    case NotificationProfile::deepWork:
        return QStringLiteral("moon.fill");
    case NotificationProfile::normal:
        return QStringLiteral("bell");
    case NotificationProfile::full:
        return QStringLiteral("bell.badge.fill");
    }
    return {};
}

void MenuBarViewModel::openMainWindow(const QString& section)
{
    if (m_state) {
        if (const auto value = appsection::initRawValue(section))
            m_state->setSelectedSection(*value);
    }
    platform::AppShell::shared().showMainWindow();
    emit dismissRequested();
}

void MenuBarViewModel::showBrainDump()
{
    emit brainDumpRequested();
    emit dismissRequested();
}

void MenuBarViewModel::quit()
{
    platform::AppShell::shared().quitForReal();
}

} // namespace pellory
