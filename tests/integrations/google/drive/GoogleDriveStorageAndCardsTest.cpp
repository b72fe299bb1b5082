// The Drive storage page, activity list and the three dashboard cards over a
// Drive client on the loopback Google API: figures and colours, the kinds
// breakdown, day groups and chips, the widget's sync age, the card rows and
// where a row leads; each view offscreen without warnings.
#include "DriveViewWorld.h"

#include "core/time/Clock.h"
#include "dashboard/ComponentFactory.h"
#include "integrations/google/drive/DriveSamples.h"
#include "integrations/google/drive/DriveStorage.h"
#include "integrations/google/drive/GoogleDriveActivityModel.h"
#include "integrations/google/drive/GoogleDriveCardModel.h"
#include "integrations/google/drive/GoogleDriveStorageModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <clocale>

using namespace Qt::StringLiterals;
using namespace pellory::google;
using pellory::test::driveFile;
using pellory::test::DriveViewWorld;
using pellory::test::FakeHttpServer;
using pellory::test::pollUntil;

namespace {

constexpr qint64 kGiB = qint64(1) << 30;

DriveActivityItem activity(const char* id, const char* actor, const QDateTime& at)
{
    DriveActivityItem item;
    item.id = QString::fromLatin1(id);
    item.actorName = QString::fromLatin1(actor);
    item.timestamp = at;
    item.targetName = u"Plan"_s;
    item.action = DriveAction::of(DriveAction::Kind::edit);
    return item;
}

QStringList days(const QVariantList& groups)
{
    QStringList out;
    for (const QVariant& group : groups)
        out << group.toMap().value(u"day"_s).toString();
    return out;
}

} // namespace

TEST(DriveStorage, QuotaFiguresOfFifteenGiB)
{
    DriveViewWorld world;
    world.drive->setStorageQuota({15 * kGiB, 3 * kGiB, 3 * kGiB, 0});
    GoogleDriveStorageModel model;
    EXPECT_EQ(model.usageText(), u"3.0 GB"_s);
    EXPECT_EQ(model.limitLine(), u"of 15.0 GB used"_s);
    EXPECT_EQ(model.percentText(), u"20% used"_s);
    EXPECT_EQ(model.freeText(), u"12.0 GB free"_s);
    EXPECT_DOUBLE_EQ(model.fraction(), 0.2);
    EXPECT_EQ(model.usageColor(), u"hvSuccess"_s);

    world.drive->setStorageQuota({100, 110, 110, 0});
    EXPECT_EQ(model.percentText(), u"110% used"_s);
    EXPECT_EQ(model.freeText(), u"-10 B free"_s);
    world.drive->setStorageQuota({std::nullopt, 5, 5, 0});
    EXPECT_EQ(model.limitLine(), u"of Unlimited used"_s);
    EXPECT_EQ(model.percentText(), u"0% used"_s);
}

struct ColorCase {
    qint64 usage;
    const char* color;
};

class DriveUsageColor : public testing::TestWithParam<ColorCase> {};

TEST_P(DriveUsageColor, StrictThresholdsOfOneHundredBytes)
{
    EXPECT_EQ(storageUsageColor(100, GetParam().usage), QString::fromLatin1(GetParam().color));
}

INSTANTIATE_TEST_SUITE_P(Cases, DriveUsageColor,
                         testing::Values(ColorCase{70, "hvSuccess"}, ColorCase{71, "hvWarning"}, ColorCase{90, "hvWarning"},
                                         ColorCase{91, "hvDanger"}, ColorCase{150, "hvDanger"}));

TEST(DriveStorage, BreakdownByKindWithMinimumsAndShares)
{
    DriveViewWorld world;
    const QByteArray before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    world.drive->setMyDriveFiles({driveFile(u"p"_s, u"p.png"_s, u"image/png"_s, 2048),
                                  driveFile(u"z"_s, u"z.zip"_s, u"application/zip"_s, 1000),
                                  driveFile(u"f"_s, u"F"_s, u"application/vnd.google-apps.folder"_s)});
    GoogleDriveStorageModel model;
    const QVariantList entries = model.breakdown();
    std::setlocale(LC_ALL, before.constData());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].toMap().value(u"label"_s).toString(), u"Images"_s);
    EXPECT_EQ(entries[0].toMap().value(u"percentText"_s).toString(), u"67%"_s);
    EXPECT_EQ(entries[1].toMap().value(u"label"_s).toString(), u"Other"_s);
    EXPECT_EQ(entries[1].toMap().value(u"percentText"_s).toString(), u"33%"_s);

    const auto sheets = fileTypeBreakdown({driveFile(u"a"_s, u"a"_s, u"application/vnd.google-apps.spreadsheet"_s),
                                           driveFile(u"b"_s, u"b"_s, u"application/vnd.google-apps.spreadsheet"_s),
                                           driveFile(u"c"_s, u"c"_s, u"application/vnd.google-apps.spreadsheet"_s),
                                           driveFile(u"d"_s, u"d"_s, u"application/vnd.google-apps.document"_s, 120000),
                                           driveFile(u"e"_s, u"e"_s, u"application/pdf"_s)});
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].label, u"Google Docs"_s);
    EXPECT_EQ(sheets[0].bytes, 120000);
    EXPECT_EQ(sheets[1].bytes, 90000);
}

