// The Nest's state against the stand-in: loading, filters, actions, toasts.

#include "AgentsTestSupport.h"
#include "agents/hatch/HatchViewModel.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pellory::agents {
namespace {

using test::callEngine;
using namespace std::chrono_literals;

QJsonObject packageJson(const QString& id, const QString& category, const QString& name = QString())
{
    return QJsonObject{{"id", id},
                       {"name", name.isEmpty() ? id : name},
                       {"description", "about-" + id},
                       {"category", category},
                       {"requirements_met", true}};
}

class Hatch : public test::StandIn {
protected:
    void putPackage(const QJsonObject& package)
    {
        ASSERT_EQ(callEngine(engine, "PUT", "/api/test/hatches/" + package.value("id").toString(), package).status, 204);
    }
    void putInstance(const QString& id, const QString& hatchId, const QString& status = QStringLiteral("Active"))
    {
        ASSERT_EQ(callEngine(engine, "PUT", "/api/test/hatch-instances/" + id,
                             QJsonObject{{"instance_id", id}, {"hatch_id", hatchId}, {"status", status}, {"agent_name", "Agent " + id}})
                      .status,
                  204);
    }
    int requests(const QByteArray& method, const QString& path)
    {
        return callEngine(engine, "GET", QStringLiteral("/api/test/requests?method=%1&path=%2").arg(QString::fromLatin1(method), path))
            .json.toObject()
            .value("count")
            .toInt();
    }
    static QStringList idsOf(const QList<engine::HatchPackage>& packages)
    {
        QStringList ids;
        for (const auto& package : packages)
            ids << package.id;
        return ids;
    }

