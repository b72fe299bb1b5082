// The Sentry detail screen: its number formats and colour rules, the issue
// order and level chips, and the screen offscreen over the real client and
// the loopback fake (first-opening loads, tabs, chips). Any QML warning fails.
#include "SentryTestWorld.h"

#include "integrations/sentry/SentryDetailFigures.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>

#include <clocale>

using namespace pellory;
using namespace pellory::sentry;
using pellory::test::FakeSentry;
using pellory::test::QmlScene;
using pellory::test::SentryWorld;
using pellory::test::runTask;

namespace {

struct GermanNumbers {
    GermanNumbers() { previous = std::setlocale(LC_ALL, nullptr); std::setlocale(LC_ALL, "de_DE.UTF-8"); }
    ~GermanNumbers() { std::setlocale(LC_ALL, previous.c_str()); }
    std::string previous;
};

} // namespace

TEST(SentryNumbers, CompactNumbersCountsAndDurations)
{
    GermanNumbers german; // the formats write a point whatever the locale
    const std::pair<double, const char*> compact[] = {{0, "\u2014"}, {0.4, "0"}, {999, "999"}, {999.6, "1000"}, {1000, "1.0K"},
                                                      {12345, "12.3K"}, {999999, "1000.0K"}, {1000000, "1.0M"}, {-5, "-5"}};
    for (const auto& [value, text] : compact)
        EXPECT_EQ(formatCompactNumber(value), QString::fromUtf8(text)) << value;
    const std::pair<qint64, const char*> counts[] = {{999, "999"}, {1000, "1.0K"}, {1240, "1.2K"}, {999999, "1000.0K"},
                                                     {1000000, "1.0M"}, {0, "0"}, {-3, "-3"}};
    for (const auto& [value, text] : counts)
        EXPECT_EQ(formatCount(value), text) << value;
    EXPECT_EQ(formatMilliseconds(999.6), "1000ms");
    EXPECT_EQ(formatMilliseconds(1000), "1.0s");
}

TEST(SentryColours, LimitsOfTheBadgeCardLatencyAndFailure)
{
    EXPECT_EQ(headerCrashFreeColor(0.999), "hvSuccess");
    EXPECT_EQ(headerCrashFreeColor(0.995), "hvWarning");
    EXPECT_EQ(headerCrashFreeColor(0.9949), "hvDanger");
    EXPECT_EQ(cardCrashFreeColor(0.995), "hvSuccess");
    EXPECT_EQ(cardCrashFreeColor(0.98), "hvWarning");
    EXPECT_EQ(cardCrashFreeColor(0.9799), "hvDanger");
    EXPECT_EQ(cardCrashFreeColor(std::nan("")), "hvDanger");
    EXPECT_EQ(latencyColor(4000), "hvWarning");
    EXPECT_EQ(latencyColor(4000.5), "hvDanger");
    EXPECT_EQ(latencyColor(1000), "hvSuccess");
    EXPECT_EQ(failureColor(0.05), "hvWarning");
    EXPECT_EQ(failureColor(0.0501), "hvDanger");
    EXPECT_EQ(failureColor(0.01), "secondary");
    EXPECT_EQ(levelChipColor("Fatal"), "secondary");
    EXPECT_EQ(levelChipColor("fatal"), "hvDanger");
    EXPECT_EQ(rawValue(SentryTab::performance), "Performance");
    EXPECT_FALSE(sentryTabFromRawValue(u"issues"));
}

TEST(SentryIssueOrder, NumericStableAndUnresolvedOnly)
{
    auto issue = [](const char* id, const char* level, const char* status, const char* count) {
        SentryIssue i;
        i.id = QString::fromLatin1(id);
        i.level = QString::fromLatin1(level);
        i.status = QString::fromLatin1(status);
        i.count = QString::fromLatin1(count);
        return i;
    };
    const QList<SentryIssue> issues{issue("a", "error", "unresolved", "999"), issue("b", "error", "unresolved", "1000"),
                                    issue("c", "fatal", "unresolved", "12k"), issue("d", "error", "unresolved", "999"),
                                    issue("e", "error", "resolved", "5000"), issue("f", "debug", "unresolved", "1")};
    QStringList order;
    for (const SentryIssue& i : filteredIssues(issues, {}))
        order << i.id;
    EXPECT_EQ(order, (QStringList{"b", "a", "d", "f", "c"}));
    EXPECT_EQ(filteredIssues(issues, QStringLiteral("fatal")).size(), 1);
    EXPECT_EQ(SentryDetailFigures::toggledLevel(QStringLiteral("error"), QStringLiteral("error")), QString());
    EXPECT_EQ(SentryDetailFigures::toggledLevel(QString(), QStringLiteral("error")), "error");
}

