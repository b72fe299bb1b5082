// The two shared functions other areas call.
#include "core/paths/StateDirectory.h"
#include "core/time/Iso8601Lenient.h"
#include "engine/supervisor/MarrowbyConfig.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include <mutex>

using namespace pellory;

namespace {

std::mutex logMutex;
QStringList logLines;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::lock_guard lock(logMutex);
    logLines.append(message);
}

QDateTime utcAt(int h, int m, int s, int ms)
{
    return QDateTime(QDate(2024, 3, 5), QTime(h, m, s, ms), Qt::UTC);
}

} // namespace

TEST(ParseISO8601Date, InternetDateTimesParseExactly)
{
    EXPECT_EQ(time::parseISO8601Date(u"2024-03-05T14:07:09.250Z"), utcAt(14, 7, 9, 250));
    EXPECT_EQ(time::parseISO8601Date(u"2024-03-05T14:07:09Z"), utcAt(14, 7, 9, 0));
    EXPECT_EQ(time::parseISO8601Date(u"2024-03-05T15:07:09+01:00"), utcAt(14, 7, 9, 0));
    EXPECT_EQ(time::parseISO8601Date(u"2024-03-05T15:07:09.250+01:00"), utcAt(14, 7, 9, 250));
}

TEST(ParseISO8601Date, AnythingElseGivesNowAndALogLine)
{
    for (const QString text : {QStringLiteral("2024-03-05"), QString(), QStringLiteral("2024-03-05 14:07:09"),
                               QStringLiteral("yesterday"), QStringLiteral("2024-03-05T14:07:09")}) {
        {
            std::lock_guard lock(logMutex);
            logLines.clear();
        }
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const QDateTime parsed = time::parseISO8601Date(text);
        const QDateTime after = QDateTime::currentDateTimeUtc();
        qInstallMessageHandler(previous);
        EXPECT_GE(parsed, before) << text.toStdString();
        EXPECT_LE(parsed, after) << text.toStdString();
        std::lock_guard lock(logMutex);
        ASSERT_EQ(logLines.size(), 1) << text.toStdString();
        EXPECT_TRUE(logLines.first().contains(QStringLiteral("[parseISO8601Date]")));
    }
}

TEST(EngineConfigDirectory, IsTheSupervisorsStateDirectory)
{
    test::ScratchDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("MARROWBY_STATE_DIR");
    EXPECT_EQ(marrowbyStateDirectory(), QDir::homePath() + QStringLiteral("/.marrowby"));
    EXPECT_EQ(MarrowbyConfigManager::configDirectory(), marrowbyStateDirectory());

    const QString elsewhere = home.filePath(QStringLiteral("engine state"));
    qputenv("MARROWBY_STATE_DIR", ("  " + elsewhere + "\t").toLocal8Bit());
    EXPECT_EQ(marrowbyStateDirectory(), elsewhere);
    // The first configuration lands where the engine reads it.
    EXPECT_EQ(MarrowbyConfigManager::configDirectory(), elsewhere);
    EXPECT_EQ(MarrowbyConfigManager::configFilePath(), elsewhere + QStringLiteral("/config.toml"));
    qputenv("MARROWBY_STATE_DIR", "   ");
    EXPECT_EQ(MarrowbyConfigManager::configDirectory(), QDir::homePath() + QStringLiteral("/.marrowby"));
    qunsetenv("MARROWBY_STATE_DIR");
}

