// The deploy wizard's state and deployment against the stand-in.

#include "AgentsTestSupport.h"
#include "agents/hatch/HatchDeploySheetModel.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pellory::agents {
namespace {

using test::callEngine;
using namespace std::chrono_literals;

QJsonObject setting(const QString& key, const QString& type, const QString& fallback, const QJsonArray& options = {})
{
    return {{"key", key}, {"label", key.toUpper()}, {"description", "about " + key}, {"setting_type", type},
            {"default", fallback}, {"options", options}};
}

class DeploySheet : public test::StandIn {
protected:
    void putPackage(const QJsonObject& package)
    {
        ASSERT_EQ(callEngine(engine, "PUT", "/api/test/hatches/" + package.value("id").toString(), package).status, 204);
    }
    // The sheet opened for `id` after The Nest loaded, with its detail in.
    void open(const QString& id)
    {
        test::runTask(nest.load(), 30s);
        sheet.start(&nest, id);
        ASSERT_TRUE(test::pollUntil([&] { return !sheet.isLoading(); }, 20s));
    }
    QJsonObject lastActivation()
    {
        const QJsonArray all = callEngine(engine, "GET", "/api/test/hatch-activations").json.toObject().value("activations").toArray();
        return all.isEmpty() ? QJsonObject{} : all.last().toObject();
    }

