#pragma once

// The three dashboard components that count running agent sessions: the
// badge, the stat tile and the activity card. All read the shared cost service.

#include "state/AppState.h"
#include "state/ComponentRegistry.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace pellory {
class AgentCostService;
} // namespace pellory

namespace pellory::agents {

struct ActiveAgentBadge {
    [[nodiscard]] static const ComponentMetadata& metadata() { return componentcatalogue::entry(QStringLiteral("active-agent-badge")); }
};
struct ActiveAgentsStatCard {
    [[nodiscard]] static const ComponentMetadata& metadata() { return componentcatalogue::entry(QStringLiteral("active-agents-stat")); }
};
struct AgentActivityCard {
    [[nodiscard]] static const ComponentMetadata& metadata() { return componentcatalogue::entry(QStringLiteral("agent-activity-card")); }
};

// The counts and texts the three cards draw; follows the service's changes.
class AgentActivityCounts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int runningCount READ runningCount NOTIFY changed)
    Q_PROPERTY(int runsToday READ runsToday NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QString runsTodayText READ runsTodayText NOTIFY changed)
    Q_PROPERTY(QString runningLabel READ runningLabel NOTIFY changed)

public:
    explicit AgentActivityCounts(QObject* parent = nullptr);

    // The service read (the shared one unless set) and the state whose section
    // the stat tile selects (the shared one unless set).
    void setCostService(AgentCostService* service);
    void setAppState(AppState* state) { m_state = state; }

    // Sessions whose status is running.
    [[nodiscard]] int runningCount() const;
    // Timeline entries on the current local day, taken at each read.
    [[nodiscard]] int runsToday() const;
    [[nodiscard]] static int runsOn(const QList<QDateTime>& timestamps, const QDateTime& now);
    // "Idle", "1 agent", "<n> agents".
    [[nodiscard]] QString badgeText() const { return badgeText(runningCount()); }
    [[nodiscard]] static QString badgeText(int running);
    // "None today" or "<r> runs today".
    [[nodiscard]] QString runsTodayText() const { return runsTodayText(runsToday()); }
    [[nodiscard]] static QString runsTodayText(int runs);
    // "agent running" or "agents running".
    [[nodiscard]] QString runningLabel() const { return runningLabel(runningCount()); }
    [[nodiscard]] static QString runningLabel(int running);

    // The stat tile's click: shows the agent hub.
    Q_INVOKABLE void openAgentHub();

signals:
    void changed();

private:
    [[nodiscard]] AgentCostService& costs() const;

    QPointer<AgentCostService> m_costs;
    QPointer<AppState> m_state;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace pellory::agents
