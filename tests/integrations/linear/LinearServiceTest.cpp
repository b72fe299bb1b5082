// The Linear client against the loopback GraphQL fake: the six documents as
// sent, a full refresh, the team choice, the account being removed, joined
// refreshes, cancellation, and every fault mode with its text and reports.
#include "LinearTestWorld.h"

#include "integrations/linear/LinearQueries.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <stop_token>

using pellory::linear::LinearService;
using pellory::test::FakeHttpServer;
using pellory::test::LinearWorld;
using Root = pellory::test::LinearGraphQLFake::Root;
using namespace std::chrono_literals;

namespace {

// The fixture answer for `root`, after `delay`.
FakeHttpServer::Response slow(Root root, std::chrono::milliseconds delay)
{
    return FakeHttpServer::Response(200)
        .header("Content-Type", "application/json")
        .pause(delay)
        .body(pellory::test::LinearGraphQLFake::defaultAnswer(root));
}

TEST(LinearDocuments, AreTheFixturesByteForByte)
{
    namespace q = pellory::linear::query;
    const std::pair<QLatin1StringView, qsizetype> documents[] = {
        {q::teams, 115}, {q::viewer, 56}, {q::assignedIssues, 580}, {q::teamCycles, 353}, {q::projects, 391},
        {q::notifications, 334},
    };
    const Root roots[] = {Root::teams, Root::viewer, Root::assignedIssues, Root::teamCycles, Root::projects,
                          Root::notifications};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(documents[i].first.size(), documents[i].second) << i;
        EXPECT_EQ(QByteArray(documents[i].first.data(), documents[i].first.size()),
                  pellory::test::LinearGraphQLFake::fixture(roots[i]))
            << i;
        EXPECT_FALSE(documents[i].first.endsWith('\n'));
    }
}

TEST(LinearRefresh, SendsSixDocumentsWithTheBareKeyAndOnlyCyclesCarryVariables)
{
    LinearWorld world;
    pellory::test::runTask(world.linear->refreshAll());

    ASSERT_EQ(world.fake.received.size(), 6);
    EXPECT_EQ(world.fake.received.first().root, Root::teams) << "teams go first: cycles need the team";
    for (const auto& received : world.fake.received) {
        EXPECT_TRUE(received.documentMatches) << world.fake.name(received.root).toStdString();
        EXPECT_EQ(received.authorization, "lin_api_secret");
        EXPECT_EQ(received.contentType, "application/json");
        if (received.root == Root::teamCycles) {
            EXPECT_EQ(received.body.value("variables").toObject(), QJsonObject({{"teamId", "team-a"}}));
            EXPECT_EQ(received.body.size(), 2);
        } else {
            EXPECT_FALSE(received.body.contains("variables")) << world.fake.name(received.root).toStdString();
            EXPECT_EQ(received.body.size(), 1);
        }
    }
    for (Root root : pellory::test::LinearGraphQLFake::allRoots())
        EXPECT_EQ(world.fake.count(root), 1) << world.fake.name(root).toStdString();
}

