#pragma once

#include "agents/AgentsViewModel.h"
#include "engine/protocol/AgentRecords.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory::agents {

// The tabs of the agent screen, in tab-bar order.
enum class AgentDetailTab { overview, memory, files, sessions, config };

namespace agentdetailtab {
[[nodiscard]] const QList<AgentDetailTab>& allCases();
[[nodiscard]] QString rawValue(AgentDetailTab tab);
[[nodiscard]] std::optional<AgentDetailTab> initRawValue(const QString& raw);
[[nodiscard]] QString title(AgentDetailTab tab);
[[nodiscard]] QString symbol(AgentDetailTab tab);
} // namespace agentdetailtab

// The state and actions of one agent's screen: what the overview shows, the
// active tab, and stop, clone and delete with their busy flags and the short
// result text of the top bar.
class AgentDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The agent as the engine's JSON object; set by a QML host.
    Q_PROPERTY(QVariantMap agentJson READ agentJson WRITE setAgentJson NOTIFY agentChanged)
    Q_PROPERTY(pellory::agents::AgentsViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QString agentId READ agentId NOTIFY agentChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY agentChanged)
    Q_PROPERTY(QUrl avatarUrl READ avatarUrl NOTIFY agentChanged)
    Q_PROPERTY(QString emoji READ emoji NOTIFY agentChanged)
    Q_PROPERTY(QString model READ model NOTIFY agentChanged)
    Q_PROPERTY(QString agentDescription READ agentDescription NOTIFY agentChanged)
    Q_PROPERTY(QString workspacePath READ workspacePath NOTIFY agentChanged)
    Q_PROPERTY(QUrl workspaceUrl READ workspaceUrl NOTIFY agentChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY agentChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QString activeTab READ activeTabRaw WRITE selectTab NOTIFY activeTabChanged)
    Q_PROPERTY(bool isStopping READ isStopping NOTIFY busyChanged)
    Q_PROPERTY(bool isCloning READ isCloning NOTIFY busyChanged)
    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY busyChanged)
    Q_PROPERTY(bool showDeleteConfirm READ showDeleteConfirm WRITE setShowDeleteConfirm NOTIFY showDeleteConfirmChanged)
    Q_PROPERTY(QString actionMessage READ actionMessageText NOTIFY actionMessageChanged)
    Q_PROPERTY(bool hasActionMessage READ hasActionMessage NOTIFY actionMessageChanged)

public:
    explicit AgentDetailViewModel(QObject* parent = nullptr);

    [[nodiscard]] const engine::AgentSummary& agent() const { return m_agent; }
    void setAgent(engine::AgentSummary agent);
    [[nodiscard]] QVariantMap agentJson() const;
    void setAgentJson(const QVariantMap& json);
    [[nodiscard]] AgentsViewModel* viewModel() const { return m_viewModel; }
    void setViewModel(AgentsViewModel* viewModel);

    [[nodiscard]] QString agentId() const { return m_agent.id; }
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QUrl avatarUrl() const;
    [[nodiscard]] QString emoji() const;
    [[nodiscard]] QString model() const;
    [[nodiscard]] QString agentDescription() const;
    // The workspace folder as a plain path, without percent escapes.
    [[nodiscard]] QString workspacePath() const;
    [[nodiscard]] QUrl workspaceUrl() const { return QUrl::fromLocalFile(workspacePath()); }
    [[nodiscard]] QString deleteMessage() const;
    [[nodiscard]] QVariantList tabs() const;

    [[nodiscard]] AgentDetailTab activeTab() const { return m_activeTab; }
    [[nodiscard]] QString activeTabRaw() const { return agentdetailtab::rawValue(m_activeTab); }
    // Unknown names change nothing.
    void selectTab(const QString& raw);

    [[nodiscard]] bool isStopping() const { return m_isStopping; }
    [[nodiscard]] bool isCloning() const { return m_isCloning; }
    [[nodiscard]] bool isDeleting() const { return m_isDeleting; }
    [[nodiscard]] bool showDeleteConfirm() const { return m_showDeleteConfirm; }
    void setShowDeleteConfirm(bool show);
    [[nodiscard]] const std::optional<QString>& actionMessage() const { return m_actionMessage; }
    [[nodiscard]] QString actionMessageText() const { return m_actionMessage.value_or(QString()); }
    [[nodiscard]] bool hasActionMessage() const { return m_actionMessage.has_value(); }

    QCoro::Task<> stopAgent();
    QCoro::Task<> cloneAgent();
    QCoro::Task<> deleteAgent();
    // Shows `text` for 2 seconds; each call runs its own timer, which clears
    // whatever message is shown when it ends.
    void showActionMessage(const QString& text);

    Q_INVOKABLE void startStop();
    Q_INVOKABLE void startClone();
    Q_INVOKABLE void requestDelete() { setShowDeleteConfirm(true); }
    // The confirmation's "Delete".
    Q_INVOKABLE void startDelete();
    Q_INVOKABLE void back() { emit backRequested(); }
    Q_INVOKABLE void copyAgentId() const;
    Q_INVOKABLE void copyWorkspacePath() const;
    Q_INVOKABLE bool revealWorkspace() const;

signals:
    void agentChanged();
    void viewModelChanged();
    void activeTabChanged();
    void busyChanged();
    void showDeleteConfirmChanged();
    void actionMessageChanged();
    // Leave the screen: the back button, or a successful delete.
    void backRequested();

private:
    void setStopping(bool value);
    void setCloning(bool value);
    void setDeleting(bool value);
    void setActionMessage(std::optional<QString> message);

    engine::AgentSummary m_agent;
    QPointer<AgentsViewModel> m_viewModel;
    AgentDetailTab m_activeTab = AgentDetailTab::overview;
    bool m_isStopping = false;
    bool m_isCloning = false;
    bool m_isDeleting = false;
    bool m_showDeleteConfirm = false;
    std::optional<QString> m_actionMessage;
};

} // namespace pellory::agents
