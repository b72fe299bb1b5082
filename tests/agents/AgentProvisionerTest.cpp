#include "AgentsTestSupport.h"
#include "agents/provisioner/AgentProvisioner.h"
#include "agents/workshop/BundledTemplate.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <QDir>
#include <QFile>

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;

namespace {

struct ProvisionerLog {
    ProvisionerLog()
    {
        current = this;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (current && context.category && QByteArray(context.category) == "pellory.AgentProvisioner")
                current->lines.append((type == QtInfoMsg ? QStringLiteral("info: ") : QStringLiteral("error: ")) + text);
        });
    }
    ~ProvisionerLog()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    QStringList lines;
    QtMessageHandler previous = nullptr;
    static inline ProvisionerLog* current = nullptr;
};

class Provisioner : public StandIn {
protected:
    void SetUp() override
    {
        StandIn::SetUp();
        AgentProvisioner::resetKnownNamesForTesting();
        AgentProvisioner::setTemplateRoot(QStringLiteral(":/Agents"));
    }
    void TearDown() override
    {
        AgentProvisioner::resetKnownNamesForTesting();
        AgentProvisioner::setTemplateRoot(QStringLiteral(":/Agents"));
        StandIn::TearDown();
    }
    int listings()
    {
        return callEngine(engine, "GET", QStringLiteral("/api/test/requests?method=GET&path=/api/agents")).json.toObject().value("count").toInt(-1);
    }
    int creations()
    {
        return callEngine(engine, "GET", QStringLiteral("/api/test/requests?method=POST&path=/api/agents")).json.toObject().value("count").toInt(-1);
    }
    QJsonArray agentList() { return callEngine(engine, "GET", QStringLiteral("/api/agents")).json.toArray(); }
};

} // namespace

TEST_F(Provisioner, EmptyListCallsNothing)
{
    EXPECT_TRUE(runTask(AgentProvisioner::ensureAgents({})).isEmpty());
    EXPECT_EQ(listings(), 0);
}

TEST_F(Provisioner, ExistingAgentMatchesWithoutCaseAndIsCached)
{
    createAgent(QStringLiteral("Analyst"));
    createAgent(QStringLiteral("Helper"));
    EXPECT_TRUE(runTask(AgentProvisioner::ensureAgent(QStringLiteral("analyst"))));
    EXPECT_EQ(listings(), 1);
    EXPECT_EQ(AgentProvisioner::knownAgentNames(), (QSet<QString>{"analyst", "helper"}));
    // Both answered from the names the first listing brought.
    EXPECT_TRUE(runTask(AgentProvisioner::ensureAgents({QStringLiteral("HELPER"), QStringLiteral("Analyst")})).isEmpty());
    EXPECT_EQ(listings(), 1);
    EXPECT_EQ(creations(), 2);
}

TEST_F(Provisioner, EngineDownFailsEachNameOnceInLowerCase)
{
    engine::MarrowbyAPI::Connection::configure(QUrl(QStringLiteral("http://127.0.0.1:1")), QStringLiteral("t"));
    ProvisionerLog log;
    QStringList failed = runTask(AgentProvisioner::ensureAgents({QStringLiteral("Coder"), QStringLiteral("coder"), QStringLiteral("Zed")}));
    failed.sort();
    EXPECT_EQ(failed, (QStringList{"coder", "zed"}));
    ASSERT_EQ(log.lines.size(), 2) << log.lines.join('\n').toStdString();
    for (const QString& line : log.lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("error: Failed to list agents while checking '"))) << line.toStdString();
    EXPECT_TRUE(AgentProvisioner::knownAgentNames().isEmpty());
}

TEST_F(Provisioner, UnknownNameIsNotProvisioned)
{
    ProvisionerLog log;
    EXPECT_FALSE(runTask(AgentProvisioner::ensureAgent(QStringLiteral("Zed"))));
    EXPECT_EQ(log.lines, QStringList{"error: Agent 'Zed' not found and is not a bundled template — cannot auto-provision"});
    EXPECT_EQ(creations(), 0);
}

TEST_F(Provisioner, MissingOrUnreadableTemplateSendsNothing)
{
    ScratchDir scratch;
    QDir root(scratch.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("coder/agent.toml"))); // a folder where the file should be
    AgentProvisioner::setTemplateRoot(scratch.path());
    ProvisionerLog log;
    EXPECT_FALSE(runTask(AgentProvisioner::ensureAgent(QStringLiteral("Analyst"))));
    EXPECT_FALSE(runTask(AgentProvisioner::ensureAgent(QStringLiteral("coder"))));
    ASSERT_EQ(log.lines.size(), 2);
    EXPECT_EQ(log.lines.at(0), "error: Bundle missing TOML for agent 'Analyst'");
    EXPECT_TRUE(log.lines.at(1).startsWith(QStringLiteral("error: Failed to provision agent 'coder': "))) << log.lines.at(1).toStdString();
    EXPECT_EQ(creations(), 0);
}

TEST_F(Provisioner, CreatesFromTheTemplateTextThenAnswersFromTheCache)
{
    ProvisionerLog log;
    EXPECT_TRUE(runTask(AgentProvisioner::ensureAgent(QStringLiteral("Coder"))));
    const QJsonArray agents = agentList();
    ASSERT_EQ(agents.size(), 1);
    const QString id = agents.at(0).toObject().value("id").toString();
    const QString name = agents.at(0).toObject().value("name").toString();
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("info: On-demand provisioned agent '%1' (id: %2)").arg(name, id)});
    QFile resource(QStringLiteral(":/Agents/coder/agent.toml"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(callEngine(engine, "GET", "/api/test/agents/" + id + "/manifest").json.toObject().value("manifest").toString(),
              QString::fromUtf8(resource.readAll()));
    const int before = listings();
    EXPECT_TRUE(runTask(AgentProvisioner::ensureAgent(QStringLiteral("coder"))));
    EXPECT_EQ(listings(), before);
    EXPECT_EQ(creations(), 1);
}

TEST_F(Provisioner, RefusedCreationIsNotCached)
{
    addFault(QJsonObject{{"method", "POST"}, {"path", "/api/agents"}, {"status", 500}, {"body", "no room"}});
    ProvisionerLog log;
    EXPECT_EQ(runTask(AgentProvisioner::ensureAgents({QStringLiteral("Researcher")})), QStringList{"researcher"});
    EXPECT_EQ(log.lines, QStringList{"error: Failed to provision agent 'researcher': Marrowby API error 500 at /api/agents: no room"});
    EXPECT_FALSE(AgentProvisioner::knownAgentNames().contains(QStringLiteral("researcher")));
    EXPECT_TRUE(runTask(AgentProvisioner::ensureAgent(QStringLiteral("researcher"))));
    EXPECT_EQ(creations(), 2);
}

TEST_F(Provisioner, EveryShippedTemplateIsAccepted)
{
    QStringList names = AgentProvisioner::templateNames().values();
    EXPECT_EQ(names.size(), 10);
    for (const QString& id : BundledTemplate::identifiers())
        EXPECT_TRUE(AgentProvisioner::templateNames().contains(id)) << id.toStdString();
    EXPECT_TRUE(runTask(AgentProvisioner::ensureAgents(names)).isEmpty());
    EXPECT_EQ(agentList().size(), 10);
    EXPECT_EQ(creations(), 10);
}
