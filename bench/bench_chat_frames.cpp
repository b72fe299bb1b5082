// Frame times of the agent chat while a reply streams in, measured by hand:
// a real window (run it under xvfb-run), a history of messages, and reply
// chunks arriving at a steady rate as the chat stream hands them over. Not a
// Google Benchmark and not a test: it prints what each frame cost the app.
//
//   xvfb-run -s "-screen 0 1280x800x24" build/bench/bench_chat_frames [seconds] [chunks/s] [history]
//
// 0 chunks/s draws the unchanged screen every frame instead.
//
// Per frame it takes
// - sync and render: the scene graph's beforeSynchronizing to
//   afterSynchronizing and beforeRendering to afterRendering spans (wall);
// - interval: frameSwapped to frameSwapped (wall), vsync waits, the reply's
//   render timer and a busy machine included;
// - gui-cpu: the GUI thread's CPU time from one afterAnimating to the next
//   (chunk handling, bindings, text layout, polish, and the sync);
// - render-cpu: the render thread's CPU time from one frameSwapped to the next;
// - all-cpu: every thread of the process from one frameSwapped to the next,
//   the software rasterizer's threads included.
// CPU time is what the app itself spends; a loaded machine stretches wall
// time but not CPU time. The first second is left out as warm-up.
#include "agents/chat/ChatMessageModel.h"
#include "agents/chat/ChatViewModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

using namespace pellory;

namespace {

QElapsedTimer clockStart;

qint64 nowNs()
{
    return clockStart.nsecsElapsed();
}

// CPU time, which a busy machine does not stretch the way it stretches
// wall time.
qint64 cpuNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Series {
    std::vector<double> ms;

    void print(const char* name) const
    {
        if (ms.empty())
            return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))]; };
        const auto over = std::count_if(sorted.begin(), sorted.end(), [](double v) { return v > 16.0; });
        std::printf("%-10s n=%-5zu median=%6.2f  p95=%6.2f  p99=%6.2f  max=%6.2f ms  over 16 ms: %ld\n", name,
                    sorted.size(), at(0.5), at(0.95), at(0.99), sorted.back(), long(over));
    }
};

