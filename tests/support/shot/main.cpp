// pellory-shot SCREEN OUT.png [--size WxH] | --list
#include "ShotRegistry.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace pellory::shot;

namespace {

int usage()
{
    std::fputs("usage: pellory-shot SCREEN OUT.png [--size WxH]\n       pellory-shot --list\n", stderr);
    return 2;
}

// True when every pixel has the same colour: a screen that did not draw.
bool isBlank(const QImage& image)
{
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

void waitForFrames(QQuickWindow* window)
{
    // A few rendered frames let bindings, images and layouts settle.
    int frames = 0;
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (++frames >= 3)
            loop.quit();
        else
            window->update();
    });
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    QEventLoop wait;
    QTimer::singleShot(250, &wait, &QEventLoop::quit);
    wait.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (args.value(0) == QLatin1String("--list")) {
        for (const auto& [name, entry] : registry())
            std::printf("%-32s %s\n", qPrintable(name), qPrintable(entry.description));
        return 0;
    }
    QSize size(1280, 800);
    const int sizeAt = args.indexOf(QStringLiteral("--size"));
    if (sizeAt >= 0) {
        const QStringList parts = args.value(sizeAt + 1).split(QLatin1Char('x'));
        if (parts.size() != 2 || parts[0].toInt() <= 0 || parts[1].toInt() <= 0)
            return usage();
        size = QSize(parts[0].toInt(), parts[1].toInt());
        args.remove(sizeAt, 2);
    }
    if (args.size() != 2)
        return usage();
    const auto found = registry().find(args[0]);
    if (found == registry().end()) {
        std::fprintf(stderr, "pellory-shot: unknown screen '%s' (see --list)\n", qPrintable(args[0]));
        return 2;
    }

    // Never touch the user's own files: a throw-away home for settings, caches and state.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral(".config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral(".local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral(".cache")).toLocal8Bit());
    qputenv("MARROWBY_STATE_DIR", QDir(home.path()).filePath(QStringLiteral(".marrowby")).toLocal8Bit());
    qputenv("PELLORY_SETTINGS_FILE", QDir(home.path()).filePath(QStringLiteral("pellory.ini")).toLocal8Bit());
    const QString runtimeDir = QDir(home.path()).filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtimeDir);
    QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellory"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    ShotContext ctx;
    ctx.engine = &engine;
    ctx.homeDir = home.path();
    ctx.size = size;
    ctx.binDir = QCoreApplication::applicationDirPath();

    QObject* object = found->second.factory(ctx);
    if (!object) {
        std::fprintf(stderr, "pellory-shot: screen '%s' could not be created\n", qPrintable(args[0]));
        return 1;
    }
    auto* window = qobject_cast<QQuickWindow*>(object);
    std::unique_ptr<QQuickWindow> host;
    if (!window) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item) {
            std::fprintf(stderr, "pellory-shot: screen '%s' is neither a window nor an item\n", qPrintable(args[0]));
            return 1;
        }
        host = std::make_unique<QQuickWindow>();
        host->setColor(Qt::white);
        item->setParentItem(host->contentItem());
        item->setSize(size);
        window = host.get();
    }
    window->resize(size);
    window->show();
    waitForFrames(window);

    const QImage image = window->grabWindow();
    if (isBlank(image))
        std::fprintf(stderr, "pellory-shot: warning: screen '%s' rendered a single colour\n", qPrintable(args[0]));
    if (!image.save(args[1])) {
        std::fprintf(stderr, "pellory-shot: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    std::printf("%s\n", qPrintable(args[1]));
    window->hide();
    delete object;
    return 0;
}