TEST(SentryReleaseDates, DateReleasedThenDateCreatedWithoutAFraction)
{
    SentryRelease release;
    release.dateCreated = QStringLiteral("2024-05-01T10:20:30.123Z");
    EXPECT_FALSE(releaseDate(release));
    release.dateCreated = QStringLiteral("2024-05-01T10:20:30Z");
    EXPECT_TRUE(releaseDate(release));
    release.dateReleased = QStringLiteral("2024-05-02T10:20:30.500Z");
    EXPECT_EQ(releaseDate(release)->date(), QDate(2024, 5, 2));
}

class SentryScreen : public testing::Test {
protected:
    SentryScreen() { SentryDetailFigures::setService(world.client.get()); }
    ~SentryScreen() override { SentryDetailFigures::setService(nullptr); }

    SentryDetailFigures& figures() { return *SentryDetailFigures::create(nullptr, nullptr); }

    std::unique_ptr<QmlScene> show()
    {
        auto scene = std::make_unique<QmlScene>(QSize(1000, 700));
        EXPECT_TRUE(scene->loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/Sentry/SentryDetailView.qml"))));
        QCoreApplication::processEvents();
        return scene;
    }

    static void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& out)
    {
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == name)
                out.append(child);
            collect(child, name, out);
        }
    }
    static QQuickItem* find(QmlScene& scene, const char* name)
    {
        QList<QQuickItem*> out;
        collect(scene.rootItem(), QString::fromLatin1(name), out);
        return out.value(0);
    }

    SentryWorld world;
};

TEST_F(SentryScreen, FirstOpeningWithoutIssuesRunsTheEightLoadsThenShowsThem)
{
    world.fake.scriptEmptyAnswers();
    world.fake.script("issues/", FakeSentry::json('[' + FakeSentry::issue("1", "fatal") + ',' + FakeSentry::issue("2", "fatal") + ','
                                                  + FakeSentry::issue("3", "fatal") + ',' + FakeSentry::issue("4", "error") + ']'));
    const int before = SentryLoad::started("all");
    auto scene = show();
    ASSERT_TRUE(test::pollUntil([&] { return world.fake.requestsTo("events-timeseries/").size() == 1 && !figures().isLoadingIssues(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(SentryLoad::started("all"), before + 1);
    EXPECT_EQ(world.fake.requests().size(), 8);
    const QVariantList chips = figures().levelChips({});
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[1].toMap().value("label").toString(), "Fatal (3)");
    EXPECT_EQ(chips[2].toMap().value("label").toString(), "Error (1)");
    EXPECT_TRUE(find(*scene, "unresolvedBadge")->isVisible());
    EXPECT_FALSE(find(*scene, "crashFreeBadge")->isVisible());

    // Tapping "Fatal" filters, tapping it again clears the filter.
    QMetaObject::invokeMethod(find(*scene, "chip_fatal"), "activated");
    QCoreApplication::processEvents();
    EXPECT_EQ(scene->rootItem()->property("levelFilter").toString(), "fatal");
    QMetaObject::invokeMethod(find(*scene, "chip_fatal"), "activated");
    QCoreApplication::processEvents();
    EXPECT_EQ(scene->rootItem()->property("levelFilter").toString(), "");

    // A second opening with issues present loads nothing.
    auto again = show();
    EXPECT_EQ(SentryLoad::started("all"), before + 1);
    EXPECT_EQ(world.fake.requests().size(), 8);
    again->expectNoWarnings();
    scene->expectNoWarnings();
}

TEST_F(SentryScreen, TabsLoadTheirEmptyListOnceAndShowTheirRows)
{
    world.fake.scriptEmptyAnswers();
    world.fake.script("monitors/", FakeSentry::json(R"J([{"id":"m1","slug":"a","name":"A","status":"ok"},{"id":"m2","slug":"b","name":"B","status":"active"},
        {"id":"m3","slug":"c","name":"C","status":"error"},{"id":"m4","slug":"d","name":"D","status":"OK"}])J"));
    runTask(world.client->fetchIssues());
    world.fake.script("issues/", FakeSentry::json('[' + FakeSentry::issue("1") + ']'));
    runTask(world.client->fetchIssues());
    auto scene = show();
    const qsizetype before = world.fake.requests().size();
    scene->rootItem()->setProperty("selectedTab", QStringLiteral("Monitors"));
    ASSERT_TRUE(test::pollUntil([&] { return world.client->monitors().size() == 4; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(world.fake.requests().size(), before + 1);
    const QVariantList cards = figures().monitorCards();
    EXPECT_EQ(cards[1].toMap().value("value").toString(), "2");
    EXPECT_EQ(cards[2].toMap().value("value").toString(), "2");
    EXPECT_EQ(cards[2].toMap().value("color").toString(), "hvDanger");
    EXPECT_EQ(figures().monitorRows()[3].toMap().value("statusText").toString(), "Ok");

    scene->rootItem()->setProperty("selectedTab", QStringLiteral("Issues"));
    scene->rootItem()->setProperty("selectedTab", QStringLiteral("Monitors"));
    QCoreApplication::processEvents();
    EXPECT_EQ(world.fake.requests().size(), before + 1) << "a filled list is not loaded again";
    scene->expectNoWarnings();
}
