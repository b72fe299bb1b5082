#pragma once

#include <QCoroTask>
#include <QLoggingCategory>
#include <QSet>
#include <QString>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcAgentProvisioner)

namespace pellory::agents {

// Makes sure agents named by the user's data exist in the engine, creating a
// missing one from its bundled template. Reports only through the log.
class AgentProvisioner {
public:
    // The lower-cased names that could not be ensured; empty when all are there.
    [[nodiscard]] static QCoro::Task<QStringList> ensureAgents(QStringList names);
    // True when the agent exists or was just created from its template.
    [[nodiscard]] static QCoro::Task<bool> ensureAgent(QString name);

    [[nodiscard]] static const QSet<QString>& templateNames();
    [[nodiscard]] static const QSet<QString>& knownAgentNames();

    // Where the templates are read from, "<root>/<name>/agent.toml"; tests point it elsewhere.
    static void setTemplateRoot(const QString& root);
    // Forgets every known name; only for tests.
    static void resetKnownNamesForTesting();
};

} // namespace pellory::agents
