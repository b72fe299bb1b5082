#include "agents/AgentCardModel.h"

#include "agents/AgentRecordText.h"
#include "core/json/Json.h"

#include <QJsonObject>

namespace pellory::agents {

AgentCardModel::AgentCardModel(QObject* parent)
    : QObject(parent)
{
}

void AgentCardModel::setAgent(engine::AgentSummary agent)
{
    m_agent = std::move(agent);
    emit agentChanged();
}

QVariantMap AgentCardModel::agentJson() const
{
    return m_agent.toJson().toVariantMap();
}

void AgentCardModel::setAgentJson(const QVariantMap& json)
{
    try {
        setAgent(json::decode<engine::AgentSummary>(QJsonValue(QJsonObject::fromVariantMap(json))));
    } catch (const std::exception& error) {
        qWarning("agent card: unreadable agent record: %s", error.what());
    }
}

void AgentCardModel::setLiveState(std::optional<QString> state)
{
    if (state == m_liveState)
        return;
    m_liveState = std::move(state);
    emit agentChanged();
}

QVariant AgentCardModel::liveStateValue() const
{
    return m_liveState ? QVariant(*m_liveState) : QVariant();
}

void AgentCardModel::setLiveStateValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        setLiveState(std::nullopt);
    else
        setLiveState(value.toString());
}

QString AgentCardModel::displayName() const { return agents::displayName(m_agent); }
QUrl AgentCardModel::avatarUrl() const { return avatarURL(m_agent); }
QString AgentCardModel::emoji() const { return metadataString(m_agent, QStringLiteral("emoji")).value_or(QString()); }
QString AgentCardModel::model() const { return metadataString(m_agent, QStringLiteral("model")).value_or(QString()); }

QString AgentCardModel::state() const
{
    return m_liveState.value_or(m_agent.status.value_or(QStringLiteral("unknown")));
}

QString AgentCardModel::dotTone(const QString& state)
{
    if (state == QLatin1String("running"))
        return QStringLiteral("hvSuccess");
    if (state == QLatin1String("error"))
        return QStringLiteral("hvDanger");
    if (state == QLatin1String("paused"))
        return QStringLiteral("hvWarning");
    return QStringLiteral("secondary");
}

} // namespace pellory::agents
