#include "platform/analytics/AnalyticsClient.h"
#include "platform/instance/SingleInstance.h"
#include "platform/notifications/NotificationCenter.h"
#include "support/FakeHttpServer.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QProcess>
#include <QTest>
#include <QUuid>

using namespace pellory;
using pellory::test::FakeHttpServer;

namespace {

using notifications::CalendarTrigger;
using notifications::NotificationCenter;
using notifications::NotificationContent;
using notifications::NotificationRequest;
using notifications::RecordingNotificationBackend;

QDateTime local(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

} // namespace

TEST(NotificationTriggers, DailyAndWeeklyNextFireDates)
{
    const CalendarTrigger daily{std::nullopt, 9, 0, true};
    EXPECT_EQ(daily.nextFireDate(local(2025, 3, 4, 8, 59)), local(2025, 3, 4, 9, 0));
    EXPECT_EQ(daily.nextFireDate(local(2025, 3, 4, 9, 0)), local(2025, 3, 5, 9, 0));
    const CalendarTrigger sunday{1, 20, 0, true};
    // 2025-03-04 is a Tuesday; the next Sunday is the 9th.
    EXPECT_EQ(sunday.nextFireDate(local(2025, 3, 4, 12, 0)), local(2025, 3, 9, 20, 0));
    EXPECT_EQ(sunday.nextFireDate(local(2025, 3, 9, 19, 59)), local(2025, 3, 9, 20, 0));
    EXPECT_EQ(sunday.nextFireDate(local(2025, 3, 9, 20, 0)), local(2025, 3, 16, 20, 0));
}

TEST(NotificationCenterTest, ScheduledRequestsFireRepeatAndCanBeRemoved)
{
    auto* backend = new RecordingNotificationBackend;
    NotificationCenter center(backend);
    QDateTime now = local(2025, 3, 4, 8, 0);
    center.setClock([&] { return now; });
    NotificationContent content;
    content.title = "Good morning";
    center.add(NotificationRequest{"daily", content, CalendarTrigger{std::nullopt, 9, 0, true}});
    center.add(NotificationRequest{"daily", content, CalendarTrigger{std::nullopt, 9, 0, true}}); // replaces
    ASSERT_EQ(center.pendingRequests().size(), 1);

    now = local(2025, 3, 4, 9, 0);
    center.fireDueRequests();
    ASSERT_EQ(backend->shown.size(), 1);
    EXPECT_EQ(backend->shown[0].content.title, "Good morning");
    EXPECT_EQ(center.nextFireDate("daily"), local(2025, 3, 5, 9, 0));

    center.removePendingNotificationRequests({"daily"});
    now = local(2025, 3, 5, 9, 0);
    center.fireDueRequests();
    EXPECT_EQ(backend->shown.size(), 1);

    // Without a trigger it shows at once.
    center.add(NotificationRequest{"now", content, std::nullopt});
    EXPECT_EQ(backend->shown.size(), 2);
    EXPECT_TRUE(center.pendingRequests().isEmpty());
}

TEST(NotificationCenterTest, ActionsOfACategoryComeBackAsResponses)
{
    auto* backend = new RecordingNotificationBackend;
    NotificationCenter center(backend);
    center.setNotificationCategories({{"AGENT_APPROVAL", {{"APPROVAL_APPROVE", "Approve", true, false, false}}}});
    NotificationContent content;
    content.categoryIdentifier = "AGENT_APPROVAL";
    content.userInfo = {{"approvalId", "apr-1"}};
    center.add(NotificationRequest{"approval", content, std::nullopt});
    ASSERT_EQ(backend->shown.size(), 1);
    ASSERT_EQ(backend->shown[0].actions.size(), 1);

    QSignalSpy responses(&center, &NotificationCenter::responseReceived);
    backend->invoke(backend->shown[0].id, "APPROVAL_APPROVE");
    backend->invoke(backend->shown[0].id, "default");
    backend->invoke(999, "APPROVAL_APPROVE"); // not ours
    ASSERT_EQ(responses.count(), 2);
    const auto first = responses[0][0].value<notifications::NotificationResponse>();
    EXPECT_EQ(first.actionIdentifier, "APPROVAL_APPROVE");
    EXPECT_EQ(first.userInfo.value("approvalId"), "apr-1");
    EXPECT_EQ(responses[1][0].value<notifications::NotificationResponse>().actionIdentifier,
              NotificationCenter::defaultActionIdentifier);
}

TEST(NotificationCenterTest, AuthorisationFollowsTheDesktop)
{
    auto* backend = new RecordingNotificationBackend;
    NotificationCenter center(backend);
    std::optional<bool> granted;
    center.requestAuthorization([&](bool answer) { granted = answer; });
    EXPECT_FALSE(granted.has_value()); // answered later, like the system does
    QTest::qWait(20);
    EXPECT_EQ(granted, true);
    backend->available = false;
    center.requestAuthorization([&](bool answer) { granted = answer; });
    QTest::qWait(20);
    EXPECT_EQ(granted, false);
}

TEST(SingleInstanceTest, ASecondStartHandsItsLinksToTheFirst)
{
    pellory::test::ScratchDir scratch;
    const QString name = scratch.filePath("pellory.socket");
    instance::SingleInstance first(name);
    ASSERT_EQ(first.claim({}), instance::SingleInstance::Role::primary);
    QSignalSpy urls(&first, &instance::SingleInstance::urlsReceived);
    QSignalSpy activations(&first, &instance::SingleInstance::activationRequested);

    instance::SingleInstance second(name);
    EXPECT_EQ(second.claim({"pellory://oauth/github/callback?code=1", "pellory://section/dashboard"}),
              instance::SingleInstance::Role::forwarded);
    ASSERT_TRUE(urls.wait(5000));
    EXPECT_EQ(urls[0][0].toStringList(),
              (QStringList{"pellory://oauth/github/callback?code=1", "pellory://section/dashboard"}));
    EXPECT_EQ(activations.count(), 1);
}

TEST(SingleInstanceTest, ALeftoverSocketFileIsTakenOver)
{
    pellory::test::ScratchDir scratch;
    const QString name = scratch.filePath("stale.socket");
    QFile stale(name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    instance::SingleInstance first(name);
    EXPECT_EQ(first.claim({}), instance::SingleInstance::Role::primary);
}

TEST(AnalyticsClientTest, SignalsLeaveOnlyWithAnEndpointAndAfterInitialising)
{
    FakeHttpServer collector;
    collector.on("/collect", FakeHttpServer::Response::json(200, "{}"));
    analytics::AnalyticsClient client;
    client.setEndpoint(QUrl());
    client.configure("APP-ID");
    client.initialize();
    client.signal("app_launched", {{"arch", "intel"}});
    QTest::qWait(100);
    EXPECT_TRUE(collector.requests().isEmpty()); // no endpoint: dropped

    analytics::AnalyticsClient uninitialised;
    uninitialised.setEndpoint(collector.url("/collect"));
    uninitialised.signal("app_launched");
    QTest::qWait(100);
    EXPECT_TRUE(collector.requests().isEmpty());

    client.setEndpoint(collector.url("/collect"));
    client.signal("section_viewed", {{"section", "github"}});
    QSignalSpy received(&collector, &FakeHttpServer::requestReceived);
    ASSERT_TRUE(received.count() > 0 || received.wait(5000));
    const QJsonObject body = QJsonDocument::fromJson(collector.requests().first().body).object();
    EXPECT_EQ(body.value("appId").toString(), "APP-ID");
    EXPECT_EQ(body.value("signal").toString(), "section_viewed");
    EXPECT_EQ(body.value("parameters").toObject().value("section").toString(), "github");
}

namespace {

// A notification server on a private bus that answers Notify only when told to.
class HeldNotificationServer : public QDBusVirtualObject {
public:
    QList<QDBusMessage> held;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        if (message.member() != QLatin1String("Notify"))
            return false;
        message.setDelayedReply(true);
        held.append(message);
        return true;
    }
};

} // namespace

TEST(NotificationCenterTest, DesktopNotificationsNeverWaitForTheServer)
{
    // A real bus daemon of our own, so the test needs no desktop session.
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    if (!daemon.waitForStarted(10000))
        GTEST_SKIP() << "dbus-daemon is not available";
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.canReadLine(); }, 10000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    const QString tag = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QDBusConnection serverBus = QDBusConnection::connectToBus(address, QStringLiteral("server-") + tag);
        QDBusConnection clientBus = QDBusConnection::connectToBus(address, QStringLiteral("client-") + tag);
        ASSERT_TRUE(serverBus.isConnected());
        ASSERT_TRUE(clientBus.isConnected());
        HeldNotificationServer server;
        ASSERT_TRUE(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        ASSERT_TRUE(serverBus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &server));