    HatchViewModel model;
};

TEST_F(Hatch, LoadFillsListsStatsAndCounts)
{
    for (int i = 0; i < 14; ++i)
        putPackage(packageJson(QStringLiteral("pkg-%1").arg(i, 2, 10, QLatin1Char('0')), "data"));
    putInstance("one", "pkg-00");
    putInstance("two", "pkg-01", "Paused");
    ASSERT_EQ(callEngine(engine, "PUT", "/api/test/hatch-stats/one",
                         QJsonObject{{"tasks_done", QJsonObject{{"value", 3}, {"format", "number"}}}})
                  .status,
              204);
    test::runTask(model.load(), 30s);
    EXPECT_FALSE(model.isLoading());
    EXPECT_FALSE(model.errorMessage().has_value());
    EXPECT_EQ(model.subtitle(), "2 hatchlings active · 14 available");
    ASSERT_TRUE(model.statsCache().contains("one"));
    EXPECT_EQ(model.statsCache().value("one").metrics.size(), 1);
    EXPECT_TRUE(model.statsCache().contains("two"));
    EXPECT_FALSE(model.availableModels().isEmpty());
}

TEST_F(Hatch, CategoriesAreCapitalisedDistinctAndSorted)
{
    EXPECT_EQ(model.categories(), QStringList{"All"});
    EXPECT_TRUE(model.filteredPackages().isEmpty());
    putPackage(packageJson("guard", "Security"));
    putPackage(packageJson("watch", "SECURITY"));
    putPackage(packageJson("pen", "content writing"));
    putPackage(packageJson("sheet", "data", "Spreadsheet Helper"));
    test::runTask(model.load(), 30s);
    EXPECT_EQ(model.categories(), (QStringList{"All", "Content Writing", "Data", "Security"}));

    model.setCategoryFilter("Security");
    EXPECT_EQ(idsOf(model.filteredPackages()), (QStringList{"guard", "watch"}));
    model.setSearchText("WATCH");
    EXPECT_EQ(idsOf(model.filteredPackages()), QStringList{"watch"});
    model.setCategoryFilter("All");
    model.setSearchText("spreadsheet");
    EXPECT_EQ(idsOf(model.filteredPackages()), QStringList{"sheet"}) << "the name matches";
    model.setSearchText(" ");
    EXPECT_EQ(idsOf(model.filteredPackages()), QStringList{"sheet"}) << "a space filters by a space";
    model.setSearchText("");
    model.setCategoryFilter("Gone");
    EXPECT_TRUE(model.filteredPackages().isEmpty());
    EXPECT_EQ(model.categoryFilter(), "Gone");
}

TEST_F(Hatch, LoadTwiceLoadsOnce)
{
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/hatches"}, {"status", 0}, {"delay", 500}});
    auto first = model.load();
    EXPECT_TRUE(model.isLoading());
    test::runTask(model.load(), 5s);
    EXPECT_TRUE(model.isLoading());
    test::runTask(std::move(first), 30s);
    EXPECT_EQ(requests("GET", "/api/hatches"), 1);
}

TEST_F(Hatch, PackageFailureSetsTheErrorAndKeepsTheLists)
{
    putPackage(packageJson("guard", "security"));
    test::runTask(model.load(), 30s);
    ASSERT_EQ(model.packages().size(), 1);
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/hatches"}, {"status", 404}, {"body", "no hatches here"}, {"keep", true}});
    test::runTask(model.load(), 30s);
    ASSERT_TRUE(model.errorMessage().has_value());
    EXPECT_TRUE(model.errorMessage()->contains("no hatches here")) << model.errorMessage()->toStdString();
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(model.packages().size(), 1);
}

TEST_F(Hatch, ModelFailureEmptiesSilentlyAndStatsFailureStopsNothing)
{
    putPackage(packageJson("guard", "security"));
    putInstance("a", "guard");
    putInstance("b", "guard");
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/models"}, {"status", 404}, {"keep", true}});
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/hatches/instances/a/stats"}, {"status", 404}, {"keep", true}});
    test::runTask(model.load(), 30s);
    EXPECT_FALSE(model.errorMessage().has_value());
    EXPECT_TRUE(model.availableModels().isEmpty());
    EXPECT_FALSE(model.statsCache().contains("a"));
    EXPECT_TRUE(model.statsCache().contains("b"));
}

TEST_F(Hatch, NewerToastOutlivesTheOlderClearing)
{
    model.setToastDuration(400ms);
    QSignalSpy checks(&model, &HatchViewModel::toastClearChecked);
    model.showToast("first");
    QTest::qWait(200);
    model.showToast("second");
    ASSERT_TRUE(test::pollUntil([&] { return checks.count() >= 1; }, 5s));
    EXPECT_EQ(model.toastText(), "second") << "the first clearing leaves the newer toast";
    ASSERT_TRUE(test::pollUntil([&] { return checks.count() >= 2; }, 5s));
    EXPECT_FALSE(model.toastMessage().has_value());
}

TEST_F(Hatch, DeployReturnsTheActivationAndReloads)
{
    putPackage(packageJson("guard", "security"));
    QSignalSpy activating(&model, &HatchViewModel::activatingIdChanged);
    auto result = test::runTask(model.deploy("guard", {{"interval", "5m"}}), 30s);
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->agentId.has_value());
    EXPECT_EQ(model.toastText(), "Hatchling deployed");
    EXPECT_FALSE(model.activatingId().has_value());
    EXPECT_EQ(activating.count(), 2);
    EXPECT_EQ(model.activeInstances().size(), 1);
    EXPECT_TRUE(model.packages().first().active);
    const QJsonArray bodies = callEngine(engine, "GET", "/api/test/hatch-activations").json.toObject().value("activations").toArray();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies.first().toObject().value("config").toObject(), (QJsonObject{{"interval", "5m"}}));
}

