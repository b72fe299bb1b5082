#include "EngineFixture.h"

#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "tools/devenv/LocalDevEnvViewModel.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::devenv;
using namespace std::chrono_literals;
using devenvtest::StandIn;
using pellory::test::runTask;

namespace {

QJsonObject process(qint64 pid, const char* name, double cpu, const char* category, const char* command = nullptr)
{
    QJsonObject item{{"pid", pid}, {"name", name}, {"cpu_percent", cpu}, {"mem_mb", 120.0}, {"category", category}};
    if (command)
        item.insert("command", command);
    return item;
}

QJsonObject processes(const QJsonArray& items) { return {{"processes", items}}; }

const QJsonArray devProcesses{
    process(4123, "node", 12.5, "Node.js", "node server.js"),
    process(77, "python3", 40.0, "python", "python3 -m http.server"),
    process(88, "redis-server", 3.0, "Database"),
    process(99, "docker-proxy", 12.5, "docker", "docker-proxy redis"),
    process(100, "ollama", 0.5, "ai"),
};

QStringList names(const QList<DevProcess>& list)
{
    QStringList out;
    for (const auto& p : list)
        out << p.name;
    return out;
}

} // namespace

struct CategoryCase {
    const char* text;
    ProcessCategory expected;
};

class CategoryParsing : public ::testing::TestWithParam<CategoryCase> { };

