// Step 3 of the wizard against the engine stand-in: the server's channel
// list replacing the preset rows or not, manual mode on failure, the chips,
// and the step's view drawn offscreen from the same model.
#include "engine/client/MarrowbyAPI.h"
#include "integrations/discord/wizard/DiscordChannelsStepModel.h"
#include "integrations/discord/wizard/DiscordSetupWizardModel.h"
#include "support/MarrowbyProcess.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::discord;
namespace api = pellory::engine::MarrowbyAPI;

namespace {

class DiscordChannelsStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
        api::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
        state.setGuildId(" 123456789012345678\t");
        step.setState(&state);
    }

    QJsonObject call(const QByteArray& method, const QString& path, const QJsonObject& body = {})
    {
        QNetworkAccessManager network;
        QNetworkRequest request(engine.url(path));
        request.setRawHeader("Authorization", "Bearer " + engine.token());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
        pollUntil([reply] { return reply->isFinished(); }, std::chrono::seconds(10));
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

    void serverLists(const QJsonArray& channels) { call("POST", "/api/test/discord", {{"channels", channels}}); }

    QStringList guildRequests()
    {
        QStringList out;
        for (const QJsonValue& entry : call("GET", "/api/test/log").value("requests").toArray()) {
            const QString path = entry.toObject().value("path").toString();
            if (path.startsWith("/api/discord/guild/"))
                out.append(path);
        }
        return out;
    }

    QStringList names() const
    {
        QStringList out;
        for (const auto& channel : state.channels())
            out.append(channel.name + "=" + channel.channelId);
        return out;
    }

    MarrowbyProcess engine;
    DiscordWizardState state;
    DiscordChannelsStepModel step;
};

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

const QJsonArray twoChannels{QJsonObject{{"id", "111222333444555666"}, {"name", "general"}, {"position", 0}},
                             QJsonObject{{"id", "777888999000111222"}, {"name", "builds"}, {"position", 1}}};

} // namespace

TEST_F(DiscordChannelsStep, AListReplacesThePresetRowsAndTheTrimmedIdIsAsked)
{
    serverLists(twoChannels);
    runTask(step.fetchGuildChannels());
    EXPECT_EQ(guildRequests(), QStringList{"/api/discord/guild/123456789012345678/channels"});
    EXPECT_TRUE(step.pickingMode());
    EXPECT_FALSE(step.isLoadingGuildChannels());
    EXPECT_TRUE(state.channels().isEmpty());
    EXPECT_FALSE(step.showWarning());
    EXPECT_EQ(step.foundText(), "Found 2 channels in your server — select which ones the bot should manage.");
}

TEST_F(DiscordChannelsStep, AnyStoredIdKeepsEveryRowEvenBlanks)
{
    auto channels = state.channels();
    channels[2].channelId = "  ";
    state.setChannels(channels);
    serverLists(twoChannels);
    runTask(step.fetchGuildChannels());
    EXPECT_TRUE(step.pickingMode());
    EXPECT_EQ(state.channels().size(), 3);
    // Blank IDs do not count as channels with IDs.
    EXPECT_TRUE(step.showWarning());
}

TEST_F(DiscordChannelsStep, FailureOrEmptyListKeepsRowsInManualMode)
{
    // The stand-in has no Discord channel configured: the request fails.
    runTask(step.fetchGuildChannels());
    EXPECT_FALSE(step.pickingMode());
    EXPECT_EQ(state.channels().size(), 3);

    serverLists(QJsonArray());
    runTask(step.fetchGuildChannels());
    EXPECT_FALSE(step.pickingMode());
    EXPECT_EQ(state.channels().size(), 3);
    EXPECT_EQ(guildRequests().size(), 2);
}

TEST_F(DiscordChannelsStep, AnInvalidServerIdSendsNothing)
{
    serverLists(twoChannels);
    state.setGuildId("1234567890123456");
    runTask(step.fetchGuildChannels());
    EXPECT_TRUE(guildRequests().isEmpty());
    EXPECT_FALSE(step.pickingMode());
    EXPECT_EQ(state.channels().size(), 3);
}

TEST_F(DiscordChannelsStep, OneChannelKeepsThePluralWord)
{
    serverLists(QJsonArray{twoChannels[0]});
    runTask(step.fetchGuildChannels());
    EXPECT_EQ(step.foundText(), "Found 1 channels in your server — select which ones the bot should manage.");
    EXPECT_EQ(step.chips().size(), 1);
}

