// Time from launch to the first frame of the main window, against a bare
// Qt Quick window with a sidebar and 12 cards, both launched as fresh
// processes in the same run, alternately. Target: the "ratio" counter of
// BM_FirstFrameVsBareWindow (app / bare) at most 1.5; resident memory after
// three idle seconds, BM_IdleMemoryVsBareWindow, at most 2.
//
// Each launch ends when the process prints its first-frame line; both run
// offscreen with the software scene graph, with a private home and runtime
// folder and no session bus, so nothing outside the run is touched.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr const char* bareWindowFlag = "--bare-window";
// The same window, left open after its first frame (for its idle memory).
constexpr const char* idleBareWindowFlag = "--bare-window-idle";

// Plain Qt Quick only: no controls, no design system, no app state.
const char* const bareWindowQml = R"(import QtQuick
Window {
    width: 1280; height: 800; visible: true; color: "#1b1c20"
    Rectangle {
        id: sidebar
        width: 64; height: parent.height; color: "#24252a"
        Column {
            x: 12; y: 16; spacing: 12
            Repeater {
                model: 16
                Rectangle { width: 40; height: 40; radius: 10; color: index === 0 ? "#5b6cff" : "#34353c" }
            }
        }
    }
    Item {
        x: sidebar.width; width: parent.width - sidebar.width; height: parent.height
        Text { x: 24; y: 16; text: "Dashboard"; font.pixelSize: 24; font.bold: true; color: "white" }
        Grid {
            id: grid
            x: 24; y: 72; columns: 4; spacing: 8
            readonly property real cardWidth: (parent.width - 48 - 3 * spacing) / 4
            Repeater {
                model: 12
                Rectangle {
                    required property int index
                    width: grid.cardWidth; height: 160; radius: 12; color: "#2c2d33"
                    border.width: 1; border.color: "#3a3b42"
                    Text { x: 12; y: 12; text: "Card " + (index + 1); color: "white"; font.pixelSize: 13; font.bold: true }
                    Text { x: 12; y: 40; text: String(index * 7); color: "#b0b0b8"; font.pixelSize: 28; font.bold: true }
                    Text { x: 12; y: 84; text: "Updated just now"; color: "#8a8a92"; font.pixelSize: 11 }
                }
            }
        }
    }
})";

int runBareWindow(int argc, char** argv, bool stayOpen)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(bareWindowQml);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [stayOpen] {
        std::fputs("bare: first frame\n", stdout);
        std::fflush(stdout);
        if (!stayOpen)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }, Qt::SingleShotConnection);
    return app.exec();
}

struct Launcher {
    QTemporaryDir scratch;
    QProcessEnvironment env;

    Launcher()
    {
        const QDir root(scratch.path());
        root.mkpath(QStringLiteral("home"));
        root.mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("home/.config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("home/.local/share")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("home/.cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("PELLORY_SETTINGS_FILE"), root.filePath(QStringLiteral("home/pellory.ini")));
        env.insert(QStringLiteral("MARROWBY_STATE_DIR"), root.filePath(QStringLiteral("home/.marrowby")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        env.insert(QStringLiteral("PELLORY_REPORT_FIRST_FRAME"), QStringLiteral("1"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    }

    // Nanoseconds from start() to the first-frame line; the process is then
    // ended (not timed). With `idleMs`, the process is left idle that long
    // after its first frame and its resident memory (KiB) goes to `residentKiB`.
    qint64 firstFrame(const QString& program, const QStringList& arguments, int idleMs = 0, qint64* residentKiB = nullptr)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        QByteArray output;
        qint64 elapsed = -1;
        while (elapsed < 0) {
            if (!process.waitForReadyRead(60000))
                break;
            output += process.readAllStandardOutput();
            if (output.contains(": first frame\n"))
                elapsed = clock.nsecsElapsed();
        }
        if (elapsed >= 0 && residentKiB) {
            QThread::msleep(idleMs);
            *residentKiB = residentMemoryKiB(process.processId());
        }
        if (process.state() != QProcess::NotRunning) {
            ::kill(pid_t(process.processId()), SIGTERM);
            if (!process.waitForFinished(15000)) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
        if (elapsed < 0)
            throw std::runtime_error("no first frame from " + program.toStdString() + ": "
                                     + process.readAllStandardError().toStdString());
        return elapsed;
    }

    qint64 app(int idleMs = 0, qint64* residentKiB = nullptr)
    {
        return firstFrame(QStringLiteral(PELLORY_APP_EXECUTABLE), {}, idleMs, residentKiB);
    }
    qint64 bare(int idleMs = 0, qint64* residentKiB = nullptr)
    {
        const char* flag = residentKiB ? idleBareWindowFlag : bareWindowFlag;
        return firstFrame(QCoreApplication::applicationFilePath(), {QString::fromLatin1(flag)}, idleMs, residentKiB);
    }

    // VmRSS of a running process, from /proc.
    static qint64 residentMemoryKiB(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the memory of process " + std::to_string(pid));
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        throw std::runtime_error("no VmRSS for process " + std::to_string(pid));
    }
};

void BM_FirstFrameVsBareWindow(benchmark::State& state)
{
    Launcher launcher;
    try {
        // Untimed: fills the file cache and gets the app past its first run.
        launcher.app();
        launcher.bare();
        qint64 appTime = 0, bareTime = 0;
        bool appFirst = true;
        for (auto _ : state) {
            // Alternating the order keeps either from always running on a warmer machine.
            if (appFirst) {
                appTime += launcher.app();
                bareTime += launcher.bare();
            } else {
                bareTime += launcher.bare();
                appTime += launcher.app();
            }
            appFirst = !appFirst;
        }
        const double runs = double(state.iterations());
        state.counters["app_ms"] = double(appTime) / runs / 1e6;
        state.counters["bare_ms"] = double(bareTime) / runs / 1e6;
        state.counters["ratio"] = double(appTime) / double(std::max<qint64>(1, bareTime));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_FirstFrameVsBareWindow)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], bareWindowFlag) == 0)
        return runBareWindow(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], idleBareWindowFlag) == 0)
        return runBareWindow(argc, argv, true);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Resident memory three seconds after the first frame, app against the bare
// window, launched alternately. Target: "ratio" at most 2.
void BM_IdleMemoryVsBareWindow(benchmark::State& state)
{
    Launcher launcher;
    try {
        launcher.app();
        qint64 appKiB = 0, bareKiB = 0;
        bool appFirst = true;
        for (auto _ : state) {
            qint64 app = 0, bare = 0;
            if (appFirst) {
                launcher.app(3000, &app);
                launcher.bare(3000, &bare);
            } else {
                launcher.bare(3000, &bare);
                launcher.app(3000, &app);
            }
            appFirst = !appFirst;
            appKiB += app;
            bareKiB += bare;
        }
        const double runs = double(state.iterations());
        state.counters["app_mib"] = double(appKiB) / runs / 1024;
        state.counters["bare_mib"] = double(bareKiB) / runs / 1024;
        state.counters["ratio"] = double(appKiB) / double(std::max<qint64>(1, bareKiB));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_IdleMemoryVsBareWindow)->Iterations(3)->Unit(benchmark::kMillisecond);
