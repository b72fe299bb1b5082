#pragma once

#include "engine/protocol/SessionRecords.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace pellory::agents {

// One agent's saved chat sessions: listed, created, switched to, deleted and
// compacted. Failures change nothing but a failed load, which empties the list.
class AgentSessionsViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString agentId READ agentId NOTIFY agentIdChanged)
    Q_PROPERTY(int count READ count NOTIFY sessionsChanged)

public:
    enum Role { SessionIdRole = Qt::UserRole + 1, TitleRole, IsActiveRole, CountsTextRole };

    explicit AgentSessionsViewModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<engine::AgentSessionSummary>& sessions() const { return m_sessions; }
    void setSessions(QList<engine::AgentSessionSummary> sessions);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    void setLoading(bool loading);
    [[nodiscard]] QString agentId() const { return m_agentId; }
    void setAgentId(const QString& agentId);
    [[nodiscard]] int count() const { return int(m_sessions.size()); }

    // The row's title: the label (an empty one too), else the id.
    [[nodiscard]] static QString title(const engine::AgentSessionSummary& session);
    // "<n> msgs" and "<n>↑", each empty when its count is absent.
    [[nodiscard]] static QString messagesText(const engine::AgentSessionSummary& session);
    [[nodiscard]] static QString tokensText(const engine::AgentSessionSummary& session);

    QCoro::Task<> load(QString agentId);
    QCoro::Task<> createSession();
    QCoro::Task<> switchSession(QString sessionId);
    QCoro::Task<> deleteSession(engine::AgentSessionSummary session);
    // Asks the engine to compact the agent's session; the outcome is ignored.
    QCoro::Task<> compact();

    Q_INVOKABLE void startLoad(const QString& agentId);
    Q_INVOKABLE void startCreate();
    Q_INVOKABLE void startSwitch(const QString& sessionId);
    Q_INVOKABLE void startDelete(int row);
    Q_INVOKABLE void startCompact();

signals:
    void sessionsChanged();
    void isLoadingChanged();
    void agentIdChanged();

private:
    QList<engine::AgentSessionSummary> m_sessions;
    bool m_isLoading = false;
    QString m_agentId;
};

} // namespace pellory::agents
