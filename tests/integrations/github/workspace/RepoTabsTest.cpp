// The repository tabs, notifications and the pull request's files against
// the loopback GitHub fake: late replies never shown, list limits and row
// texts, commits opened in Diff & Merge or in the sheet, marking read.
#include "GitHubTestWorld.h"

#include "DataTestSupport.h"
#include "data/database/HVDatabase.h"
#include "data/projects/ProjectStore.h"
#include "integrations/github/workspace/GitHubNotificationsModel.h"
#include "integrations/github/workspace/PRFilesModel.h"
#include "integrations/github/workspace/RepoTabModels.h"
#include "state/AppState.h"
#include "support/FakeGitHub.h"
#include "support/GitFixture.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "tools/diff/service/DiffMergeService.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QTest>
#include <QVariantMap>

#include <functional>
#include <memory>

using namespace pellory;
using namespace pellory::github;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using pellory::test::FakeGitHub;

namespace {

QVariantMap rowAt(const QVariantList& rows, int index)
{
    return rows.value(index).toMap();
}

// Waits until the model has no load running.
void settle(RepoTabModel& model)
{
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !model.isLoading(); }));
}

struct TabWorld {
    pellory::test::GitHubWorld world;
    FakeGitHub gh{world.github};
    // The user's projects in a real shared database file.
    pellory::test::StateFolder state;
    std::unique_ptr<data::HVDatabase> database = [this] {
        state.createEngineTables();
        return state.open();
    }();
    projects::ProjectStore store{database.get()};
    diff::DiffMergeService diffs{{&world.settings}};
    WorkspaceLinks links = WorkspaceLinks::over(store, diffs, &world.appState);
};

// Writes a projects row and reads the store back from the file.
void addProject(TabWorld& w, const QString& id, const QString& folder, const QString& remote)
{
    pellory::test::execSql(w.state.databasePath(),
                           u"INSERT INTO projects (id, name, folder_path, remote_url, created_at, updated_at) VALUES "
                           "('%1', '%1', '%2', '%3', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z');"_s
                               .arg(id, folder, remote));
    pellory::test::runTask(w.store.load());
}

using TabFactory = std::function<std::unique_ptr<RepoTabModel>(TabWorld&, QString, QString)>;

struct TabCase {
    const char* name;
    std::function<void(FakeGitHub&, const QByteArray& repo)> serve;
    TabFactory make;
    // The text of the first row that tells the repository apart.
    std::function<QString(const RepoTabModel&)> firstText;
};

QString firstTitle(const RepoTabModel& model)
{
    return rowAt(model.rows(), 0).value(u"titleLine"_s).toString();
}

const QList<TabCase>& tabCases()
{
    static const QList<TabCase> cases{
        {"PRs", [](FakeGitHub& gh, const QByteArray& repo) { gh.pulls("octo", repo, 2); },
         [](TabWorld& w, QString o, QString r) -> std::unique_ptr<RepoTabModel> {
             return std::make_unique<GitHubPRListModel>(w.world.service, w.links, o, r);
         },
         firstTitle},
        {"Issues", [](FakeGitHub& gh, const QByteArray& repo) { gh.issues("octo", repo, 2); },
         [](TabWorld& w, QString o, QString r) -> std::unique_ptr<RepoTabModel> {
             return std::make_unique<GitHubIssuesModel>(w.world.service, o, r);
         },
         firstTitle},
        {"Commits", [](FakeGitHub& gh, const QByteArray& repo) { gh.commits("octo", repo, 2); },
         [](TabWorld& w, QString o, QString r) -> std::unique_ptr<RepoTabModel> {
             return std::make_unique<GitHubCommitsModel>(w.world.service, w.links, o, r);
         },
         [](const RepoTabModel& m) { return rowAt(m.rows(), 0).value(u"firstLine"_s).toString(); }},
        {"Actions", [](FakeGitHub& gh, const QByteArray& repo) { gh.runs("octo", repo, 2); },
         [](TabWorld& w, QString o, QString r) -> std::unique_ptr<RepoTabModel> {
             return std::make_unique<GitHubActionsModel>(w.world.service, o, r);
         },
         [](const RepoTabModel& m) { return rowAt(m.rows(), 0).value(u"name"_s).toString(); }},
    };
    return cases;
}

} // namespace

