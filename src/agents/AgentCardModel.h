#pragma once

#include "engine/protocol/AgentRecords.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::agents {

// What an agent's card in the agent grid shows: picture or emoji, live-state
// dot, name and model.
class AgentCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap agentJson READ agentJson WRITE setAgentJson NOTIFY agentChanged)
    // The live status stream's state for the agent; null or undefined when it has none.
    Q_PROPERTY(QVariant liveState READ liveStateValue WRITE setLiveStateValue NOTIFY agentChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY agentChanged)
    Q_PROPERTY(QUrl avatarUrl READ avatarUrl NOTIFY agentChanged)
    Q_PROPERTY(QString emoji READ emoji NOTIFY agentChanged)
    Q_PROPERTY(QString model READ model NOTIFY agentChanged)
    Q_PROPERTY(QString state READ state NOTIFY agentChanged)
    // "hvSuccess", "hvDanger", "hvWarning" or "secondary".
    Q_PROPERTY(QString dotTone READ dotTone NOTIFY agentChanged)

public:
    explicit AgentCardModel(QObject* parent = nullptr);

    void setAgent(engine::AgentSummary agent);
    [[nodiscard]] QVariantMap agentJson() const;
    void setAgentJson(const QVariantMap& json);
    void setLiveState(std::optional<QString> state);
    [[nodiscard]] QVariant liveStateValue() const;
    void setLiveStateValue(const QVariant& value);

    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QUrl avatarUrl() const;
    [[nodiscard]] QString emoji() const;
    [[nodiscard]] QString model() const;
    // The live state, else the agent's status, else "unknown".
    [[nodiscard]] QString state() const;
    [[nodiscard]] QString dotTone() const { return dotTone(state()); }
    // Exact, case-sensitive: "running", "error", "paused"; everything else is secondary.
    [[nodiscard]] static QString dotTone(const QString& state);

signals:
    void agentChanged();

private:
    engine::AgentSummary m_agent;
    std::optional<QString> m_liveState;
};

} // namespace pellory::agents
