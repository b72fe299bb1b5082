// The Render detail screen's rows and cards: tab titles, status colours and
// texts, short hashes and link counts, and the placeholder host offscreen.
#include "RenderTestWorld.h"

#include "integrations/render/RenderCards.h"
#include "integrations/render/RenderDetailRows.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>

using namespace pellory::render;
using pellory::test::FakeRender;
using pellory::test::QmlScene;
using pellory::test::RenderWorld;
using pellory::test::runTask;

namespace {

RenderDeploy deployWith(const QByteArray& extra, const QByteArray& status = "live", const QByteArray& created = "2024-06-01T10:00:00Z")
{
    return decodePages<RenderDeployPage>(FakeRender::page("deploy", {FakeRender::deploy("d", status, created, extra)})).first();
}

} // namespace

TEST(RenderDetailRows, TabsReadOnlyTheirExactTitles)
{
    EXPECT_EQ(renderTabFromRawValue(u"Overview"), RenderTab::overview);
    EXPECT_FALSE(renderTabFromRawValue(u"overview"));
    EXPECT_EQ(rawValue(RenderTab::metrics), "Metrics");
    EXPECT_EQ(tabIcon(RenderTab::databases), "cylinder.split.1x2");
}

TEST(RenderDetailRows, StatusColoursAndTexts)
{
    EXPECT_EQ(deployStatusColor(RenderDeployStatus::preDeployInProgress), "hvWarning");
    EXPECT_EQ(deployStatusColor(RenderDeployStatus::live), "hvSuccess");
    EXPECT_EQ(deployStatusColor(RenderDeployStatus::updateFailed), "hvDanger");
    EXPECT_EQ(deployStatusColor(RenderDeployStatus::canceled), "secondary");
    EXPECT_EQ(postgresStatusColor(RenderPostgresStatus::updating), "hvWarning");
    EXPECT_EQ(postgresStatusText(RenderPostgresStatus::unavailable), "Unavailable");
    RenderKeyValue kv;
    kv.status = QStringLiteral("config_error");
    EXPECT_EQ(keyValueRow(kv).value("statusText").toString(), "Config_error");
    EXPECT_EQ(keyValueRow(kv).value("statusColor").toString(), "hvDanger");
    EXPECT_EQ(triggerText(QStringLiteral("new_commit")), "New Commit");
    EXPECT_EQ(triggerText(QStringLiteral("manual")), "Manual");
}

TEST(RenderDetailRows, ShortHashNeedsSevenCharacters)
{
    EXPECT_FALSE(shortHash(deployWith(R"("commit":{"id":"abcdef"})")));
    EXPECT_EQ(shortHash(deployWith(R"("commit":{"id":"0123456789abcdef0123456789abcdef01234567"})")), QStringLiteral("0123456"));
    EXPECT_FALSE(shortHash(deployWith("")));
}

TEST(RenderDetailRows, DeployRowFallsBackToTheServiceIdAndLeavesOutUnreadableTimes)
{
    RenderDeploy deploy = deployWith(R"("finishedAt":"2024-06-01T10:02:05Z")");
    deploy.serviceId = QStringLiteral("srv-1");
    const QDateTime now(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
    QVariantMap row = deployRow(deploy, now);
    EXPECT_EQ(row.value("service").toString(), "srv-1");
    EXPECT_EQ(row.value("duration").toString(), "2m 5s");
    EXPECT_FALSE(row.value("ago").toString().isEmpty());
    row = deployRow(deployWith("", "live", "2024-06-01 10:00"), now);
    EXPECT_TRUE(row.value("ago").toString().isEmpty());
    EXPECT_TRUE(row.value("duration").toString().isEmpty());
}

TEST(RenderDetailRows, LinkCounts)
{
    RenderEnvGroup group;
    EXPECT_EQ(linkedServicesText(group), "0 linked services");
    group.serviceLinks = QList<RenderServiceLink>{};
    EXPECT_EQ(linkedServicesText(group), "0 linked services");
    group.serviceLinks->append({QStringLiteral("s"), QStringLiteral("api"), QStringLiteral("web_service")});
    EXPECT_EQ(linkedServicesText(group), "1 linked service");
}
