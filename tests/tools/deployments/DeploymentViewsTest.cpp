#include "tools/deployments/DeploymentBoard.h"
#include "tools/deployments/DeploymentPresentation.h"

#include "core/settings/Settings.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/NotificationProfileManager.h"
#include "ui/design/UrlOpener.h"

#include "support/FakeHttpServer.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>

using namespace pellory;
using namespace pellory::deployments;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

ConnectedDeployment entry(const QString& id, DeploymentPlatform platform, DeploymentStatus status,
                          const QString& url = u"https://app.example.test"_s)
{
    ConnectedDeployment d;
    d.id = id;
    d.platform = platform;
    d.projectName = u"app-"_s + id;
    d.url = url;
    d.currentStatus = status;
    d.uptimePercent = 99.9;
    return d;
}

// Walks the visual tree, where repeated delegates live.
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

QQuickItem* itemOf(const test::QmlScene& scene, const QString& name)
{
    return findItem(scene.rootItem(), name);
}

QString textOf(const test::QmlScene& scene, const QString& name)
{
    QQuickItem* item = itemOf(scene, name);
    return item ? item->property("text").toString() : u"<missing>"_s;
}

} // namespace

TEST(DeploymentPresentation, UptimeShowsOneDecimalAndItsColourFollowsTheValue)
{
    const std::tuple<double, const char*, const char*> cases[] = {
        {99.5, "99.5%", "hvSuccess"}, {99.44, "99.4%", "hvWarning"}, {99.46, "99.5%", "hvWarning"},
        {100, "100.0%", "hvSuccess"}, {0, "0.0%", "hvWarning"},
    };
    for (const auto& [value, text, color] : cases) {
        EXPECT_EQ(uptimeText(value), QString::fromLatin1(text)) << value;
        EXPECT_EQ(uptimeColor(value), QString::fromLatin1(color)) << value;
    }
    EXPECT_TRUE(deploymentRow(entry(u"a"_s, DeploymentPlatform::other, DeploymentStatus::live)).value(u"uptimeShown"_s).toBool());
    ConnectedDeployment none = entry(u"a"_s, DeploymentPlatform::other, DeploymentStatus::live);
    none.uptimePercent = 0;
    EXPECT_FALSE(deploymentRow(none).value(u"uptimeShown"_s).toBool());
}

TEST(DeploymentPresentation, HttpsIsRemovedEverywhereAndOnlyWebAddressesOpen)
{
    EXPECT_EQ(shortUrl(u"https://a.example.test/?next=https://b.example.test"_s), u"a.example.test/?next=b.example.test"_s);
    EXPECT_EQ(shortUrl(u"http://plain.example.test"_s), u"http://plain.example.test"_s);
    EXPECT_EQ(shortUrl(QString()), QString());
    EXPECT_TRUE(canOpen(u"https://a.example.test"_s));
    EXPECT_TRUE(canOpen(u"http://a.example.test"_s));
    EXPECT_FALSE(canOpen(u"javascript:alert(1)"_s));
    EXPECT_FALSE(canOpen(u"file:///etc/passwd"_s));
    EXPECT_FALSE(canOpen(QString()));
}

TEST(DeploymentPresentation, StatusAndPlatformPresentation)
{
    EXPECT_EQ(statusLabel(DeploymentStatus::unknown), u"Unknown"_s);
    EXPECT_EQ(statusSymbol(DeploymentStatus::unknown), u"questionmark.circle"_s);
    EXPECT_EQ(statusColor(DeploymentStatus::unknown), u"secondaryLabel"_s);
    EXPECT_EQ(statusColor(DeploymentStatus::deploying), u"hvWarning"_s);
    EXPECT_EQ(platformSymbolName(DeploymentPlatform::render), u"cloud"_s);
    EXPECT_EQ(platformDisplayName(DeploymentPlatform::other), u"Other"_s);
    EXPECT_EQ(recentErrorsText(1), u"1 recent error"_s);
    EXPECT_EQ(recentErrorsText(2), u"2 recent errors"_s);
}

