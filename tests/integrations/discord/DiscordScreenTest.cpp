// The Discord configuration screen's tabs against the engine stand-in, and
// its views loaded offscreen with their real view models.
#include "engine/client/MarrowbyAPI.h"
#include "integrations/discord/DiscordModels.h"
#include "support/MarrowbyProcess.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::discord;
namespace api = pellory::engine::MarrowbyAPI;

namespace {

class DiscordStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
        api::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    }

    QJsonValue call(const QByteArray& method, const QString& path, const QJsonValue& body = {})
    {
        QNetworkAccessManager network;
        QNetworkRequest request(engine.url(path));
        request.setRawHeader("Authorization", "Bearer " + engine.token());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const QByteArray bytes = body.isObject() ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact) : QByteArray();
        QNetworkReply* reply = network.sendCustomRequest(request, method, bytes);
        pollUntil([reply] { return reply->isFinished(); }, std::chrono::seconds(10));
        const QJsonValue answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

    void fault(const QJsonObject& body) { call("POST", "/api/test/faults", body); }

    engine::EngineChannelStatus discordChannel()
    {
        for (const auto& channel : runTask(api::Channels::list())) {
            if (channel.name == "discord")
                return channel;
        }
        ADD_FAILURE() << "no discord channel";
        return {};
    }

    static QList<engine::AgentSummary> agents()
    {
        engine::AgentSummary named;
        named.id = "a1";
        named.name = "Helper";
        engine::AgentSummary nameless;
        nameless.id = "a2";
        return {named, nameless};
    }

    MarrowbyProcess engine;
};

QVariantMap rowFor(const QVariantList& rows, const QString& key)
{
    for (const QVariant& row : rows) {
        if (row.toMap().value("key") == key)
            return row.toMap();
    }
    return {};
}

} // namespace

TEST_F(DiscordStandIn, GeneralTabRowsFollowTheEngineDescription)
{
    DiscordGeneralTabModel tab(discordChannel(), agents());
    QVariantList rows = tab.fieldRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(tab.hasAdvancedFields());
    EXPECT_EQ(rowFor(rows, "bot_token").value("control"), "secret");
    EXPECT_EQ(rowFor(rows, "bot_token").value("prompt"), "Paste the bot token");
    EXPECT_EQ(rowFor(rows, "default_agent").value("control"), "agent");
    EXPECT_EQ(rowFor(rows, "guild_id").value("control"), "text");
    EXPECT_EQ(tab.agentOptionList(), (QStringList{"Helper", "a2"}));
    tab.setShowAdvanced(true);
    EXPECT_EQ(tab.fieldRows().size(), 4);

    // Save: only non-blank values, as typed, including a hidden advanced one.
    tab.setFieldValue("bot_token", "  tok ");
    tab.setFieldValue("guild_id", "   ");
    tab.setFieldValue("command_prefix", "?");
    tab.setShowAdvanced(false);
    tab.setFieldValue("default_agent", "");
    EXPECT_EQ(tab.valuesToSave(), (QMap<QString, QString>{{"bot_token", "  tok "}, {"command_prefix", "?"}}));
    runTask(tab.saveConfiguration());
    EXPECT_TRUE(tab.saveSucceeded());
    EXPECT_EQ(tab.saveMessage(), "Configuration saved.");
    EXPECT_FALSE(tab.isSaving());

    // The engine now holds the token: the next screen shows it as set.
    DiscordGeneralTabModel reopened(discordChannel(), {});
    const QVariantMap token = rowFor(reopened.fieldRows(), "bot_token");
    EXPECT_TRUE(token.value("showSetBadge").toBool());
    EXPECT_EQ(token.value("prompt"), "••••••••  (already set — leave blank to keep)");
    EXPECT_FALSE(rowFor(reopened.fieldRows(), "guild_id").value("showSetBadge").toBool());
    reopened.setFieldValue("bot_token", "x");
    EXPECT_FALSE(rowFor(reopened.fieldRows(), "bot_token").value("showSetBadge").toBool());
    reopened.setFieldValue("bot_token", "");
    EXPECT_TRUE(rowFor(reopened.fieldRows(), "bot_token").value("showSetBadge").toBool());
}

struct TestReply {
    const char* name;
    QJsonObject body;
    bool success;
    const char* message;
};

