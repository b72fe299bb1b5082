// The Slack screens on a real integration registry (settings in a scratch
// folder, secrets in memory), Slack connected or not: what the view model
// derives, when it loads, the notification switches, and the views drawn
// offscreen without QML warnings.
#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "dashboard/ComponentFactory.h"
#include "integrations/slack/SlackViewModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QQuickItem>

#include <memory>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::slack;

namespace {

class SlackWorld : public ::testing::Test {
protected:
    static constexpr const char* keychainService = "app.test.Pellory";

    SlackWorld()
        : settings(settingsDir.filePath(QStringLiteral("settings.ini")))
        , keychain(data::KeychainService::Options{store, QString::fromLatin1(keychainService), QStringLiteral("app.test.Former"),
                                                  &settings, [](const QString&) {}})
    {
    }

    data::IntegrationsService& registry(bool slackConnected)
    {
        if (!m_registry) {
            data::IntegrationConnection c;
            c.id = QStringLiteral("conn-slack");
            c.type = data::IntegrationType::slack;
            c.displayName = c.label = QStringLiteral("Slack");
            c.isConnected = slackConnected;
            c.status = slackConnected ? data::IntegrationStatus::connected : data::IntegrationStatus::disconnected;
            settings.setValue(QStringLiteral("integrations.v2"), QJsonArray{c.toJson()});
            data::IntegrationsService::Options options;
            options.keychain = &keychain;
            options.defaults = &settings;
            m_registry = std::make_unique<data::IntegrationsService>(std::move(options));
        }
        return *m_registry;
    }

    ScratchDir settingsDir;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    std::unique_ptr<data::IntegrationsService> m_registry;
};

QStringList flags(const SlackViewModel& model)
{
    QStringList out;
    for (const QVariant& row : model.channels())
        out.append(row.toMap()["name"].toString() + (row.toMap()["selected"].toBool() ? "+" : "-"));
    return out;
}

QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

int countItems(QQuickItem* item, const QString& name)
{
    if (!item)
        return 0;
    int count = item->objectName() == name && item->isVisible() ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        count += countItems(child, name);
    return count;
}

void settle() { pollUntil([] { return false; }, std::chrono::milliseconds(120)); }

data::SlackChannel channel(const char* id, const char* name, qint64 members, bool selected = false, bool isPrivate = false)
{
    return {QString::fromLatin1(id), QString::fromLatin1(name), isPrivate, members, QString(), selected};
}

} // namespace

// ---- the table of what gets sent ----

struct RawCase {
    const char* name;
    const char* raw;
    std::optional<SlackNotificationMapping> kind;
};
void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }
class SlackMappingRaw : public ::testing::TestWithParam<RawCase> {};

TEST_P(SlackMappingRaw, BuildsOnlyFromTheExactLabel)
{
    EXPECT_EQ(mapping::fromRawValue(QString::fromUtf8(GetParam().raw)), GetParam().kind);
}
INSTANTIATE_TEST_SUITE_P(
    Slack, SlackMappingRaw,
    ::testing::Values(RawCase{"Exact", "❌ CI Failure", SlackNotificationMapping::ciFailure},
                      RawCase{"Briefing", "🌅 Morning Briefing", SlackNotificationMapping::morningBriefing},
                      RawCase{"NoEmoji", "CI Failure", std::nullopt}, RawCase{"OtherCase", "❌ CI failure", std::nullopt},
                      RawCase{"TrailingBlank", "❌ CI Failure ", std::nullopt}, RawCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlackMapping, SevenCasesInDeclarationOrderRoundTrip)
{
    const auto all = mapping::all();
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all.first(), SlackNotificationMapping::deploymentDown);
    EXPECT_EQ(mapping::rawValue(all.last()), "🌅 Morning Briefing");
    EXPECT_EQ(mapping::description(SlackNotificationMapping::prApproved), "When a PR you authored gets approved");
    for (SlackNotificationMapping kind : all)
        EXPECT_EQ(mapping::fromRawValue(mapping::rawValue(kind)), kind);
    EXPECT_EQ(SlackViewModel::mappings().size(), 7);
}

// ---- what the model derives ----

TEST(SlackFigures, PresenceCountsChannelsMonitoredAndMembers)
{
    SlackViewModel model(static_cast<data::IntegrationsService*>(nullptr));
    model.setContent(true, false, QString(), {channel("a", "a", 10), channel("b", "b", 0, true), channel("c", "c", 5)}, false);
    EXPECT_EQ(model.channelCount(), 3);
    EXPECT_EQ(model.monitoredCount(), 1);
    EXPECT_EQ(model.memberTotal(), 15);
    EXPECT_EQ(model.title(), "Slack Workspace");
    EXPECT_EQ(model.onlineText(), "3 ch");
    model.setContent(true, false, "Tollan Labs", {}, false);
    EXPECT_EQ(model.title(), "Tollan Labs");
    EXPECT_EQ(model.onlineText(), "Tollan Labs");
    EXPECT_EQ(model.unreadBadgeText(), "0 channels");
    EXPECT_EQ(model.memberTotal(), 0);
    model.setContent(false, false, "Tollan Labs", {channel("a", "a", 1)}, false);
    EXPECT_EQ(model.onlineText(), "Slack");
    EXPECT_EQ(model.unreadBadgeText(), "Slack");
}

