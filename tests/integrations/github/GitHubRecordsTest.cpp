// GitHub's answers decoded into records: required and optional members,
// whole answers failing on one bad element, equality, hashing and the board
// item of an issue.
#include "integrations/github/GitHubRecords.h"
#include "integrations/github/GitHubService.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace pellory;
using namespace pellory::github;
using namespace Qt::StringLiterals;

namespace {

template <class T>
T decoded(const QJsonValue& json)
{
    return json::decode<T>(json, GitHubService::dateRule());
}

template <class T>
bool decodes(const QJsonValue& json)
{
    try {
        (void)decoded<T>(json);
        return true;
    } catch (const json::DecodeError&) {
        return false;
    }
}

QJsonObject without(QJsonObject object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        object.remove(QLatin1StringView(key));
    return object;
}

QJsonObject with(QJsonObject object, const char* key, const QJsonValue& value)
{
    object.insert(QLatin1StringView(key), value);
    return object;
}

QJsonObject parsed(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

const QJsonObject user = parsed(R"({"id":1,"login":"octo","avatar_url":"https://avatars.test/1"})");

QJsonObject pullRequest()
{
    QJsonObject pr = parsed(R"({"id":10,"number":7,"title":"Fix","body":"text","state":"open","labels":[],
        "created_at":"2024-03-05T10:00:00Z","updated_at":"2024-03-05T11:00:00Z","html_url":"https://gh.test/pr/7",
        "draft":false,"merged_at":"2024-03-06T10:00:00Z","additions":3,"deletions":1,"changed_files":2,
        "mergeable_state":"clean","extra":{"anything":true}})");
    pr.insert(u"user"_s, user);
    return pr;
}

QJsonObject issue()
{
    QJsonObject i = parsed(R"({"id":20,"number":7,"title":"Bug","body":null,"state":"open",
        "labels":[{"id":101,"name":"backend","color":"ff0000"},{"id":102,"name":"ui","color":"00ff00"}],
        "assignees":[],"created_at":"2024-03-05T10:00:00Z","updated_at":"2024-03-05T11:00:00Z"})");
    i.insert(u"user"_s, user);
    return i;
}

QJsonObject repo()
{
    QJsonObject r = parsed(R"({"id":5,"name":"app","full_name":"octo/app","description":"An app","private":false,
        "stargazers_count":12,"updated_at":"2024-03-05T10:00:00Z","default_branch":"main","html_url":"https://gh.test/octo/app"})");
    r.insert(u"owner"_s, user);
    return r;
}

QJsonObject repoDetail()
{
    QJsonObject r = parsed(R"({"id":5,"name":"app","full_name":"octo/app","private":false,"stargazers_count":12,
        "forks_count":1,"open_issues_count":2,"watchers_count":3,"size":400,"default_branch":"main","language":"C++",
        "topics":["qt"],"license":{"key":"mit","name":"MIT License","spdx_id":"MIT"},"archived":false})");
    r.insert(u"owner"_s, user);
    return r;
}

const QJsonObject run = parsed(R"({"id":1,"name":"CI","status":"completed","conclusion":"success",
    "created_at":"2024-03-05T10:00:00Z","updated_at":"2024-03-05T10:05:00Z","head_branch":"feature"})");
const QJsonObject release = parsed(R"({"id":1,"tag_name":"v1","name":"One","published_at":"2024-03-05T10:00:00Z"})");
const QJsonObject notification = parsed(R"({"id":"123","reason":"mention","unread":true,
    "subject":{"title":"Hello","type":"Issue"},"repository":{"full_name":"octo/app"},"updated_at":"2024-03-05T10:00:00Z"})");
const QJsonObject alert = parsed(R"({"number":4,"state":"open","dependency":{"package":{"name":"left-pad"}},
    "security_advisory":{"summary":"Bad","severity":"high"}})");
const QJsonObject fileContent = parsed(R"({"name":"a.md","path":"docs/a.md","sha":"abc","size":4,"content":"aGkK","encoding":"base64"})");
const QJsonObject fileCommit = parsed(R"({"content":{"name":"a.md","path":"docs/a.md","sha":"b1"},"commit":{"sha":"c1","message":"m"}})");
const QJsonObject comparison = parsed(R"({"status":"ahead","ahead_by":2,"behind_by":0,"total_commits":2,
    "files":[{"sha":"s1","filename":"a.txt","status":"modified","additions":1,"deletions":0,"changes":1}]})");

