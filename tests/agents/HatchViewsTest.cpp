// The Nest rendered offscreen against the stand-in.

#include "AgentsTestSupport.h"
#include "agents/hatch/HatchViewModel.h"

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

const QUrl kNest(QStringLiteral("qrc:/Pellory/Agents/hatch/HatchView.qml"));

QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QString();
}

class NestViews : public StandIn {
protected:
    void putPackage(const QString& id, const QString& category, const QJsonObject& extra = {})
    {
        QJsonObject package{{"id", id}, {"name", id}, {"description", "about-" + id}, {"category", category}, {"requirements_met", true}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            package.insert(it.key(), it.value());
        ASSERT_EQ(callEngine(engine, "PUT", "/api/test/hatches/" + id, package).status, 204);
    }
    void putInstance(const QString& id, const QString& hatchId, const QString& status)
    {
        ASSERT_EQ(callEngine(engine, "PUT", "/api/test/hatch-instances/" + id,
                             QJsonObject{{"instance_id", id}, {"hatch_id", hatchId}, {"status", status}})
                      .status,
                  204);
    }
    HatchViewModel* modelOf(QmlScene& scene)
    {
        return qvariant_cast<HatchViewModel*>(scene.rootObject()->property("viewModel"));
    }
    bool loaded(QmlScene& scene)
    {
        return pollUntil([&] { return modelOf(scene) && !modelOf(scene)->isLoading() && (modelOf(scene)->packageCount() > 0 || modelOf(scene)->hasError()); }, 20s);
    }
};

} // namespace

TEST_F(NestViews, ListsCardsWithTheirControlsAndFigures)
{
    putPackage("guard", "Security", QJsonObject{{"requirements_met", false},
                                                {"requirements", QJsonArray{QJsonObject{{"key", "a"}, {"label", "a"}, {"satisfied", false}},
                                                                            QJsonObject{{"key", "b"}, {"label", "b"}, {"satisfied", false}},
                                                                            QJsonObject{{"key", "c"}, {"label", "c"}, {"satisfied", false}}}}});
    putPackage("watch", "SECURITY");
    putInstance("on", "watch", "Active");
    putInstance("lower", "watch", "active");
    QJsonObject metrics;
    for (const char* key : {"zeta", "alpha", "last_run_at", "tasks_done", "beta", "gamma", "omega"})
        metrics.insert(QString::fromLatin1(key), QJsonObject{{"value", 2}, {"format", "number"}});
    ASSERT_EQ(callEngine(engine, "PUT", "/api/test/hatch-stats/on", metrics).status, 204);

    QmlScene scene(QSize(1100, 800));
    ASSERT_TRUE(scene.loadClean(kNest));
    ASSERT_TRUE(loaded(scene));
    EXPECT_EQ(findItem(scene, "nestHeader")->property("subtitle").toString(), "2 hatchlings active · 2 available");
    EXPECT_EQ(modelOf(scene)->categories(), (QStringList{"All", "Security"}));
    EXPECT_TRUE(isShown(findItem(scene, "filterBar")));

    QQuickItem* on = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (on = findItem(scene.window()->contentItem(), "instanceCard_on")) && isShown(findItem(on, "metricsStrip")); }, 10s));
    EXPECT_TRUE(isShown(findItem(on, "pauseButton")));
    EXPECT_FALSE(isShown(findItem(on, "resumeButton")));
    EXPECT_TRUE(isShown(findItem(on, "metric_last_run_at")));
    EXPECT_EQ(findItem(on, "metric_zeta"), nullptr) << "five tiles at most";
    QQuickItem* lower = findItem(scene, "instanceCard_lower");
    EXPECT_FALSE(isShown(findItem(lower, "pauseButton")));
    EXPECT_TRUE(isShown(findItem(lower, "stopButton")));

    QQuickItem* guard = findItem(scene, "marketCard_guard");
    EXPECT_TRUE(isShown(findItem(guard, "count_0/3 deps")));
    EXPECT_EQ(findItem(guard, "deployButton")->property("title").toString(), "Setup Required");
    EXPECT_TRUE(isShown(findItem(scene, "hatchlingsSection")));

    // A search that matches nothing keeps the hatchlings and empties the marketplace.
    modelOf(scene)->setSearchText("nothing-like-this");
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "noMatches")); }, 5s));
    EXPECT_TRUE(isShown(findItem(scene, "hatchlingsSection")));

    // Pause goes to the engine and the list comes back with the new state.
    modelOf(scene)->setSearchText("");
    clickItem(scene, findItem(on, "pauseButton"));
    ASSERT_TRUE(pollUntil([&] {
        QQuickItem* card = findItem(scene.window()->contentItem(), "instanceCard_on");
        return card && isShown(findItem(card, "resumeButton"));
    }, 10s));
    scene.expectNoWarnings();
}