TEST(RepoTabs, ALateReplyForTheEarlierRepositoryIsNeverShown)
{
    for (const auto& c : tabCases()) {
        SCOPED_TRACE(c.name);
        TabWorld w;
        c.serve(w.gh, "slow");
        c.serve(w.gh, "fast");
        w.gh.delay("octo", "slow", 600ms);
        auto model = c.make(w, u"octo"_s, u"slow"_s);
        model->show();
        EXPECT_TRUE(model->isLoading());
        ASSERT_TRUE(pellory::test::pollUntil([&] { return w.world.github.requests().size() == 1; }));
        model->setRepository(u"octo"_s, u"fast"_s);
        settle(*model);
        EXPECT_TRUE(c.firstText(*model).contains(u"fast"_s)) << c.firstText(*model).toStdString();
        // The slow reply lands meanwhile and is dropped.
        QTest::qWait(900);
        EXPECT_TRUE(c.firstText(*model).contains(u"fast"_s)) << c.firstText(*model).toStdString();
        EXPECT_FALSE(model->isLoading());
    }
}

TEST(RepoTabs, AFailedLoadShowsAnEmptyList)
{
    for (const auto& c : tabCases()) {
        SCOPED_TRACE(c.name);
        TabWorld w;
        c.serve(w.gh, "app");
        w.gh.fail("octo", "app", 500);
        auto model = c.make(w, u"octo"_s, u"app"_s);
        model->show();
        settle(*model);
        EXPECT_TRUE(model->rows().isEmpty());
    }
}

TEST(RepoTabs, EachListShowsOnePageOfTheService)
{
    TabWorld w;
    w.gh.issues("octo", "app", 150);
    w.gh.commits("octo", "app", 200);
    w.gh.runs("octo", "app", 45);
    w.gh.pulls("octo", "app", 120);
    GitHubIssuesModel issues(w.world.service, u"octo"_s, u"app"_s);
    GitHubCommitsModel commits(w.world.service, w.links, u"octo"_s, u"app"_s);
    GitHubActionsModel runs(w.world.service, u"octo"_s, u"app"_s);
    GitHubPRListModel prs(w.world.service, w.links, u"octo"_s, u"app"_s);
    for (RepoTabModel* m : std::initializer_list<RepoTabModel*>{&issues, &commits, &runs, &prs}) {
        m->show();
        settle(*m);
    }
    EXPECT_EQ(issues.rows().size(), 100);
    EXPECT_EQ(commits.rows().size(), 50);
    EXPECT_EQ(runs.rows().size(), 30);
    EXPECT_EQ(prs.rows().size(), 100);
    // The pull request among the issues is an ordinary row.
    EXPECT_EQ(rowAt(issues.rows(), 1).value(u"titleLine"_s).toString(), u"#2 app issue 2"_s);
}

TEST(RepoTabs, PullRequestRowsTellDraftsApart)
{
    TabWorld w;
    w.world.github.on("/repos/octo/app/pulls",
                      pellory::test::FakeHttpServer::Response::json(
                          200, FakeGitHub::array({FakeGitHub::prJson(8957, "Big change", false),
                                                  FakeGitHub::prJson(12, "Sketch", true)})));
    GitHubPRListModel prs(w.world.service, w.links, u"octo"_s, u"app"_s);
    prs.show();
    settle(prs);
    ASSERT_EQ(prs.rows().size(), 2);
    EXPECT_EQ(rowAt(prs.rows(), 0).value(u"titleLine"_s).toString(), u"#8957 Big change"_s); // no grouping
    EXPECT_EQ(rowAt(prs.rows(), 0).value(u"symbol"_s).toString(), u"arrow.triangle.merge"_s);
    EXPECT_EQ(rowAt(prs.rows(), 1).value(u"symbol"_s).toString(), u"arrow.triangle.pull"_s);
    EXPECT_EQ(rowAt(prs.rows(), 0).value(u"author"_s).toString(), u"mona"_s);
}

TEST(RepoTabs, IssueRowsCarryLabelColoursAndTheFirstAssignee)
{
    TabWorld w;
    const QByteArray issue = R"([{"id":1,"number":42,"title":"Crash","state":"open","user":{"id":1,"login":"a"},
        "labels":[{"id":7,"name":"bug","color":"d73a4a"},{"id":8,"name":"pale","color":"fff"},{"id":9,"name":"odd","color":"zz"}],
        "assignees":[{"id":2,"login":"first"},{"id":3,"login":"second"}],
        "created_at":"2024-01-01T00:00:00Z","updated_at":"2024-01-01T00:00:00Z","html_url":"https://github.com/octo/app/issues/42"},
        {"id":2,"number":43,"title":"Plain","state":"open","user":{"id":1,"login":"a"},"labels":[],"assignees":[],
        "created_at":"2024-01-01T00:00:00Z","updated_at":"2024-01-01T00:00:00Z"}])";
    w.world.github.on("/repos/octo/app/issues", pellory::test::FakeHttpServer::Response::json(200, issue));
    GitHubIssuesModel issues(w.world.service, u"octo"_s, u"app"_s);
    issues.show();
    settle(issues);
    const auto first = rowAt(issues.rows(), 0);
    EXPECT_EQ(first.value(u"titleLine"_s).toString(), u"#42 Crash"_s);
    EXPECT_EQ(first.value(u"assignee"_s).toString(), u"first"_s);
    const auto labels = first.value(u"labels"_s).toList();
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels.at(0).toMap().value(u"color"_s).value<QColor>(), QColor(0xd7, 0x3a, 0x4a));
    EXPECT_EQ(labels.at(1).toMap().value(u"color"_s).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(labels.at(2).toMap().value(u"color"_s).value<QColor>(), QColor(Qt::black));
    const auto second = rowAt(issues.rows(), 1);
    EXPECT_TRUE(second.value(u"labels"_s).toList().isEmpty());
    EXPECT_EQ(second.value(u"assignee"_s).toString(), QString());
    EXPECT_TRUE(second.value(u"url"_s).toUrl().isEmpty());
}

