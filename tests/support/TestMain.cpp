// GoogleTest main for every test executable: one Qt application object for all tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQuickStyle>
#include <QTemporaryDir>

namespace {

// Each test process gets a throw-away home, so no test reads or writes the
// user's own settings, caches, secrets or engine state.
void useScratchHome(const QTemporaryDir& home)
{
    const QDir dir(home.path());
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral(".config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral(".cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral(".local/share")).toLocal8Bit());
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("PELLORY_SETTINGS_FILE", dir.filePath(QStringLiteral("pellory-settings.ini")).toLocal8Bit());
    qunsetenv("MARROWBY_STATE_DIR");
    qunsetenv("MARROWBY_CONFIG_PATH");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/pellory-test-home-XXXXXX"));
    if (home.isValid())
        useScratchHome(home);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    return RUN_ALL_TESTS();
}
