#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using pellory::test::ScratchDir;

TEST(ScratchDir, isAFreshFolderRemovedAfterwards)
{
    QString kept;
    {
        ScratchDir scratch;
        ScratchDir other;
        kept = scratch.path();
        EXPECT_NE(scratch.path(), other.path());
        EXPECT_TRUE(QFileInfo(kept).isDir());
        EXPECT_TRUE(QDir(kept).isEmpty());
        QFile file(scratch.filePath(QStringLiteral("a.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        EXPECT_EQ(QFileInfo(file).absolutePath(), kept);
        ASSERT_TRUE(QDir(kept).mkpath(QStringLiteral("sub/deeper")));
    }
    EXPECT_FALSE(QFileInfo::exists(kept));
}