TEST(DeploymentPresentation, PlatformSummariesSortByLabelAndCountLiveAndDown)
{
    using P = DeploymentPlatform;
    using S = DeploymentStatus;
    const QList<ConnectedDeployment> list = {
        entry(u"1"_s, P::vercel, S::live),    entry(u"2"_s, P::railway, S::live), entry(u"3"_s, P::other, S::unknown),
        entry(u"4"_s, P::render, S::live),    entry(u"5"_s, P::render, S::down),  entry(u"6"_s, P::render, S::deploying),
        entry(u"7"_s, P::vercel, S::live),
    };
    const QList<PlatformSummary> expected = {
        {P::other, 1, 0, 0}, {P::railway, 1, 1, 0}, {P::render, 3, 1, 1}, {P::vercel, 2, 2, 0}};
    EXPECT_EQ(platformSummaries(list), expected);
    EXPECT_TRUE(platformSummaries({}).isEmpty());
}

namespace {

class DeploymentViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeploymentService::Dependencies deps;
        deps.settings = &settings;
        deps.profiles = &profiles;
        deps.center = [this] { return &center; };
        deps.startPolling = false;
        service = std::make_unique<DeploymentService>(deps);
        DeploymentBoard::setService(service.get());
        UrlOpener::shared().setBrowser([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        DeploymentBoard::setService(nullptr);
        UrlOpener::shared().setBrowser({});
    }

    test::ScratchDir dir;
    Settings settings{dir.filePath(u"app.ini"_s)};
    NotificationProfileManager profiles{&settings};
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center{&backend};
    std::unique_ptr<DeploymentService> service;
    QList<QUrl> opened;
};

} // namespace

TEST_F(DeploymentViews, OverviewCountsAndCheckAllRequestsEveryEntry)
{
    test::FakeHttpServer server;
    server.on("/up", test::FakeHttpServer::Response::text(200, "ok"));
    service->setDeployments({entry(u"a"_s, DeploymentPlatform::vercel, DeploymentStatus::live, server.url(u"/up"_s).toString()),
                             entry(u"b"_s, DeploymentPlatform::render, DeploymentStatus::live, server.url(u"/up"_s).toString()),
                             entry(u"c"_s, DeploymentPlatform::other, DeploymentStatus::down, server.url(u"/up"_s).toString())});
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Deployments/DeploymentOverviewWidget.qml"_s)));
    EXPECT_EQ(textOf(scene, u"count_Live"_s), u"2"_s);
    EXPECT_EQ(textOf(scene, u"count_Down"_s), u"1"_s);
    EXPECT_EQ(textOf(scene, u"count_Deploying"_s), u"0"_s);
    DeploymentBoard* board = DeploymentBoard::create(nullptr, nullptr);
    board->checkAllDeployments();
    board->checkAllDeployments(); // a second press runs a second pass
    ASSERT_TRUE(test::pollUntil([&] { return server.requests().size() == 6; }, 10s));
    ASSERT_TRUE(test::pollUntil([&] { return service->statusSummary() == u"All systems operational"_s; }, 5s));
}

TEST_F(DeploymentViews, EmptyCardsOfferTheRadar)
{
    DeploymentBoard* board = DeploymentBoard::create(nullptr, nullptr);
    EXPECT_TRUE(board->isEmpty());
    EXPECT_EQ(board->statusSummary(), u"No deployments connected"_s);
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Deployments/CrossPlatformDeployCard.qml"_s)));
    EXPECT_TRUE(itemOf(scene, u"addDeployment"_s)->isVisible());
}

TEST_F(DeploymentViews, CrossPlatformCardListsPlatformsInLabelOrder)
{
    service->setDeployments({entry(u"a"_s, DeploymentPlatform::vercel, DeploymentStatus::live),
                             entry(u"b"_s, DeploymentPlatform::railway, DeploymentStatus::down),
                             entry(u"c"_s, DeploymentPlatform::other, DeploymentStatus::unknown)});
    DeploymentBoard* board = DeploymentBoard::create(nullptr, nullptr);
    const QVariantList lines = board->platformLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0).toMap().value(u"label"_s), u"Other"_s);
    EXPECT_EQ(lines.at(1).toMap().value(u"label"_s), u"Railway"_s);
    EXPECT_EQ(lines.at(1).toMap().value(u"downText"_s), u"1 down"_s);
    EXPECT_EQ(lines.at(1).toMap().value(u"liveColor"_s), u"hvWarning"_s);
    EXPECT_EQ(lines.at(2).toMap().value(u"label"_s), u"Vercel"_s);
    EXPECT_EQ(lines.at(2).toMap().value(u"liveText"_s), u"1/1 live"_s);
    EXPECT_EQ(lines.at(0).toMap().value(u"liveText"_s), u"0/1 live"_s);
    EXPECT_EQ(lines.at(0).toMap().value(u"liveColor"_s), u"hvSuccess"_s);
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Deployments/CrossPlatformDeployCard.qml"_s)));
    EXPECT_EQ(textOf(scene, u"summary"_s), u"1 issue detected"_s);
}

