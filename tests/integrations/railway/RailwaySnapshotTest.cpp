// The Railway health snapshot: built from the client's services, saved
// through the snapshot store, and its strict JSON form.
#include "RailwayTestWorld.h"

#include "integrations/railway/RailwayWidgetRefresh.h"
#include "widgets/shared/SnapshotCodec.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace pellory;
using pellory::test::RailwayWorld;
using Snapshot = widgets::RailwayHealthSnapshot;

namespace {

const QDateTime kNow(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);

railway::RailwayServiceInstance instance(const QString& id, const QString& name, std::optional<QString> status)
{
    railway::RailwayServiceInstance s;
    s.id = id;
    s.serviceName = name;
    s.latestDeploymentStatus = std::move(status);
    return s;
}

} // namespace

TEST(RailwaySnapshot, NotConnectedGivesAnEmptyListWhateverTheClientHolds)
{
    RailwayWorld world({{QStringLiteral("r-1"), false, QStringLiteral("rw_token")}});
    world.client->setServices({instance("si-1", "api", QStringLiteral("SUCCESS"))});
    EXPECT_EQ(railway::railwayHealthSnapshot(*world.client, kNow), (Snapshot{{}, false, kNow}));
}

TEST(RailwaySnapshot, ConnectedWithNothingLoaded)
{
    RailwayWorld world;
    EXPECT_EQ(railway::railwayHealthSnapshot(*world.client, kNow), (Snapshot{{}, true, kNow}));
}

TEST(RailwaySnapshot, EachServiceCarriesItsStatusOrUnknown)
{
    RailwayWorld world;
    world.client->setServices({instance("si-1", "api", QStringLiteral("FAILED")), instance("si-2", "worker", std::nullopt),
                               instance("si-3", "odd", QStringLiteral("UNKNOWN"))});
    const Snapshot snapshot = railway::railwayHealthSnapshot(*world.client, kNow);
    ASSERT_EQ(snapshot.services.size(), 3);
    EXPECT_EQ(snapshot.services[0], (Snapshot::ServiceItem{"si-1", "api", "FAILED", std::nullopt, std::nullopt, QStringLiteral("FAILED")}));
    EXPECT_EQ(snapshot.services[0].statusColorHex(), "#6B7280");
    EXPECT_EQ(snapshot.services[1].status, "UNKNOWN");
    EXPECT_FALSE(snapshot.services[1].latestDeployStatus.has_value());
    EXPECT_FALSE(snapshot.services[2].latestDeployStatus.has_value()) << "Railway's own UNKNOWN is treated alike";

    const QJsonObject written = snapshot.services[1].toJson();
    EXPECT_EQ(written.keys(), (QStringList{"id", "name", "status"}));
}

TEST(RailwaySnapshot, StatusColoursUpperCaseFirst)
{
    const QList<std::pair<QString, QString>> table{{"ACTIVE", "#22C55E"},   {"active", "#22C55E"},
                                                   {"crashed", "#EF4444"},  {"CRASHED", "#EF4444"},
                                                   {"DEPLOYING", "#3B82F6"}, {"SUCCESS", "#6B7280"},
                                                   {"FAILED", "#6B7280"},   {"SLEEPING", "#6B7280"}};
    for (const auto& [status, hex] : table) {
        Snapshot::ServiceItem item;
        item.status = status;
        EXPECT_EQ(item.statusColorHex(), hex) << status.toStdString();
    }
}

TEST(RailwaySnapshotJson, RequiredKeysFailTheWholeRecord)
{
    EXPECT_FALSE(widgets::decodeSnapshot<Snapshot>(R"({"services":[],"isConnected":true})")) << "no generatedAt";
    EXPECT_FALSE(widgets::decodeSnapshot<Snapshot>(R"({"isConnected":true,"generatedAt":0})"));
    EXPECT_FALSE(widgets::decodeSnapshot<Snapshot>(R"({"services":[],"isConnected":"yes","generatedAt":0})"));
    EXPECT_FALSE(widgets::decodeSnapshot<Snapshot>(R"({"services":[{"id":"1","name":"a"}],"isConnected":true,"generatedAt":0})"));

    const auto read = widgets::decodeSnapshot<Snapshot>(
        R"({"services":[{"id":"1","name":"a","status":"ACTIVE","cpuPercent":null,"memoryPercent":2.5}],"isConnected":true,"generatedAt":1.5})");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->services.first().cpuPercent.has_value());
    EXPECT_EQ(read->services.first().memoryPercent, 2.5);
    EXPECT_EQ(read->generatedAt, QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1, 500), Qt::UTC));
}

TEST(RailwaySnapshotJson, SavesThroughTheStoreAndReadsBackTheSame)
{
    pellory::test::ScratchDir dir;
    widgets::WidgetSnapshotStore::setSuiteFilePath(dir.filePath(QStringLiteral("suite.ini")));
    RailwayWorld world;
    world.client->setServices({instance("si-1", "api", QStringLiteral("SUCCESS")), instance("si-2", "worker", std::nullopt)});
    railway::refreshRailwaySnapshot(*world.client, kNow.addMSecs(250));
    const auto stored = widgets::WidgetSnapshotStore::read<Snapshot>(QString(widgets::SnapshotKey::railwayHealth));
    widgets::WidgetSnapshotStore::setSuiteFilePath({});
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, railway::railwayHealthSnapshot(*world.client, kNow.addMSecs(250)));

    const Snapshot placeholder = Snapshot::placeholder();
    ASSERT_EQ(placeholder.services.size(), 3);
    EXPECT_EQ(placeholder.services[0].cpuPercent, 12.4);
    EXPECT_FALSE(placeholder.services[2].memoryPercent.has_value());
    const QJsonObject json = placeholder.toJson();
    EXPECT_TRUE(json.value("generatedAt").isDouble());
    EXPECT_EQ(json.value("services").toArray()[2].toObject().keys(), (QStringList{"id", "name", "status"}));
}