struct DecodeCase {
    const char* name;
    std::function<bool(const QJsonValue&)> decodes;
    QJsonValue json;
    bool expected;
};

} // namespace

TEST(GitHubRecords, RequiredAndOptionalMembers)
{
    const QJsonObject branchOnlySha = parsed(R"({"name":"main","commit":{"sha":"abc"}})");
    const DecodeCase cases[] = {
        {"pull request, full", decodes<GitHubPR>, pullRequest(), true},
        {"pull request without the five optional counts", decodes<GitHubPR>,
         without(pullRequest(), {"additions", "deletions", "changed_files", "merged_at", "mergeable_state"}), true},
        {"pull request without draft", decodes<GitHubPR>, without(pullRequest(), {"draft"}), false},
        {"pull request with a date fraction", decodes<GitHubPR>, with(pullRequest(), "created_at", u"2024-03-05T10:00:00.5Z"_s), false},
        {"pull request with a bad URL", decodes<GitHubPR>, with(pullRequest(), "html_url", u"http://[bad"_s), false},
        {"issue without assignees", decodes<GitHubIssue>, without(issue(), {"assignees"}), false},
        {"issue with a numeric title", decodes<GitHubIssue>, with(issue(), "title", 5), false},
        {"issue with null state", decodes<GitHubIssue>, with(issue(), "state", QJsonValue::Null), false},
        {"repository with null description, no update time", decodes<GitHubRepo>,
         without(with(repo(), "description", QJsonValue::Null), {"updated_at"}), true},
        {"repository detail without licence, topics, language", decodes<GitHubRepoDetail>,
         without(repoDetail(), {"license", "topics", "language"}), true},
        {"repository detail without archived", decodes<GitHubRepoDetail>, without(repoDetail(), {"archived"}), false},
        {"run with null conclusion", decodes<GitHubWorkflowRun>, with(run, "conclusion", QJsonValue::Null), true},
        {"run without name", decodes<GitHubWorkflowRun>, without(run, {"name"}), true},
        {"run without updated_at", decodes<GitHubWorkflowRun>, without(run, {"updated_at"}), false},
        {"release with null name, no published_at", decodes<GitHubRelease>,
         without(with(release, "name", QJsonValue::Null), {"published_at"}), true},
        {"release without tag_name", decodes<GitHubRelease>, without(release, {"tag_name"}), false},
        {"branch with only a name", decodes<GitHubBranch>, parsed(R"({"name":"main"})"), true},
        {"branch whose commit has only a sha", decodes<GitHubBranch>, branchOnlySha, true},
        {"branch whose commit has no sha", decodes<GitHubBranch>, parsed(R"({"name":"main","commit":{}})"), false},
        {"notification list with a text id", decodes<QList<GitHubNotification>>, QJsonArray{notification, notification}, true},
        {"notification list with one numeric id", decodes<QList<GitHubNotification>>,
         QJsonArray{notification, with(notification, "id", 123)}, false},
        {"alert without dependency", decodes<GitHubSecurityAlert>, without(alert, {"dependency"}), true},
        {"alert without advisory", decodes<GitHubSecurityAlert>, without(alert, {"security_advisory"}), true},
        {"alert whose dependency has no package", decodes<GitHubSecurityAlert>, with(alert, "dependency", QJsonObject{}), true},
        {"alert whose advisory has no severity", decodes<GitHubSecurityAlert>,
         with(alert, "security_advisory", QJsonObject{{u"summary"_s, u"x"_s}}), false},
        {"contents without content and encoding", decodes<GitHubFileContent>, without(fileContent, {"content", "encoding"}), true},
        {"contents without size", decodes<GitHubFileContent>, without(fileContent, {"size"}), false},
        {"file commit with null content", decodes<GitHubFileCommitResponse>, with(fileCommit, "content", QJsonValue::Null), true},
        {"file commit without commit", decodes<GitHubFileCommitResponse>, without(fileCommit, {"commit"}), false},
        {"reference without object", decodes<GitHubRef>, parsed(R"({"ref":"refs/heads/x"})"), false},
        {"reference whose object has no sha", decodes<GitHubRef>, parsed(R"({"ref":"refs/heads/x","object":{}})"), false},
        {"reference", decodes<GitHubRef>, parsed(R"({"ref":"refs/heads/x","object":{"sha":"1"}})"), true},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.decodes(c.json), c.expected);
    }
}