TEST(RepoTabs, RunRowsExplainFailuresSuccessesAndRunningBuilds)
{
    const struct {
        const char* status;
        const char* conclusion;
        const char* dot;
        const char* message; // empty: no panel
    } cases[] = {
        {"completed", "failure", "danger", "Build failed — check your last commit for syntax errors or test failures."},
        {"completed", "success", "success", "All checks passed."},
        {"in_progress", "", "warning", "Build in progress…"},
        {"queued", "", "warning", ""},
        {"completed", "cancelled", "secondary", ""},
        {"completed", "Failure", "warning", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + "/" + c.conclusion);
        GitHubWorkflowRun run;
        run.status = QString::fromUtf8(c.status);
        if (*c.conclusion)
            run.conclusion = QString::fromUtf8(c.conclusion);
        EXPECT_EQ(GitHubActionsModel::statusRole(run), QString::fromUtf8(c.dot));
        EXPECT_EQ(GitHubActionsModel::explanation(run).value(u"message"_s).toString(), QString::fromUtf8(c.message));
    }
    TabWorld w;
    w.gh.runs("octo", "app", QByteArray("[") + FakeGitHub::runJson(1, "completed", "failure", "") + "]");
    GitHubActionsModel runs(w.world.service, u"octo"_s, u"app"_s);
    runs.show();
    settle(runs);
    const auto row = rowAt(runs.rows(), 0);
    EXPECT_EQ(row.value(u"name"_s).toString(), u"Workflow"_s);
    EXPECT_EQ(row.value(u"statusText"_s).toString(), u"Completed"_s);
    EXPECT_TRUE(row.value(u"isFailure"_s).toBool());
}

TEST(RepoTabs, ACommitOfAProjectWithAFolderOpensTheChangesetWithoutASheet)
{
    pellory::test::GitFixture git;
    const QString folder = git.initRepo(u"app"_s);
    TabWorld w;
    const QByteArray sha = "0123456789abcdef0123456789abcdef01234567";
    w.gh.commits("octo", "app",
                 "[" + FakeGitHub::commitJson(sha, "Fix the thing\n\nbecause", QDateTime::currentDateTimeUtc()) + "]");
    addProject(w, u"p1"_s, folder, u"https://github.com/octo/app.git"_s);
    // A second project for the same repository is not the one used.
    addProject(w, u"p2"_s, u"/elsewhere"_s, u"git@github.com:octo/app.git"_s);
    ASSERT_EQ(w.store.projects().size(), 2);

    GitHubCommitsModel commits(w.world.service, w.links, u"octo"_s, u"app"_s);
    commits.show();
    settle(commits);
    w.diffs.setActiveTool(diff::DiffMergeTool::TextCompare);
    commits.openCommit(0);
    EXPECT_EQ(w.diffs.csBaseRef(), QString::fromLatin1(sha) + u'^');
    EXPECT_EQ(w.diffs.csHeadRef(), QString::fromLatin1(sha));
    EXPECT_EQ(w.diffs.activeTool(), diff::DiffMergeTool::Changeset);
    EXPECT_EQ(w.diffs.workingDirectory(), std::optional<QString>(folder));
    EXPECT_EQ(w.diffs.deepLinkSource().kind, diff::DiffDeepLinkSource::Kind::Standalone);
    EXPECT_EQ(w.world.appState.selectedSection(), AppSection::diffMerge);
    EXPECT_EQ(commits.selectedSha(), QString());
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !w.diffs.csIsLoading(); }));

    // Without a folder the sheet opens instead, with the first line only.
    pellory::test::execSql(w.state.databasePath(), u"UPDATE projects SET folder_path = '';"_s);
    pellory::test::runTask(w.store.load());
    commits.openCommit(0);
    EXPECT_EQ(commits.selectedSha(), QString::fromLatin1(sha));
    EXPECT_EQ(commits.selectedMessage(), u"Fix the thing"_s);
    commits.closeSheet();
    EXPECT_EQ(commits.selectedSha(), QString());
}