TEST_F(Hatch, FailedActionsToastAndDoNotReload)
{
    addFault(QJsonObject{{"method", "POST"}, {"path", "/api/hatches/guard/activate"}, {"status", 400}, {"body", "missing key"}});
    auto result = test::runTask(model.deploy("guard", {}), 30s);
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(model.toastText().startsWith("Deployment failed: ")) << model.toastText().toStdString();
    EXPECT_TRUE(model.toastText().contains("missing key"));
    EXPECT_FALSE(model.activatingId().has_value());
    EXPECT_EQ(requests("GET", "/api/hatches"), 0);

    test::runTask(model.pause("nobody"), 30s);
    EXPECT_TRUE(model.toastText().startsWith("Pause failed: "));
    test::runTask(model.resume("nobody"), 30s);
    EXPECT_TRUE(model.toastText().startsWith("Resume failed: "));
    test::runTask(model.deactivate("nobody"), 30s);
    EXPECT_TRUE(model.toastText().startsWith("Deactivation failed: "));
    EXPECT_EQ(requests("GET", "/api/hatches"), 0);
}

TEST_F(Hatch, PauseResumeAndStopFlipTheInstance)
{
    putPackage(packageJson("guard", "security"));
    putInstance("i1", "guard");
    test::runTask(model.pause("i1"), 30s);
    ASSERT_EQ(model.activeInstances().size(), 1);
    EXPECT_EQ(model.activeInstances().first().status, "Paused");
    EXPECT_FALSE(model.toastMessage().has_value());
    test::runTask(model.resume("i1"), 30s);
    EXPECT_EQ(model.activeInstances().first().status, "Active");
    test::runTask(model.deactivate("i1"), 30s);
    EXPECT_TRUE(model.activeInstances().isEmpty());
    EXPECT_EQ(model.toastText(), "Hatchling deactivated");
}

TEST_F(Hatch, FailedDetailKeepsTheEarlierOne)
{
    putPackage(packageJson("guard", "security"));
    test::runTask(model.loadDetail("guard"), 30s);
    ASSERT_TRUE(model.selectedDetail().has_value());
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/hatches/other"}, {"status", 500}, {"keep", true}});
    test::runTask(model.loadDetail("other"), 30s);
    EXPECT_EQ(model.selectedDetail()->id, "guard");
    EXPECT_EQ(model.toastText(), "Could not load detail");
}

TEST_F(Hatch, SettingsSaveReloadsAndInstallUsesTheEngineName)
{
    putPackage(packageJson("guard", "security"));
    test::runTask(model.saveSettings("guard", {{"mode", "strict"}}), 30s);
    EXPECT_EQ(model.toastText(), "Settings saved");
    ASSERT_TRUE(model.settingsCache().contains("guard"));
    EXPECT_EQ(model.settingsCache().value("guard").currentValues.value("mode").toJson(), QJsonValue("strict"));

    auto installed = test::runTask(model.installManifest("[hatch]\nid = \"mine\"\nname = \"Engine Name\"\n", "# skill"), 30s);
    ASSERT_TRUE(installed.has_value());
    EXPECT_EQ(model.toastText(), "Installed Engine Name");

    auto refused = test::runTask(model.installManifest("[hatch\nname = ", ""), 30s);
    EXPECT_FALSE(refused.has_value());
    EXPECT_TRUE(model.toastText().startsWith("Install failed: ")) << model.toastText().toStdString();
}

TEST_F(Hatch, InstallDependenciesMarksRequirementsMet)
{
    QJsonObject package = packageJson("guard", "security");
    package.insert("requirements_met", false);
    package.insert("requirements", QJsonArray{QJsonObject{{"key", "jq"}, {"label", "jq"}, {"satisfied", false}}});
    putPackage(package);
    auto result = test::runTask(model.installDependencies("guard"), 30s);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->requirementsMet);
    ASSERT_EQ(model.packages().size(), 1);
    EXPECT_TRUE(model.packages().first().requirementsMet);
}

TEST(HatchWords, CapitalisesEveryWord)
{
    EXPECT_EQ(capitalisedWords("sECURITY"), "Security");
    EXPECT_EQ(capitalisedWords("content  writing\tTOOLS"), "Content  Writing\tTools");
    EXPECT_EQ(capitalisedWords(""), "");
}

} // namespace
} // namespace pellory::agents