TEST(DriveActivity, DaysInInputOrderAndChipsOnlyForTwoPeople)
{
    DriveViewWorld world; // 12:00 UTC, zone UTC
    const QDateTime now = pellory::time::now();
    world.drive->setActivityItems({activity("1", "You", now.addSecs(-600)), activity("2", "You", now.addSecs(-3600)),
                                   activity("3", "You", now.addDays(-1)), activity("4", "You", now.addDays(-3))});
    GoogleDriveActivityModel model;
    EXPECT_FALSE(model.showChips());
    EXPECT_EQ(days(model.groups()), (QStringList{u"Today"_s, u"Yesterday"_s, u"Saturday, Mar 7"_s}));
    const QVariantList today = model.groups().value(0).toMap().value(u"rows"_s).toList();
    ASSERT_EQ(today.size(), 2);
    EXPECT_FALSE(today[0].toMap().value(u"last"_s).toBool());
    EXPECT_TRUE(today[1].toMap().value(u"last"_s).toBool());

    world.drive->setActivityItems({activity("1", "Maren", now.addDays(-3)), activity("2", "Ilse", now),
                                   activity("3", "You", now.addDays(-3))});
    EXPECT_EQ(days(model.groups()).value(0), u"Saturday, Mar 7"_s);
    EXPECT_TRUE(model.showChips());
    EXPECT_EQ(model.actors(), (QStringList{u"Ilse"_s, u"Maren"_s, u"You"_s}));
    model.toggleActor(u"Maren"_s);
    EXPECT_EQ(model.groups().size(), 1);
    model.toggleActor(u"Maren"_s);
    EXPECT_TRUE(model.actorFilter().isEmpty());
    EXPECT_EQ(model.groups().size(), 2);
}

TEST(DriveActivity, BerlinDaysFollowTheLocalCalendar)
{
    DriveViewWorld world;
    const pellory::test::ZoneScope berlin("Europe/Berlin");
    // 23:30 UTC yesterday is 00:30 today in Berlin.
    world.drive->setActivityItems({activity("1", "You", QDateTime(QDate(2026, 3, 9), QTime(23, 30), Qt::UTC))});
    GoogleDriveActivityModel model;
    EXPECT_EQ(days(model.groups()), QStringList{u"Today"_s});
}

TEST(DriveWidget, SyncsWhenOverAnHourOld)
{
    DriveViewWorld world;
    world.answerFiles({"a"});
    GoogleDriveCardModel model;
    world.drive->setLastSyncDateForPreview(pellory::time::now().addSecs(-30 * 60));
    model.widgetShown();
    QCoreApplication::processEvents();
    EXPECT_TRUE(world.sent("GET", "/drive/v3/about").isEmpty());
    world.drive->setLastSyncDateForPreview(pellory::time::now().addSecs(-61 * 60));
    model.widgetShown();
    ASSERT_TRUE(pollUntil([&] { return world.sent("GET", "/drive/v3/about").size() == 1; }));

    world.workspace.setConnected(false);
    world.drive->setLastSyncDateForPreview(pellory::time::now().addSecs(-2 * 3600));
    model.widgetShown();
    QCoreApplication::processEvents();
    EXPECT_EQ(world.sent("GET", "/drive/v3/about").size(), 1);
}

TEST(DriveWidget, TwelveRecentsShowTenRowsAndNineDividers)
{
    DriveViewWorld world;
    QList<DriveFile> files;
    for (int i = 0; i < 12; ++i)
        files.append(driveFile(u"f%1"_s.arg(i), u"File %1"_s.arg(i), u"text/plain"_s, i == 0 ? std::optional<qint64>(1536) : std::nullopt));
    world.drive->setRecentFiles(files);
    world.drive->setLastSyncDateForPreview(pellory::time::now());
    GoogleDriveCardModel model;
    ASSERT_EQ(model.recentRows().size(), 10);
    EXPECT_EQ(model.recentRows()[0].toMap().value(u"sizeText"_s).toString(), u"2 KB"_s);
    EXPECT_TRUE(model.recentRows()[1].toMap().value(u"sizeText"_s).toString().isEmpty());
    EXPECT_EQ(model.recentFour().size(), 4);

    pellory::test::QmlScene scene(QSize(380, 900));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/Google/Drive/GoogleDriveStorageWidget.qml"_s)));
    int rows = 0;
    int dividers = 0;
    std::function<void(QQuickItem*)> count = [&](QQuickItem* item) {
        if (item->objectName() == u"recentRow")
            ++rows;
        if (item->objectName() == u"recentDivider" && item->isVisible())
            ++dividers;
        for (QQuickItem* inner : item->childItems())
            count(inner);
    };
    count(scene.rootItem());
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(dividers, 9);
    scene.expectNoWarnings();
}

