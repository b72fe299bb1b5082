// The start-up model and what the splash derives from it.
#include "core/async/TaskHandle.h"
#include "shell/splash/StartupCoordinator.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace pellory;
using Kind = StartupLogEntry::Kind;

TEST(StartupCoordinator, ProgressOnlyRisesAndStopsAtOne)
{
    StartupCoordinator coordinator;
    QSignalSpy progress(&coordinator, &StartupCoordinator::progressChanged);
    QSignalSpy log(&coordinator, &StartupCoordinator::logEntriesChanged);
    coordinator.log(QStringLiteral("Starting AI Engine…"), 0.28);
    coordinator.log(QStringLiteral("late"), 0.05);
    EXPECT_DOUBLE_EQ(coordinator.progress(), 0.28);
    EXPECT_EQ(coordinator.logEntries().size(), 2);
    EXPECT_EQ(progress.count(), 1); // the lower fraction told nobody
    EXPECT_EQ(log.count(), 2);
    coordinator.log(QStringLiteral("over"), 1.7);
    EXPECT_DOUBLE_EQ(coordinator.progress(), 1.0);
    coordinator.setProgress(0.5); // a direct assignment is stored as it is
    EXPECT_DOUBLE_EQ(coordinator.progress(), 0.5);
}

TEST(StartupCoordinator, CountsOnlyWarnings)
{
    StartupCoordinator coordinator;
    coordinator.log(QStringLiteral("a"), 0.1);
    coordinator.log(QStringLiteral("b"), 0.2);
    EXPECT_EQ(coordinator.warningCount(), 0);
    coordinator.addEntry(QStringLiteral("AI Engine unavailable — boom"), Kind::warning);
    coordinator.addEntry(QStringLiteral("recovered"), Kind::warning);
    coordinator.addEntry(QStringLiteral("fatal"), Kind::error);
    EXPECT_EQ(coordinator.warningCount(), 2);
    EXPECT_DOUBLE_EQ(coordinator.progress(), 0.2); // addEntry leaves progress alone
    EXPECT_EQ(coordinator.logEntries().last().kind, Kind::error);
    EXPECT_NE(coordinator.logEntries()[0].id, coordinator.logEntries()[1].id);
}

TEST(StartupCoordinator, FinishCompletesAfterNinetyHundredths)
{
    StartupCoordinator coordinator;
    QSignalSpy complete(&coordinator, &StartupCoordinator::isCompleteChanged);
    QElapsedTimer clock;
    clock.start();
    pellory::test::runTask(coordinator.finish());
    EXPECT_GE(clock.elapsed(), 895);
    EXPECT_TRUE(coordinator.isComplete());
    EXPECT_EQ(complete.count(), 1);
    // A second finish changes nothing and tells nobody.
    pellory::test::runTask(coordinator.finish());
    EXPECT_EQ(complete.count(), 1);
}

TEST(StartupCoordinator, CancellingTheWaitCompletesAtOnce)
{
    StartupCoordinator coordinator;
    QElapsedTimer clock;
    clock.start();
    TaskHandle handle = TaskHandle::start("finish", [&coordinator](std::stop_token stop) {
        return coordinator.finish(stop);
    });
    QTest::qWait(100);
    EXPECT_FALSE(coordinator.isComplete());
    handle.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator.isComplete(); }, 500));
    EXPECT_LT(clock.elapsed(), 700);
}

TEST(StartupCoordinator, ResetReturnsToTheStart)
{
    StartupCoordinator coordinator;
    coordinator.log(QStringLiteral("Ready"), 1.0);
    coordinator.setFatalErrorMessage(QStringLiteral("boom"));
    pellory::test::runTask(coordinator.finish());
    QSignalSpy complete(&coordinator, &StartupCoordinator::isCompleteChanged);
    QSignalSpy log(&coordinator, &StartupCoordinator::logEntriesChanged);
    coordinator.reset();
    EXPECT_DOUBLE_EQ(coordinator.progress(), 0);
    EXPECT_TRUE(coordinator.logEntries().isEmpty());
    EXPECT_FALSE(coordinator.fatalErrorMessage().has_value());
    EXPECT_FALSE(coordinator.isComplete());
    EXPECT_EQ(complete.count(), 1);
    coordinator.reset();
    EXPECT_EQ(log.count(), 2); // the log tells on every assignment, even an empty one
    EXPECT_EQ(complete.count(), 1);
}