TEST(SlackFigures, SixChannelsCountSixAndShowFourRowsWithoutSingulars)
{
    SlackViewModel model(static_cast<data::IntegrationsService*>(nullptr));
    QList<data::SlackChannel> six;
    for (int i = 0; i < 6; ++i)
        six.append(channel(qPrintable(QString::number(i)), qPrintable(QStringLiteral("c%1").arg(i)), 1, false, i == 1));
    model.setContent(true, false, QString(), six, false);
    EXPECT_EQ(model.channelCount(), 6);
    const QVariantList rows = model.firstFour();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[3].toMap()["name"].toString(), "c3");
    EXPECT_EQ(rows[0].toMap()["membersText"].toString(), "1 members");
    EXPECT_EQ(rows[0].toMap()["marker"].toString(), "#");
    EXPECT_EQ(rows[1].toMap()["marker"].toString(), "🔒");
    model.setContent(true, false, QString(), {channel("x", "x", 1)}, false);
    EXPECT_EQ(model.unreadBadgeText(), "1 channels");
}

// ---- loading and switching on the registry ----

TEST_F(SlackWorld, TheDetailLoadsOnceWhileEmptyAndReloadResetsTheSwitches)
{
    SlackViewModel model(&registry(true));
    EXPECT_FALSE(model.showList());
    runTask(model.loadIfEmpty());
    EXPECT_TRUE(model.isSample());
    EXPECT_EQ(flags(model), (QStringList{"general+", "engineering-", "alerts+", "deployments-"}));
    EXPECT_EQ(model.monitoredCount(), 2);
    EXPECT_EQ(model.memberTotal(), 42);
    EXPECT_EQ(model.onlineText(), "4 ch");

    model.toggle("C002");
    model.toggle("C001");
    model.toggle("no-such-channel");
    EXPECT_EQ(flags(model), (QStringList{"general-", "engineering+", "alerts+", "deployments-"}));
    // Shown again with channels: no load, the flags stay.
    runTask(model.loadIfEmpty());
    EXPECT_EQ(flags(model), (QStringList{"general-", "engineering+", "alerts+", "deployments-"}));
    // A card shown while connected loads, and so does reload.
    runTask(model.loadIfConnected());
    EXPECT_EQ(flags(model), (QStringList{"general+", "engineering-", "alerts+", "deployments-"}));
    model.toggle("C004");
    model.reload();
    ASSERT_TRUE(pollUntil([&] { return flags(model).last() == "deployments-"; }, std::chrono::seconds(5)));
}

TEST_F(SlackWorld, NotConnectedLoadsLeaveTheListEmpty)
{
    SlackViewModel model(&registry(false));
    runTask(model.loadIfEmpty());
    runTask(model.loadIfConnected());
    model.reload();
    settle();
    EXPECT_FALSE(model.connected());
    EXPECT_FALSE(model.showList());
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(model.unreadBadgeText(), "Slack");
}

// ---- the views offscreen ----

TEST_F(SlackWorld, DetailShowsRowsUnderBothSectionsWithSampleSwitchesDisabled)
{
    SlackViewModel model(&registry(true));
    QmlScene scene(QSize(700, 700));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Slack/SlackDetailView.qml"),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    auto* root = qobject_cast<QQuickItem*>(scene.rootObject());
    ASSERT_TRUE(pollUntil([&] { return countItems(root, "channelRow") == 4; }, std::chrono::seconds(5)));
    EXPECT_EQ(countItems(root, "mappingRow"), 7);
    EXPECT_EQ(findItem(root, "slackTitle")->property("text").toString(), "Slack Workspace");
    EXPECT_TRUE(findItem(root, "sampleLabel")->isVisible());
    EXPECT_FALSE(findItem(root, "notifySwitch")->isEnabled());
    EXPECT_EQ(findItem(root, "channelMarker")->property("text").toString(), "#");
    EXPECT_TRUE(findItem(root, "reloadButton")->isVisible());
    scene.expectNoWarnings();
}

