// The dashboard screen's decisions: edit mode and the name prompt, the layout
// menu, the connection pills, the quick actions and the loads on appearance.
#include "DashboardTestSupport.h"

#include "state/AppNotifications.h"
#include "dashboard/DashboardScreenModel.h"
#include "dashboard/placeholders/QuickLauncherNotifier.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::dashboard;
using pellory::test::DashboardWorld;
using pellory::test::runTask;
using namespace std::chrono_literals;

namespace {

DashboardLayout layoutNamed(const QString& id, const QString& name, bool isDefault, int items)
{
    DashboardLayout layout;
    layout.id = id;
    layout.name = name;
    layout.isDefault = isDefault;
    layout.createdAt = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < items; ++i)
        layout.items.append(DashboardLayoutItem{QStringLiteral("%1-item-%2").arg(id).arg(i), QStringLiteral("github-pr-badge"),
                                                std::nullopt, 3, {}});
    return layout;
}

QStringList pillLabels(const DashboardScreenModel& model)
{
    QStringList labels;
    for (const ConnectionPill& pill : model.connectionPills())
        labels.append(pill.label + (pill.isConnected ? QStringLiteral("+") : QStringLiteral("-")));
    return labels;
}

} // namespace

TEST(DashboardScreen, ShowsCommandCenterWithoutAKnownActiveLayout)
{
    DashboardWorld world;
    DashboardScreenModel model(world.services());
    EXPECT_EQ(model.displayedLayoutName(), QStringLiteral("Command Center"));
    EXPECT_EQ(model.displayedLayoutId(), QStringLiteral("preset-command-center"));
    world.layouts->setActiveLayoutId(QStringLiteral("gone"));
    EXPECT_EQ(model.displayedLayoutName(), QStringLiteral("Command Center"));
    // With no active id nothing carries a checkmark.
    world.layouts->setActiveLayoutId(std::nullopt);
    for (const QVariant& entry : model.presetMenuItems())
        EXPECT_FALSE(entry.toMap().value(QStringLiteral("isActive")).toBool());
    EXPECT_TRUE(model.savedMenuItems().isEmpty());
}

TEST(DashboardScreen, EditingCommandCenterOpensThePromptAndEditsACopy)
{
    DashboardWorld world;
    DashboardScreenModel model(world.services());
    model.enterEditMode();
    EXPECT_TRUE(model.showNamePrompt());
    EXPECT_FALSE(model.isEditing());
    EXPECT_EQ(model.newDashboardName(), QStringLiteral("Command Center"));
    EXPECT_TRUE(model.pendingEditAfterCreate());
    ASSERT_TRUE(model.pendingTemplate());

    model.setNewDashboardName(QStringLiteral("  Ops Center\t"));
    model.createFromNamePrompt();
    ASSERT_EQ(world.layouts->layouts().size(), 1);
    const DashboardLayout created = world.layouts->layouts().first();
    EXPECT_EQ(created.name, QStringLiteral("Ops Center"));
    EXPECT_FALSE(created.isDefault);
    EXPECT_NE(created.id, QStringLiteral("preset-command-center"));
    EXPECT_EQ(created.items.size(), DashboardLayout::presets().first().items.size());
    EXPECT_NE(created.items.first().id, DashboardLayout::presets().first().items.first().id);
    EXPECT_EQ(world.layouts->activeLayoutId(), created.id);
    EXPECT_EQ(world.settings->value(DashboardLayoutStore::activeKey, QString()), created.id);
    ASSERT_TRUE(model.isEditing());
    EXPECT_EQ(model.builder()->editingLayout().id, created.id);
    EXPECT_TRUE(model.builder()->showPalette());
    EXPECT_FALSE(model.builder()->hasUnsavedChanges());
    EXPECT_TRUE(model.newDashboardName().isEmpty());
    EXPECT_FALSE(model.pendingTemplate());

    // Edits are stored under the copy's id and shown from then on.
    model.builder()->addComponentById(QStringLiteral("sentry-error-badge"));
    EXPECT_TRUE(model.builder()->hasUnsavedChanges());
    model.finishEditing();
    EXPECT_FALSE(model.isEditing());
    EXPECT_EQ(model.builder(), nullptr);
    EXPECT_EQ(model.displayedLayout().items.last().componentId, QStringLiteral("sentry-error-badge"));
}