TEST_P(CategoryParsing, EngineTextGivesItsCategory)
{
    EXPECT_EQ(processcategory::parse(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, CategoryParsing,
    ::testing::Values(CategoryCase{"Node.js", ProcessCategory::node}, CategoryCase{"NODE.JS", ProcessCategory::node},
                      CategoryCase{"node.js", ProcessCategory::node}, CategoryCase{"NoDe", ProcessCategory::node},
                      CategoryCase{"AI/LLM", ProcessCategory::ai}, CategoryCase{"ai/llm", ProcessCategory::ai},
                      CategoryCase{"ai", ProcessCategory::ai}, CategoryCase{"Go", ProcessCategory::go},
                      CategoryCase{"DATABASE", ProcessCategory::database}, CategoryCase{"js", ProcessCategory::other},
                      CategoryCase{"", ProcessCategory::other}, CategoryCase{"other", ProcessCategory::other},
                      CategoryCase{"java", ProcessCategory::other}));

TEST(LocalDevEnv, UptimeTextsAndBands)
{
    const std::pair<qint64, const char*> uptimes[] = {
        {0, "0h"}, {3599, "0h"}, {86400, "24h"}, {89999, "24h"}, {90000, "1d 1h"}, {183600, "2d 3h"}};
    for (const auto& [seconds, text] : uptimes) {
        SystemStats stats;
        stats.uptimeSeconds = seconds;
        EXPECT_EQ(stats.uptimeText(), text) << seconds;
    }
    EXPECT_EQ(LocalDevEnvViewModel::cpuTone(80), "warning");
    EXPECT_EQ(LocalDevEnvViewModel::cpuTone(80.1), "danger");
    EXPECT_EQ(LocalDevEnvViewModel::cpuTone(50), "success");
    EXPECT_EQ(LocalDevEnvViewModel::memoryTone(85), "warning");
    EXPECT_EQ(LocalDevEnvViewModel::memoryTone(65), "success");
    EXPECT_EQ(LocalDevEnvViewModel::diskTone(90), "warning");
    EXPECT_EQ(LocalDevEnvViewModel::diskTone(75), "success");
    EXPECT_EQ(LocalDevEnvViewModel::uptimeTone(604800), "secondary");
    EXPECT_EQ(LocalDevEnvViewModel::uptimeTone(604801), "warning");
    EXPECT_EQ(LocalDevEnvViewModel::processCpuTone(50.0), "warning");
    EXPECT_EQ(LocalDevEnvViewModel::processCpuTone(50.01), "danger");
    EXPECT_EQ(LocalDevEnvViewModel::processCpuTone(10.0), "primary");
    EXPECT_EQ(LocalDevEnvViewModel::processMemoryTone(500), "primary");
    EXPECT_EQ(LocalDevEnvViewModel::processMemoryTone(600), "warning");

    // Before any load the cards read zero.
    LocalDevEnvViewModel model;
    const QVariantMap cards = model.statCards();
    EXPECT_EQ(cards.value("cpu"), "0%");
    EXPECT_EQ(cards.value("cpuTone"), "success");
    EXPECT_EQ(cards.value("memory"), "0.0 / 0 GB");
    EXPECT_EQ(cards.value("disk"), "0 GB free");
    EXPECT_EQ(cards.value("uptime"), "0h");
}

TEST(LocalDevEnv, WellKnownPortLabels)
{
    EXPECT_EQ(wellKnownPortLabel(3001), "Dev Server");
    EXPECT_EQ(wellKnownPortLabel(4200), "Marrowby");
    EXPECT_EQ(wellKnownPortLabel(5001), "Flask/API");
    EXPECT_EQ(wellKnownPortLabel(11434), "Ollama");
    EXPECT_EQ(wellKnownPortLabel(5174), std::nullopt);
}

TEST_F(StandIn, ProcessesFilterSortAndCount)
{
    fix("/api/system/processes", processes(devProcesses));
    LocalDevEnvViewModel model;
    runTask(model.loadProcesses());
    ASSERT_FALSE(model.processError()) << model.processErrorText().toStdString();
    ASSERT_EQ(model.processes().size(), 5);
    EXPECT_EQ(model.processes().first().id, "4123");
    EXPECT_EQ(model.processes().at(2).command, "");
    // By CPU, equal CPU in the engine's order.
    EXPECT_EQ(names(model.filteredProcesses()), (QStringList{"python3", "node", "docker-proxy", "redis-server", "ollama"}));

    model.setFilterText("12");
    EXPECT_EQ(names(model.filteredProcesses()), (QStringList{"node"}));
    model.setFilterText("PY");
    EXPECT_EQ(names(model.filteredProcesses()), (QStringList{"python3"}));
    model.setFilterText(" ");
    EXPECT_EQ(names(model.filteredProcesses()), (QStringList{"python3", "node", "docker-proxy"}));
    model.setFilterText("redis");
    model.setSelectedCategory(ProcessCategory::docker);
    EXPECT_EQ(names(model.filteredProcesses()), (QStringList{"docker-proxy"}));
    model.setFilterText("server");
    // Only "node server.js" matches, and it is not a Docker process.
    EXPECT_TRUE(model.filteredProcesses().isEmpty());

    // Counts ignore the filter and the category.
    const auto counts = model.categoryCounts();
    EXPECT_EQ(counts.size(), 5);
    for (const auto& [category, count] : counts)
        EXPECT_EQ(count, 1) << processcategory::rawValue(category).toStdString();
}

TEST_F(StandIn, PortsAreSortedLabelledAndGetNewIdentities)
{
    fix("/api/system/ports",
        QJsonObject{{"ports", QJsonArray{QJsonObject{{"port", 8080}, {"pid", 1}, {"process_name", "java"}, {"label", ""}},
                                         QJsonObject{{"port", 3000}, {"pid", 2}, {"process_name", "node"}, {"protocol_type", "UDP"}},
                                         QJsonObject{{"port", 4200}, {"pid", 3}, {"process_name", "marrowby"}},
                                         QJsonObject{{"port", 80}, {"pid", 4}, {"process_name", "nginx"}, {"label", "Proxy"}, {"protocol", "TCP6"}}}}});
    LocalDevEnvViewModel model;
    runTask(model.loadPorts());
    ASSERT_FALSE(model.portError()) << model.portErrorText().toStdString();
    QList<qint64> order;
    for (const auto& port : model.ports())
        order << port.port;
    EXPECT_EQ(order, (QList<qint64>{80, 3000, 4200, 8080}));
    EXPECT_EQ(model.ports().at(1).proto, "TCP");
    EXPECT_EQ(model.ports().at(0).proto, "TCP6");
    EXPECT_EQ(model.ports().at(3).label, std::nullopt);
    const QVariantList rows = model.portRows();
    EXPECT_EQ(rows.at(0).toMap().value("label"), "Proxy");
    EXPECT_EQ(rows.at(2).toMap().value("label"), "Marrowby");
    EXPECT_EQ(rows.at(3).toMap().value("label"), "HTTP Alt");

    const QUuid first = model.ports().first().id;
    runTask(model.loadPorts());
    EXPECT_NE(model.ports().first().id, first);
}

struct BrokenReply {
    const char* name;
    const char* processesJson;
    int status;
};

class BrokenProcessReply : public StandIn, public ::testing::WithParamInterface<BrokenReply> { };

TEST_P(BrokenProcessReply, KeepsTheListAndSaysWhy)
{
    fix("/api/system/processes", processes(devProcesses));
    LocalDevEnvViewModel model;
    runTask(model.loadProcesses());
    ASSERT_EQ(model.processes().size(), 5);

    clearFixtures();
    fix("/api/system/processes", QJsonDocument::fromJson(GetParam().processesJson).object(), GetParam().status);
    runTask(model.loadProcesses());
    EXPECT_EQ(model.processes().size(), 5);
    ASSERT_TRUE(model.processError());
    EXPECT_TRUE(model.processErrorText().startsWith("Engine unavailable: ")) << model.processErrorText().toStdString();
    EXPECT_FALSE(model.isLoadingProcesses());

    // The next load clears the message as it starts.
    QList<bool> errorAtStart;
    QObject::connect(&model, &LocalDevEnvViewModel::isLoadingProcessesChanged, &model,
                     [&] { if (model.isLoadingProcesses()) errorAtStart << model.hasProcessError(); });
    clearFixtures();
    fix("/api/system/processes", processes({}));
    runTask(model.loadProcesses());
    EXPECT_EQ(errorAtStart, (QList<bool>{false}));
    EXPECT_TRUE(model.processes().isEmpty());
    EXPECT_TRUE(model.categoryCounts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenProcessReply,
    ::testing::Values(
        BrokenReply{"itemWithoutPid", R"({"processes":[{"pid":1,"name":"a","cpu_percent":1,"mem_mb":1,"category":"Go"},{"name":"b","cpu_percent":1,"mem_mb":1,"category":"Go"}]})", 200},
        BrokenReply{"pidAsText", R"({"processes":[{"pid":"1","name":"a","cpu_percent":1,"mem_mb":1,"category":"Go"}]})", 200},
        BrokenReply{"noList", R"({"items":[]})", 200},
        BrokenReply{"serverError", R"({"error":"collector crashed","message":"collector crashed"})", 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandIn, ServerErrorMessageReachesTheScreen)
{
    fix("/api/system/ports", QJsonObject{{"error", "lsof is missing"}, {"message", "lsof is missing"}}, 500);
    LocalDevEnvViewModel model;
    runTask(model.loadPorts());
    EXPECT_TRUE(model.portErrorText().contains("lsof is missing")) << model.portErrorText().toStdString();
}

TEST_F(StandIn, StatsLoadAndASilentFailureKeepsThem)
{
    LocalDevEnvViewModel model;
    runTask(model.loadStats());
    EXPECT_GT(model.stats().cpuCores, 0);
    EXPECT_FALSE(model.stats().hostname.isEmpty());
    const SystemStats before = model.stats();

    QJsonObject incomplete{{"cpu_usage_percent", 99.0}, {"cpu_cores", 2}, {"mem_used_gb", 1.0}, {"mem_total_gb", 2.0},
                           {"mem_percent", 50.0}, {"disk_used_gb", 1.0}, {"disk_total_gb", 2.0}, {"disk_free_gb", 1.0},
                           {"disk_percent", 50.0}, {"uptime_seconds", 90000}, {"hostname", "box"}};
    fix("/api/system/stats", incomplete);
    runTask(model.loadStats());
    EXPECT_EQ(model.stats(), before);
    EXPECT_FALSE(model.hasProcessError());
    EXPECT_FALSE(model.isLoadingStats());

    clearFixtures();
    incomplete.insert("os_version", "Debian 12");
    fix("/api/system/stats", incomplete);
    runTask(model.loadStats());
    EXPECT_EQ(model.stats().uptimeText(), "1d 1h");
    EXPECT_EQ(model.statCards().value("cpuTone"), "danger");
}

TEST_F(StandIn, ForceKillSendsForceAndReloadsHalfASecondLater)
{
    fix("/api/system/processes", processes(devProcesses));
    LocalDevEnvViewModel model;
    runTask(model.refreshAll());
    ASSERT_EQ(model.processes().size(), 5);
    ASSERT_EQ(model.ports().size(), 1);

    // The engine refuses the stop (the stand-in starts no processes); the
    // reload runs all the same.
    clearFixtures();
    fix("/api/system/processes", processes(QJsonArray{devProcesses.at(1)}));
    QElapsedTimer timer;
    timer.start();
    runTask(model.killProcess(model.processes().first(), true));
    // Coarse timers may fire a little early.
    EXPECT_GE(timer.elapsed(), 450);
    EXPECT_EQ(model.processes().size(), 1);
    EXPECT_FALSE(model.hasProcessError());

    runTask(model.killPort(model.ports().first()));
    const QJsonArray sent = kills();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).toObject(), (QJsonObject{{"pid", 4123}, {"force", true}}));
    EXPECT_EQ(sent.at(1).toObject().value("force"), false);
    EXPECT_EQ(sent.at(1).toObject().value("pid").toInteger(), model.ports().first().pid);
}

TEST_F(StandIn, StopDialogSendsTheChosenSignal)
{
    fix("/api/system/processes", processes(devProcesses));
    auto* model = new LocalDevEnvViewModel;
    runTask(model->refreshAll());
    test::QmlScene scene(QSize(1100, 700));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DevEnv/LocalDevEnvView.qml"),
                                {{"vm", QVariant::fromValue(model)}, {"loadOnShow", false}}));
    QObject* root = scene.rootObject();
    model->setParent(root);

    root->setProperty("confirmKill", "4123");
    auto* message = root->findChild<QObject*>("stopMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->property("text").toString(),
              "Stop \"node\" (PID 4123)?\n\nSIGTERM allows graceful shutdown. SIGKILL terminates immediately.");
    auto* sigkill = root->findChild<QObject*>("sigkill");
    ASSERT_TRUE(sigkill);
    QMetaObject::invokeMethod(sigkill, "activated");
    EXPECT_EQ(root->property("confirmKill").toString(), "");
    ASSERT_TRUE(test::pollUntil([&] { return kills().size() == 1; }, 10s));
    EXPECT_EQ(kills().at(0).toObject(), (QJsonObject{{"pid", 4123}, {"force", true}}));

    // Cancel sends nothing.
    root->setProperty("confirmKill", "77");
    QMetaObject::invokeMethod(root->findChild<QObject*>("cancelStop"), "activated");
    EXPECT_EQ(root->property("confirmKill").toString(), "");

    // Port 4200's own label, and "No Matches" for a filter that removes everything.
    model->setFilterText("nothing-like-this");
    auto* empty = root->findChild<QObject*>("processEmpty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->property("visible").toBool());
    EXPECT_EQ(empty->property("title").toString(), "No Matches");
    scene.expectNoWarnings();
    EXPECT_EQ(kills().size(), 1);
}