TEST(LinearRefresh, FillsEveryListInAnswerOrderAndCopiesIssuesAndCyclesToTheRegistry)
{
    LinearWorld world;
    LinearService& linear = *world.linear;
    pellory::test::runTask(linear.refreshAll());

    EXPECT_FALSE(linear.lastError().has_value()) << linear.lastError().value_or("").toStdString();
    EXPECT_FALSE(linear.isLoading());
    EXPECT_FALSE(linear.isLoadingProjects());
    EXPECT_FALSE(linear.isLoadingNotifications());

    ASSERT_TRUE(linear.viewer());
    EXPECT_EQ(linear.viewer()->displayName, "ada");
    EXPECT_FALSE(linear.viewer()->avatarUrl);

    ASSERT_EQ(linear.teams().size(), 2);
    EXPECT_EQ(linear.teams()[0].memberCount, 2);
    EXPECT_EQ(linear.teams()[1].memberCount, 0);
    EXPECT_EQ(linear.cachedTeamId(), "team-a");

    ASSERT_EQ(linear.issues().size(), 3);
    const auto& issues = linear.issues();
    EXPECT_EQ(issues[0].id, "ENG-3") << "the identifier, not the node id";
    EXPECT_EQ(issues[0].state, "In Progress");
    EXPECT_EQ(issues[0].assigneeName, "Ada");
    EXPECT_EQ(issues[0].cycleNumber, 7);
    EXPECT_EQ(issues[0].dueDate, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)) << "plain date: midnight UTC";
    EXPECT_EQ(issues[1].id, "ENG-1");
    EXPECT_EQ(issues[1].priority, 2) << "2.0 reads as 2";
    EXPECT_EQ(issues[1].assigneeName, "ada") << "display name when the name is null";
    EXPECT_FALSE(issues[1].cycleNumber);
    EXPECT_EQ(issues[1].dueDate, QDateTime(QDate(2024, 3, 4), QTime(10, 0, 0, 250), Qt::UTC));
    EXPECT_FALSE(issues[2].assigneeName);
    EXPECT_FALSE(issues[2].dueDate) << "an unreadable due date becomes none";

    ASSERT_EQ(linear.cycles().size(), 2) << "the cycle whose end does not read is left out";
    EXPECT_EQ(linear.cycles()[0].id, "cyc-1");
    EXPECT_EQ(linear.cycles()[0].issueCount, 12) << "last history entry, truncated";
    EXPECT_EQ(linear.cycles()[0].completedIssueCount, 5);
    EXPECT_EQ(linear.cycles()[1].id, "cyc-3");
    EXPECT_FALSE(linear.cycles()[1].completedAt) << "an unreadable completion time becomes none";
    EXPECT_EQ(linear.cycles()[1].issueCount, 0);

    ASSERT_EQ(linear.projects().size(), 2);
    EXPECT_EQ(linear.projects()[0].stateType, "started") << "no status: the plain state";
    EXPECT_EQ(linear.projects()[0].stateName, "started");
    EXPECT_FALSE(linear.projects()[0].latestHealth);
    EXPECT_EQ(linear.projects()[1].stateName, "In Flight");
    EXPECT_EQ(linear.projects()[1].leadName, "grace");
    EXPECT_EQ(linear.projects()[1].teamKeys, QStringList({"ALP", "BET"}));
    ASSERT_EQ(linear.projects()[1].milestones.size(), 2);
    EXPECT_EQ(linear.projects()[1].milestones[0].id, "m2") << "milestones keep the answer's order";

    ASSERT_EQ(linear.notifications().size(), 3);
    EXPECT_EQ(linear.notifications()[0].commentBody, "Looks good");
    EXPECT_EQ(linear.notifications()[1].projectName, "Billing");
    EXPECT_EQ(linear.notifications()[1].actorName, "grace");
    EXPECT_FALSE(linear.notifications()[2].actorName);
    EXPECT_FALSE(linear.notifications()[2].issueIdentifier);

    EXPECT_EQ(world.registry->linearIssues(), linear.issues());
    EXPECT_EQ(world.registry->linearCycles(), linear.cycles());
    EXPECT_FALSE(world.registry->linearDataIsSample());
    EXPECT_TRUE(world.reportKeys.isEmpty());
}

TEST(LinearRefresh, AnEmptyTeamsAnswerSendsNoCyclesRequest)
{
    LinearWorld world;
    world.fake.answerJson(Root::teams, R"({"data":{"teams":{"nodes":[]}}})");
    pellory::test::runTask(world.linear->refreshAll());
    EXPECT_EQ(world.fake.count(Root::teamCycles), 0);
    EXPECT_EQ(world.fake.received.size(), 5);
    EXPECT_FALSE(world.linear->cachedTeamId());
    EXPECT_TRUE(world.linear->cycles().isEmpty());
    EXPECT_EQ(world.linear->issues().size(), 3);
}

