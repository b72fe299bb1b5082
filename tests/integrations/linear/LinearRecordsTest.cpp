// The published records and the wire types: required and optional keys,
// integral numbers, JSON forms, equality and hashing.
#include "core/json/Json.h"
#include "integrations/linear/LinearQueries.h"
#include "integrations/linear/LinearRecords.h"
#include "integrations/linear/LinearWire.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::linear;

namespace {

template <class T>
bool decodes(const QByteArray& json)
{
    try {
        (void)json::decode<T>(json);
        return true;
    } catch (const json::DecodeError&) {
        return false;
    }
}

TEST(LinearRecords, ProjectsNeedTheirMilestoneList)
{
    const QByteArray base = R"({"id":"p","name":"n","progress":0.5,"url":"u","stateType":"started","stateName":"s",
        "teamKeys":[])";
    EXPECT_FALSE(decodes<LinearProject>(base + "}"));
    EXPECT_FALSE(decodes<LinearProject>(base + R"(,"milestones":null})"));
    const auto project = json::decode<LinearProject>(base + R"(,"milestones":[],"extra":1})");
    EXPECT_TRUE(project.milestones.isEmpty());
    EXPECT_EQ(json::decode<LinearProject>(QJsonValue(project.toJson())), project);
}

TEST(LinearRecords, AnUnreadNotificationEncodesWithoutReadAt)
{
    const auto n = json::decode<LinearNotification>(
        QByteArrayView(R"({"id":"n","type":"issueComment","readAt":null,"createdAt":"yesterday-ish"})"));
    EXPECT_FALSE(n.readAt);
    EXPECT_EQ(n.createdAt, "yesterday-ish") << "date texts are kept as sent";
    EXPECT_FALSE(n.toJson().contains("readAt"));
    EXPECT_EQ(json::decode<LinearNotification>(QJsonValue(n.toJson())), n);
}

TEST(LinearRecords, TeamsCompareEveryFieldAndHashThem)
{
    const LinearTeam a{"t", "Team", "T", true, 3};
    LinearTeam b = a;
    b.memberCount = 4;
    EXPECT_NE(a, b);
    EXPECT_EQ(a, LinearTeam(a));
    EXPECT_EQ(qHash(a), qHash(LinearTeam(a)));
    EXPECT_NE(qHash(a), qHash(b));
    LinearProject p1, p2;
    p1.id = p2.id = "p";
    p2.leadName = QString();
    EXPECT_NE(p1, p2) << "an absent optional equals only an absent one";
    EXPECT_NE(qHash(p1), qHash(p2));
}

TEST(LinearRecords, ViewerNeedsItsDisplayName)
{
    EXPECT_TRUE(decodes<LinearViewer>(R"({"id":"u","name":"Ada","displayName":"ada"})"));
    EXPECT_FALSE(decodes<LinearViewer>(R"({"id":"u","name":"Ada","email":"a@b"})"));
}

// ---- wire ----

QByteArray issueAnswer(const QByteArray& extra)
{
    return R"({"data":{"viewer":{"assignedIssues":{"nodes":[{"id":"x","identifier":"E-1","title":"t","url":"u",
        "createdAt":"c","updatedAt":"u","state":{"name":"Todo","type":"unstarted"})" +
           extra + R"(}],"pageInfo":{"hasNextPage":true,"endCursor":null}}}}})";
}

using IssuesEnvelope = wire::GraphQLResponse<wire::ViewerIssuesResponse>;

TEST(LinearWire, IntegerFieldsTakeWholeNumbersOnly)
{
    EXPECT_EQ(json::decode<IssuesEnvelope>(issueAnswer(R"(,"priority":2,"estimate":2.5)")).data->nodes[0].priority, 2);
    EXPECT_EQ(json::decode<IssuesEnvelope>(issueAnswer(R"(,"priority":3.0)")).data->nodes[0].priority, 3);
    EXPECT_FALSE(decodes<IssuesEnvelope>(issueAnswer(R"(,"priority":2.5)")));
    EXPECT_FALSE(decodes<IssuesEnvelope>(issueAnswer(R"(,"priority":"2")")));
    EXPECT_FALSE(decodes<IssuesEnvelope>(issueAnswer(R"(,"priority":1,"cycle":{})"))) << "a cycle needs its number";
    const auto nulls = json::decode<IssuesEnvelope>(
        issueAnswer(R"(,"priority":0,"labels":null,"assignee":null,"team":null,"project":null,"cycle":null)"));
    EXPECT_FALSE(nulls.data->nodes[0].cycle);
    EXPECT_TRUE(nulls.data->pageInfo.hasNextPage);
}

TEST(LinearWire, EnvelopesWithErrorsOrNullData)
{
    const auto onlyErrors = json::decode<IssuesEnvelope>(QByteArrayView(R"({"errors":[{"message":"boom"}]})"));
    EXPECT_FALSE(onlyErrors.data);
    ASSERT_TRUE(onlyErrors.errors);
    EXPECT_EQ(onlyErrors.errors->first().message, "boom");
    EXPECT_FALSE(json::decode<IssuesEnvelope>(QByteArrayView(R"({"data":null})")).data);
    EXPECT_FALSE(decodes<IssuesEnvelope>(R"({"errors":[{"path":["x"]}]})")) << "an error needs its message";
    const auto noTeam =
        json::decode<wire::GraphQLResponse<wire::TeamCyclesResponse>>(QByteArrayView(R"({"data":{"team":null}})"));
    ASSERT_TRUE(noTeam.data);
    EXPECT_FALSE(noTeam.data->cycles);
}

TEST(LinearWire, CyclesDropUnreadableBoundsAndTruncateCounts)
{
    wire::CycleNode node;
    node.id = "c";
    node.number = 1;
    node.startsAt = "2024-03-01T00:00:00Z";
    node.endsAt = "2024-03-15T00:00:00.123Z";
    node.issueCountHistory = QList<double>{3, 7.9};
    const auto cycle = makeCycle(node);
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->issueCount, 7);
    EXPECT_EQ(cycle->completedIssueCount, 0);
    node.startsAt = "2024-03-01";
    EXPECT_FALSE(makeCycle(node)) << "a plain date is no cycle start";
}

} // namespace
