// The focus, notification, privacy and provider-key panes: their models on a
// real settings file, a recording notification backend and analytics
// transport, and the engine stand-in; the panes rendered offscreen.
#include "core/settings/Settings.h"
#include "engine/client/MarrowbyAPI.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/notifications/NotificationCenter.h"
#include "settings/ProviderKeysViewModel.h"
#include "settings/SettingsPaneModels.h"
#include "state/AnalyticsService.h"
#include "state/NotificationProfileManager.h"
#include "support/MarrowbyProcess.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace pellory;
using namespace pellory::settings;
using namespace pellory::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Walks the visual tree too: Repeater delegates are not QObject children of the root.
QQuickItem* findIn(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findIn(child, name))
            return found;
    return nullptr;
}

QQuickItem* findItem(QmlScene& scene, const QString& name)
{
    if (auto* found = scene.rootObject()->findChild<QQuickItem*>(name))
        return found;
    return findIn(scene.rootItem(), name);
}

bool isShown(QQuickItem* item)
{
    return item && item->isVisible() && item->opacity() > 0;
}

void clickItem(QmlScene& scene, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::KeyboardModifiers(), centre.toPoint());
}

int sendToEngine(const MarrowbyProcess& engine, const QByteArray& method, const QString& path, const QJsonObject& body)
{
    QNetworkAccessManager network;
    QNetworkRequest request(engine.url(path));
    request.setRawHeader("Authorization", "Bearer " + engine.token());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson());
    pollUntil([reply] { return reply->isFinished(); }, 20s);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

} // namespace

TEST(FocusSettings, DefaultsZerosAndWholeNumbers)
{
    ScratchDir dir;
    Settings store(dir.filePath(u"app.ini"_s));
    FocusSettingsModel model;
    model.setSettings(&store);
    model.load();
    EXPECT_EQ(model.property("workMinutes").toDouble(), 25);
    EXPECT_EQ(model.property("shortBreakMinutes").toDouble(), 5);
    EXPECT_EQ(model.property("longBreakMinutes").toDouble(), 15);
    EXPECT_EQ(model.property("sessionsBeforeLongBreak").toDouble(), 4);
    EXPECT_FALSE(model.property("autoStartBreaks").toBool());
    EXPECT_FALSE(model.property("autoStartWork").toBool());
    EXPECT_TRUE(model.property("showTimerInMenuBar").toBool());

    model.setProperty("workMinutes", 50.0);
    model.save();
    EXPECT_EQ(store.find<QJsonValue>(u"focusWorkMinutes"_s), QJsonValue(50));
    EXPECT_EQ(store.find<int>(u"focusSessionsBeforeLong"_s), 4);
    EXPECT_EQ(store.find<bool>(u"focusShowMenuBar"_s), true);
    EXPECT_EQ(store.find<bool>(u"focusAutoStartWork"_s), false);

    store.setValue<int>(u"focusWorkMinutes"_s, 0);
    FocusSettingsModel reopened;
    reopened.setSettings(&store);
    reopened.load();
    EXPECT_EQ(reopened.property("workMinutes").toDouble(), 25) << "a stored 0 keeps the default";
}

TEST(FocusSettings, TheSlidersReachBothEnds)
{
    ScratchDir dir;
    Settings::setAppFilePath(dir.filePath(u"app.ini"_s));
    QmlScene scene(QSize(700, 900));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Settings/FocusSettingsView.qml"_s)));
    const struct {
        const char* name;
        double from;
        double to;
    } rows[] = {{"focusWorkMinutes", 5, 90}, {"focusShortBreakMinutes", 1, 30}, {"focusLongBreakMinutes", 5, 60},
                {"focusSessionsBeforeLong", 2, 8}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QQuickItem* control = findItem(scene, QString::fromLatin1(row.name));
        ASSERT_NE(control, nullptr);
        auto* slider = findIn(control, u"slider"_s);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->property("from").toDouble(), row.from);
        EXPECT_EQ(slider->property("to").toDouble(), row.to);
        EXPECT_EQ(slider->property("stepSize").toDouble(), 1.0);
    }
    auto valueText = [&](const char* name) {
        return findIn(findItem(scene, QString::fromLatin1(name)), u"valueText"_s)->property("text").toString();
    };
    EXPECT_EQ(valueText("focusWorkMinutes"), u"25 min"_s);
    EXPECT_EQ(valueText("focusSessionsBeforeLong"), u"4 sessions"_s);
    scene.expectNoWarnings();
    Settings::setAppFilePath({});
}