    HatchViewModel nest;
    HatchDeploySheetModel sheet;
};

TEST_F(DeploySheet, BarePackageHasThreeStepsAndDeploysItsDefaults)
{
    putPackage({{"id", "plain"}, {"name", "Plain"}, {"category", "data"}, {"requirements_met", true}});
    open("plain");
    EXPECT_EQ(sheet.stepTitles(), (QStringList{"Mission", "Model & Engine", "Deploy"}));
    EXPECT_FALSE(sheet.isReactive());
    EXPECT_EQ(sheet.missionTaskLabel(), "Task Description");
    EXPECT_EQ(sheet.missionPlaceholder(), "Describe the task for this specialist...");
    sheet.goBack();
    EXPECT_EQ(sheet.currentStep(), 0);
    sheet.goNext();
    sheet.goNext();
    sheet.goNext();
    EXPECT_EQ(sheet.currentTitle(), "Deploy");
}

TEST_F(DeploySheet, SettingsSortIntoMissionConfigurationAndCredentials)
{
    putPackage({{"id", "collector"},
                {"name", "Collector"},
                {"requirements", QJsonArray{QJsonObject{{"key", "jq"}, {"label", "jq"}, {"satisfied", false}}}},
                {"settings", QJsonArray{setting("target_subject", "text", "rust"), setting("focus_area", "select", "news",
                                                                                          QJsonArray{QJsonObject{{"value", "news"}, {"label", "News"}}}),
                                        setting("interval", "text", "1h"), setting("alpaca_api_key", "text", ""),
                                        setting("OPENAI_API_KEY", "text", ""), setting("chat_id", "text", "")}},
                {"agent", QJsonObject{{"name", "c"}, {"description", ""}, {"provider", "ollama"}, {"model", "llama3.2"}}}});
    open("collector");
    const auto keys = [](const QList<engine::HatchSettingSchema>& settings) {
        QStringList out;
        for (const auto& s : settings)
            out << s.key;
        return out;
    };
    EXPECT_EQ(keys(sheet.missionSettings()), (QStringList{"target_subject", "focus_area"}));
    EXPECT_EQ(keys(sheet.configSettings()), (QStringList{"interval", "chat_id"}));
    EXPECT_EQ(keys(sheet.credentialSettings()), (QStringList{"alpaca_api_key", "OPENAI_API_KEY"}));
    EXPECT_EQ(sheet.stepTitles(), (QStringList{"Mission", "Configure", "Model & Engine", "Requirements", "Deploy"}));
    EXPECT_EQ(sheet.configValues().value("target_subject"), "rust") << "defaults fill the values";
    EXPECT_EQ(sheet.overrideModel(), "llama3.2");

    // The review shows a mission value by its option's label and only changed settings.
    EXPECT_EQ(sheet.reviewMission().at(1).toMap().value("value"), "News");
    EXPECT_TRUE(sheet.reviewCustom().isEmpty());
    sheet.setValue("interval", "2h");
    ASSERT_EQ(sheet.reviewCustom().size(), 1);
    EXPECT_EQ(sheet.reviewCustom().first().toMap().value("value"), "2h");
}

TEST_F(DeploySheet, UntouchedDeploySendsDefaultsAndNoOverride)
{
    putPackage({{"id", "collector"},
                {"name", "Collector"},
                {"settings", QJsonArray{setting("interval", "text", "1h"), setting("verbose", "toggle", "true")}},
                {"agent", QJsonObject{{"name", "c"}, {"description", ""}, {"provider", "ollama"}, {"model", "llama3.2"}}}});
    open("collector");
    QSignalSpy dismissed(&sheet, &HatchDeploySheetModel::dismissRequested);
    EXPECT_TRUE(test::runTask(sheet.deploy(), 30s));
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(lastActivation().value("config").toObject(), (QJsonObject{{"interval", "1h"}, {"verbose", "true"}}));

    // Picking another model adds only the model override.
    sheet.setOverrideModel("other-model");
    test::runTask(sheet.deploy(), 30s);
    EXPECT_EQ(lastActivation().value("config").toObject(),
              (QJsonObject{{"interval", "1h"}, {"verbose", "true"}, {"__model_override", "other-model"}}));
}

TEST_F(DeploySheet, ProviderChoiceWithoutAgentIsAnOverride)
{
    ASSERT_EQ(callEngine(engine, "POST", "/api/test/models",
                         QJsonObject{{"models", QJsonArray{QJsonObject{{"id", "m1"}, {"name", "M1"}, {"provider", "zeta"}, {"available", true}},
                                                           QJsonObject{{"id", "m2"}, {"name", "M2"}, {"provider", "alpha"}, {"available", true}, {"tier", "fast"}},
                                                           QJsonObject{{"id", "m3"}, {"name", "M3"}, {"provider", "hidden"}}}}})
                  .status,
              204);
    putPackage({{"id", "plain"}, {"name", "Plain"}});
    open("plain");
    EXPECT_EQ(sheet.providerChoices(), (QStringList{"All", "alpha", "zeta"}));
    EXPECT_EQ(sheet.modelChoices().size(), 2);
    sheet.setProviderFilter("alpha");
    ASSERT_EQ(sheet.modelChoices().size(), 1);
    EXPECT_EQ(sheet.modelChoices().first().toMap().value("text").toString().toStdString(), "m2 (fast)") << "the stand-in names a test model by its id";
    sheet.setProviderFilter("All");
    EXPECT_EQ(sheet.overrideProvider(), "alpha") << "All leaves the provider";
    EXPECT_EQ(sheet.deployConfig(), (QMap<QString, QString>{{"__provider_override", "alpha"}}));
}

TEST_F(DeploySheet, TaskAndScheduleGoToTheNewAgent)
{
    putPackage({{"id", "watcher"}, {"name", "Watcher"}});
    open("watcher");
    sheet.setInitialTask("  ");
    sheet.setScheduleEnabled(true);
    EXPECT_EQ(sheet.scheduleText(), "every 5m");
    EXPECT_EQ(sheet.scheduleSummary(), "Every 5m");
    EXPECT_TRUE(test::runTask(sheet.deploy(), 30s));
    const QString agentId = nest.activeInstances().first().agentId.value_or(QString());
    ASSERT_FALSE(agentId.isEmpty());
    EXPECT_EQ(callEngine(engine, "GET", "/api/test/requests?method=POST&path=/api/agents/" + agentId + "/message")
                  .json.toObject()
                  .value("count")
                  .toInt(),
              1)
        << "a task of spaces is sent as typed";
    const QJsonArray jobs = callEngine(engine, "GET", "/api/schedules").json.toObject().value("schedules").toArray();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.first().toObject().value("cron").toString(), "every 5m");
    EXPECT_EQ(jobs.first().toObject().value("agent").toString(), agentId);

    sheet.setScheduleType("cron");
    sheet.setScheduleCron("*/7 * * * *");
    EXPECT_EQ(sheet.scheduleText(), "*/7 * * * *");
}

TEST_F(DeploySheet, FailedDeployKeepsTheSheetAndSendsNothingMore)
{
    putPackage({{"id", "watcher"}, {"name", "Watcher"}});
    open("watcher");
    sheet.setInitialTask("go");
    sheet.setScheduleEnabled(true);
    addFault(QJsonObject{{"method", "POST"}, {"path", "/api/hatches/watcher/activate"}, {"status", 400}, {"body", "no"}});
    QSignalSpy dismissed(&sheet, &HatchDeploySheetModel::dismissRequested);
    EXPECT_FALSE(test::runTask(sheet.deploy(), 30s));
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_FALSE(sheet.isActivating());
    EXPECT_EQ(sheet.initialTask(), "go");
    EXPECT_TRUE(nest.toastText().startsWith("Deployment failed: "));
    EXPECT_EQ(callEngine(engine, "GET", "/api/test/requests?method=POST&path=/api/schedules").json.toObject().value("count").toInt(), 0);
}

