#pragma once

#include "engine/protocol/AgentRecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory::agents {

// The engine's agent list for one screen (each screen makes its own), and
// where an agent's workspace folder lies.
class AgentsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(QString defaultAgentId READ defaultAgentId NOTIFY defaultAgentIdChanged)
    Q_PROPERTY(int count READ count NOTIFY agentsChanged)
    // {id, name} per agent in list order; the name falls back to the id.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY agentsChanged)

public:
    explicit AgentsViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<engine::AgentSummary>& agents() const { return m_agents; }
    void setAgents(QList<engine::AgentSummary> agents);
    [[nodiscard]] const std::optional<engine::AgentSummary>& selectedAgent() const { return m_selectedAgent; }
    void setSelectedAgent(std::optional<engine::AgentSummary> agent);
    [[nodiscard]] QString defaultAgentId() const { return m_defaultAgentId; }
    void setDefaultAgentId(const QString& id);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] int count() const { return int(m_agents.size()); }
    [[nodiscard]] QVariantList choices() const;

    // Fetches the list; returns at once while a load runs. A failure keeps
    // the list and stores its description in errorMessage. Never fails.
    QCoro::Task<> loadAgents();
    Q_INVOKABLE void startLoad();

    // The agent's workspace folder: its "workspace" metadata text (a leading
    // "~" expanded), else <state dir>/workspaces/<name or id, lower case,
    // blanks as "-">. Touches no file.
    [[nodiscard]] static QUrl workspaceURL(const engine::AgentSummary& agent);

signals:
    void agentsChanged();
    void selectedAgentChanged();
    void defaultAgentIdChanged();
    void isLoadingChanged();
    void errorMessageChanged();

private:
    void setLoading(bool loading);
    void setErrorMessage(std::optional<QString> message);

    QList<engine::AgentSummary> m_agents;
    std::optional<engine::AgentSummary> m_selectedAgent;
    QString m_defaultAgentId;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
};

} // namespace pellory::agents