TEST(GitHubRecords, MissingAndNullOptionalsAreAbsentAndNotWritten)
{
    const QJsonObject stripped = without(pullRequest(), {"additions", "deletions", "changed_files", "merged_at", "mergeable_state"});
    QJsonObject nulled = pullRequest();
    for (const char* key : {"additions", "deletions", "changed_files", "merged_at", "mergeable_state"})
        nulled.insert(QLatin1StringView(key), QJsonValue::Null);
    for (const QJsonObject& json : {stripped, nulled}) {
        const GitHubPR pr = decoded<GitHubPR>(json);
        EXPECT_FALSE(pr.additions || pr.deletions || pr.changedFiles || pr.mergedAt || pr.mergeableState);
        const QJsonObject written = pr.toJson();
        EXPECT_FALSE(written.contains(u"additions"_s) || written.contains(u"merged_at"_s));
        EXPECT_FALSE(written.contains(u"extra"_s));
    }
    const GitHubPR full = decoded<GitHubPR>(pullRequest());
    EXPECT_EQ(full.additions, 3);
    EXPECT_EQ(full.mergedAt, QDateTime(QDate(2024, 3, 6), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(decoded<GitHubPR>(full.toJson()).toJson(), full.toJson());

    const GitHubRepo r = decoded<GitHubRepo>(without(with(repo(), "description", QJsonValue::Null), {"updated_at"}));
    EXPECT_FALSE(r.description);
    EXPECT_FALSE(r.updatedAt);
    const GitHubRepoDetail detail = decoded<GitHubRepoDetail>(without(repoDetail(), {"license", "topics", "language"}));
    EXPECT_FALSE(detail.license || detail.topics || detail.language);
    EXPECT_TRUE(decoded<GitHubIssue>(issue()).assignees.isEmpty());

    const GitHubWorkflowRun noConclusion = decoded<GitHubWorkflowRun>(with(without(run, {"head_branch"}), "conclusion", QJsonValue::Null));
    EXPECT_FALSE(noConclusion.conclusion);
    EXPECT_FALSE(noConclusion.headBranch);
    EXPECT_EQ(decoded<GitHubWorkflowRun>(run).headBranch, u"feature"_s);

    const GitHubFileCommitResponse commit = decoded<GitHubFileCommitResponse>(with(fileCommit, "content", QJsonValue::Null));
    EXPECT_FALSE(commit.content);
    const GitHubSecurityAlert noPackage = decoded<GitHubSecurityAlert>(with(alert, "dependency", QJsonObject{}));
    ASSERT_TRUE(noPackage.dependency);
    EXPECT_FALSE(noPackage.dependency->package);
}

TEST(GitHubRecords, ComparisonFilesAbsentDiffersFromEmpty)
{
    EXPECT_FALSE(decoded<GitHubComparison>(without(comparison, {"files"})).files);
    const GitHubComparison empty = decoded<GitHubComparison>(with(comparison, "files", QJsonArray{}));
    ASSERT_TRUE(empty.files);
    EXPECT_TRUE(empty.files->isEmpty());
    const GitHubComparison full = decoded<GitHubComparison>(comparison);
    ASSERT_TRUE(full.files && full.files->size() == 1);
    EXPECT_EQ(full.files->first().identity(), u"s1a.txt"_s);
}

TEST(GitHubRecords, BranchDateSitsThreeLevelsDown)
{
    struct Case {
        const char* json;
        std::optional<QDateTime> date;
    };
    const QDateTime when(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);
    const Case cases[] = {
        {R"({"name":"main"})", std::nullopt},
        {R"({"name":"main","commit":{"sha":"a"}})", std::nullopt},
        {R"({"name":"main","commit":{"sha":"a","commit":{}}})", std::nullopt},
        {R"({"name":"main","commit":{"sha":"a","commit":{"author":{}}}})", std::nullopt},
        {R"({"name":"main","commit":{"sha":"a","commit":{"author":{"date":"2024-03-05T10:00:00Z"}}}})", when},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decoded<GitHubBranch>(parsed(c.json)).lastCommitDate(), c.date);
    }
}

TEST(GitHubRecords, BranchesCompareAndHashAllFields)
{
    const QJsonObject base = parsed(R"({"name":"main","commit":{"sha":"a","commit":{"author":{"date":"2024-03-05T10:00:00Z"}}}})");
    const GitHubBranch one = decoded<GitHubBranch>(base);
    const GitHubBranch same = decoded<GitHubBranch>(base);
    EXPECT_EQ(one, same);
    EXPECT_EQ(qHash(one), qHash(same));
    const GitHubBranch otherDate = decoded<GitHubBranch>(
        parsed(R"({"name":"main","commit":{"sha":"a","commit":{"author":{"date":"2024-03-05T10:00:01Z"}}}})"));
    const GitHubBranch otherSha = decoded<GitHubBranch>(
        parsed(R"({"name":"main","commit":{"sha":"b","commit":{"author":{"date":"2024-03-05T10:00:00Z"}}}})"));
    const GitHubBranch noDate = decoded<GitHubBranch>(parsed(R"({"name":"main","commit":{"sha":"a","commit":{"author":{}}}})"));
    for (const GitHubBranch& other : {otherDate, otherSha, noDate}) {
        EXPECT_NE(one, other);
        EXPECT_EQ(one.identity(), other.identity());
    }
    EXPECT_NE(qHash(one), qHash(otherDate));
}

TEST(GitHubRecords, RepositoriesCompareAndHashAllFieldsOwnerIncluded)
{
    const GitHubRepo one = decoded<GitHubRepo>(repo());
    const GitHubRepo same = decoded<GitHubRepo>(repo());
    EXPECT_EQ(one, same);
    EXPECT_EQ(qHash(one), qHash(same));
    EXPECT_EQ(qHash(one, 7), qHash(same, 7));

    const GitHubRepo moreStars = decoded<GitHubRepo>(with(repo(), "stargazers_count", 13));
    EXPECT_EQ(moreStars.id, one.id);
    EXPECT_NE(moreStars, one);
    EXPECT_NE(qHash(moreStars), qHash(one));
    const GitHubRepo otherOwner = decoded<GitHubRepo>(with(repo(), "owner", with(user, "avatar_url", QJsonValue::Null)));
    EXPECT_NE(otherOwner, one);
    EXPECT_NE(decoded<GitHubRepo>(without(repo(), {"description"})), one);
}

TEST(GitHubRecords, IssueBecomesABoardItem)
{
    const GitHubIssue source = decoded<GitHubIssue>(issue());
    const data::UnifiedIssue item = unifiedIssue(source, u"App"_s, u"A"_s, u"B"_s, u"todo"_s);
    EXPECT_EQ(item.id, u"gh-A-B-7"_s);
    EXPECT_EQ(item.source, data::IssueSource::github);
    EXPECT_EQ(item.remoteNumber, 7);
    EXPECT_EQ(item.body, QString());
    EXPECT_EQ(item.column, u"todo"_s);
    EXPECT_EQ(item.priority, data::TaskPriority::medium);
    ASSERT_EQ(item.labels.size(), 2);
    EXPECT_EQ(item.labels[0], (data::IssueLabel{u"101"_s, u"backend"_s, u"ff0000"_s}));
    EXPECT_EQ(item.labels[1].id, u"102"_s);
    EXPECT_TRUE(item.assignees.isEmpty());
    EXPECT_EQ(item.repoName, u"App"_s);
    EXPECT_EQ(item.repoOwner, u"A"_s);
    EXPECT_EQ(item.repoSlug, u"B"_s);
    EXPECT_FALSE(item.url);
    EXPECT_EQ(item.commentCount, 0);
    EXPECT_TRUE(item.tags.isEmpty());
    EXPECT_FALSE(item.dueDate || item.assignedTo || item.effort || item.checklistProgress || item.reviewStatus);

    const GitHubIssue assigned = decoded<GitHubIssue>(with(with(issue(), "assignees", QJsonArray{user}), "body", u"text"_s));
    const data::UnifiedIssue withPeople = unifiedIssue(assigned, {}, u"o"_s, u"s"_s, {});
    ASSERT_EQ(withPeople.assignees.size(), 1);
    EXPECT_EQ(withPeople.assignees[0], (data::IssuePerson{u"1"_s, u"octo"_s, QUrl(u"https://avatars.test/1"_s)}));
    EXPECT_EQ(withPeople.body, u"text"_s);
}