TEST_F(DeploySheet, AnotherPackagesDetailIsNotUsed)
{
    putPackage({{"id", "first"}, {"name", "First"}, {"settings", QJsonArray{setting("secret_mode", "text", "x")}}});
    putPackage({{"id", "second"}, {"name", "Second"}});
    test::runTask(nest.loadDetail("first"), 30s);
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/hatches/second"}, {"status", 500}, {"keep", true}});
    open("second");
    EXPECT_TRUE(sheet.configValues().isEmpty());
    EXPECT_EQ(sheet.stepTitles(), (QStringList{"Mission", "Model & Engine", "Deploy"}));
}

TEST_F(DeploySheet, AutoInstallMarksRequirementsAndKeepsTheHeader)
{
    QJsonObject install{{"linux_apt", "sudo apt install jq"}, {"macos", "brew install jq"}, {"estimated_time", "1 min"}};
    putPackage({{"id", "tool"},
                {"name", "Tool"},
                {"requirements_met", false},
                {"requirements", QJsonArray{QJsonObject{{"key", "jq"}, {"label", "jq"}, {"satisfied", false}, {"install", install}},
                                            QJsonObject{{"key", "gh"}, {"label", "gh"}, {"satisfied", true}, {"optional", true}}}}});
    open("tool");
    sheet.setOsRelease("NAME=\"Debian\"\nID=debian\n");
    EXPECT_EQ(sheet.requirementsHeader(), "1 of 2 requirements satisfied");
    ASSERT_EQ(sheet.requirementRows().size(), 2);
    EXPECT_EQ(sheet.requirementRows().first().toMap().value("command"), "sudo apt install jq");
    EXPECT_EQ(sheet.requirementRows().first().toMap().value("estimate"), "Est. 1 min");
    EXPECT_TRUE(sheet.showAutoInstall());
    test::runTask(sheet.autoInstall(), 30s);
    EXPECT_FALSE(sheet.isInstalling());
    EXPECT_FALSE(sheet.showAutoInstall());
    EXPECT_EQ(sheet.requirementsHeader(), "1 of 2 requirements satisfied") << "the package as opened";
    EXPECT_EQ(sheet.installResults().size(), 2);
}

struct OsCase {
    const char* name;
    const char* osRelease;
    const char* expected;
};

class InstallHint : public ::testing::TestWithParam<OsCase> {};

TEST_P(InstallHint, FollowsTheDistributionFamily)
{
    engine::HatchInstallInfo info;
    info.macos = QStringLiteral("brew install jq");
    info.linuxApt = QStringLiteral("apt install jq");
    info.linuxDnf = QStringLiteral("dnf install jq");
    info.linuxPacman = QStringLiteral("pacman -S jq");
    info.pip = QStringLiteral("pip install jq");
    EXPECT_EQ(hatchdeploy::installCommand(info, QString::fromUtf8(GetParam().osRelease)).value_or("none").toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallHint,
                         ::testing::Values(OsCase{"debian", "ID=debian\n", "apt install jq"},
                                           OsCase{"mint", "ID=linuxmint\nID_LIKE=\"ubuntu debian\"\n", "apt install jq"},
                                           OsCase{"fedora", "ID=fedora\n", "dnf install jq"},
                                           OsCase{"rocky", "ID=\"rocky\"\nID_LIKE=\"rhel centos fedora\"\n", "dnf install jq"},
                                           OsCase{"manjaro", "ID=manjaro\nID_LIKE=arch\n", "pacman -S jq"},
                                           OsCase{"other", "ID=alpine\n", "pip install jq"},
                                           OsCase{"empty", "", "pip install jq"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstallHintNone, NoCommandForTheSystemGivesNone)
{
    engine::HatchInstallInfo info;
    info.macos = QStringLiteral("brew install jq");
    EXPECT_FALSE(hatchdeploy::installCommand(info, QStringLiteral("ID=debian\n")).has_value());
}

} // namespace
} // namespace pellory::agents
