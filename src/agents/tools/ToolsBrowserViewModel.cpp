#include "agents/tools/ToolsBrowserViewModel.h"

#include "engine/client/MarrowbyAPI.h"

#include <QPointer>
#include <QSet>
#include <QVariantMap>

#include <algorithm>

namespace pellory::agents {

ToolsBrowserViewModel::ToolsBrowserViewModel(QObject* parent)
    : QObject(parent)
{
}

void ToolsBrowserViewModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit changed();
}

QStringList ToolsBrowserViewModel::allTools() const
{
    QSet<QString> names;
    for (const AgentTools& entry : m_toolsByAgent)
        names.unite(QSet<QString>(entry.tools.begin(), entry.tools.end()));
    QStringList sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end()); // plain code-unit order: "Zeta" before "alpha"
    return sorted;
}

QStringList ToolsBrowserViewModel::filteredTools() const
{
    const QStringList all = allTools();
    if (m_searchText.isEmpty())
        return all;
    QStringList kept;
    for (const QString& name : all) {
        if (name.contains(m_searchText, Qt::CaseInsensitive))
            kept << name;
    }
    return kept;
}

int ToolsBrowserViewModel::agentCount(const QString& tool) const
{
    return int(std::count_if(m_toolsByAgent.begin(), m_toolsByAgent.end(),
                             [&](const AgentTools& entry) { return entry.tools.contains(tool); }));
}

QString ToolsBrowserViewModel::toolCountText() const
{
    // No singular here: one distinct tool reads "1 tools".
    return QStringLiteral("%1 tools").arg(allTools().size());
}

QString ToolsBrowserViewModel::agentCountText(int count)
{
    return QStringLiteral("%1 agent%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

QVariantList ToolsBrowserViewModel::toolRows() const
{
    QVariantList rows;
    for (const QString& name : filteredTools())
        rows.append(QVariantMap{{QStringLiteral("name"), name},
                                {QStringLiteral("agentsText"), agentCountText(agentCount(name))}});
    return rows;
}

QVariantList ToolsBrowserViewModel::agentCards() const
{
    QVariantList cards;
    for (const AgentTools& entry : m_toolsByAgent)
        cards.append(QVariantMap{{QStringLiteral("name"), entry.agentName},
                                 {QStringLiteral("count"), int(entry.tools.size())},
                                 {QStringLiteral("tools"), entry.tools}});
    return cards;
}

QString ToolsBrowserViewModel::emptySubtitle() const
{
    if (!m_searchText.isEmpty())
        return QStringLiteral("No tools match \"%1\"").arg(m_searchText);
    return QStringLiteral("No tools found across agents.");
}

QCoro::Task<> ToolsBrowserViewModel::loadTools(std::stop_token stop)
{
    QPointer<ToolsBrowserViewModel> self(this);
    m_isLoading = true;
    emit changed();
    engine::AgentsListResult listed;
    try {
        listed = co_await engine::MarrowbyAPI::Agents::list(std::nullopt, stop);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        // The previous content stays; this screen shows no error.
        if (self) {
            m_isLoading = false;
            emit changed();
        }
        co_return;
    }
    if (!self)
        co_return;
    // One request at a time, built aside and stored in one step.
    QList<AgentTools> collected;
    for (const engine::AgentSummary& agent : std::as_const(listed.agents)) {
        try {
            const engine::AgentToolsConfig config = co_await engine::MarrowbyAPI::Agents::tools(agent.id, stop);
            collected.append({agent.id, agent.name.value_or(agent.id), config.tools});
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception&) {
            // That agent is left out of every count.
        }
        if (!self)
            co_return;
    }
    m_toolsByAgent = std::move(collected);
    m_isLoading = false;
    emit changed();
}

void ToolsBrowserViewModel::startLoad()
{
    m_load = TaskHandle::start("tools browser load", [this](std::stop_token stop) { return loadTools(stop); });
}

} // namespace pellory::agents
