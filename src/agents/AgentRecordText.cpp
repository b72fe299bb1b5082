#include "agents/AgentRecordText.h"

namespace pellory::agents {

std::optional<QString> metadataString(const engine::AgentSummary& agent, const QString& key)
{
    if (!agent.metadata)
        return std::nullopt;
    const auto it = agent.metadata->constFind(key);
    if (it == agent.metadata->cend())
        return std::nullopt;
    return it->stringValue();
}

QString displayName(const engine::AgentSummary& agent)
{
    return agent.name.value_or(agent.id);
}

QUrl avatarURL(const engine::AgentSummary& agent)
{
    const auto text = metadataString(agent, QStringLiteral("avatar"));
    if (!text || text->isEmpty())
        return {};
    const QUrl url(*text, QUrl::StrictMode);
    // A bare word or path is no address to load from.
    if (!url.isValid() || url.scheme().isEmpty())
        return {};
    return url;
}

} // namespace pellory::agents