TEST_F(SlackWorld, DetailWithoutSlackShowsTheEmptyStateAndReloadKeepsIt)
{
    SlackViewModel model(&registry(false));
    QmlScene scene(QSize(700, 700));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Slack/SlackDetailView.qml"),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    auto* root = qobject_cast<QQuickItem*>(scene.rootObject());
    settle();
    EXPECT_TRUE(findItem(root, "emptyState")->isVisible());
    EXPECT_FALSE(findItem(root, "channelList")->isVisible());
    QMetaObject::invokeMethod(findItem(root, "reloadButton"), "activated");
    settle();
    EXPECT_TRUE(findItem(root, "emptyState")->isVisible());
    scene.expectNoWarnings();
}

TEST(SlackDetailView, ALoadWithAnEmptyListShowsTheSectionsButNoChannelRows)
{
    SlackViewModel model(static_cast<data::IntegrationsService*>(nullptr));
    model.setContent(true, true, QString(), {}, false);
    QmlScene scene(QSize(700, 700));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Slack/SlackDetailView.qml"),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    auto* root = qobject_cast<QQuickItem*>(scene.rootObject());
    settle();
    EXPECT_TRUE(findItem(root, "channelList")->isVisible());
    EXPECT_EQ(countItems(root, "channelRow"), 0);
    EXPECT_EQ(countItems(root, "mappingRow"), 7);
    EXPECT_FALSE(findItem(root, "reloadButton")->isVisible());
    scene.expectNoWarnings();
}

struct CardCase {
    const char* type;
    bool connected;
    bool loading;
    int channels;
    const char* item;     // an item that must show
    const char* hidden;   // one that must not ("" for none)
    int tiles;            // visible "tile" items (activity widget)
};
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.type << (c.connected ? " connected" : " not connected"); }
class SlackCards : public ::testing::TestWithParam<CardCase> {};

TEST_P(SlackCards, DrawTheirCase)
{
    const CardCase& c = GetParam();
    SlackViewModel model(static_cast<data::IntegrationsService*>(nullptr));
    QList<data::SlackChannel> list;
    for (int i = 0; i < c.channels; ++i)
        list.append(channel(qPrintable(QString::number(i)), qPrintable(QStringLiteral("c%1").arg(i)), i + 1, i == 0, i == 1));
    model.setContent(c.connected, c.loading, QString(), list, true);
    QmlScene scene(QSize(600, 500));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/Slack/%1.qml").arg(QString::fromLatin1(c.type))),
                                {{"viewModel", QVariant::fromValue(&model)}, {"width", 480}}));
    auto* root = qobject_cast<QQuickItem*>(scene.rootObject());
    settle();
    QQuickItem* shown = findItem(root, QString::fromLatin1(c.item));
    ASSERT_NE(shown, nullptr) << c.item;
    EXPECT_TRUE(shown->isVisible()) << c.item;
    if (*c.hidden) {
        QQuickItem* hidden = findItem(root, QString::fromLatin1(c.hidden));
        EXPECT_TRUE(!hidden || !hidden->isVisible()) << c.hidden;
    }
    EXPECT_EQ(countItems(root, "tile"), c.tiles);
    scene.expectNoWarnings();
}
INSTANTIATE_TEST_SUITE_P(
    Slack, SlackCards,
    ::testing::Values(CardCase{"SlackUnreadCard", false, false, 0, "notConnected", "channelCount", 0},
                      CardCase{"SlackUnreadCard", true, false, 0, "noChannels", "", 0},
                      CardCase{"SlackUnreadCard", true, true, 2, "loadingState", "channelRow", 0},
                      CardCase{"SlackUnreadCard", true, false, 6, "channelCount", "noChannels", 0},
                      CardCase{"SlackPresenceCard", false, false, 0, "notConnected", "figures", 0},
                      CardCase{"SlackPresenceCard", true, true, 3, "loadingState", "figures", 0},
                      CardCase{"SlackPresenceCard", true, false, 3, "figures", "teamRow", 0},
                      CardCase{"SlackUnreadBadge", false, false, 0, "badgeText", "", 0},
                      CardCase{"SlackOnlineBadge", true, false, 2, "statusDot", "", 0},
                      CardCase{"SlackChannelActivityWidget", false, false, 3, "notConnected", "activityHeader", 0},
                      CardCase{"SlackChannelActivityWidget", true, false, 0, "noChannels", "membersChart", 0},
                      CardCase{"SlackChannelActivityWidget", true, false, 3, "membersChart", "noChannels", 3}));

TEST(SlackCards, EveryFactoryIdentifierFindsItsView)
{
    dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Slack"));
    for (const char* type : {"SlackChannelActivityWidget", "SlackUnreadCard", "SlackPresenceCard", "SlackUnreadBadge", "SlackOnlineBadge"})
        EXPECT_EQ(dashboard::viewUrl(QString::fromLatin1(type)),
                  QUrl(QStringLiteral("qrc:/Pellory/Integrations/Slack/%1.qml").arg(QString::fromLatin1(type))))
            << type;
}