TEST(DriveRecentCard, RowsOpenTheLinkOrTheDriveSection)
{
    DriveViewWorld world;
    DriveFile linked = driveFile(u"a"_s, u"A"_s);
    DriveFile bare = driveFile(u"b"_s, u"B"_s);
    bare.webViewLink.reset();
    DriveFile broken = driveFile(u"c"_s, u"C"_s);
    broken.webViewLink = u"http://exa mple.com/%zz"_s;
    world.drive->setRecentFiles({linked, bare, broken, driveFile(u"d"_s, u"D"_s), driveFile(u"e"_s, u"E"_s),
                                 driveFile(u"f"_s, u"F"_s)});
    GoogleDriveCardModel model;
    QStringList four;
    for (const QVariant& row : model.recentFour())
        four << row.toMap().value(u"id"_s).toString();
    EXPECT_EQ(four, (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    model.openRecent(u"a"_s);
    EXPECT_EQ(world.opened, QList<QUrl>{QUrl(*linked.webViewLink)});
    EXPECT_EQ(world.driveSectionShown, 0);
    model.openRecent(u"b"_s);
    model.openRecent(u"c"_s);
    EXPECT_EQ(world.driveSectionShown, 2);
    EXPECT_EQ(world.opened.size(), 1);
    // The widget's rows open links only.
    model.openLink(u"b"_s);
    EXPECT_EQ(world.driveSectionShown, 2);
}

TEST(DriveRecentCard, LoadsOnlyWhenSignedInConnectedAndEmpty)
{
    DriveViewWorld world;
    world.answerFiles({"r"});
    GoogleDriveCardModel model;
    model.recentCardShown();
    ASSERT_TRUE(pollUntil([&] { return world.drive->recentFiles().size() == 1; }));
    const auto loads = world.sent("GET", "/drive/v3/files").size();
    model.recentCardShown();
    QCoreApplication::processEvents();
    EXPECT_EQ(world.sent("GET", "/drive/v3/files").size(), loads);

    DriveViewWorld signedOut(false);
    GoogleDriveCardModel other;
    other.recentCardShown();
    QCoreApplication::processEvents();
    EXPECT_TRUE(signedOut.sent("GET", "/drive/v3/files").isEmpty());
}

TEST(DriveBadge, UsageOnlyWhenSignedInWithBytes)
{
    DriveViewWorld world;
    GoogleDriveCardModel model;
    EXPECT_FALSE(model.hasUsage());
    world.drive->setStorageQuota({100, 50, 50, 0});
    EXPECT_TRUE(model.hasUsage());
    EXPECT_DOUBLE_EQ(model.badgeFillWidth(), 18);
    EXPECT_EQ(model.usedText(), u"50 B"_s);
    world.drive->setStorageQuota({100, 1, 1, 0});
    EXPECT_DOUBLE_EQ(model.badgeFillWidth(), 2);
    world.drive->setStorageQuota({100, 150, 150, 0});
    EXPECT_DOUBLE_EQ(model.badgeFillWidth(), 54);
    EXPECT_EQ(model.usageColor(), u"hvDanger"_s);
    world.drive->setStorageQuota({std::nullopt, 150, 150, 0});
    EXPECT_EQ(model.limitText(), u"/ Unlimited"_s);
    EXPECT_DOUBLE_EQ(model.badgeFillWidth(), 2);
}

TEST(DriveViewsOffscreen, StorageActivityAndCardsLoadCleanConnectedOrNot)
{
    DriveViewWorld world;
    world.drive->setStorageQuota({15 * kGiB, 3 * kGiB, 3 * kGiB, 0});
    world.drive->setMyDriveFiles(sampleMyDriveFiles());
    world.drive->setRecentFiles(sampleRecentFiles());
    world.drive->setActivityItems(sampleActivity());
    world.drive->setLastSyncDateForPreview(pellory::time::now());
    for (const bool connected : {true, false}) {
        world.workspace.setConnected(connected);
        for (const char* file : {"GoogleDriveStorageView", "GoogleDriveActivityView", "GoogleDriveStorageWidget",
                                 "GoogleDriveRecentCard", "GoogleDriveStorageBadge"}) {
            pellory::test::QmlScene scene(QSize(700, 600));
            ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/Google/Drive/%1.qml"_s.arg(QLatin1String(file)))))
                << file;
            scene.grab();
            scene.expectNoWarnings();
        }
    }
}

TEST(DriveCards, EveryFactoryTypeHasItsView)
{
    pellory::dashboard::addViewModule(u"Pellory/Integrations/Google/Drive"_s);
    for (const char* type : {"GoogleDriveStorageWidget", "GoogleDriveRecentCard", "GoogleDriveStorageBadge"})
        EXPECT_EQ(pellory::dashboard::viewUrl(QString::fromLatin1(type)),
                  QUrl(u"qrc:/Pellory/Integrations/Google/Drive/%1.qml"_s.arg(QLatin1String(type))))
            << type;
}
