// The brain's text rules and the stored form of its records.

#include "projects/RepositorySummaryRules.h"

#include "core/json/Json.h"
#include "integrations/github/GitHubRecords.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace pellory;
using namespace pellory::projects;
using namespace pellory::projects::summaryrules;

namespace {

github::GitHubRepo repo(const QString& name, std::optional<QString> description = std::nullopt)
{
    github::GitHubRepo made;
    made.name = name;
    made.fullName = QStringLiteral("acme/") + name;
    made.description = std::move(description);
    return made;
}

QStringList names(const QList<ArchitectureNode>& nodes)
{
    QStringList out;
    for (const ArchitectureNode& node : nodes)
        out.append(node.id + u':' + node.name);
    return out;
}

struct CommitCase {
    const char* message;
    const char* expected;
};
void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.message; }

class CommitWordingTest : public ::testing::TestWithParam<CommitCase> { };

} // namespace

TEST_P(CommitWordingTest, RewordsTheFirstLine)
{
    EXPECT_EQ(translateCommitMessage(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommitWordingTest,
    ::testing::Values(CommitCase{"feat: add login screen\n\nLonger body here", "Added add login screen"},
                      CommitCase{"Fix: Crash on launch", "Fixed Crash on launch"},
                      CommitCase{"docs: README", "Updated docs for README"},
                      CommitCase{"feat(ui): new header", "feat(ui): new header"},
                      CommitCase{"Merge pull request #4 from acme/x\n\nbody", "Merge pull request #4 from acme/x"},
                      CommitCase{"feat:", "Added "},
                      CommitCase{"CI:\t spaced \t", "Updated build for spaced"},
                      CommitCase{"build: deps", "Updated build for deps"},
                      CommitCase{"perf: cache", "Improved performance of cache"},
                      CommitCase{"test: store", "Added tests for store"},
                      CommitCase{"", ""}));

struct StackCase {
    const char* name;
    const char* repoName;
    std::optional<QString> description;
    std::optional<QString> readme;
    QStringList expected;
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class TechStackTest : public ::testing::TestWithParam<StackCase> { };

TEST_P(TechStackTest, FindsKeywordsAnywhereAndSorts)
{
    const StackCase& c = GetParam();
    EXPECT_EQ(detectTechStack(repo(QString::fromUtf8(c.repoName), c.description), c.readme), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TechStackTest,
    ::testing::Values(
        StackCase{"scriptsIsTypeScript", "tools", QStringLiteral("build scripts"), std::nullopt, {"TypeScript"}},
        StackCase{"swiftOnly", "swift-tools", std::nullopt, std::nullopt, {"Swift"}},
        StackCase{"readmeReactPostgres", "web", std::nullopt, QStringLiteral("Uses React and Postgres"),
                  {"PostgreSQL", "React/Next.js"}},
        StackCase{"readmeWithTs", "web", std::nullopt, QStringLiteral("React, Postgres, lots of tests"),
                  {"PostgreSQL", "React/Next.js", "TypeScript"}},
        StackCase{"jsNeedsSpaces", "app", QStringLiteral("plain js here"), QStringLiteral("json"), {"JavaScript"}},
        StackCase{"goNeedsSpace", "golem", QStringLiteral("agony"), std::nullopt, {}},
        StackCase{"goAtTheEndOfTheName", "lets-go", std::nullopt, std::nullopt, {"Go", "TypeScript"}},
        StackCase{"nothing", "abc", std::nullopt, std::nullopt, {}}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

TEST(ArchitectureTest, LayersFollowTheStackInTableOrder)
{
    const QList<ArchitectureNode> nodes =
        buildArchitecture({QStringLiteral("MySQL"), QStringLiteral("React/Next.js")}, QStringLiteral("web"));
    EXPECT_EQ(names(nodes), (QStringList{"1:Frontend", "2:API Routes", "3:Database"}));
    EXPECT_EQ(nodes.at(0).relatedFiles, (QStringList{"src/", "app/", "Tollan/"}));
    EXPECT_EQ(nodes.at(1).type, ArchitectureNode::NodeType::api);
    EXPECT_EQ(nodes.at(2).description, QStringLiteral("Persistent data storage"));
}

// The layer tests are case-sensitive: "PostgreSQL" does not hold "Postgres".
TEST(ArchitectureTest, PostgreSQLEntryDoesNotHoldPostgres)
{
    EXPECT_EQ(names(buildArchitecture({QStringLiteral("PostgreSQL"), QStringLiteral("React/Next.js")}, QStringLiteral("web"))),
              (QStringList{"1:Frontend", "2:API Routes"}));
}

TEST(ArchitectureTest, OnlyGoFallsBackToTheRepository)
{
    const QList<ArchitectureNode> nodes = buildArchitecture({QStringLiteral("Go")}, QStringLiteral("svc"));
    ASSERT_EQ(nodes.size(), 1);
    EXPECT_EQ(nodes.front(), (ArchitectureNode{QStringLiteral("1"), QStringLiteral("svc"),
                                               ArchitectureNode::NodeType::other,
                                               QStringLiteral("Main application codebase"), {}}));
}

TEST(ArchitectureTest, DockerAloneIsTheFirstLayerWithoutFallback)
{
    EXPECT_EQ(names(buildArchitecture({QStringLiteral("Docker")}, QStringLiteral("svc"))),
              QStringList{"1:Infrastructure"});
}

TEST(ArchitectureTest, EveryLayerAtMostOnceFiveAtMost)
{
    const QStringList all{"Docker", "MongoDB", "MySQL", "React/Next.js", "Redis", "Supabase", "Swift"};
    EXPECT_EQ(names(buildArchitecture(all, QStringLiteral("x"))),
              (QStringList{"1:Frontend", "2:API Routes", "3:Database", "4:Cache", "5:Infrastructure"}));
}

TEST(SummaryTest, SentencesFollowWhatIsKnown)
{
    ProjectBrain brain;
    EXPECT_EQ(buildSummary(brain, repo(QStringLiteral("web"))), QStringLiteral("web is a software project."));
    EXPECT_EQ(buildSummary(brain, repo(QStringLiteral("web"), QString())), QStringLiteral("web is ."));

    brain.techStack = {"A", "B", "C", "D", "E", "F"};
    RecentActivityItem item;
    item.plainEnglish = QStringLiteral("Added login");
    brain.recentActivity = {item, RecentActivityItem{}};
    EXPECT_EQ(buildSummary(brain, repo(QStringLiteral("web"), QStringLiteral("a shop"))),
              QStringLiteral("web is a shop. It uses A, B, C, D. The most recent change: Added login."));
}

TEST(ProjectBrainJsonTest, RoundTripsWithCaseNamesAndOptionalKeysLeftOut)
{
    ProjectBrain brain;
    brain.repoFullName = QStringLiteral("acme/web");
    brain.summary = QStringLiteral("web is x.");
    brain.techStack = {QStringLiteral("Go")};
    brain.architectureNodes = buildArchitecture(brain.techStack, QStringLiteral("web"));
    brain.recentActivity = {RecentActivityItem{QStringLiteral("abc"), QStringLiteral("Fixed y"),
                                               QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC),
                                               QStringLiteral("Ann"), RecentActivityItem::ActivityType::pr}};
    brain.stateOfCodebase = CodebaseState::needsAttention;
    const QJsonObject object = brain.toJson();
    EXPECT_EQ(object.value(QStringLiteral("stateOfCodebase")).toString(), QStringLiteral("needsAttention"));
    EXPECT_FALSE(object.contains(QStringLiteral("lastAnalyzed")));
    EXPECT_FALSE(object.contains(QStringLiteral("readme")));
    EXPECT_EQ(json::decode<ProjectBrain>(QJsonDocument(object).toJson()), brain);

    brain.lastAnalyzed = QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6), Qt::UTC);
    brain.readme = QStringLiteral("# Web");
    EXPECT_EQ(json::decode<ProjectBrain>(QJsonDocument(brain.toJson()).toJson()), brain);
}

TEST(ProjectBrainJsonTest, UnknownCaseNameOrMissingRequiredKeyDoesNotDecode)
{
    ProjectBrain brain;
    brain.repoFullName = QStringLiteral("acme/web");
    QJsonObject object = brain.toJson();
    object.insert(QStringLiteral("stateOfCodebase"), QStringLiteral("Healthy"));
    EXPECT_THROW((void)json::decode<ProjectBrain>(QJsonDocument(object).toJson()), json::DecodeError);

    object = brain.toJson();
    object.remove(QStringLiteral("knownIssues"));
    EXPECT_THROW((void)json::decode<ProjectBrain>(QJsonDocument(object).toJson()), json::DecodeError);

    QJsonObject node = buildArchitecture({}, QStringLiteral("x")).front().toJson();
    node.insert(QStringLiteral("type"), QStringLiteral("backend"));
    EXPECT_THROW((void)json::decode<ArchitectureNode>(QJsonDocument(node).toJson()), json::DecodeError);
}
