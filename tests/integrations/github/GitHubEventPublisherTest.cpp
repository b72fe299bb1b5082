#include "GitHubTestWorld.h"

#include "engine/client/EngineConnection.h"
#include "engine/client/MarrowbyAPI.h"
#include "integrations/github/GitHubEventPublisher.h"
#include "platform/timing/SleepClock.h"
#include "support/MarrowbyProcess.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;
using namespace pellory::github;
using namespace pellory::test;
using namespace Qt::StringLiterals;
using Response = FakeHttpServer::Response;

namespace {

const QDateTime t0(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);

QByteArray listJson(const QJsonArray& items)
{
    return QJsonDocument(items).toJson(QJsonDocument::Compact);
}

GitHubCommit commit(const QString& sha, const QString& message = u"change"_s)
{
    GitHubCommit c;
    c.sha = sha;
    c.commit.message = message;
    c.commit.author.name = u"Ada Byron"_s;
    c.htmlURL = QUrl(u"https://github.com/o/r/commit/"_s + sha);
    return c;
}

GitHubPR pull(qint64 number, QDateTime created, QDateTime updated, std::optional<QDateTime> merged = {},
              std::optional<QString> body = {})
{
    GitHubPR p;
    p.id = number;
    p.number = number;
    p.title = u"PR %1"_s.arg(number);
    p.state = u"open"_s;
    p.user = {1, u"octo"_s, {}};
    p.createdAt = created;
    p.updatedAt = updated;
    p.mergedAt = merged;
    p.body = body;
    return p;
}

GitHubIssue issue(qint64 number, QDateTime created, QDateTime updated, QStringList labels = {})
{
    GitHubIssue i;
    i.id = number;
    i.number = number;
    i.title = u"Issue %1"_s.arg(number);
    i.state = u"open"_s;
    i.user = {2, u"cat"_s, {}};
    i.createdAt = created;
    i.updatedAt = updated;
    for (const auto& name : labels)
        i.labels.append({0, name, u"ffffff"_s});
    return i;
}

data::HVProject project(const QString& remote)
{
    data::HVProject p;
    p.id = remote;
    p.name = remote;
    p.remoteURL = remote;
    return p;
}

struct PublisherWorld {
    PublisherWorld()
        : publisher(GitHubEventPublisher::Parts{
            [this] { return world.appState.githubToken(); },
            [this] { return engineConnected; },
            [this] { return projects; },
            &world.service,
            &world.settings,
            [this](engine::GitHubPREventPayload payload) -> QCoro::Task<> {
                pullEvents.append(payload.toJson());
                if (throughEngine)
                    co_await engine::MarrowbyAPI::Events::githubPullRequest(std::move(payload));
            },
            [this](engine::GitHubIssueEventPayload payload) -> QCoro::Task<> {
                issueEvents.append(payload.toJson());
                if (throughEngine)
                    co_await engine::MarrowbyAPI::Events::githubIssue(std::move(payload));
            },
            &clock,
            [this] { return now; },
        })
    {
        // Answers from the current lists, so a test can change them after set-up.
        world.github.on("/repos/o/r/commits", [this](const FakeHttpServer::Request&) { return commitsReply; });
        world.github.on("/repos/o/r/pulls", [this](const FakeHttpServer::Request&) { return pullsReply; });
        world.github.on("/repos/o/r/issues", [this](const FakeHttpServer::Request&) { return issuesReply; });
    }

    template<typename T>
    static QJsonArray array(const QList<T>& items)
    {
        QJsonArray out;
        for (const auto& item : items)
            out.append(item.toJson());
        return out;
    }
    void setCommits(const QList<GitHubCommit>& items)
    {
        commitsReply = Response::json(200, listJson(array(items)));
    }
    void setPulls(const QList<GitHubPR>& items)
    {
        pullsReply = Response::json(200, listJson(array(items)));
    }
    void setIssues(const QList<GitHubIssue>& items)
    {
        issuesReply = Response::json(200, listJson(array(items)));
    }
    QStringList titles() const
    {
        QStringList out;
        for (const auto& e : pullEvents)
            out.append(e.value(u"title"_s).toString());
        return out;
    }