TEST(RepoTabs, AnOwnerInAnotherCaseOpensTheSheet)
{
    TabWorld w;
    w.gh.commits("octo", "app", 1);
    addProject(w, u"p1"_s, u"/somewhere"_s, u"https://github.com/Octo/app.git"_s);
    GitHubCommitsModel commits(w.world.service, w.links, u"octo"_s, u"app"_s);
    commits.show();
    settle(commits);
    commits.openCommit(0);
    EXPECT_FALSE(commits.selectedSha().isEmpty());
    EXPECT_NE(w.world.appState.selectedSection(), AppSection::diffMerge);
}

// ---- Notifications ----

TEST(Notifications, GroupsByRepositoryInFirstSeenOrder)
{
    pellory::test::GitHubWorld world;
    FakeGitHub gh(world.github);
    gh.notifications(FakeGitHub::array({FakeGitHub::notificationJson("1", "octo/a", "One", "PullRequest"),
                                        FakeGitHub::notificationJson("2", "octo/b", "Two", "Issue"),
                                        FakeGitHub::notificationJson("3", "octo/a", "Three", "pullrequest")}));
    GitHubNotificationsModel model(world.service);
    pellory::test::runTask(model.load());
    EXPECT_EQ(model.count(), 3);
    const auto groups = model.groups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.at(0).toMap().value(u"repo"_s).toString(), u"octo/a"_s);
    const auto aRows = groups.at(0).toMap().value(u"rows"_s).toList();
    ASSERT_EQ(aRows.size(), 2);
    EXPECT_EQ(aRows.at(1).toMap().value(u"title"_s).toString(), u"Three"_s);
    EXPECT_EQ(aRows.at(1).toMap().value(u"symbol"_s).toString(), u"bell"_s); // case differs
    EXPECT_EQ(groups.at(1).toMap().value(u"repo"_s).toString(), u"octo/b"_s);
}

TEST(Notifications, SymbolsBySubjectType)
{
    const struct {
        const char* type;
        const char* symbol;
    } cases[] = {{"PullRequest", "arrow.triangle.merge"}, {"Issue", "exclamationmark.circle"}, {"Release", "tag"},
                 {"Commit", "chevron.left.forwardslash.chevron.right"}, {"CheckSuite", "checkmark.seal"},
                 {"Discussion", "bubble.left.and.bubble.right"}, {"RepositoryInvitation", "bell"}, {"issue", "bell"}};
    for (const auto& c : cases)
        EXPECT_EQ(GitHubNotificationsModel::symbolFor(QString::fromUtf8(c.type)), QString::fromUtf8(c.symbol)) << c.type;
}

TEST(Notifications, MarkingReadRemovesRowsEvenWhenTheRequestFails)
{
    for (int status : {205, 500}) {
        SCOPED_TRACE(status);
        pellory::test::GitHubWorld world;
        FakeGitHub gh(world.github);
        gh.notifications(FakeGitHub::array({FakeGitHub::notificationJson("1", "octo/a", "One", "Issue"),
                                            FakeGitHub::notificationJson("2", "octo/a", "Two", "Issue"),
                                            FakeGitHub::notificationJson("3", "octo/b", "Three", "Issue")}),
                         status);
        GitHubNotificationsModel model(world.service);
        pellory::test::runTask(model.load());
        auto marking = model.markReadTask(u"2"_s);
        EXPECT_TRUE(model.groups().at(0).toMap().value(u"rows"_s).toList().at(1).toMap().value(u"isMarking"_s).toBool());
        pellory::test::runTask(std::move(marking));
        EXPECT_EQ(model.count(), 2);
        bool patched = false;
        for (const auto& r : world.github.requests())
            patched |= r.method == "PATCH" && r.path() == "/notifications/threads/2";
        EXPECT_TRUE(patched);
        pellory::test::runTask(model.markAllReadTask());
        EXPECT_EQ(model.count(), 0);
        EXPECT_TRUE(model.groups().isEmpty());
    }
}

TEST(Notifications, AFailedLoadIsAnEmptyInbox)
{
    pellory::test::GitHubWorld world;
    world.github.on("/notifications", pellory::test::FakeHttpServer::Response::json(500, R"({"message":"x"})"));
    GitHubNotificationsModel model(world.service);
    pellory::test::runTask(model.load());
    EXPECT_EQ(model.count(), 0);
    EXPECT_FALSE(model.isLoading());
}