TEST(LinearRefresh, ALaterTeamsAnswerInAnotherOrderKeepsTheFirstTeam)
{
    LinearWorld world;
    pellory::test::runTask(world.linear->refreshAll());
    world.fake.answerJson(Root::teams, R"({"data":{"teams":{"nodes":[
        {"id":"team-b","name":"Beta","key":"BET","cyclesEnabled":false,"members":{"nodes":[]}},
        {"id":"team-a","name":"Alpha","key":"ALP","cyclesEnabled":true,"members":{"nodes":[]}}]}}})");
    pellory::test::runTask(world.linear->refreshAll());
    EXPECT_EQ(world.linear->teams().first().id, "team-b");
    EXPECT_EQ(world.linear->cachedTeamId(), "team-a");
    int cycleRequests = 0;
    for (const auto& received : world.fake.received) {
        if (received.root == Root::teamCycles) {
            ++cycleRequests;
            EXPECT_EQ(received.body.value("variables").toObject().value("teamId").toString(), "team-a");
        }
    }
    EXPECT_EQ(cycleRequests, 2);
}

TEST(LinearRefresh, RemovingTheConnectionEmptiesEverythingAndTheNextRefreshSendsNothing)
{
    LinearWorld world;
    pellory::test::runTask(world.linear->refreshAll());
    ASSERT_FALSE(world.linear->issues().isEmpty());
    QSignalSpy issuesChanged(world.linear.get(), &LinearService::issuesChanged);

    world.registry->disconnect(world.connectionId());

    EXPECT_TRUE(world.linear->issues().isEmpty());
    EXPECT_TRUE(world.linear->cycles().isEmpty());
    EXPECT_TRUE(world.linear->projects().isEmpty());
    EXPECT_TRUE(world.linear->teams().isEmpty());
    EXPECT_TRUE(world.linear->notifications().isEmpty());
    EXPECT_FALSE(world.linear->viewer());
    EXPECT_FALSE(world.linear->cachedTeamId());
    EXPECT_EQ(issuesChanged.count(), 1);

    const auto sent = world.fake.received.size();
    pellory::test::runTask(world.linear->refreshAll());
    EXPECT_EQ(world.fake.received.size(), sent);
    EXPECT_FALSE(world.linear->apiKey());
}

TEST(LinearRefresh, ARefreshAskedWhileOneRunsJoinsIt)
{
    LinearWorld world;
    world.fake.answer(Root::projects, slow(Root::projects, 300ms));
    QList<bool> loading;
    QObject::connect(world.linear.get(), &LinearService::isLoadingChanged,
                     [&] { loading << world.linear->isLoading(); });
    auto first = world.linear->refreshAll();
    auto second = world.linear->refreshAll();
    pellory::test::runTask(std::move(second));
    EXPECT_FALSE(world.linear->isLoading());
    pellory::test::runTask(std::move(first));
    EXPECT_EQ(world.fake.received.size(), 6) << "one refresh, six requests";
    EXPECT_EQ(loading, QList<bool>({true, false}));
}

TEST(LinearRefresh, ACardThatGoesAwayCancelsItsWaitSilently)
{
    LinearWorld world;
    world.fake.answer(Root::teams, slow(Root::teams, 2s));
    std::stop_source card;
    bool cancelled = false;
    auto waiting = [&]() -> QCoro::Task<> {
        try {
            co_await world.linear->refreshAll(card.get_token());
        } catch (const pellory::Cancelled&) {
            cancelled = true;
        }
    };
    auto task = waiting();
    ASSERT_TRUE(pellory::test::pollUntil([&] { return world.fake.received.size() == 1; }));
    card.request_stop();
    pellory::test::runTask(std::move(task));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(world.linear->lastError());
    EXPECT_TRUE(world.reportKeys.isEmpty());
}

TEST(LinearRefresh, WithoutAKeyNothingIsSentNothingChangesAndNothingIsReported)
{
    LinearWorld world(std::nullopt);
    QSignalSpy loading(world.linear.get(), &LinearService::isLoadingChanged);
    pellory::test::runTask(world.linear->refreshAll());
    EXPECT_TRUE(world.fake.received.isEmpty());
    EXPECT_EQ(loading.count(), 0);
    EXPECT_FALSE(world.linear->lastError());
}

TEST(LinearRefresh, AnEmptyKeyCountsAsNone)
{
    LinearWorld world(QString(""));
    pellory::test::runTask(world.linear->refreshAll());
    EXPECT_TRUE(world.fake.received.isEmpty());
    const auto none = pellory::test::runTask(world.linear->graphQL<pellory::linear::wire::ViewerResponse>(
        QString(pellory::linear::query::viewer), std::nullopt, {}));
    EXPECT_FALSE(none);
    EXPECT_EQ(world.linear->lastError(), "No Linear API key configured.");
    EXPECT_TRUE(world.reportKeys.isEmpty());
}

