// The Vercel build-log stream reading 100,000 event lines from a loopback
// server that sends them in chunks cutting through lines and UTF-8
// characters, against a bare socket that reads the same answer and only
// splits it into lines. BM_BuildLogStream_Ratio times both in the same run
// and reports stream/split; the target is at most 2.
#include "integrations/vercel/VercelBuildLogStream.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

using namespace pellory;

namespace {

constexpr int kLines = 100000;
// An odd chunk size, so chunks end inside lines and inside multi-byte characters.
constexpr qsizetype kChunk = 4093;

const QByteArray& answerBytes()
{
    static const QByteArray bytes = [] {
        QByteArray body;
        body.reserve(kLines * 96);
        for (int i = 0; i < kLines; ++i) {
            body += R"({"type":")" + QByteArray(i % 17 == 0 ? "stderr" : "stdout") + R"(","created":)"
                + QByteArray::number(1700000000000LL + i) + R"(,"payload":"step )" + QByteArray::number(i)
                + " café ✓ building … chunk\"}\n";
        }
        return "HTTP/1.1 200 OK\r\nContent-Type: application/x-ndjson\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }();
    return bytes;
}

// Answers every connection with the whole answer, written chunk by chunk.
class ChunkServer : public QTcpServer {
public:
    ChunkServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    const QByteArray& all = answerBytes();
                    for (qsizetype at = 0; at < all.size(); at += kChunk)
                        socket->write(all.mid(at, kChunk));
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
};

ChunkServer& server()
{
    static ChunkServer instance;
    return instance;
}

// The baseline: the same answer read from the socket and cut into lines.
qint64 bareSplit()
{
    QTcpSocket socket;
    QEventLoop loop;
    qint64 lines = 0;
    QByteArray pending;
    bool inBody = false;
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] {
        socket.write("GET /v3/deployments/d/events?direction=forward HTTP/1.1\r\nHost: x\r\n\r\n");
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] {
        pending += socket.readAll();
        qsizetype start = 0;
        if (!inBody) {
            const qsizetype end = pending.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            inBody = true;
            start = end + 4;
        }
        for (qsizetype nl = pending.indexOf('\n', start); nl >= 0; nl = pending.indexOf('\n', start)) {
            benchmark::DoNotOptimize(pending.sliced(start, nl - start));
            ++lines;
            start = nl + 1;
        }
        pending.remove(0, start);
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    socket.connectToHost(QHostAddress::LocalHost, server().serverPort());
    loop.exec();
    return lines;
}

// Read in batches, as the build-log sheet reads it.
QCoro::Task<> drain(vercel::VercelBuildLogStream* stream, qint64* count, QEventLoop* loop)
{
    for (QList<vercel::VercelBuildLog> lines = co_await stream->nextBatch(); !lines.isEmpty();
         lines = co_await stream->nextBatch()) {
        for (const vercel::VercelBuildLog& line : std::as_const(lines))
            benchmark::DoNotOptimize(line.payload);
        *count += lines.size();
    }
    loop->quit();
}

// The stream: HTTP answer, line split, decoding and buffering of each record,
// and every record handed to the reader.
qint64 streamed()
{
    http::Pipeline pipeline(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server().serverPort())));
    http::Request request(QByteArrayLiteral("GET"), QStringLiteral("v3/deployments/d/events?direction=forward"));
    vercel::VercelBuildLogStream stream(pipeline, request);
    qint64 count = 0;
    QEventLoop loop;
    auto task = drain(&stream, &count, &loop);
    loop.exec();
    return count;
}

void BM_BuildLog_BareSplit(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSplit());
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_BuildLog_Stream(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(streamed());
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_BuildLogStream_Ratio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration split{};
    Clock::duration stream{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const qint64 a = bareSplit();
        const auto t1 = Clock::now();
        const qint64 b = streamed();
        const auto t2 = Clock::now();
        if (a != kLines || b != kLines)
            state.SkipWithError("a line went missing");
        split += t1 - t0;
        stream += t2 - t1;
    }
    const double splitMs = std::chrono::duration<double, std::milli>(split).count() / state.iterations();
    const double streamMs = std::chrono::duration<double, std::milli>(stream).count() / state.iterations();
    state.counters["split_ms"] = splitMs;
    state.counters["stream_ms"] = streamMs;
    state.counters["stream_over_split"] = streamMs / splitMs;
}

} // namespace

BENCHMARK(BM_BuildLog_BareSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLog_Stream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLogStream_Ratio)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