        auto* backend = new notifications::DBusNotificationBackend(clientBus);
        NotificationCenter center(backend);
        EXPECT_TRUE(backend->isAvailable());
        center.setNotificationCategories({{"AGENT_APPROVAL", {{"APPROVAL_APPROVE", "Approve", true, false, false}}}});
        NotificationContent content;
        content.title = "Approval needed";
        content.categoryIdentifier = "AGENT_APPROVAL";
        content.userInfo = {{"approvalId", "apr-7"}};
        QSignalSpy delivered(&center, &NotificationCenter::delivered);
        center.add(NotificationRequest{"approval", content, std::nullopt});
        // Delivered while the server still holds its answer.
        EXPECT_EQ(delivered.count(), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.held.size() == 1; }, 10000));
        EXPECT_EQ(server.held[0].arguments().value(3).toString(), "Approval needed");

        serverBus.send(server.held[0].createReply(QVariant::fromValue(quint32(42))));
        QSignalSpy responses(&center, &NotificationCenter::responseReceived);
        const auto invoke = [&](quint32 id, const QString& key) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                             QStringLiteral("org.freedesktop.Notifications"),
                                                             QStringLiteral("ActionInvoked"));
            signal << id << key;
            serverBus.send(signal);
        };
        invoke(7, QStringLiteral("APPROVAL_APPROVE")); // another application's notification
        invoke(42, QStringLiteral("APPROVAL_APPROVE"));
        // Signals arrive in order: the foreign one has been seen by now.
        ASSERT_TRUE(QTest::qWaitFor([&] { return responses.count() >= 1; }, 10000));
        ASSERT_EQ(responses.count(), 1);
        const auto response = responses[0][0].value<notifications::NotificationResponse>();
        EXPECT_EQ(response.actionIdentifier, "APPROVAL_APPROVE");
        EXPECT_EQ(response.userInfo.value("approvalId"), "apr-7");
        serverBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("server-") + tag);
    QDBusConnection::disconnectFromBus(QStringLiteral("client-") + tag);
    daemon.terminate();
    daemon.waitForFinished(5000);
}