TEST_F(NestViews, FailedLoadOffersRetry)
{
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/hatches"}, {"status", 404}, {"body", "no hatches"}, {"count", 1}});
    putPackage("guard", "security");
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(scene.loadClean(kNest));
    ASSERT_TRUE(loaded(scene));
    ASSERT_TRUE(isShown(findItem(scene, "nestError")));
    EXPECT_FALSE(isShown(findItem(scene, "nestLists")));
    clickItem(scene, findItem(scene, "nestRetry"));
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene.window()->contentItem(), "marketCard_guard")); }, 10s));
    EXPECT_FALSE(isShown(findItem(scene, "nestError")));
    EXPECT_FALSE(isShown(findItem(scene, "hatchlingsSection"))) << "no hatchlings, no section";
    scene.expectNoWarnings();
}

TEST_F(NestViews, EmptyEngineAndToast)
{
    // The built-in package is replaced by none: the list answers empty.
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/hatches"}, {"status", 200}, {"body", QJsonObject{{"hatches", QJsonArray{}}}}, {"keep", true}});
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(scene.loadClean(kNest));
    ASSERT_TRUE(pollUntil([&] { return modelOf(scene) && !modelOf(scene)->isLoading(); }, 20s));
    ASSERT_TRUE(pollUntil([&] { return findItem(scene.window()->contentItem(), "nestHeader")->property("subtitle").toString() == "0 hatchlings active · 0 available"; }, 10s));
    EXPECT_FALSE(isShown(findItem(scene, "filterBar")));
    EXPECT_TRUE(isShown(findItem(scene, "noMatches")));
    modelOf(scene)->showToast("Hatchling deployed");
    QQuickItem* toast = findItem(scene, "nestToast");
    ASSERT_TRUE(pollUntil([&] { return isShown(toast); }, 5s));
    EXPECT_GT(toast->mapToScene(QPointF(0, 0)).y(), 600) << "at the bottom";
    scene.expectNoWarnings();
}

TEST_F(NestViews, CardsAndHeaderOpenTheirSheets)
{
    putPackage("guard", "security");
    putInstance("on", "guard", "Active");
    QmlScene scene(QSize(1100, 800));
    ASSERT_TRUE(scene.loadClean(kNest));
    ASSERT_TRUE(loaded(scene));
    QQuickItem* card = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (card = findItem(scene.window()->contentItem(), "marketCard_guard")) && isShown(card); }, 10s));
    const auto sheetTitle = [&] {
        QQuickItem* title = findItem(scene.window()->contentItem(), "hatchSheetTitle");
        return title && isShown(title) ? textOf(title) : QString();
    };
    const auto closeSheet = [&] {
        clickItem(scene, findItem(scene, "hatchSheetClose"));
        ASSERT_TRUE(pollUntil([&] { return sheetTitle().isEmpty(); }, 5s));
    };

    clickItem(scene, findItem(card, "hatchDetails"));
    ASSERT_TRUE(pollUntil([&] { return sheetTitle() == "guard"; }, 5s));
    closeSheet();
    clickItem(scene, findItem(scene, "buildYourOwn"));
    ASSERT_TRUE(pollUntil([&] { return sheetTitle() == "Build Your Own"; }, 5s));
    closeSheet();
    clickItem(scene, findItem(findItem(scene, "instanceCard_on"), "dashboardButton"));
    ASSERT_TRUE(pollUntil([&] { return sheetTitle() == "guard"; }, 5s));
    closeSheet();

    clickItem(scene, findItem(card, "deployButton"));
    QQuickItem* wizardTitle = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (wizardTitle = findItem(scene.window()->contentItem(), "deployTitle")) && isShown(wizardTitle); }, 5s));
    EXPECT_EQ(textOf(wizardTitle), "Deploy guard");
    scene.expectNoWarnings();
}

TEST_F(NestViews, DeployingFromTheWizardClosesItAndToasts)
{
    putPackage("guard", "security");
    QmlScene scene(QSize(1100, 800));
    ASSERT_TRUE(scene.loadClean(kNest));
    ASSERT_TRUE(loaded(scene));
    QQuickItem* card = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (card = findItem(scene.window()->contentItem(), "marketCard_guard")) && isShown(card); }, 10s));
    clickItem(scene, findItem(card, "deployButton"));
    QQuickItem* next = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (next = findItem(scene.window()->contentItem(), "deployNext")) && isShown(next); }, 10s));
    clickItem(scene, next);
    clickItem(scene, next);
    QQuickItem* deploy = nullptr;
    ASSERT_TRUE(pollUntil([&] { return (deploy = findItem(scene.window()->contentItem(), "deploySpecialist")) && isShown(deploy); }, 5s));
    clickItem(scene, deploy);
    ASSERT_TRUE(pollUntil([&] { return !isShown(findItem(scene.window()->contentItem(), "deployTitle")); }, 10s));
    EXPECT_EQ(modelOf(scene)->toastText(), "Hatchling deployed");
    ASSERT_TRUE(pollUntil([&] {
        QQuickItem* instances = findItem(scene.window()->contentItem(), "hatchlingsSection");
        return instances && isShown(instances);
    }, 10s));
    scene.expectNoWarnings();
}