class NotificationPane : public ::testing::Test {
protected:
    NotificationPane()
    {
        model.setManager(&manager);
        model.setCenter(&center);
    }
    ScratchDir dir;
    Settings store{dir.filePath(u"app.ini"_s)};
    NotificationProfileManager manager{&store};
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center{&backend};
    NotificationSettingsModel model;
};

TEST_F(NotificationPane, TheBriefingSwitchReplacesTheDailyReminder)
{
    model.setMorningBriefing(true);
    ASSERT_TRUE(pollUntil([&] { return center.pendingRequests().size() == 1; }));
    EXPECT_EQ(center.pendingRequests().first().identifier, u"pellory.morningBriefing.daily"_s);
    EXPECT_EQ(center.pendingRequests().first().trigger->hour, 9);

    model.setMorningBriefing(false);
    ASSERT_TRUE(pollUntil([&] { return center.pendingRequests().isEmpty(); }));
    EXPECT_EQ(store.find<bool>(u"morningBriefingEnabled"_s), false);

    backend.available = false;
    model.setMorningBriefing(true);
    QTest::qWait(50);
    EXPECT_TRUE(model.morningBriefingEnabled());
    EXPECT_TRUE(center.pendingRequests().isEmpty()) << "denied: stored, nothing scheduled";
}

TEST_F(NotificationPane, TheRowsFollowTheManager)
{
    QmlScene scene(QSize(700, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Settings/NotificationSettingsView.qml"_s),
                                {{"model", QVariant::fromValue(&model)}}));
    auto checkmarkOf = [&](const char* profile) {
        return findIn(findItem(scene, u"profile_"_s + QLatin1String(profile)), u"checkmark"_s);
    };
    EXPECT_TRUE(isShown(checkmarkOf("normal")));
    manager.setCurrentProfile(NotificationProfile::deepWork); // as from the menu bar
    EXPECT_TRUE(isShown(checkmarkOf("deepWork")));
    EXPECT_FALSE(isShown(checkmarkOf("normal")));
    clickItem(scene, findItem(scene, u"profile_full"_s));
    EXPECT_EQ(manager.currentProfile(), NotificationProfile::full);
    EXPECT_EQ(store.find<QString>(u"notificationProfile"_s), u"full"_s);
    scene.expectNoWarnings();
}

TEST(PrivacyPane, OptOutIsTheLastEventAndOptInTheFirst)
{
    ScratchDir dir;
    Settings store(dir.filePath(u"app.ini"_s));
    analytics::AnalyticsClient client;
    auto transport = std::make_shared<analytics::RecordingTransport>();
    client.setTransport(transport);
    client.setEndpoint(QUrl(u"http://127.0.0.1:1/signals"_s));
    client.configure(u"app"_s);
    client.initialize();
    AnalyticsService service(&store, client);
    PrivacySettingsModel model;
    model.setService(&service, &client);
    EXPECT_TRUE(model.isEnabled()) << "on when nothing is stored";

    model.setOptIn(false);
    ASSERT_EQ(transport->signals_.size(), 1);
    EXPECT_EQ(transport->signals_.last().name, u"analytics_opted_out"_s);
    EXPECT_EQ(store.find<bool>(u"tollan.analyticsEnabled"_s), false);
    service.send(u"screen_viewed"_s);
    model.setOptIn(false);
    EXPECT_EQ(transport->signals_.size(), 1) << "nothing while off";

    model.setOptIn(true);
    ASSERT_EQ(transport->signals_.size(), 2);
    EXPECT_EQ(transport->signals_.last().name, u"analytics_opted_in"_s);
    EXPECT_EQ(store.find<bool>(u"tollan.analyticsEnabled"_s), true);
    EXPECT_EQ(PrivacySettingsModel::trackedItems().size(), 5);
    EXPECT_EQ(PrivacySettingsModel::neverTrackedItems().size(), 6);
}

class ProviderKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
        engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    }
    void TearDown() override
    {
        engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
    }
    // `count` covers the client's own retries of idempotent requests.
    void fault(const QString& method, const QString& path, int status, const QJsonValue& body, int count = 1)
    {
        ASSERT_EQ(sendToEngine(engine, "POST", u"/api/test/faults"_s,
                               {{"method", method}, {"path", path}, {"status", status}, {"body", body}, {"count", count}}),
                  201);
    }
    void clearFaults() { sendToEngine(engine, "DELETE", u"/api/test/faults"_s, {}); }
    QVariantMap card(const QString& id) const
    {
        for (const auto& row : vm.providerList())
            if (row.toMap().value(u"id"_s) == id)
                return row.toMap();
        return {};
    }
    MarrowbyProcess engine;
    ProviderKeysViewModel vm;
};

