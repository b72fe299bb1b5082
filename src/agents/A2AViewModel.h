#pragma once

#include "engine/protocol/PairingRecords.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory::agents {

// The external agents as rows: display name, URL, the first three capabilities.
class A2AAgentListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { AgentIdRole = Qt::UserRole + 1, DisplayNameRole, UrlRole, HasUrlRole, CapabilitiesRole };
    using QAbstractListModel::QAbstractListModel;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void reset(const QList<engine::A2AAgent>& agents);

private:
    QList<engine::A2AAgent> m_agents;
};

// The tasks sent, newest first, with their status symbol and colour.
class A2ATaskListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { TaskIdRole = Qt::UserRole + 1, StatusTextRole, ResultRole, HasResultRole, SymbolRole, ToneRole };
    using QAbstractListModel::QAbstractListModel;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void reset(const QList<engine::A2ATaskStatus>& tasks);

private:
    QList<engine::A2ATaskStatus> m_tasks;
};

// Behind the agent-to-agent screen: the engine's external agents, discovery
// by URL, the target agent, the task text, sending, and the tasks sent.
class A2AViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractListModel* agentsModel READ agentsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel* historyModel READ historyModel CONSTANT)
    Q_PROPERTY(int agentCount READ agentCount NOTIFY externalAgentsChanged)
    Q_PROPERTY(int historyCount READ historyCount NOTIFY taskHistoryChanged)
    Q_PROPERTY(bool isLoadingAgents READ isLoadingAgents NOTIFY isLoadingAgentsChanged)
    Q_PROPERTY(QString discoverURL READ discoverURL WRITE setDiscoverURL NOTIFY discoverURLChanged)
    Q_PROPERTY(bool isDiscovering READ isDiscovering NOTIFY isDiscoveringChanged)
    Q_PROPERTY(QString discoverResult READ discoverResultText NOTIFY discoverResultChanged)
    Q_PROPERTY(bool hasDiscoverResult READ hasDiscoverResult NOTIFY discoverResultChanged)
    Q_PROPERTY(bool hasSelectedAgent READ hasSelectedAgent NOTIFY selectedAgentForTaskChanged)
    Q_PROPERTY(QString selectedAgentId READ selectedAgentId NOTIFY selectedAgentForTaskChanged)
    Q_PROPERTY(QString selectedAgentName READ selectedAgentName NOTIFY selectedAgentForTaskChanged)
    Q_PROPERTY(QString selectedAgentUrl READ selectedAgentUrl NOTIFY selectedAgentForTaskChanged)
    Q_PROPERTY(QString taskMessage READ taskMessage WRITE setTaskMessage NOTIFY taskMessageChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)
    Q_PROPERTY(QString sendResult READ sendResultText NOTIFY sendResultChanged)
    Q_PROPERTY(bool hasSendResult READ hasSendResult NOTIFY sendResultChanged)
    // The target picker's choices: "Select agent…" first, then each agent's display name.
    Q_PROPERTY(QStringList pickerTitles READ pickerTitles NOTIFY externalAgentsChanged)
    Q_PROPERTY(int pickerIndex READ pickerIndex NOTIFY selectedAgentForTaskChanged)

