#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace pellory {

// One agent session as the cost service holds it.
struct AgentSession {
    enum class Status { running, paused, stopped, completed, error };

    QString id;
    Status status = Status::running;
    qint64 contextWindowSize = 0; // tokens of the model's context window
    qint64 contextWindowUsed = 0; // tokens used so far
    QString agentId;
    QDateTime startedAt;
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
    std::optional<double> spentUSD; // the cost the engine reported, when it did
};

// One entry of the cost service's activity timeline.
struct AgentTimelineEntry {
    QDateTime timestamp;
};

// Running agent sessions and today's spend. A stand-in until the cost and
// budget screens arrive: the figures are whatever was set.
class AgentCostService : public QObject {
    Q_OBJECT
    Q_PROPERTY(double todaySpendUSD READ todaySpendUSD WRITE setTodaySpendUSD NOTIFY todaySpendUSDChanged)

public:
    static AgentCostService& shared();
    explicit AgentCostService(QObject* parent = nullptr);

    [[nodiscard]] const QList<AgentSession>& sessions() const { return m_sessions; }
    void setSessions(const QList<AgentSession>& sessions);
    // The sessions whose status is running, in stored order.
    [[nodiscard]] QList<AgentSession> activeSessions() const;

    [[nodiscard]] const QList<AgentTimelineEntry>& timelineEntries() const { return m_timelineEntries; }
    void setTimelineEntries(const QList<AgentTimelineEntry>& entries);

    [[nodiscard]] double todaySpendUSD() const { return m_todaySpendUSD; }
    void setTodaySpendUSD(double spend);

signals:
    void sessionsChanged();
    void timelineEntriesChanged();
    void todaySpendUSDChanged();

private:
    QList<AgentSession> m_sessions;
    QList<AgentTimelineEntry> m_timelineEntries;
    double m_todaySpendUSD = 0;
};

} // namespace pellory