TEST_F(ProviderKeys, BadgesFollowTheEngine)
{
    runTask(vm.load());
    ASSERT_EQ(vm.providerCount(), 2);
    EXPECT_EQ(card(u"ollama"_s).value(u"badge"_s), u"NO KEY NEEDED"_s);
    EXPECT_EQ(card(u"ollama"_s).value(u"area"_s), u"local"_s);
    EXPECT_EQ(vm.urlInputs().value(u"ollama"_s), u"http://localhost:11434/v1"_s) << "a local base URL is copied in";
    EXPECT_EQ(card(u"anthropic"_s).value(u"badge"_s), u"NOT SET"_s);
    EXPECT_EQ(card(u"anthropic"_s).value(u"keyPlaceholder"_s), u"Enter ANTHROPIC_API_KEY"_s);

    vm.setKeyInput(u"anthropic"_s, u"   "_s); // spaces are sent as typed
    runTask(vm.saveKey(u"anthropic"_s));
    EXPECT_EQ(card(u"anthropic"_s).value(u"badge"_s), u"CONFIGURED"_s);
    EXPECT_EQ(card(u"anthropic"_s).value(u"area"_s), u"configured"_s);
    EXPECT_TRUE(vm.keyInputs().value(u"anthropic"_s).isEmpty());
    EXPECT_FALSE(vm.isSavingKey(u"anthropic"_s));

    runTask(vm.removeKey(u"anthropic"_s));
    EXPECT_EQ(card(u"anthropic"_s).value(u"badge"_s), u"NOT SET"_s);
}

TEST_F(ProviderKeys, TestAnswersBecomeStatusLines)
{
    fault(u"POST"_s, u"/api/providers/anthropic/test"_s, 200, QJsonObject{{"status", "ok"}});
    runTask(vm.test(u"anthropic"_s));
    EXPECT_EQ(vm.testResults().value(u"anthropic"_s), u"✓ 0ms"_s);
    fault(u"POST"_s, u"/api/providers/anthropic/test"_s, 200, QJsonObject{{"status", "OK"}});
    runTask(vm.test(u"anthropic"_s));
    EXPECT_EQ(vm.testResults().value(u"anthropic"_s), u"✗ failed"_s);
    fault(u"POST"_s, u"/api/providers/anthropic/test"_s, 200,
          QJsonObject{{"status", "error"}, {"error", "invalid x-api-key"}});
    runTask(vm.test(u"anthropic"_s));
    EXPECT_EQ(vm.testResults().value(u"anthropic"_s), u"✗ invalid x-api-key"_s);
    runTask(vm.test(u"anthropic"_s)); // the stand-in's own answer: 1 ms
    EXPECT_EQ(vm.testResults().value(u"anthropic"_s), u"✓ 1ms"_s);
    fault(u"POST"_s, u"/api/providers/anthropic/test"_s, 500, u"boom"_s, 10);
    runTask(vm.test(u"anthropic"_s));
    EXPECT_TRUE(vm.testResults().value(u"anthropic"_s).startsWith(u"✗ Marrowby API error 500"_s))
        << vm.testResults().value(u"anthropic"_s).toStdString();
    EXPECT_EQ(ProviderKeysViewModel::statusTone(u"✓ 3ms"_s), u"success"_s);
    EXPECT_EQ(ProviderKeysViewModel::statusTone(u"Testing..."_s), u"secondary"_s);
    EXPECT_EQ(ProviderKeysViewModel::statusTone(u"Save failed"_s), u"danger"_s);
}

TEST_F(ProviderKeys, AFailedSaveKeepsTheKeyAndItsLine)
{
    runTask(vm.load());
    fault(u"POST"_s, u"/api/providers/anthropic/key"_s, 500, u"down"_s);
    vm.setKeyInput(u"anthropic"_s, u"sk-1"_s);
    runTask(vm.saveKey(u"anthropic"_s));
    EXPECT_EQ(vm.testResults().value(u"anthropic"_s), u"Save failed"_s);
    EXPECT_EQ(vm.keyInputs().value(u"anthropic"_s), u"sk-1"_s);
    runTask(vm.saveKey(u"anthropic"_s));
    EXPECT_EQ(card(u"anthropic"_s).value(u"badge"_s), u"CONFIGURED"_s);
    EXPECT_EQ(vm.testResults().value(u"anthropic"_s), u"Save failed"_s) << "only a test replaces the line";

    fault(u"PUT"_s, u"/api/providers/ollama/url"_s, 500, u"down"_s, 10);
    runTask(vm.saveURL(u"ollama"_s));
    EXPECT_EQ(vm.testResults().value(u"ollama"_s), u"URL save failed"_s);
    clearFaults();
    vm.setKeyInput(u"ollama"_s, QString());
    runTask(vm.saveKey(u"ollama"_s)); // empty: nothing is sent
    EXPECT_FALSE(vm.isSavingKey(u"ollama"_s));
}