TEST(DashboardScreen, EveryPresetIsEditedAsACopy)
{
    DashboardWorld world;
    const QList<DashboardLayout> presets{layoutNamed(QStringLiteral("preset-a"), QStringLiteral("A"), true, 1),
                                         layoutNamed(QStringLiteral("preset-b"), QStringLiteral("B"), false, 2)};
    world.layouts = std::make_unique<DashboardLayoutStore>(*world.settings, presets);
    DashboardScreenModel model(world.services());
    model.selectLayout(QStringLiteral("preset-b"));
    model.enterEditMode();
    EXPECT_TRUE(model.showNamePrompt());
    EXPECT_FALSE(model.isEditing());
    EXPECT_EQ(model.newDashboardName(), QStringLiteral("B"));
    model.createFromNamePrompt();
    ASSERT_TRUE(model.isEditing());
    EXPECT_NE(model.builder()->editingLayout().id, QStringLiteral("preset-b"));
    model.builder()->clearAll();
    model.finishEditing();
    // The edited copy is what the screen shows now, not the untouched preset.
    EXPECT_EQ(model.displayedLayoutName(), QStringLiteral("B"));
    EXPECT_TRUE(model.displayedLayout().items.isEmpty());
}

TEST(DashboardScreen, SavedLayoutsAreEditedInPlaceWithoutAPrompt)
{
    DashboardWorld world;
    const DashboardLayout saved = world.layouts->addLayout(layoutNamed(QStringLiteral("t"), QStringLiteral("T"), false, 2),
                                                           QStringLiteral("Mine"));
    DashboardScreenModel model(world.services());
    model.enterEditMode();
    EXPECT_FALSE(model.showNamePrompt());
    ASSERT_TRUE(model.isEditing());
    EXPECT_EQ(model.builder()->editingLayout().id, saved.id);
    // Renaming is not an unsaved change; Cancel drops it.
    model.builder()->setLayoutName(QStringLiteral("Renamed"));
    EXPECT_FALSE(model.builder()->hasUnsavedChanges());
    model.exitEditMode();
    EXPECT_EQ(model.displayedLayoutName(), QStringLiteral("Mine"));
    // Clear without a builder does nothing.
    model.clearAllComponents();
    EXPECT_EQ(model.displayedLayout().items.size(), 2);
}

TEST(DashboardScreen, NamePromptWithBlankNameCreatesNothing)
{
    DashboardWorld world;
    DashboardScreenModel model(world.services());
    model.enterEditMode();
    model.setNewDashboardName(QStringLiteral(" \t\u00a0 "));
    model.createFromNamePrompt();
    EXPECT_TRUE(world.layouts->layouts().isEmpty());
    EXPECT_FALSE(model.pendingTemplate());
    EXPECT_FALSE(model.pendingEditAfterCreate());
    EXPECT_EQ(model.newDashboardName(), QStringLiteral(" \t\u00a0 "));
    EXPECT_FALSE(model.isEditing());

    // Line breaks are not trimmed away, so a name of a line break creates.
    EXPECT_EQ(DashboardScreenModel::trimHorizontalWhitespace(QStringLiteral("\u2003x\n ")), QStringLiteral("x\n"));

    model.startBlankDashboard();
    model.cancelNamePrompt();
    EXPECT_FALSE(model.pendingTemplate());
    EXPECT_TRUE(model.newDashboardName().isEmpty());
    model.createFromNamePrompt();
    EXPECT_TRUE(world.layouts->layouts().isEmpty());
}