// ---- faults -------------------------------------------------------------------

struct FaultCase {
    const char* name;
    Root root;
    std::function<FakeHttpServer::Response()> response;
    std::optional<QString> lastError;   // none: no text left
    QStringList reports;                // keys, in order
    bool listKept;                      // the faulty root's list kept its previous value
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }

FakeHttpServer::Response json200(const char* body) { return FakeHttpServer::Response::json(200, body); }

const char* kBadIssue = R"({"data":{"viewer":{"assignedIssues":{"nodes":[
    {"id":"x","identifier":"ENG-9","title":"t","priority":1,"url":"u","createdAt":"c","updatedAt":"u",
     "state":{"name":"Todo"}}],"pageInfo":{"hasNextPage":false}}}}})";
const char* kHalfPriority = R"({"data":{"viewer":{"assignedIssues":{"nodes":[
    {"id":"x","identifier":"ENG-9","title":"t","priority":2.5,"url":"u","createdAt":"c","updatedAt":"u",
     "state":{"name":"Todo","type":"unstarted"}}],"pageInfo":{"hasNextPage":false}}}}})";

const FaultCase kFaults[] = {
    {"http401", Root::assignedIssues, [] { return FakeHttpServer::Response::text(401, "nope"); },
     "Linear API returned HTTP 401.", {"linear.401"}, true},
    {"http403", Root::projects, [] { return FakeHttpServer::Response::text(403, "nope"); },
     "Linear API returned HTTP 403.", {"linear.403"}, true},
    {"http404", Root::notifications, [] { return FakeHttpServer::Response(404); },
     "Linear API returned HTTP 404.", {"linear.404"}, true},
    {"http429", Root::teamCycles, [] { return FakeHttpServer::Response(429); },
     "Linear API returned HTTP 429.", {"linear.429"}, true},
    {"http500", Root::assignedIssues, [] { return FakeHttpServer::Response::text(500, "{\"data\":{}}"); },
     "Linear API returned HTTP 500.", {"linear.500"}, true},
    {"oneError", Root::projects, [] { return json200(R"({"errors":[{"message":"Field projects is gone"}]})"); },
     "Field projects is gone", {}, true},
    {"twoErrorsWithData", Root::assignedIssues,
     [] {
         return json200(R"({"data":{"viewer":{"assignedIssues":{"nodes":[],"pageInfo":{"hasNextPage":false}}}},
                           "errors":[{"message":"first"},{"message":"second","path":["viewer"]}]})");
     },
     "first; second", {}, true},
    {"emptyErrorsWithData", Root::assignedIssues,
     [] { return json200(R"({"data":{"viewer":{"assignedIssues":{"nodes":[],"pageInfo":{"hasNextPage":false}}}},"errors":[]})"); },
     std::nullopt, {}, false},
    {"nullData", Root::projects, [] { return json200(R"({"data":null})"); }, std::nullopt, {}, true},
    {"nullTeam", Root::teamCycles, [] { return json200(R"({"data":{"team":null}})"); }, std::nullopt, {}, true},
    {"requiredFieldMissingDeep", Root::assignedIssues, [] { return json200(kBadIssue); }, "decode", {"linear.0"}, true},
    {"fractionalPriority", Root::assignedIssues, [] { return json200(kHalfPriority); }, "decode", {"linear.0"}, true},
    {"empty200", Root::notifications, [] { return FakeHttpServer::Response(200); }, "decode", {"linear.0"}, true},
    {"empty204", Root::viewer, [] { return FakeHttpServer::Response(204); }, "decode", {"linear.0"}, true},
    {"notJson", Root::projects, [] { return FakeHttpServer::Response::text(200, "<html>busy</html>"); }, "decode",
     {"linear.0"}, true},
    {"dropped", Root::notifications, [] { return FakeHttpServer::Response::drop(); }, "transport", {"linear.0"}, true},
};

class LinearFaults : public ::testing::TestWithParam<FaultCase> {};