public:
    explicit A2AViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<engine::A2AAgent>& externalAgents() const { return m_externalAgents; }
    [[nodiscard]] const QList<engine::A2ATaskStatus>& taskHistory() const { return m_taskHistory; }
    [[nodiscard]] QAbstractListModel* agentsModel() { return &m_agentsModel; }
    [[nodiscard]] QAbstractListModel* historyModel() { return &m_historyModel; }
    [[nodiscard]] int agentCount() const { return int(m_externalAgents.size()); }
    [[nodiscard]] int historyCount() const { return int(m_taskHistory.size()); }
    [[nodiscard]] bool isLoadingAgents() const { return m_isLoadingAgents; }
    [[nodiscard]] QString discoverURL() const { return m_discoverURL; }
    void setDiscoverURL(const QString& url);
    [[nodiscard]] bool isDiscovering() const { return m_isDiscovering; }
    [[nodiscard]] const std::optional<QString>& discoverResult() const { return m_discoverResult; }
    [[nodiscard]] QString discoverResultText() const { return m_discoverResult.value_or(QString()); }
    [[nodiscard]] bool hasDiscoverResult() const { return m_discoverResult.has_value(); }
    [[nodiscard]] const std::optional<engine::A2AAgent>& selectedAgentForTask() const { return m_selectedAgentForTask; }
    void setSelectedAgentForTask(std::optional<engine::A2AAgent> agent);
    [[nodiscard]] bool hasSelectedAgent() const { return m_selectedAgentForTask.has_value(); }
    [[nodiscard]] QString selectedAgentId() const;
    [[nodiscard]] QString selectedAgentName() const;
    [[nodiscard]] QString selectedAgentUrl() const;
    [[nodiscard]] QString taskMessage() const { return m_taskMessage; }
    void setTaskMessage(const QString& message);
    [[nodiscard]] bool isSending() const { return m_isSending; }
    [[nodiscard]] const std::optional<QString>& sendResult() const { return m_sendResult; }
    [[nodiscard]] QString sendResultText() const { return m_sendResult.value_or(QString()); }
    [[nodiscard]] bool hasSendResult() const { return m_sendResult.has_value(); }
    [[nodiscard]] QStringList pickerTitles() const;
    [[nodiscard]] int pickerIndex() const;

    // An agent's name when present, else its id.
    [[nodiscard]] static QString displayName(const engine::A2AAgent& agent);
    // A result text reads as an error when it contains "Error" (case-sensitive).
    Q_INVOKABLE [[nodiscard]] static bool isErrorText(const QString& text);

    QCoro::Task<> loadAgents();
    QCoro::Task<> discover();
    QCoro::Task<> sendTask();

    Q_INVOKABLE void startLoadAgents();
    Q_INVOKABLE void startDiscover();
    Q_INVOKABLE void startSendTask();
    // A row's "Send Task".
    Q_INVOKABLE void selectAgentAt(int row);
    // The picker: the first agent with that id, or none ("" clears).
    Q_INVOKABLE void selectAgentById(const QString& id);
    // The picker's choice by position: 0 ("Select agent…") clears, else that agent's id.
    Q_INVOKABLE void selectPickerChoice(int choice);
    Q_INVOKABLE void clearSelectedAgent() { setSelectedAgentForTask(std::nullopt); }

signals:
    void externalAgentsChanged();
    void taskHistoryChanged();
    void isLoadingAgentsChanged();
    void discoverURLChanged();
    void isDiscoveringChanged();
    void discoverResultChanged();
    void selectedAgentForTaskChanged();
    void taskMessageChanged();
    void isSendingChanged();
    void sendResultChanged();

private:
    void setExternalAgents(QList<engine::A2AAgent> agents);
    void setTaskHistory(QList<engine::A2ATaskStatus> tasks);
    void setLoadingAgents(bool value);
    void setDiscovering(bool value);
    void setDiscoverResult(std::optional<QString> text);
    void setSending(bool value);
    void setSendResult(std::optional<QString> text);

    QList<engine::A2AAgent> m_externalAgents;
    bool m_isLoadingAgents = false;
    QString m_discoverURL;
    bool m_isDiscovering = false;
    std::optional<QString> m_discoverResult;
    std::optional<engine::A2AAgent> m_selectedAgentForTask;
    QString m_taskMessage;
    bool m_isSending = false;
    std::optional<QString> m_sendResult;
    QList<engine::A2ATaskStatus> m_taskHistory;
    A2AAgentListModel m_agentsModel;
    A2ATaskListModel m_historyModel;
};

} // namespace pellory::agents