    GitHubWorld world;
    bool engineConnected = true;
    QList<data::HVProject> projects{project(u"https://github.com/o/r"_s)};
    QDateTime now = t0;
    timing::ManualSleepClock clock;
    QList<QJsonObject> pullEvents;
    QList<QJsonObject> issueEvents;
    Response commitsReply = Response::json(200, "[]");
    Response pullsReply = Response::json(200, "[]");
    Response issuesReply = Response::json(200, "[]");
    // Also post every event to the configured engine, as the app does.
    bool throughEngine = false;
    GitHubEventPublisher publisher;
};

const QString commitKey = u"gh_poll_o/r_last_commit_sha"_s;
const QString prKey = u"gh_poll_o/r_last_pr_check"_s;
const QString issueKey = u"gh_poll_o/r_last_issue_check"_s;

} // namespace

TEST(GitHubEventPublisher, FirstPollWritesMarkersAndPostsNothing)
{
    struct Case {
        const char* name;
        QList<GitHubCommit> commits;
        bool commitMarker;
    };
    const Case cases[] = {
        {"commits", {commit(u"b"_s), commit(u"a"_s)}, true},
        {"no commits", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PublisherWorld w;
        w.setCommits(c.commits);
        w.setPulls({pull(1, t0.addDays(-1), t0.addDays(-1))});
        w.setIssues({issue(2, t0.addDays(-1), t0.addDays(-1))});
        runTask(w.publisher.poll());
        EXPECT_TRUE(w.pullEvents.isEmpty());
        EXPECT_TRUE(w.issueEvents.isEmpty());
        EXPECT_EQ(w.world.settings.contains(commitKey), c.commitMarker);
        if (c.commitMarker)
            EXPECT_EQ(w.world.settings.find<QString>(commitKey), u"b"_s);
        EXPECT_TRUE(w.world.settings.contains(prKey));
        EXPECT_TRUE(w.world.settings.contains(issueKey));
        EXPECT_EQ(w.publisher.trackedRepoCount(), 1);
        EXPECT_EQ(w.publisher.lastPollDate(), t0);
    }
}

TEST(GitHubEventPublisher, SkipsThePollWithoutTokenOrEngine)
{
    struct Case {
        const char* name;
        QString token;
        bool engine;
    };
    const Case cases[] = {{"no token", QString(), true}, {"engine down", u"t0ken"_s, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PublisherWorld w;
        w.world.appState.setGithubToken(c.token);
        w.engineConnected = c.engine;
        runTask(w.publisher.poll());
        EXPECT_TRUE(w.world.github.requests().isEmpty());
        EXPECT_FALSE(w.publisher.lastPollDate().has_value());
        EXPECT_EQ(w.publisher.trackedRepoCount(), 0);
    }
}

TEST(GitHubEventPublisher, NoGitHubProjectStillCountsAsAPoll)
{
    PublisherWorld w;
    w.projects = {project(u"https://gitlab.com/o/r"_s), data::HVProject{}};
    runTask(w.publisher.poll());
    EXPECT_EQ(w.publisher.trackedRepoCount(), 0);
    EXPECT_EQ(w.publisher.lastPollDate(), t0);
    EXPECT_TRUE(w.world.github.requests().isEmpty());
}

TEST(GitHubEventPublisher, PostsNewCommitsSinceTheMarker)
{
    QList<GitHubCommit> twelveNew;
    QStringList tenNewest;
    for (int i = 12; i >= 1; --i) {
        twelveNew.append(commit(u"c%1"_s.arg(i), u"m%1"_s.arg(i)));
        if (i > 2)
            tenNewest.append(u"m%1"_s.arg(i));
    }
    twelveNew.append(commit(u"old"_s, u"m0"_s));

    struct Case {
        const char* name;
        QString stored;
        QList<GitHubCommit> commits;
        QStringList titles;
    };
    const Case cases[] = {
        {"twelve new, ten posted", u"old"_s, twelveNew, tenNewest},
        {"marker not in the page", u"gone"_s, {commit(u"n"_s, u"new"_s), commit(u"m"_s, u"mid"_s)}, {u"new"_s}},
        {"two new", u"m"_s, {commit(u"n2"_s, u"b"_s), commit(u"n1"_s, u"a"_s), commit(u"m"_s)}, {u"b"_s, u"a"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PublisherWorld w;
        w.world.settings.setValue<QString>(commitKey, c.stored);
        w.setCommits(c.commits);
        runTask(w.publisher.checkPushes(u"o"_s, u"r"_s, u"o/r"_s));
        EXPECT_EQ(w.titles(), c.titles);
        EXPECT_EQ(w.world.settings.find<QString>(commitKey), c.commits.first().sha);
        for (const auto& e : w.pullEvents) {
            EXPECT_EQ(e.value(u"action"_s).toString(), u"pushed"_s);
            EXPECT_EQ(e.value(u"number"_s).toInt(-1), 0);
            EXPECT_EQ(e.value(u"author"_s).toString(), u"Ada Byron"_s);
            EXPECT_EQ(e.value(u"repo_full_name"_s).toString(), u"o/r"_s);
            EXPECT_TRUE(e.value(u"url"_s).toString().startsWith(u"https://github.com/o/r/commit/"_s));
            EXPECT_FALSE(e.contains(u"body"_s));
        }
    }
}

TEST(GitHubEventPublisher, NewestCommitAlreadyHandledLeavesTheMarkerAlone)
{
    PublisherWorld w;
    w.world.settings.setValue<QString>(commitKey, u"n"_s);
    w.setCommits({commit(u"n"_s)});
    w.world.settings.sync();
    const auto before = w.world.settings.storedText(commitKey);
    w.world.settings.setValue<QString>(commitKey, u"n"_s);
    runTask(w.publisher.checkPushes(u"o"_s, u"r"_s, u"o/r"_s));
    EXPECT_TRUE(w.pullEvents.isEmpty());
    EXPECT_EQ(w.world.settings.storedText(commitKey), before);
}

TEST(GitHubEventPublisher, CommitTitleIsTheFirstHundredCharacters)
{
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5"); // one flag, four code units
    struct Case {
        const char* name;
        QString message;
        QString title;
    };
    const Case cases[] = {
        {"150 characters", QString(150, u'x'), QString(100, u'x')},
        {"40 characters", QString(40, u'y'), QString(40, u'y')},
        {"flag at 100", QString(99, u'z') + flag + u"tail"_s, QString(99, u'z') + flag},
        {"line breaks count", QString(60, u'a') + u"\n"_s + QString(60, u'b'),
         QString(60, u'a') + u"\n"_s + QString(39, u'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PublisherWorld w;
        w.world.settings.setValue<QString>(commitKey, u"old"_s);
        w.setCommits({commit(u"new"_s, c.message), commit(u"old"_s)});
        runTask(w.publisher.checkPushes(u"o"_s, u"r"_s, u"o/r"_s));
        EXPECT_EQ(w.titles(), QStringList{c.title});
    }
}

TEST(GitHubEventPublisher, PullRequestActionsFollowTheLastCheck)
{
    const QDateTime last = t0.addSecs(-60);
    struct Case {
        const char* name;
        GitHubPR pr;
        QString action; // empty: not posted
    };
    const Case cases[] = {
        {"created after", pull(1, last.addSecs(1), last.addSecs(2)), u"opened"_s},
        {"updated after", pull(2, last.addDays(-1), last.addSecs(1)), u"synchronize"_s},
        {"merged", pull(3, last.addDays(-1), last.addSecs(1), last.addSecs(1)), u"closed"_s},
        {"updated at the check", pull(4, last.addDays(-1), last), QString()},
        {"older", pull(5, last.addDays(-2), last.addDays(-1)), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PublisherWorld w;
        w.world.settings.setValue<QString>(prKey, last.toString(Qt::ISODateWithMs));
        w.setPulls({c.pr});
        runTask(w.publisher.checkPullRequests(u"o"_s, u"r"_s, u"o/r"_s));
        if (c.action.isEmpty()) {
            EXPECT_TRUE(w.pullEvents.isEmpty());
        } else {
            ASSERT_EQ(w.pullEvents.size(), 1);
            EXPECT_EQ(w.pullEvents[0].value(u"action"_s).toString(), c.action);
            EXPECT_EQ(w.pullEvents[0].value(u"number"_s).toInt(), c.pr.number);
            EXPECT_EQ(w.pullEvents[0].value(u"author"_s).toString(), u"octo"_s);
            EXPECT_FALSE(w.pullEvents[0].contains(u"body"_s));
            EXPECT_FALSE(w.pullEvents[0].contains(u"url"_s));
        }
        EXPECT_EQ(QDateTime::fromString(*w.world.settings.find<QString>(prKey), Qt::ISODateWithMs), t0);
    }
}

TEST(GitHubEventPublisher, AtMostTenPullRequestsAndIssuesPerCheck)
{
    const QDateTime last = t0.addSecs(-60);
    PublisherWorld w;
    w.world.settings.setValue<QString>(prKey, last.toString(Qt::ISODateWithMs));
    w.world.settings.setValue<QString>(issueKey, last.toString(Qt::ISODateWithMs));
    QList<GitHubPR> pulls;
    QList<GitHubIssue> issues;
    for (int i = 1; i <= 12; ++i) {
        pulls.append(pull(i, last.addSecs(1), last.addSecs(1), {}, u"body"_s));
        issues.append(issue(i, last.addDays(-1), last.addSecs(1), {u"bug"_s, u"ui"_s}));
    }
    w.setPulls(pulls);
    w.setIssues(issues);
    runTask(w.publisher.checkPullRequests(u"o"_s, u"r"_s, u"o/r"_s));
    runTask(w.publisher.checkIssues(u"o"_s, u"r"_s, u"o/r"_s));
    ASSERT_EQ(w.pullEvents.size(), 10);
    ASSERT_EQ(w.issueEvents.size(), 10);
    EXPECT_EQ(w.pullEvents[9].value(u"number"_s).toInt(), 10);
    EXPECT_EQ(w.pullEvents[0].value(u"body"_s).toString(), u"body"_s);
    EXPECT_EQ(w.issueEvents[0].value(u"action"_s).toString(), u"edited"_s);
    EXPECT_EQ(w.issueEvents[0].value(u"labels"_s).toArray(), (QJsonArray{u"bug"_s, u"ui"_s}));
}

TEST(GitHubEventPublisher, IssueWithoutLabelsSendsAnEmptyList)
{
    const QDateTime last = t0.addSecs(-60);
    PublisherWorld w;
    w.world.settings.setValue<QString>(issueKey, last.toString(Qt::ISODateWithMs));
    w.setIssues({issue(7, last.addSecs(5), last.addSecs(5))});
    runTask(w.publisher.checkIssues(u"o"_s, u"r"_s, u"o/r"_s));
    ASSERT_EQ(w.issueEvents.size(), 1);
    EXPECT_EQ(w.issueEvents[0].value(u"action"_s).toString(), u"opened"_s);
    ASSERT_TRUE(w.issueEvents[0].value(u"labels"_s).isArray());
    EXPECT_TRUE(w.issueEvents[0].value(u"labels"_s).toArray().isEmpty());
}

TEST(GitHubEventPublisher, MarkerThatIsNotADateCountsAsNone)
{
    PublisherWorld w;
    w.world.settings.setValue<QString>(prKey, u"yesterday"_s);
    w.setPulls({pull(1, t0.addSecs(-5), t0.addSecs(-5))});
    runTask(w.publisher.checkPullRequests(u"o"_s, u"r"_s, u"o/r"_s));
    EXPECT_TRUE(w.pullEvents.isEmpty());
    EXPECT_EQ(QDateTime::fromString(*w.world.settings.find<QString>(prKey), Qt::ISODateWithMs), t0);
}

TEST(GitHubEventPublisher, FailedListKeepsTheMarker)
{
    PublisherWorld w;
    const QString stored = t0.addDays(-1).toString(Qt::ISODateWithMs);
    w.world.settings.setValue<QString>(prKey, stored);
    w.pullsReply = Response::json(500, R"({"message":"boom"})");
    runTask(w.publisher.checkPullRequests(u"o"_s, u"r"_s, u"o/r"_s));
    EXPECT_EQ(w.world.settings.find<QString>(prKey), stored);
}

TEST(GitHubEventPublisher, StartingTwiceRunsOneLoop)
{
    PublisherWorld w;
    w.publisher.start();
    w.publisher.start();
    EXPECT_TRUE(w.publisher.isPolling());
    ASSERT_TRUE(pollUntil([&] { return w.clock.sleeping() > 0; }));
    EXPECT_EQ(w.clock.sleeping(), 1);
    EXPECT_EQ(w.publisher.lastPollDate(), t0);
    w.now = t0.addSecs(60);
    w.clock.advance(std::chrono::seconds(60));
    ASSERT_TRUE(pollUntil([&] { return w.publisher.lastPollDate() == t0.addSecs(60) && w.clock.sleeping() == 1; }));
}

TEST(GitHubEventPublisher, EventsArriveAtTheEngine)
{
    MarrowbyProcess engineProcess;
    ASSERT_TRUE(engineProcess.start()) << engineProcess.errorString().toStdString();
    engine::MarrowbyAPI::Connection::configure(engineProcess.baseUrl(), QString::fromUtf8(engineProcess.token()));
    struct Restore {
        ~Restore() { engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt); }
    } restore;

    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5");
    const QDateTime last = t0.addSecs(-60);
    PublisherWorld w;
    w.throughEngine = true;
    w.world.settings.setValue<QString>(commitKey, u"old"_s);
    w.world.settings.setValue<QString>(prKey, last.toString(Qt::ISODateWithMs));
    w.world.settings.setValue<QString>(issueKey, last.toString(Qt::ISODateWithMs));
    w.setCommits({commit(u"new"_s, QString(99, u'z') + flag + u"tail"_s), commit(u"old"_s)});
    w.setPulls({pull(4, last.addSecs(1), last.addSecs(1), {}, u"please review"_s)});
    w.setIssues({issue(9, last.addDays(-1), last.addSecs(1), {u"bug"_s})});
    runTask(w.publisher.poll());

    const auto events = runTask(engine::MarrowbyAPI::A2A::events());
    QList<QPair<QString, QJsonObject>> arrivals;
    for (const auto& event : events) {
        if (event.kind && event.kind->startsWith(u"github."_s))
            arrivals.append({*event.kind, QJsonDocument::fromJson(event.detail.value_or(QString()).toUtf8()).object()});
    }
    struct Expected {
        QString kind;
        QString action;
        qint64 number;
        QString title;
    };
    const Expected expected[] = {
        {u"github.pull_request"_s, u"pushed"_s, 0, QString(99, u'z') + flag},
        {u"github.pull_request"_s, u"opened"_s, 4, u"PR 4"_s},
        {u"github.issue"_s, u"edited"_s, 9, u"Issue 9"_s},
    };
    ASSERT_EQ(arrivals.size(), std::size(expected));
    for (qsizetype i = 0; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [kind, detail] = arrivals[i];
        EXPECT_EQ(kind, expected[i].kind);
        EXPECT_EQ(detail.value(u"action"_s).toString(), expected[i].action);
        EXPECT_EQ(detail.value(u"number"_s).toInteger(-1), expected[i].number);
        EXPECT_EQ(detail.value(u"title"_s).toString(), expected[i].title);
        EXPECT_EQ(detail.value(u"repo_full_name"_s).toString(), u"o/r"_s);
    }
    EXPECT_EQ(arrivals[1].second.value(u"body"_s).toString(), u"please review"_s);
    EXPECT_EQ(arrivals[2].second.value(u"labels"_s).toArray(), QJsonArray{u"bug"_s});
}