TEST_F(ProviderKeys, AScriptedListShowsReachability)
{
    fault(u"GET"_s, u"/api/providers"_s, 200,
          QJsonObject{{"providers", QJsonArray{QJsonObject{{"id", "lm"}, {"auth_status", "not_required"},
                                                           {"is_local", true}, {"reachable", false}, {"latency_ms", 12.7}},
                                               QJsonObject{{"id", "up"}, {"auth_status", "not_required"},
                                                           {"is_local", true}, {"reachable", true}, {"latency_ms", 12.7}},
                                               QJsonObject{{"id", "remote"}, {"auth_status", "not_required"}}}}});
    runTask(vm.load());
    EXPECT_EQ(card(u"lm"_s).value(u"latencyText"_s), QString()) << "no latency when unreachable";
    EXPECT_FALSE(card(u"lm"_s).value(u"reachable"_s).toBool());
    EXPECT_EQ(card(u"up"_s).value(u"latencyText"_s), u"(12ms)"_s);
    EXPECT_EQ(card(u"remote"_s).value(u"area"_s), QString());
    EXPECT_EQ(card(u"lm"_s).value(u"urlPlaceholder"_s), u"http://localhost:8080/v1"_s);

    fault(u"GET"_s, u"/api/providers"_s, 500, u"down"_s, 10);
    runTask(vm.load());
    EXPECT_EQ(vm.providerCount(), 0);
    clearFaults();
}

TEST_F(ProviderKeys, CancellingTheRemovalSendsNothing)
{
    vm.setKeyInput(u"anthropic"_s, u"sk-live"_s);
    runTask(vm.saveKey(u"anthropic"_s));
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Settings/ProviderKeysView.qml"_s),
                                {{"vm", QVariant::fromValue(&vm)}}));
    ASSERT_TRUE(pollUntil([&] { return findItem(scene, u"card_anthropic"_s) && !vm.isLoading(); }));
    auto* remove = findIn(findItem(scene, u"card_anthropic"_s), u"removeButton"_s);
    clickItem(scene, remove);
    QQuickItem* cancel = findItem(scene, u"cancelButton"_s);
    ASSERT_TRUE(pollUntil([&] { return isShown(cancel); }, 5s));
    EXPECT_EQ(findItem(scene, u"confirmMessage"_s)->property("text").toString(),
              u"Remove the API key for Anthropic? Agents can no longer use this provider until a new key is saved."_s);
    clickItem(scene, cancel);
    ASSERT_TRUE(pollUntil([&] { return !isShown(cancel); }, 5s));
    QTest::qWait(200);
    runTask(vm.load());
    EXPECT_EQ(card(u"anthropic"_s).value(u"badge"_s), u"CONFIGURED"_s);

    // A failed removal keeps the provider configured and says so.
    fault(u"DELETE"_s, u"/api/providers/anthropic/key"_s, 500, u"down"_s, 10);
    runTask(vm.removeKey(u"anthropic"_s));
    EXPECT_EQ(vm.testResults().value(u"anthropic"_s), u"Remove failed"_s);
    EXPECT_EQ(card(u"anthropic"_s).value(u"badge"_s), u"CONFIGURED"_s);
    scene.expectNoWarnings();
}

TEST(PrivacyPane, ListsBothSetsInTheirColours)
{
    ScratchDir dir;
    Settings store(dir.filePath(u"app.ini"_s));
    analytics::AnalyticsClient client;
    AnalyticsService service(&store, client);
    PrivacySettingsModel model;
    model.setService(&service, &client);
    QmlScene scene(QSize(900, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Settings/PrivacySettingsView.qml"_s),
                                {{"model", QVariant::fromValue(&model)}}));
    auto rowsOf = [&](const char* list) {
        int rows = 0;
        for (QQuickItem* child : findItem(scene, QString::fromLatin1(list))->childItems())
            rows += child->inherits("QQuickRowLayout") ? 1 : 0;
        return rows;
    };
    EXPECT_EQ(rowsOf("trackedList"), 5);
    EXPECT_EQ(rowsOf("neverTrackedList"), 6);
    EXPECT_TRUE(findItem(scene, u"analyticsToggle"_s)->property("checked").toBool());
    scene.expectNoWarnings();
}