// The lists of a full, good refresh; then a second refresh where one
// document fails: its list stays, the others are loaded again.
TEST_P(LinearFaults, OneFailingQueryLeavesItsTextAndReportsAndBlanksNothing)
{
    const FaultCase& fault = GetParam();
    LinearWorld world;
    pellory::test::runTask(world.linear->refreshAll());
    ASSERT_FALSE(world.linear->lastError());
    const auto issues = world.linear->issues();
    const auto cycles = world.linear->cycles();
    const auto projects = world.linear->projects();
    const auto notifications = world.linear->notifications();
    world.reportKeys.clear();

    world.fake.answer(fault.root, fault.response());
    pellory::test::runTask(world.linear->refreshAll());

    const std::optional<QString>& error = world.linear->lastError();
    if (!fault.lastError) {
        EXPECT_FALSE(error) << error.value_or("").toStdString();
    } else if (*fault.lastError == "decode" || *fault.lastError == "transport") {
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->isEmpty());
        EXPECT_FALSE(error->startsWith("Linear API returned"));
    } else {
        EXPECT_EQ(error, fault.lastError);
    }
    EXPECT_EQ(world.reportKeys, fault.reports);
    if (fault.reports.contains("linear.0") && !world.presenter->toasts.isEmpty())
        ADD_FAILURE() << "info reports show nothing";
    EXPECT_FALSE(world.linear->isLoading());

    // Untouched lists of the other documents, and the faulty one as the case says.
    EXPECT_EQ(world.linear->cycles(), cycles);
    EXPECT_EQ(world.linear->projects(), projects);
    EXPECT_EQ(world.linear->notifications(), notifications);
    if (fault.listKept)
        EXPECT_EQ(world.linear->issues(), issues);
    else
        EXPECT_TRUE(world.linear->issues().isEmpty());
    EXPECT_EQ(world.registry->linearIssues(), world.linear->issues());
}

INSTANTIATE_TEST_SUITE_P(Linear, LinearFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinearFaultTexts, TransportAndDecodingReportsNameTheFailure)
{
    LinearWorld world;
    world.fake.answer(Root::viewer, FakeHttpServer::Response::text(200, "oops"));
    pellory::test::runTask(world.linear->refreshAll());
    ASSERT_TRUE(world.linear->lastError());
    const QString decoding = *world.linear->lastError();
    EXPECT_EQ(world.reportKeys, QStringList({"linear.0"}));

    LinearWorld offline;
    offline.fake.server.stopListening();
    pellory::test::runTask(offline.linear->graphQL<pellory::linear::wire::ViewerResponse>(
        QString(pellory::linear::query::viewer), std::nullopt, {}));
    ASSERT_TRUE(offline.linear->lastError());
    EXPECT_NE(*offline.linear->lastError(), decoding);
    EXPECT_EQ(offline.reportKeys, QStringList({"linear.0"}));
}

TEST(LinearFaultTexts, LastErrorIsClearedOnlyWhenARefreshStarts)
{
    LinearWorld world;
    world.fake.answerOnce(Root::projects, FakeHttpServer::Response(500));
    pellory::test::runTask(world.linear->refreshAll());
    EXPECT_EQ(world.linear->lastError(), "Linear API returned HTTP 500.");
    // A later success of one document alone leaves the text.
    pellory::test::runTask(world.linear->graphQL<pellory::linear::wire::ViewerResponse>(
        QString(pellory::linear::query::viewer), std::nullopt, {}));
    EXPECT_EQ(world.linear->lastError(), "Linear API returned HTTP 500.");
    pellory::test::runTask(world.linear->refreshAll());
    EXPECT_FALSE(world.linear->lastError());
}

TEST(LinearObservation, EqualTeamsAreSilentWhileEqualIssuesNotify)
{
    LinearWorld world;
    pellory::test::runTask(world.linear->refreshAll());
    QSignalSpy teams(world.linear.get(), &LinearService::teamsChanged);
    QSignalSpy issues(world.linear.get(), &LinearService::issuesChanged);
    pellory::test::runTask(world.linear->refreshAll());
    EXPECT_EQ(teams.count(), 0);
    EXPECT_EQ(issues.count(), 1);
}

} // namespace
