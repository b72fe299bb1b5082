#pragma once

// What the usage tab shows for one project: four figures, the agent types,
// 30 days of activity and the most used tools.

#include "tools/claudepanel/ClaudePanelService.h"
#include "tools/claudepanel/ClaudeRecords.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <qqmlregistration.h>

namespace pellory::claude {

struct CountEntry {
    QString name;
    qint64 count = 0;
    friend bool operator==(const CountEntry&, const CountEntry&) = default;
};

// Highest count first, equal counts by name; at most `limit` when it is not negative.
[[nodiscard]] QList<CountEntry> rankedCounts(const Counts& counts, int limit = -1);
// 36 points per agent type, 32 per tool, never below 100.
[[nodiscard]] int agentChartHeight(qsizetype types);
[[nodiscard]] int toolChartHeight(qsizetype tools);
inline constexpr int shownTools = 10;
inline constexpr int activityDays = 30;

class ClaudeUsageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::claude::ClaudePanelService* service READ service WRITE setService NOTIFY serviceChanged)
    Q_PROPERTY(QString folderName READ folderName WRITE setFolderName NOTIFY folderNameChanged)
    Q_PROPERTY(QString sessionsText READ sessionsText NOTIFY figuresChanged)
    Q_PROPERTY(QString tokensText READ tokensText NOTIFY figuresChanged)
    Q_PROPERTY(QString costText READ costText NOTIFY figuresChanged)
    Q_PROPERTY(QString agentsText READ agentsText NOTIFY figuresChanged)
    // {name, count, color}
    Q_PROPERTY(QVariantList agentRows READ agentRows NOTIFY figuresChanged)
    Q_PROPERTY(int agentChartHeight READ agentHeight NOTIFY figuresChanged)
    // {date, label, sessions}, oldest first
    Q_PROPERTY(QVariantList activity READ activity NOTIFY figuresChanged)
    Q_PROPERTY(bool hasActivity READ hasActivity NOTIFY figuresChanged)
    Q_PROPERTY(int activityMax READ activityMax NOTIFY figuresChanged)
    // {name, count}
    Q_PROPERTY(QVariantList toolRows READ toolRows NOTIFY figuresChanged)
    Q_PROPERTY(int toolChartHeight READ toolHeight NOTIFY figuresChanged)

public:
    explicit ClaudeUsageModel(QObject* parent = nullptr);

    [[nodiscard]] ClaudePanelService* service() const { return m_service; }
    void setService(ClaudePanelService* service);
    [[nodiscard]] QString folderName() const { return m_folderName; }
    void setFolderName(const QString& folderName);

    [[nodiscard]] QString sessionsText() const { return m_sessions; }
    [[nodiscard]] QString tokensText() const { return m_tokens; }
    [[nodiscard]] QString costText() const { return m_cost; }
    [[nodiscard]] QString agentsText() const { return m_agents; }
    [[nodiscard]] QVariantList agentRows() const { return m_agentRows; }
    [[nodiscard]] int agentHeight() const { return agentChartHeight(m_agentRows.size()); }
    [[nodiscard]] QVariantList activity() const { return m_activity; }
    [[nodiscard]] bool hasActivity() const { return m_activityMax > 0; }
    [[nodiscard]] int activityMax() const { return m_activityMax; }
    [[nodiscard]] QVariantList toolRows() const { return m_toolRows; }
    [[nodiscard]] int toolHeight() const { return toolChartHeight(m_toolRows.size()); }

signals:
    void serviceChanged();
    void folderNameChanged();
    void figuresChanged();

private:
    void refresh();

    QPointer<ClaudePanelService> m_service;
    QString m_folderName;
    QString m_sessions;
    QString m_tokens;
    QString m_cost;
    QString m_agents;
    QVariantList m_agentRows;
    QVariantList m_activity;
    int m_activityMax = 0;
    QVariantList m_toolRows;
};

} // namespace pellory::claude
