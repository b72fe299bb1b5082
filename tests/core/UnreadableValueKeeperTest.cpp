#include "core/settings/Settings.h"
#include "core/settings/UnreadableValueKeeper.h"
#include "core/time/Clock.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QSettings>

using namespace pellory;
using pellory::test::ScratchDir;

namespace {

const QString kKey = QStringLiteral("arrangement");
const QString kSide = QStringLiteral("arrangementUnreadable");

class UnreadableValueKeeperTest : public ::testing::Test {
protected:
    QString file() const { return m_dir.filePath(QStringLiteral("app.ini")); }
    // Writes a value as another program or an older build would, bypassing Settings.
    void storeRaw(const QString& key, const QVariant& value)
    {
        QSettings raw(file(), QSettings::IniFormat);
        raw.setValue(key, value);
    }
    QVariant readRaw(const QString& key) const
    {
        QSettings raw(file(), QSettings::IniFormat);
        return raw.value(key);
    }

    ScratchDir m_dir;
    time::ManualClock m_clock{QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC)};
    time::ClockOverride m_pin{m_clock};
};

} // namespace

TEST_F(UnreadableValueKeeperTest, CopiesTheStoredValueBeforeTheFirstOverwriteOnly)
{
    storeRaw(kKey, QStringLiteral("{ broken"));
    {
        Settings settings(file());
        UnreadableValueKeeper keeper(settings, kKey, kSide);
        keeper.markUnreadable();
        EXPECT_FALSE(settings.contains(kSide)) << "marking alone copies nothing";

        EXPECT_EQ(keeper.keepBeforeOverwrite(), kSide);
        settings.setValue<QString>(kKey, QStringLiteral("fresh"));
        EXPECT_EQ(keeper.keepBeforeOverwrite(), std::nullopt);
        settings.setValue<QString>(kKey, QStringLiteral("fresher"));
        EXPECT_EQ(keeper.sideKeyUsed(), kSide);
    }
    EXPECT_EQ(readRaw(kSide).toString(), QStringLiteral("{ broken"));
}

TEST_F(UnreadableValueKeeperTest, AValueNeverMarkedIsNotCopied)
{
    storeRaw(kKey, QStringLiteral("whatever"));
    Settings settings(file());
    UnreadableValueKeeper keeper(settings, kKey, kSide);
    EXPECT_EQ(keeper.keepBeforeOverwrite(), std::nullopt);
    EXPECT_FALSE(settings.contains(kSide));
}

TEST_F(UnreadableValueKeeperTest, KeepsTheStoredFormExactly)
{
    // A list written by another tool comes back as a list, not as its text.
    storeRaw(kKey, QStringList{QStringLiteral("a"), QStringLiteral("b,c")});
    {
        Settings settings(file());
        UnreadableValueKeeper keeper(settings, kKey, kSide);
        keeper.markUnreadable();
        keeper.keepBeforeOverwrite();
        settings.setValue<int>(kKey, 1);
    }
    EXPECT_EQ(readRaw(kSide).toStringList(), (QStringList{QStringLiteral("a"), QStringLiteral("b,c")}));
}

TEST_F(UnreadableValueKeeperTest, AnEarlierDifferentCopyIsNeverOverwritten)
{
    storeRaw(kSide, QStringLiteral("older garbage"));
    storeRaw(QStringLiteral("arrangementUnreadable-1700000000123"), QStringLiteral("another"));
    storeRaw(kKey, QStringLiteral("newer garbage"));
    {
        Settings settings(file());
        UnreadableValueKeeper keeper(settings, kKey, kSide);
        keeper.markUnreadable();
        EXPECT_EQ(keeper.keepBeforeOverwrite(), QStringLiteral("arrangementUnreadable-1700000000123-2"));
        settings.setValue<QString>(kKey, QStringLiteral("fresh"));
    }
    EXPECT_EQ(readRaw(kSide).toString(), QStringLiteral("older garbage"));
    EXPECT_EQ(readRaw(QStringLiteral("arrangementUnreadable-1700000000123")).toString(), QStringLiteral("another"));
    EXPECT_EQ(readRaw(QStringLiteral("arrangementUnreadable-1700000000123-2")).toString(),
              QStringLiteral("newer garbage"));
}

TEST_F(UnreadableValueKeeperTest, TheSameValueAgainReusesItsCopy)
{
    storeRaw(kSide, QStringLiteral("same garbage"));
    storeRaw(kKey, QStringLiteral("same garbage"));
    Settings settings(file());
    UnreadableValueKeeper keeper(settings, kKey, kSide);
    keeper.markUnreadable();
    EXPECT_EQ(keeper.keepBeforeOverwrite(), kSide);
    EXPECT_EQ(settings.storedText(kSide), QStringLiteral("same garbage"));
}
