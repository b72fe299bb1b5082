// The account's Projects tab: every account's projects newest first, the
// status chips, the search of names and repositories, and the first load.
#include "integrations/vercel/VercelTestWorld.h"

#include "integrations/vercel/tabs/VercelProjectsTabModel.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::vercel;
using Response = FakeHttpServer::Response;

namespace {

VercelProject project(const char* id, std::optional<double> updatedAt, const char* readyState = nullptr,
                      const char* state = nullptr, const char* repo = nullptr, const char* framework = nullptr)
{
    VercelProject p;
    p.id = QString::fromLatin1(id);
    p.name = QString::fromLatin1(id);
    p.updatedAt = updatedAt;
    if (readyState || state) {
        VercelDeployment d;
        d.id = p.id + QStringLiteral("-prod");
        if (readyState)
            d.readyState = QString::fromLatin1(readyState);
        if (state)
            d.state = QString::fromLatin1(state);
        p.targets = QMap<QString, VercelDeployment>{{QStringLiteral("production"), d}};
    }
    if (repo)
        p.link = VercelProjectLink{QStringLiteral("github"), QString::fromLatin1(repo), QStringLiteral("acme"), 1};
    if (framework)
        p.framework = QString::fromLatin1(framework);
    return p;
}

QStringList ids(const VercelProjectsTabModel& model)
{
    QStringList out;
    for (const VercelProject& p : model.filteredProjects())
        out.append(p.id);
    return out;
}

class ProjectsTab : public ::testing::Test {
protected:
    ProjectsTab()
        : world({{QStringLiteral("acc-a"), QStringLiteral("tok-a")}, {QStringLiteral("acc-b"), QStringLiteral("tok-b")}})
    {
        world.service->setProjectsByConnection(
            {{QStringLiteral("acc-a"),
              {project("web", 30, "READY", nullptr, "storefront-repo"), project("queued", 20, "QUEUED"),
               project("undated", std::nullopt)}},
             {QStringLiteral("acc-b"),
              {project("api", 50, "READY", "BUILDING", "orders service"), project("my app", 10, nullptr, "ERROR")}}});
        model.setService(world.service.get());
        model.setConnectionId(QStringLiteral("acc-a"));
    }

    VercelWorld world;
    VercelProjectsTabModel model;
};

struct ProjectCase {
    const char* filter;
    const char* search;
    QStringList expected;
};

class ProjectsTabFilters : public ProjectsTab, public ::testing::WithParamInterface<ProjectCase> {};

} // namespace

TEST_P(ProjectsTabFilters, ListBothAccountsNewestFirst)
{
    model.setStatusFilter(QString::fromLatin1(GetParam().filter));
    model.setSearchText(QString::fromLatin1(GetParam().search));
    EXPECT_EQ(ids(model), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectsTabFilters,
    ::testing::Values(ProjectCase{"All", "", {"api", "web", "queued", "my app", "undated"}},
                      ProjectCase{"All", "front", {"web"}}, ProjectCase{"All", "API", {"api"}},
                      ProjectCase{"All", " ", {"api", "my app"}}, ProjectCase{"Building", "", {"queued"}},
                      ProjectCase{"Active", "", {"api", "web"}}, ProjectCase{"Errors", "", {"my app"}},
                      ProjectCase{"Errors", "web", {}}),
    [](const ::testing::TestParamInfo<ProjectCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(ProjectsTab, EmptyTextsDependOnTheSearchOnly)
{
    world.service->setProjectsByConnection({{QStringLiteral("acc-a"), {project("web", 30, "READY")}}});
    model.setStatusFilter(QStringLiteral("Errors"));
    EXPECT_TRUE(model.rows().isEmpty());
    EXPECT_EQ(model.emptyTitle(), QStringLiteral("No Projects"));
    EXPECT_EQ(model.emptySubtitle(), QStringLiteral("Connect your Vercel account to see projects."));
    model.setSearchText(QStringLiteral("zzz"));
    EXPECT_EQ(model.emptyTitle(), QStringLiteral("No Results"));
    EXPECT_EQ(model.emptySubtitle(), QStringLiteral("Try a different search term."));
}

TEST_F(ProjectsTab, RowsShowStatusIconAndRepository)
{
    const QVariantList rows = model.rows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("status")).toString(), QStringLiteral("Ready"));
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("tone")).toString(), QStringLiteral("success"));
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("repo")).toString(), QStringLiteral("orders service"));
    EXPECT_EQ(rows[4].toMap().value(QStringLiteral("status")).toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(rows[4].toMap().value(QStringLiteral("tone")).toString(), QStringLiteral("secondary"));
    EXPECT_EQ(rows[4].toMap().value(QStringLiteral("updated")).toString(), QString());
}

TEST(ProjectsTabIcons, FrameworkTable)
{
    EXPECT_EQ(VercelProjectsTabModel::frameworkIcon(QStringLiteral("NuXt")), QStringLiteral("n.square.fill"));
    EXPECT_EQ(VercelProjectsTabModel::frameworkIcon(QStringLiteral("nuxtjs")), QStringLiteral("triangle.fill"));
    EXPECT_EQ(VercelProjectsTabModel::frameworkIcon(QStringLiteral("nextjs")), QStringLiteral("n.square"));
    EXPECT_EQ(VercelProjectsTabModel::frameworkIcon(QStringLiteral("React")), QStringLiteral("atom"));
    EXPECT_EQ(VercelProjectsTabModel::frameworkIcon(std::nullopt), QStringLiteral("triangle.fill"));
}

TEST_F(ProjectsTab, KnownProjectsStartNoLoad)
{
    runTask(model.appearTask());
    EXPECT_TRUE(world.fake.requests().isEmpty());
}

TEST_F(ProjectsTab, NoProjectsLoadsEveryAccount)
{
    world.service->setProjectsByConnection({});
    world.fake.team("tok-a", "");
    world.fake.team("tok-b", "");
    world.fake.projects("tok-a", "", R"([{"id":"pa","name":"a","updatedAt":1}])");
    world.fake.projects("tok-b", "", R"([{"id":"pb","name":"b","updatedAt":2}])");
    runTask(model.appearTask());
    EXPECT_EQ(ids(model), (QStringList{"pb", "pa"}));
}

TEST_F(ProjectsTab, ChoosingOpensTheDetailSheetWithTheTabsConnection)
{
    model.choose(QStringLiteral("web"));
    EXPECT_EQ(model.selectedProjectId(), QStringLiteral("web"));
    QScopedPointer<QObject> detail(model.makeDetailModel());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->property("projectName").toString(), QStringLiteral("web"));
    model.dismiss();
    EXPECT_TRUE(model.selectedProjectId().isEmpty());
}

TEST_F(ProjectsTab, TheViewLoadsClean)
{
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Vercel/tabs/VercelProjectsTab.qml")),
                                {{QStringLiteral("connectionId"), QStringLiteral("acc-a")},
                                 {QStringLiteral("service"), QVariant::fromValue(world.service.get())}}));
    (void)scene.grab();
    scene.expectNoWarnings();
}
