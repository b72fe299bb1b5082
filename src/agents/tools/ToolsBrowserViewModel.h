#pragma once

#include "core/async/TaskHandle.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <stop_token>

namespace pellory::agents {

// Which tools the engine's agents carry: every tool name once with how many
// agents have it, filtered by text, and each agent's own tools. Read-only;
// reloads each time the screen is shown.
class ToolsBrowserViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QString toolCountText READ toolCountText NOTIFY changed)
    Q_PROPERTY(QVariantList toolRows READ toolRows NOTIFY changed)
    Q_PROPERTY(QVariantList agentCards READ agentCards NOTIFY changed)
    Q_PROPERTY(bool showAgentSection READ showAgentSection NOTIFY changed)
    Q_PROPERTY(QString emptySubtitle READ emptySubtitle NOTIFY changed)

public:
    struct AgentTools {
        QString agentId;
        QString agentName;
        QStringList tools;
    };

    explicit ToolsBrowserViewModel(QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] const QList<AgentTools>& toolsByAgent() const { return m_toolsByAgent; }

    // Every tool name once, in plain text order (upper case first).
    [[nodiscard]] QStringList allTools() const;
    [[nodiscard]] QStringList filteredTools() const;
    [[nodiscard]] int agentCount(const QString& tool) const;
    [[nodiscard]] QString toolCountText() const;
    [[nodiscard]] static QString agentCountText(int count);
    [[nodiscard]] QVariantList toolRows() const;
    [[nodiscard]] QVariantList agentCards() const;
    [[nodiscard]] bool showAgentSection() const { return m_searchText.isEmpty() && !m_toolsByAgent.isEmpty(); }
    [[nodiscard]] QString emptySubtitle() const;

    QCoro::Task<> loadTools(std::stop_token stop = {});
    // The screen's appearance: one load, cancelled with the screen.
    Q_INVOKABLE void startLoad();

signals:
    void changed();

private:
    bool m_isLoading = false;
    QString m_searchText;
    QList<AgentTools> m_toolsByAgent;
    TaskHandle m_load;
};

} // namespace pellory::agents