TEST_F(DeploymentViews, OpenTakesOnlyWebAddresses)
{
    DeploymentBoard* board = DeploymentBoard::create(nullptr, nullptr);
    EXPECT_TRUE(board->open(u"https://app.example.test"_s));
    EXPECT_FALSE(board->open(u"javascript:alert(1)"_s));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"https://app.example.test"_s)});
    EXPECT_EQ(board->removeQuestion(u"web"_s), u"Stop monitoring web? It is removed from the Deployment Radar."_s);
}

TEST_F(DeploymentViews, RemovingAsksFirstAndCancelKeepsTheEntry)
{
    const ConnectedDeployment a = entry(u"a"_s, DeploymentPlatform::railway, DeploymentStatus::live);
    const ConnectedDeployment b = entry(u"b"_s, DeploymentPlatform::render, DeploymentStatus::down);
    service->setDeployments({a, b, a});
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Deployments/OtherPlatformsSection.qml"_s)));
    QObject* dialogObject = scene.rootItem()->findChild<QObject*>(u"removeDialog"_s);
    ASSERT_TRUE(dialogObject);

    QMetaObject::invokeMethod(scene.rootItem(), "askRemove", Q_ARG(QVariant, QVariant(deploymentRow(a))));
    EXPECT_TRUE(dialogObject->property("opened").toBool() || dialogObject->property("visible").toBool());
    EXPECT_EQ(dialogObject->property("message").toString(),
              u"Stop monitoring app-a? It is removed from the Deployment Radar."_s);
    QMetaObject::invokeMethod(dialogObject, "close");
    QCoreApplication::processEvents();
    EXPECT_EQ(service->deployments().size(), 3);
    EXPECT_FALSE(settings.contains(DeploymentService::storageKey));

    QMetaObject::invokeMethod(scene.rootItem(), "askRemove", Q_ARG(QVariant, QVariant(deploymentRow(a))));
    QMetaObject::invokeMethod(dialogObject, "confirm");
    QCoreApplication::processEvents();
    EXPECT_EQ(service->deployments(), QList<ConnectedDeployment>{b});
}

TEST_F(DeploymentViews, TheCardShowsFiguresErrorsAndADisabledDeploy)
{
    ConnectedDeployment d = entry(u"a"_s, DeploymentPlatform::netlify, DeploymentStatus::unknown,
                                  u"https://shop.example.test/https://x"_s);
    d.recentErrors = {u"502 Bad Gateway"_s};
    d.uptimePercent = 99.46;
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Deployments/DeploymentCard.qml"_s), {{u"deployment"_s, deploymentRow(d)}}));
    EXPECT_EQ(textOf(scene, u"statusLabel"_s), u"Unknown"_s);
    EXPECT_EQ(textOf(scene, u"figure_lastDeploy"_s), u"Never"_s);
    EXPECT_EQ(textOf(scene, u"figure_uptime"_s), u"99.5%"_s);
    EXPECT_EQ(textOf(scene, u"figure_url"_s), u"shop.example.test/x"_s);
    EXPECT_EQ(textOf(scene, u"errorsToggleText"_s), u"1 recent error"_s);
    EXPECT_FALSE(itemOf(scene, u"deployButton"_s)->isEnabled());
    EXPECT_TRUE(itemOf(scene, u"openButton"_s)->isVisible());

    d.recentErrors.clear();
    d.url.clear();
    test::QmlScene bare;
    ASSERT_TRUE(bare.loadClean(QUrl(u"qrc:/Pellory/Deployments/DeploymentCard.qml"_s), {{u"deployment"_s, deploymentRow(d)}}));
    EXPECT_FALSE(itemOf(bare, u"errorsBlock"_s)->isVisible());
    EXPECT_FALSE(itemOf(bare, u"openButton"_s)->isVisible());
    EXPECT_EQ(textOf(bare, u"figure_url"_s), QString());
}