// Markdown-ish reply text: sentences with emphasis, code spans and links,
// a blank line now and then.
QString chunkText(int i)
{
    static const char* const pieces[] = {
        "The sync engine now retries ", "twice with **backoff**, ", "and `config.toml` gained ", "a `[vault]` table. ",
        "See [the notes](https://example.com/notes) ", "for details; startup ", "is *40%* faster ", "on cold caches.\n",
    };
    QString text = QString::fromLatin1(pieces[i % 8]);
    if (i % 40 == 39)
        text += QStringLiteral("\n\n");
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int rate = argc > 2 ? std::atoi(argv[2]) : 150;
    const int history = argc > 3 ? std::atoi(argv[3]) : 200;

    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    auto* vm = new agents::ChatViewModel(&app);
    QList<agents::ChatMessage> messages;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < history; ++i) {
        const bool user = i % 2 == 0;
        QString content = user ? QStringLiteral("Question %1: what changed in the sync engine?").arg(i)
                               : QStringLiteral("Answer %1: the **sync engine** retries twice, `config.toml` gained a "
                                                "`[vault]` table, and startup is 40% faster.\n\nWant the full list?")
                                     .arg(i);
        messages.append({QStringLiteral("m%1").arg(i), user ? engine::ChatRole::user : engine::ChatRole::assistant,
                         content, now});
    }
    vm->messageModel()->setMessages(messages);

    QQmlComponent component(&engine);
    component.setData(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents
Rectangle {
    id: page
    required property ChatViewModel vm
    color: Theme.hvBackground
    ChatView { anchors.fill: parent; vm: page.vm; loadsOnShow: false }
}
)qml",
                      QUrl(QStringLiteral("qrc:/bench/ChatFrames.qml")));
    auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"vm", QVariant::fromValue(vm)}}));
    if (!item) {
        std::fprintf(stderr, "bench_chat_frames: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.setColor(Qt::white);
    item->setParentItem(window.contentItem());
    item->setSize(QSize(1280, 800));
    window.resize(1280, 800);
    window.show();

    clockStart.start();
    const qint64 warmUpNs = 1'000'000'000;
    Series sync;
    Series render;
    Series interval;
    Series guiCpu;
    Series renderCpu;
    Series allCpu;
    qint64 lastGuiCpu = cpuNs(CLOCK_THREAD_CPUTIME_ID);
    QObject::connect(&window, &QQuickWindow::afterAnimating, &window, [&] {
        const qint64 cpu = cpuNs(CLOCK_THREAD_CPUTIME_ID);
        if (nowNs() > warmUpNs)
            guiCpu.ms.push_back(double(cpu - lastGuiCpu) / 1e6);
        lastGuiCpu = cpu;
    });
    // Scene graph signals come from the render thread where there is one.
    QMutex lock;
    qint64 syncAt = 0;
    qint64 renderAt = 0;
    qint64 swappedAt = 0;
    const auto direct = Qt::DirectConnection;
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] { syncAt = nowNs(); }, direct);
    QObject::connect(&window, &QQuickWindow::afterSynchronizing, &window, [&] {
        const qint64 t = nowNs();
        const QMutexLocker locked(&lock);
        if (t > warmUpNs)
            sync.ms.push_back(double(t - syncAt) / 1e6);
    }, direct);
    QObject::connect(&window, &QQuickWindow::beforeRendering, &window, [&] { renderAt = nowNs(); }, direct);
    QObject::connect(&window, &QQuickWindow::afterRendering, &window, [&] {
        const qint64 t = nowNs();
        const QMutexLocker locked(&lock);
        if (t > warmUpNs)
            render.ms.push_back(double(t - renderAt) / 1e6);
    }, direct);
    qint64 lastRenderCpu = -1;
    qint64 lastAllCpu = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        const qint64 t = nowNs();
        const qint64 cpu = cpuNs(CLOCK_THREAD_CPUTIME_ID);
        const qint64 all = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
        const QMutexLocker locked(&lock);
        if (swappedAt > warmUpNs) {
            interval.ms.push_back(double(t - swappedAt) / 1e6);
            if (lastRenderCpu >= 0)
                renderCpu.ms.push_back(double(cpu - lastRenderCpu) / 1e6);
            allCpu.ms.push_back(double(all - lastAllCpu) / 1e6);
        }
        swappedAt = t;
        lastRenderCpu = cpu;
        lastAllCpu = all;
    }, direct);

    vm->setStreaming(true);
    vm->setTyping(false);
    int sent = 0;
    QTimer chunks;
    chunks.setTimerType(Qt::PreciseTimer);
    chunks.setInterval(1000 / std::max(1, rate));
    QObject::connect(&chunks, &QTimer::timeout, vm, [&] { vm->appendStreamingText(chunkText(sent++)); });
    if (rate > 0) {
        chunks.start();
    } else {
        // No chunks: the same screen drawn again every frame, for the cost of
        // a frame that changes nothing.
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, &QQuickWindow::update, Qt::QueuedConnection);
        window.update();
    }
    QTimer::singleShot(1000 * (seconds + 1), &app, &QCoreApplication::quit);
    app.exec();
    chunks.stop();

    const QMutexLocker locked(&lock);
    std::printf("chat streaming: %d s at %d chunks/s over %d messages, %d chunks, %lld characters, platform %s\n",
                seconds, rate, history, sent, qint64(vm->streamingText().size()),
                qPrintable(QGuiApplication::platformName()));
    sync.print("sync");
    render.print("render");
    interval.print("interval");
    guiCpu.print("gui-cpu");
    renderCpu.print("render-cpu");
    allCpu.print("all-cpu");
    delete item;
    return 0;
}
