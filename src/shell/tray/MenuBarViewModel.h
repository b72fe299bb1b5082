#pragma once

#include "shell/tray/AgentCostService.h"
#include "state/NotificationProfileManager.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "state/ShellState.h"

namespace pellory {

class ShellState;

// The tray panel: engine connection, running agents and today's spend, quick
// access to focus mode, the notification profile and the brain dump, the main
// window and the one control that really quits.
class MenuBarViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::ShellState* state READ state WRITE setState NOTIFY changed)
    Q_PROPERTY(bool isEngineConnected READ isEngineConnected NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString runningText READ runningText NOTIFY changed)
    Q_PROPERTY(QString todayText READ todayText NOTIFY changed)
    Q_PROPERTY(bool showContextWarning READ showContextWarning NOTIFY changed)
    Q_PROPERTY(int profileIndex READ profileIndex WRITE setProfileIndex NOTIFY changed)
    Q_PROPERTY(QString profileLabel READ profileLabel NOTIFY changed)
    Q_PROPERTY(QString profileSymbol READ profileSymbol NOTIFY changed)
    Q_PROPERTY(QStringList profileLabels READ profileLabels CONSTANT)

public:
    explicit MenuBarViewModel(QObject* parent = nullptr);

    [[nodiscard]] ShellState* state() const { return m_state; }
    void setState(ShellState* state);
    // The services read (the shared ones unless set).
    void setCostService(AgentCostService* service);
    void setProfileManager(NotificationProfileManager* manager);

    [[nodiscard]] bool isEngineConnected() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString runningText() const;
    [[nodiscard]] QString todayText() const;
    [[nodiscard]] bool showContextWarning() const;
    [[nodiscard]] int profileIndex() const;
    void setProfileIndex(int index);
    [[nodiscard]] QString profileLabel() const;
    [[nodiscard]] QString profileSymbol() const;
    [[nodiscard]] static QStringList profileLabels();

    // "0 agents running", "1 agent running", "2 agents running".
    [[nodiscard]] static QString runningText(qsizetype count);
    // "Today: " and the amount in US dollars in `locale`.
    [[nodiscard]] static QString todayText(double spendUSD, const QLocale& locale);
    // A running session has used more than 80 % of a known context window.
    [[nodiscard]] static bool contextWarning(const QList<AgentSession>& activeSessions);

    // Selects `section` and brings the main window back (out of tray-only mode).
    Q_INVOKABLE void openMainWindow(const QString& section);
    // Asks for the brain-dump panel; the application shows it.
    Q_INVOKABLE void showBrainDump();
    // Sets the force-quit flag and ends the application.
    Q_INVOKABLE void quit();

signals:
    void changed();
    // The panel should close (an action took the user elsewhere).
    void dismissRequested();
    void brainDumpRequested();

private:
    [[nodiscard]] AgentCostService& costs() const;
    [[nodiscard]] NotificationProfileManager& profiles() const;
    void connectServices();

    QPointer<ShellState> m_state;
    AgentCostService* m_costs = nullptr;
    NotificationProfileManager* m_profiles = nullptr;
    QList<QMetaObject::Connection> m_serviceConnections;
};

} // namespace pellory
