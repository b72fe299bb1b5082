// The workshop and gallery screens offscreen against the engine stand-in.
#include "AgentsTestSupport.h"

#include "agents/AgentStatusStream.h"
#include "agents/workshop/AgentWorkshopViewModel.h"
#include "support/RunTask.h"

#include <QSignalSpy>

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

// The first item of that name that is drawn (closed pop-ups keep theirs).
QQuickItem* findShown(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name && isShown(child))
            return child;
        if (QQuickItem* found = findShown(child, name))
            return found;
    }
    return nullptr;
}

QString shownText(QmlScene& scene, const QString& name)
{
    QQuickItem* item = findShown(scene.window()->contentItem(), name);
    return item ? item->property("text").toString() : QStringLiteral("<not shown>");
}

class WorkshopScreen : public StandIn {
protected:
    bool load()
    {
        return scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/workshop/AgentWorkshopView.qml")),
                               {{"viewModel", QVariant::fromValue(&model)}, {"startsStatusStream", false}});
    }
    AgentWorkshopViewModel model;
    QmlScene scene{QSize(1000, 700)};
};

} // namespace

TEST_F(WorkshopScreen, KillAllCountsEveryListedAgentAndStopsThemAll)
{
    createAgent(QStringLiteral("assistant"));
    createAgent(QStringLiteral("coder"));
    createAgent(QStringLiteral("researcher"));
    ASSERT_TRUE(load());
    ASSERT_TRUE(pollUntil([&] { return model.agents().size() == 3 && !model.isLoadingAgents(); }, 10s));
    EXPECT_EQ(findItem(scene, "agentsHeader")->property("subtitle").toString(), "3 agents");

    QSignalSpy finished(&model, &AgentWorkshopViewModel::stopAllFinished);
    clickItem(scene, findItem(scene, "killAllButton"));
    ASSERT_TRUE(pollUntil([&] { return findShown(scene.window()->contentItem(), "confirmButton") != nullptr; }, 5s));
    EXPECT_EQ(shownText(scene, "confirmTitle"), "Kill All Agents");
    EXPECT_EQ(shownText(scene, "confirmMessage"), "Stop all 3 running agents? This cannot be undone.");
    clickItem(scene, findShown(scene.window()->contentItem(), "confirmButton"));
    ASSERT_TRUE(pollUntil([&] { return finished.count() == 1; }, 10s));
    const HttpResult listed = callEngine(engine, "GET", QStringLiteral("/api/agents"));
    for (const QJsonValue& agent : listed.json.toObject().value(QStringLiteral("agents")).toArray())
        EXPECT_NE(agent.toObject().value(QStringLiteral("status")).toString(), "running");
    scene.expectNoWarnings();
}

TEST_F(WorkshopScreen, CardDeleteAsksFirstAndCancelKeepsTheAgent)
{
    const QString id = createAgent(QStringLiteral("coder"));
    ASSERT_TRUE(load());
    ASSERT_TRUE(pollUntil([&] { return model.agents().size() == 1 && !model.isLoadingAgents(); }, 10s));
    QMetaObject::invokeMethod(scene.rootObject(), "confirmDelete",
                              Q_ARG(QVariant, QVariant(QVariantMap{{"id", id}, {"name", "Busy Bee"}})));
    ASSERT_TRUE(pollUntil([&] { return findShown(scene.window()->contentItem(), "cancelButton") != nullptr; }, 5s));
    EXPECT_EQ(shownText(scene, "confirmMessage"),
              "Are you sure you want to delete \"Busy Bee\"? This action cannot be undone.");
    clickItem(scene, findShown(scene.window()->contentItem(), "cancelButton"));
    ASSERT_TRUE(pollUntil([&] { return findShown(scene.window()->contentItem(), "cancelButton") == nullptr; }, 5s));
    QTest::qWait(200);
    EXPECT_EQ(callEngine(engine, "GET", QStringLiteral("/api/agents/") + id).status, 200);
    EXPECT_EQ(model.agents().size(), 1);

    QMetaObject::invokeMethod(scene.rootObject(), "confirmDelete",
                              Q_ARG(QVariant, QVariant(QVariantMap{{"id", id}, {"name", "Busy Bee"}})));
    ASSERT_TRUE(pollUntil([&] { return findShown(scene.window()->contentItem(), "confirmButton") != nullptr; }, 5s));
    clickItem(scene, findShown(scene.window()->contentItem(), "confirmButton"));
    ASSERT_TRUE(pollUntil([&] { return model.agents().isEmpty(); }, 10s));
    EXPECT_EQ(callEngine(engine, "GET", QStringLiteral("/api/agents/") + id).status, 404);
    scene.expectNoWarnings();
}