TEST_F(DiscordChannelsStep, ChipsToggleTheFirstMatchingRowAndReaddGetsANewId)
{
    serverLists(twoChannels);
    runTask(step.fetchGuildChannels());
    step.toggleGuildChannel("111222333444555666");
    ASSERT_EQ(state.channels().size(), 1);
    const QUuid first = state.channels()[0].id;
    EXPECT_EQ(names(), QStringList{"general=111222333444555666"});
    EXPECT_TRUE(step.chips()[0].toMap()["selected"].toBool());
    EXPECT_EQ(step.rows()[first.toString(QUuid::WithoutBraces)].toMap()["idLabel"].toString(), "11122233…");

    step.toggleGuildChannel("111222333444555666");
    EXPECT_TRUE(state.channels().isEmpty());
    step.toggleGuildChannel("111222333444555666");
    ASSERT_EQ(state.channels().size(), 1);
    EXPECT_NE(state.channels()[0].id, first);

    // Two rows with one ID typed by hand: each click removes only the first.
    step.addChannel();
    step.setChannelId(state.channels()[1].id.toString(), "111222333444555666");
    step.setChannelName(state.channels()[1].id.toString(), "typed");
    step.toggleGuildChannel("111222333444555666");
    EXPECT_EQ(names(), QStringList{"typed=111222333444555666"});
    EXPECT_TRUE(step.chips()[0].toMap()["selected"].toBool());
}

TEST_F(DiscordChannelsStep, RowsComeAndGoAndTheWarningFollows)
{
    EXPECT_TRUE(step.showWarning());
    const QString id = state.channels()[0].id.toString(QUuid::WithoutBraces);
    step.setChannelId(id, " 42 ");
    EXPECT_FALSE(step.showWarning());
    EXPECT_EQ(state.channelsWithIds().first().channelId, " 42 ");
    const QStringList before = step.rowIds();
    step.setChannelName(id, "renamed");
    EXPECT_EQ(step.rowIds(), before);
    step.addChannel();
    EXPECT_EQ(state.channels().last().groupPolicy, "all");
    EXPECT_TRUE(state.channels().last().channelId.isEmpty());
    for (const QString& row : step.rowIds())
        step.removeChannel(row);
    EXPECT_TRUE(state.channels().isEmpty());
    EXPECT_FALSE(step.showWarning());
}

TEST(DiscordChannelsStepLabel, CutsAfterEightCharactersAlways)
{
    EXPECT_EQ(DiscordChannelsStepModel::idLabel(""), "–");
    EXPECT_EQ(DiscordChannelsStepModel::idLabel("42"), "42…");
    EXPECT_EQ(DiscordChannelsStepModel::idLabel("12345678"), "12345678…");
    EXPECT_EQ(DiscordChannelsStepModel::idLabel("123456789"), "12345678…");
}

TEST_F(DiscordChannelsStep, TheViewPicksFromTheListAndFallsBackToTypedIds)
{
    serverLists(twoChannels);
    DiscordSetupWizardModel model;
    DiscordWizardState& wizard = *model.state();
    wizard.setGuildId("123456789012345678");
    wizard.setBotTestResult(DiscordWizardState::BotTestResult{true, "ok"});
    model.goForward();
    model.goForward();
    ASSERT_EQ(model.currentStep(), 3);
    QmlScene scene(QSize(700, 600));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Discord/wizard/DiscordWizardFrame.qml"),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    auto find = [&](const char* name) -> QObject* {
        return findItem(qobject_cast<QQuickItem*>(scene.rootObject()), QString::fromLatin1(name));
    };
    ASSERT_TRUE(pollUntil([&] { return find("pickingBox") && find("pickingBox")->property("visible").toBool(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(wizard.channels().isEmpty());
    EXPECT_FALSE(find("manualBanner")->property("visible").toBool());
    EXPECT_FALSE(find("wizardForward")->property("enabled").toBool());
    QObject* chip = find("chip-777888999000111222");
    ASSERT_NE(chip, nullptr);
    QMetaObject::invokeMethod(chip, "clicked");
    ASSERT_TRUE(pollUntil([&] { return find("channelIdLabel") != nullptr; }, std::chrono::seconds(5)));
    EXPECT_EQ(find("channelIdLabel")->property("text").toString(), "77788899…");
    EXPECT_TRUE(find("wizardForward")->property("enabled").toBool());

    // Leaving and coming back fetches again; a row with an ID survives it.
    model.goBack();
    call("POST", "/api/test/discord", {});
    model.goForward();
    ASSERT_TRUE(pollUntil([&] { return find("manualBanner") && find("manualBanner")->property("visible").toBool()
                                        && find("channelIdField"); },
                          std::chrono::seconds(10)));
    EXPECT_EQ(wizard.channels().size(), 1);
    EXPECT_EQ(find("channelIdField")->property("text").toString(), "777888999000111222");
    scene.expectNoWarnings();
}
