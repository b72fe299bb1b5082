// The program's pinned zone and language reach every test together with the
// common test variables; once only the first listed variable arrived, so
// times were read in whatever zone the machine had.
#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

TEST(PinnedEnvironment, EveryVariableReachesTheTests)
{
    EXPECT_EQ(qgetenv("TZ"), QByteArray("Europe/Berlin"));
    EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("en_US.UTF-8"));
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
    EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), QByteArray("software"));
    EXPECT_FALSE(qgetenv("PELLORY_BIN_DIR").isEmpty());
}