TEST_F(WorkshopScreen, NoAgentsOffersNewAgentAndBrowseGallery)
{
    ASSERT_TRUE(load());
    ASSERT_TRUE(pollUntil([&] { return !model.isLoadingAgents() && !model.isLoadingTemplates(); }, 10s));
    QCoreApplication::processEvents();
    EXPECT_FALSE(isShown(findItem(scene, "killAllButton")));
    EXPECT_FALSE(isShown(findItem(scene, "agentSearchRow")));
    EXPECT_TRUE(isShown(findItem(scene, "agentsEmpty")));
    clickItem(scene, findItem(scene, "browseGallery"));
    EXPECT_EQ(model.selectedTab(), WorkshopTab::gallery);
    ASSERT_TRUE(pollUntil([&] { return isShown(findItem(scene, "galleryGrid")); }, 5s));
    // Ten of the app's own and the stand-in's one.
    EXPECT_EQ(findItem(scene, "galleryHeader")->property("subtitle").toString(), "11 templates");
    EXPECT_TRUE(isShown(findItem(scene, "templateCard-bundled-coder")));

    clickItem(scene, findItem(scene, "tierChip-Fast"));
    model.setGallerySearchText(QStringLiteral("nothing like this"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(isShown(findItem(scene, "clearFilters")));
    EXPECT_EQ(findItem(scene, "galleryEmpty")->property("title").toString(), "No Matches");
    clickItem(scene, findItem(scene, "clearFilters"));
    EXPECT_EQ(model.tierFilterText(), "");
    EXPECT_EQ(model.filteredGalleryTemplates().size(), 11);

    clickItem(scene, findItem(scene, "createFromScratch"));
    ASSERT_NE(model.activeFormVM(), nullptr);
    ASSERT_TRUE(pollUntil([&] { return findShown(scene.window()->contentItem(), "formCancel") != nullptr; }, 5s));
    clickItem(scene, findShown(scene.window()->contentItem(), "formCancel"));
    ASSERT_TRUE(pollUntil([&] { return model.activeFormVM() == nullptr; }, 5s));
    scene.expectNoWarnings();
}

TEST_F(WorkshopScreen, CardsShowTheStreamsStateAndOthersTheirOwn)
{
    const QString known = createAgent(QStringLiteral("coder"));
    const QString unknown = createAgent(QStringLiteral("assistant"));
    AgentStatusStream* stream = AgentStatusStream::shared();
    const QList<AgentStatusInfo> before = stream->agentStates();
    stream->setAgentStates({{known, "Coder", "thinking"}, {known, "Coder", "idle"}});
    ASSERT_TRUE(load());
    ASSERT_TRUE(pollUntil([&] { return model.agents().size() == 2 && !model.isLoadingAgents(); }, 10s));
    QCoreApplication::processEvents();
    EXPECT_EQ(findItem(scene, "agentCard-" + known)->property("liveState").toString(), "thinking");
    EXPECT_FALSE(findItem(scene, "agentCard-" + unknown)->property("liveState").isValid());
    stream->setAgentStates(before);
    scene.expectNoWarnings();
}