TEST(StartupCoordinator, TheSameFailureTextTellsNobody)
{
    StartupCoordinator coordinator;
    QSignalSpy failure(&coordinator, &StartupCoordinator::fatalErrorMessageChanged);
    coordinator.setFatalErrorMessage(QStringLiteral("disk full"));
    coordinator.setFatalErrorMessage(QStringLiteral("disk full"));
    EXPECT_EQ(failure.count(), 1);
}

TEST(SplashScreenModel, PercentIsCutNotRounded)
{
    const std::pair<double, const char*> cases[] = {{0, "0%"}, {0.29, "28%"}, {0.999, "99%"}, {1.0, "100%"}, {0.05, "5%"}};
    for (const auto& [progress, text] : cases)
        EXPECT_EQ(SplashScreenModel::percentText(progress), QString::fromLatin1(text)) << progress;
}

TEST(SplashScreenModel, WarningSummaryNeedsFullProgressAndNoFailure)
{
    StartupCoordinator coordinator;
    SplashScreenModel model;
    model.setCoordinator(&coordinator);
    EXPECT_EQ(model.statusText(), QStringLiteral(" "));
    coordinator.addEntry(QStringLiteral("AI Engine unavailable — boom"), Kind::warning);
    coordinator.log(QStringLiteral("Widget Refresh"), 0.97);
    EXPECT_FALSE(model.showWarningSummary());
    coordinator.log(QStringLiteral("Ready"), 1.0);
    EXPECT_TRUE(model.showWarningSummary());
    EXPECT_EQ(model.warningSummary(), QStringLiteral("1 startup warning — check integrations"));
    EXPECT_EQ(model.statusText(), QStringLiteral("Ready"));
    coordinator.addEntry(QStringLiteral("second"), Kind::warning);
    coordinator.addEntry(QStringLiteral("an error"), Kind::error);
    EXPECT_EQ(model.warningSummary(), QStringLiteral("2 startup warnings — check integrations"));
    coordinator.setFatalErrorMessage(QStringLiteral("boom"));
    EXPECT_FALSE(model.showWarningSummary());
    EXPECT_TRUE(model.failed());
    EXPECT_EQ(model.failureText(), QStringLiteral("boom"));
}

TEST(StartupLogModel, AgeDimsOlderLinesAndTheNewestShowsItsKindOnFailure)
{
    StartupCoordinator coordinator;
    for (int i = 0; i < 5; ++i)
        coordinator.log(QStringLiteral("step %1").arg(i), 0.1 * i);
    coordinator.addEntry(QStringLiteral("careful"), Kind::warning);
    StartupLogModel* model = coordinator.logModel();
    ASSERT_EQ(model->rowCount(), 6);
    const auto role = [model](int row, int r) { return model->data(model->index(row), r); };
    EXPECT_DOUBLE_EQ(role(0, StartupLogModel::OpacityFactorRole).toDouble(), 0.16);
    EXPECT_DOUBLE_EQ(role(1, StartupLogModel::OpacityFactorRole).toDouble(), 0.16);
    EXPECT_DOUBLE_EQ(role(4, StartupLogModel::OpacityFactorRole).toDouble(), 0.62);
    EXPECT_EQ(role(5, StartupLogModel::GlyphRole).toString(), QStringLiteral("›"));
    EXPECT_EQ(role(4, StartupLogModel::GlyphRole).toString(), QStringLiteral("·"));
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    coordinator.setFatalErrorMessage(QStringLiteral("stopped"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(role(5, StartupLogModel::GlyphRole).toString(), QStringLiteral("⚠"));
    EXPECT_EQ(StartupLogModel::glyph(Kind::error, false, false), QStringLiteral("✕"));
}