TEST(DashboardScreen, FromPresetAndBlankCreateActivateAndStayOutOfEditMode)
{
    DashboardWorld world;
    DashboardScreenModel model(world.services());
    model.startDashboard(QStringLiteral("preset-command-center"));
    EXPECT_TRUE(model.showNamePrompt());
    EXPECT_EQ(model.newDashboardName(), QStringLiteral("Command Center"));
    EXPECT_EQ(world.layouts->activeLayoutId(), QStringLiteral("preset-command-center")); // nothing changes before the prompt
    model.createFromNamePrompt();
    ASSERT_EQ(world.layouts->layouts().size(), 1);
    EXPECT_FALSE(model.isEditing());
    EXPECT_EQ(model.displayedLayoutName(), QStringLiteral("Command Center"));
    EXPECT_EQ(model.displayedLayoutId(), world.layouts->layouts().first().id);

    model.startBlankDashboard();
    EXPECT_EQ(model.newDashboardName(), QStringLiteral("My Dashboard"));
    EXPECT_EQ(model.pendingTemplate()->name, QStringLiteral("Blank"));
    EXPECT_FALSE(model.pendingTemplate()->isDefault);
    model.createFromNamePrompt();
    ASSERT_EQ(world.layouts->layouts().size(), 2);
    EXPECT_FALSE(model.isEditing());
    EXPECT_EQ(model.displayedLayoutName(), QStringLiteral("My Dashboard"));
    EXPECT_TRUE(model.displayedItems().isEmpty());
    // The menu now has a "My Dashboards" section with the active one checked.
    const QVariantList saved = model.savedMenuItems();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_FALSE(saved[0].toMap().value(QStringLiteral("isActive")).toBool());
    EXPECT_TRUE(saved[1].toMap().value(QStringLiteral("isActive")).toBool());
}

TEST(DashboardScreen, ChoosingAPresetWritesTheActiveLayoutKey)
{
    DashboardWorld world;
    world.layouts->addLayout(layoutNamed(QStringLiteral("t"), QStringLiteral("T"), false, 0), QStringLiteral("Mine"));
    DashboardScreenModel model(world.services());
    model.selectLayout(QStringLiteral("preset-command-center"));
    EXPECT_EQ(world.layouts->activeLayoutId(), QStringLiteral("preset-command-center"));
    EXPECT_EQ(world.settings->value(QStringLiteral("tollan.dashboard.activeLayout"), QString()),
              QStringLiteral("preset-command-center"));
    EXPECT_TRUE(model.presetMenuItems().first().toMap().value(QStringLiteral("isActive")).toBool());
    EXPECT_EQ(world.layouts->layouts().size(), 1); // not copied
    // A new store on the same settings reads both keys back.
    DashboardLayoutStore reread(*world.settings);
    EXPECT_EQ(reread.activeLayoutId(), QStringLiteral("preset-command-center"));
    EXPECT_EQ(reread.layouts().size(), 1);
}

TEST(DashboardScreen, ConnectionPills)
{
    DashboardWorld world;
    DashboardScreenModel model(world.services());
    EXPECT_EQ(pillLabels(model), QStringList{QStringLiteral("Gateway-")});
    world.appState->setEngineConnected(true);
    EXPECT_EQ(pillLabels(model), QStringList{QStringLiteral("Gateway+")});

    world.appState->setGithubToken(QStringLiteral("t"));
    EXPECT_EQ(pillLabels(model), (QStringList{QStringLiteral("GitHub+"), QStringLiteral("Gateway+")}));
    world.appState->setGithubUsername(QStringLiteral("octocat"));
    world.integrations.setConnected(QStringLiteral("vercel"), true);
    world.appState->setBitbucketAccessToken(QStringLiteral("b"));
    EXPECT_EQ(pillLabels(model), (QStringList{QStringLiteral("@octocat+"), QStringLiteral("Gateway+"), QStringLiteral("Vercel+"),
                                             QStringLiteral("Bitbucket+")}));
    world.appState->setBitbucketUsername(QStringLiteral("bb-user"));
    EXPECT_EQ(model.connectionPills().last().label, QStringLiteral("bb-user"));
    EXPECT_EQ(model.connectionPills()[2].icon, QStringLiteral("triangle.fill"));
    world.integrations.setConnected(QStringLiteral("vercel"), false);
    world.appState->setVercelToken(QStringLiteral("v"));
    EXPECT_EQ(model.connectionPills()[2].label, QStringLiteral("Vercel"));
}

