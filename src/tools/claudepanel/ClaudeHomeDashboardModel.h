#pragma once

// What the Claude usage home view shows for one period: the four figures,
// the top projects and the most recent sessions of the visible projects.

#include "tools/claudepanel/ClaudePanelService.h"
#include "tools/claudepanel/ClaudeRecords.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <qqmlregistration.h>

namespace pellory::claude {



class ClaudeHomeDashboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::claude::ClaudePanelService* service READ service WRITE setService NOTIFY serviceChanged)
    Q_PROPERTY(QString period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(QVariantList periods READ periods CONSTANT)
    Q_PROPERTY(QString sessionsText READ sessionsText NOTIFY figuresChanged)
    Q_PROPERTY(QString tokensText READ tokensText NOTIFY figuresChanged)
    Q_PROPERTY(QString costText READ costText NOTIFY figuresChanged)
    Q_PROPERTY(QString projectsText READ projectsText NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList topProjects READ topProjects NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList recentSessions READ recentSessions NOTIFY figuresChanged)

public:
    explicit ClaudeHomeDashboardModel(QObject* parent = nullptr);

    [[nodiscard]] ClaudePanelService* service() const { return m_service; }
    void setService(ClaudePanelService* service);
    [[nodiscard]] QString period() const { return rawValue(m_period); }
    void setPeriod(const QString& period);
    [[nodiscard]] QVariantList periods() const;

    [[nodiscard]] QString sessionsText() const { return m_sessionsText; }
    [[nodiscard]] QString tokensText() const { return m_tokensText; }
    [[nodiscard]] QString costText() const { return m_costText; }
    [[nodiscard]] QString projectsText() const { return m_projectsText; }
    // {rank, name, tokens, cost}
    [[nodiscard]] QVariantList topProjects() const { return m_topProjects; }
    // {title, projectName, dateText, tokens}
    [[nodiscard]] QVariantList recentSessions() const { return m_recentSessions; }

    // 999, "1K", "1000K", "1.0M", "12.3M".
    [[nodiscard]] static QString formatTokens(qint64 count);
    // "$%.2f"
    [[nodiscard]] static QString formatCost(double dollars);

signals:
    void serviceChanged();
    void periodChanged();
    void figuresChanged();

private:
    void refresh();

    QPointer<ClaudePanelService> m_service;
    ClaudeTimePeriod m_period = ClaudeTimePeriod::thisWeek;
    QString m_sessionsText;
    QString m_tokensText;
    QString m_costText;
    QString m_projectsText;
    QVariantList m_topProjects;
    QVariantList m_recentSessions;
    QTimer m_clockTick; // keeps the relative dates current
};

} // namespace pellory::claude