class DiscordTestReplies : public DiscordStandIn, public ::testing::WithParamInterface<TestReply> {};

TEST_P(DiscordTestReplies, OnlyExactlyOkSucceeds)
{
    fault({{"method", "POST"}, {"path", "/api/channels/discord/test"}, {"status", 200}, {"body", GetParam().body}});
    DiscordGeneralTabModel tab(discordChannel(), {});
    runTask(tab.testConnection());
    EXPECT_TRUE(tab.hasSaveStatus());
    EXPECT_EQ(tab.saveSucceeded(), GetParam().success);
    EXPECT_EQ(tab.saveMessage(), QString::fromUtf8(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DiscordTestReplies,
    ::testing::Values(TestReply{"okWithoutMessage", {{"status", "ok"}}, true, "Connected successfully."},
                      TestReply{"okWithMessage", {{"status", "ok"}, {"message", "Bot online"}}, true, "Bot online"},
                      TestReply{"capitalOk", {{"status", "OK"}, {"message", "fine"}}, false, "fine"},
                      TestReply{"errorFirst", {{"status", "error"}, {"message", "m"}, {"error", "Bad token"}}, false, "Bad token"},
                      TestReply{"nothing", {{"status", "failed"}}, false, "Test failed."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscordStandIn, AFailedTestCallShowsTheClientsWording)
{
    fault({{"method", "POST"}, {"path", "/api/channels/discord/test"}, {"status", 500}, {"body", "Gateway down"}});
    DiscordGeneralTabModel tab(discordChannel(), {});
    runTask(tab.testConnection());
    EXPECT_FALSE(tab.saveSucceeded());
    EXPECT_TRUE(tab.saveMessage().contains("Gateway down")) << tab.saveMessage().toStdString();
}

TEST(DiscordBindings, MatchDescription)
{
    engine::BindingMatchRule rule;
    EXPECT_EQ(DiscordBindingsTabModel::matchDescription(rule), "(any)");
    rule.accountId = "acc";
    EXPECT_EQ(DiscordBindingsTabModel::matchDescription(rule), "(any)");
    rule.channel = "discord";
    rule.guildId = "123";
    rule.roles = QList<QString>{"r1", "r2"};
    EXPECT_EQ(DiscordBindingsTabModel::matchDescription(rule), "discord · guild:123 · roles:2");
    rule.roles = QList<QString>{};
    rule.guildId = "";
    rule.platformChannelId = "c";
    rule.peerId = "u";
    EXPECT_EQ(DiscordBindingsTabModel::matchDescription(rule), "discord · guild: · ch:c · user:u");
}

TEST(DiscordBindings, FormBuildsTheRule)
{
    BindingFormModel form({"Helper", "a2"});
    EXPECT_FALSE(form.canSave());
    form.setProperty("agent", "a2");
    EXPECT_TRUE(form.canSave());
    EXPECT_EQ(form.rule().toJson(), (QJsonObject{{"channel", "discord"}}));
    form.setProperty("guildId", " 42");
    form.setProperty("roles", " 7 ,, 8 , ");
    const engine::BindingMatchRule rule = form.rule();
    EXPECT_EQ(rule.guildId, " 42");
    EXPECT_EQ(rule.roles, (QList<QString>{"7", "8"}));
    EXPECT_FALSE(rule.accountId);
    form.setProperty("roles", " , ,");
    EXPECT_FALSE(form.rule().roles);
}

TEST_F(DiscordStandIn, BindingsShowDiscordRowsAndDeleteByPosition)
{
    runTask(api::Bindings::create("slacker", engine::BindingMatchRule{"slack", {}, {}, {}, {}, {}}));
    runTask(api::Bindings::create("helper", engine::BindingMatchRule{"discord", "123", {}, {}, {}, QList<QString>{"a", "b"}}));
    DiscordBindingsTabModel tab(agents());
    runTask(tab.loadBindings());
    ASSERT_EQ(tab.bindings().size(), 2);
    const QVariantList rows = tab.rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap().value("index").toLongLong(), 1);
    EXPECT_EQ(rows[0].toMap().value("matchDescription"), "discord · guild:123 · roles:2");

    runTask(tab.deleteBinding(1));
    EXPECT_TRUE(tab.rows().isEmpty());
    EXPECT_EQ(tab.bindings().size(), 1);
    EXPECT_FALSE(tab.isMutating());

    // Add through the form: created, reloaded, then closed.
    tab.setShowAddForm(true);
    ASSERT_TRUE(tab.form());
    tab.form()->setProperty("agent", "Helper");
    tab.form()->setProperty("peerId", "99");
    tab.form()->save();
    ASSERT_TRUE(pollUntil([&] { return !tab.showAddForm(); }, std::chrono::seconds(10)));
    ASSERT_EQ(tab.rows().size(), 1);
    EXPECT_EQ(tab.rows()[0].toMap().value("matchDescription"), "discord · user:99");
    EXPECT_EQ(tab.rows()[0].toMap().value("index").toLongLong(), 1);
}

TEST_F(DiscordStandIn, ABindingsLoadFailureKeepsTheListAndADeleteFailureReloads)
{
    runTask(api::Bindings::create("helper", engine::BindingMatchRule{}));
    DiscordBindingsTabModel tab({});
    runTask(tab.loadBindings());
    ASSERT_EQ(tab.rows().size(), 1);
    fault({{"method", "GET"}, {"path", "/api/bindings"}, {"status", 500}});
    runTask(tab.loadBindings());
    EXPECT_EQ(tab.rows().size(), 1);
    EXPECT_FALSE(tab.isLoading());
    fault({{"method", "DELETE"}, {"path", "/api/bindings/0"}, {"status", 409}});
    runTask(tab.deleteBinding(0));
    EXPECT_EQ(tab.rows().size(), 1);
}

TEST(DiscordRouting, IdsSortAsText)
{
    QList<std::pair<QString, engine::DiscordChannelConfig>> configs{{"10", {}}, {"9", {}}, {"100", {}}};
    QStringList order;
    for (const auto& pair : DiscordChannelRoutingTabModel::sortConfigs(configs))
        order.append(pair.first);
    EXPECT_EQ(order, (QStringList{"10", "100", "9"}));
}

TEST(DiscordRouting, FormBuildsTheConfiguration)
{
    ChannelConfigFormModel form(QString(), engine::DiscordChannelConfig{}, true, {"Helper"});
    EXPECT_FALSE(form.canSave());
    form.setProperty("formChannelId", "   ");
    EXPECT_FALSE(form.canSave());
    form.setProperty("formChannelId", " 123456 ");
    EXPECT_TRUE(form.canSave());
    EXPECT_EQ(form.channelId(), "123456");
    EXPECT_EQ(form.config().toJson(), (QJsonObject{{"allowed_users", QJsonArray()}, {"allowed_roles", QJsonArray()}}));
    form.setProperty("allowedUsers", " 111, ,222,,333 , ");
    form.setProperty("systemPrompt", "   ");
    form.setProperty("requireMention", true);
    const engine::DiscordChannelConfig config = form.config();
    EXPECT_EQ(config.allowedUsers, (QList<QString>{"111", "222", "333"}));
    EXPECT_EQ(config.systemPrompt, "   ");
    EXPECT_EQ(config.requireMention, true);
    EXPECT_FALSE(config.autoThread);

    engine::DiscordChannelConfig stored;
    stored.requireMention = false;
    stored.groupPolicy = "all";
    stored.allowedRoles = {"1", "2"};
    ChannelConfigFormModel edit("55", stored, false, {});
    EXPECT_TRUE(edit.canSave());
    EXPECT_EQ(edit.property("allowedRoles").toString(), "1, 2");
    EXPECT_EQ(edit.property("groupPolicy").toString(), "all");
    EXPECT_FALSE(edit.config().requireMention);
    edit.setProperty("groupPolicy", ChannelConfigFormModel::defaultPolicy);
    EXPECT_FALSE(edit.config().groupPolicy);
}

TEST_F(DiscordStandIn, RoutingAddsEditsAndDeletesThroughTheEngine)
{
    DiscordChannelRoutingTabModel tab(agents());
    runTask(tab.loadConfigs());
    EXPECT_TRUE(tab.rows().isEmpty());

    tab.setShowAddForm(true);
    ASSERT_TRUE(tab.addForm());
    tab.addForm()->setProperty("formChannelId", "9");
    tab.addForm()->save();
    ASSERT_TRUE(pollUntil([&] { return !tab.showAddForm(); }, std::chrono::seconds(10)));
    runTask(tab.addConfig("10", engine::DiscordChannelConfig{}));
    runTask(tab.addConfig("100", engine::DiscordChannelConfig{}));
    QStringList ids;
    for (const QVariant& row : tab.rows())
        ids.append(row.toMap().value("id").toString());
    EXPECT_EQ(ids, (QStringList{"10", "100", "9"}));

    // Editing sends the row's own id, whatever the form holds.
    tab.edit("9");
    ASSERT_TRUE(tab.editForm());
    tab.editForm()->setProperty("formChannelId", "77");
    tab.editForm()->setProperty("agent", "Helper");
    tab.editForm()->setProperty("groupPolicy", "mention_only");
    tab.editForm()->save();
    ASSERT_TRUE(pollUntil([&] { return !tab.editingId() && !tab.isMutating(); }, std::chrono::seconds(10)));
    const auto configs = runTask(api::Discord::channels()).channelConfigs;
    EXPECT_FALSE(configs.contains("77"));
    EXPECT_EQ(configs.value("9").agent, "Helper");
    EXPECT_EQ(configs.value("9").groupPolicy, "mention_only");

    runTask(tab.deleteConfig("10"));
    EXPECT_EQ(tab.rows().size(), 2);
}

TEST_F(DiscordStandIn, ChannelIdsGoToTheEngineAsOneSegment)
{
    DiscordChannelRoutingTabModel tab({});
    runTask(tab.addConfig("1/../x", engine::DiscordChannelConfig{}));
    ASSERT_EQ(tab.rows().size(), 1);
    EXPECT_EQ(tab.rows()[0].toMap().value("id"), "1/../x");
    runTask(tab.deleteConfig("1/../x"));
    EXPECT_TRUE(tab.rows().isEmpty());
}

TEST_F(DiscordStandIn, ScreenLoadsAgentsAndStartsEachTabAfresh)
{
    fault({{"method", "GET"}, {"path", "/api/agents"}, {"status", 200},
           {"body", QJsonArray{QJsonObject{{"id", "a1"}, {"name", "Helper"}}, QJsonObject{{"id", "a2"}}}}});
    DiscordChannelDetailModel screen;
    screen.setChannel(discordChannel());
    runTask(screen.loadAgents());
    EXPECT_EQ(screen.availableAgents().size(), 2);
    auto* general = qobject_cast<DiscordGeneralTabModel*>(screen.currentTab());
    ASSERT_TRUE(general);
    EXPECT_EQ(general->agentOptionList(), (QStringList{"Helper", "a2"}));
    general->setFieldValue("guild_id", "1");
    screen.setSelectedTab(2);
    EXPECT_TRUE(qobject_cast<DiscordBindingsTabModel*>(screen.currentTab()));
    screen.setSelectedTab(0);
    EXPECT_TRUE(qobject_cast<DiscordGeneralTabModel*>(screen.currentTab())->fieldValues().isEmpty());

    bool updated = false;
    screen.setOnUpdate([&updated]() -> QCoro::Task<> {
        updated = true;
        co_return;
    });
    runTask(screen.wizardCompleted());
    EXPECT_TRUE(updated);
}

TEST_F(DiscordStandIn, ViewsLoadWithoutWarnings)
{
    runTask(api::Bindings::create("helper", engine::BindingMatchRule{"discord", "123", {}, {}, {}, {}}));
    runTask(api::Discord::updateChannel("42", engine::DiscordChannelConfig{"Helper", {}, "all", {}, {}, {}, {}}));
    DiscordChannelDetailModel screen;
    screen.setChannel(discordChannel());
    for (int tab : {0, 1, 2}) {
        screen.setSelectedTab(tab);
        QmlScene scene(QSize(760, 600));
        ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Discord/DiscordChannelDetailView.qml"),
                                    {{"viewModel", QVariant::fromValue(&screen)}}))
            << tab;
        pollUntil([] { return false; }, std::chrono::milliseconds(300));
        if (auto* routing = qobject_cast<DiscordChannelRoutingTabModel*>(screen.currentTab())) {
            routing->setShowAddForm(true);
            routing->edit("42");
        }
        if (auto* bindings = qobject_cast<DiscordBindingsTabModel*>(screen.currentTab()))
            bindings->setShowAddForm(true);
        pollUntil([] { return false; }, std::chrono::milliseconds(300));
        scene.expectNoWarnings();
    }
}