TEST(DashboardScreen, QuickActions)
{
    DashboardWorld world;
    DashboardScreenModel model(world.services());
    int posts = 0;
    QObject::connect(&QuickLauncherNotifier::shared(), &QuickLauncherNotifier::quickLauncherRequested, &model, [&] { ++posts; });
    model.startFocus();
    EXPECT_EQ(world.appState->selectedSection(), AppSection::focusMode);
    model.openQuickLauncher();
    model.openQuickLauncher();
    EXPECT_EQ(posts, 2);
}

TEST(DashboardScreen, QuickLauncherActionReachesTheMainWindow)
{
    // The main window opens the launcher on the app's own notification.
    DashboardWorld world;
    DashboardScreenModel model(world.services());
    int requests = 0;
    QObject::connect(AppNotifications::shared(), &AppNotifications::quickLauncherRequested, &model, [&] { ++requests; });
    model.openQuickLauncher();
    EXPECT_EQ(requests, 1);
}

TEST(DashboardScreen, AppearanceLoadsAndFollowsTheEngineConnection)
{
    DashboardWorld world;
    world.appState->setEngineConnected(true);
    DashboardScreenModel model(world.services());
    auto* cron = world.lastCronJobs;
    ASSERT_NE(cron, nullptr);
    bool finished = false;
    QObject::connect(&model, &DashboardScreenModel::appearLoadFinished, &model, [&] { finished = true; });
    model.loadOnAppear();
    runTask(test::waitUntil(&model, &DashboardScreenModel::appearLoadFinished, [&] { return finished; }, 20s), 25s);
    EXPECT_EQ(world.cost.refreshCount(), 1);
    EXPECT_TRUE(cron->isRefreshing());
    EXPECT_TRUE(model.viewModel()->eventTask());

    world.appState->setEngineConnected(false);
    EXPECT_FALSE(cron->isRefreshing());
    world.appState->setEngineConnected(true);
    EXPECT_TRUE(cron->isRefreshing());

    model.handleDisappear();
    EXPECT_FALSE(cron->isRefreshing());
    EXPECT_FALSE(model.viewModel()->eventTask());
}

TEST(DashboardScreen, AppearanceWithoutEngineLeavesScheduledJobsStopped)
{
    DashboardWorld world;
    DashboardScreenModel model(world.services());
    bool finished = false;
    QObject::connect(&model, &DashboardScreenModel::appearLoadFinished, &model, [&] { finished = true; });
    model.loadOnAppear();
    runTask(test::waitUntil(&model, &DashboardScreenModel::appearLoadFinished, [&] { return finished; }, 20s), 25s);
    EXPECT_FALSE(world.lastCronJobs->isRefreshing());
}

TEST(DashboardScreen, SheetsNeedABuilderAndASelectedItem)
{
    DashboardWorld world;
    world.layouts->addLayout(layoutNamed(QStringLiteral("t"), QStringLiteral("T"), false, 2), QStringLiteral("Mine"));
    DashboardScreenModel model(world.services());
    EXPECT_TRUE(model.itemConfigItem().isEmpty());
    model.enterEditMode();
    EXPECT_TRUE(model.itemConfigItem().isEmpty());
    const QString first = model.builder()->editingLayout().items.first().id;
    model.builder()->selectItem(first);
    EXPECT_EQ(model.itemConfigItem().value(QStringLiteral("id")).toString(), first);
    model.builder()->selectItem(QStringLiteral("not-there"));
    EXPECT_TRUE(model.itemConfigItem().isEmpty());
}
