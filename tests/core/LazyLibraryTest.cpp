// Opening a library on first use: the places it is looked for and the first
// of them that has the function.
#include "core/modules/LazyLibrary.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace pellory;

namespace {

// The C maths library, which every test program has loaded anyway.
QString mathLibraryPath()
{
    for (const char* dir : {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib64", "/lib"}) {
        const QString path = QDir(QString::fromLatin1(dir)).filePath(QStringLiteral("libm.so.6"));
        if (QFile::exists(path))
            return path;
    }
    return {};
}

} // namespace

TEST(LazyLibrary, LooksBesideTheProgramThenInTheBinFolderThenWhereTheBuildPutIt)
{
    qputenv("PELLORY_BIN_DIR", "/opt/pellory-bin");
    const QStringList paths = modules::libraryPaths(QStringLiteral("libx.so"), QStringLiteral("/build/bin/libx.so"));
    qunsetenv("PELLORY_BIN_DIR");
    const QDir here(QCoreApplication::applicationDirPath());
    EXPECT_EQ(paths, (QStringList{here.filePath(QStringLiteral("libx.so")),
                                  QDir::cleanPath(here.filePath(QStringLiteral("../lib/pellory/libx.so"))),
                                  QStringLiteral("/opt/pellory-bin/libx.so"), QStringLiteral("/build/bin/libx.so")}));
}

TEST(LazyLibrary, TheFirstPlaceThatHasTheFunctionWins)
{
    const QString libm = mathLibraryPath();
    if (libm.isEmpty())
        GTEST_SKIP() << "no libm.so.6 in the usual places";
    test::ScratchDir scratch;
    QFile notALibrary(scratch.path() + QStringLiteral("/libbroken.so"));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not an ELF file");
    notALibrary.close();

    QString error;
    auto cosine = reinterpret_cast<double (*)(double)>(modules::resolveFromFirst(
        {scratch.path() + QStringLiteral("/missing.so"), notALibrary.fileName(), libm}, "cos", &error));
    ASSERT_NE(cosine, nullptr) << error.toStdString();
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(LazyLibrary, WithoutTheFunctionAnywhereEveryPlaceSaysWhy)
{
    const QString libm = mathLibraryPath();
    if (libm.isEmpty())
        GTEST_SKIP() << "no libm.so.6 in the usual places";
    QString error;
    EXPECT_EQ(modules::resolveFromFirst({QStringLiteral("/no/such/libx.so"), libm}, "pellory_no_such_function", &error),
              nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("/no/such/libx.so: no such file"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("pellory_no_such_function"))) << error.toStdString();
    EXPECT_EQ(modules::resolveFromFirst({}, "cos", &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("no place to look"));
}
