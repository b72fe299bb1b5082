// A streamed chat reply: 50,000 socket frames, each read into an event and
// its text appended to the chat's streaming reply, the reply's inline
// Markdown rendered once per display frame (here every 500 chunks: a stream
// of 30,000 chunks a second at 60 frames a second) and the finished reply
// added to the message model, against a bare JSON parse of the same frames. BM_ChatStream_Ratio times both in one
// run and reports path/baseline; target: at most 3.
#include "agents/chat/ChatViewModel.h"
#include "engine/client/WSEvent.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QList>
#include <QString>

#include <chrono>

namespace {

constexpr int chunkCount = 50000;
constexpr int chunksPerFrame = 500;

QList<QByteArray> frames()
{
    QList<QByteArray> list;
    list.reserve(chunkCount);
    for (int i = 0; i < chunkCount - 1; ++i) {
        QByteArray piece;
        switch (i % 8) {
        case 0: piece = "The **sync"; break;
        case 1: piece = " engine** "; break;
        case 2: piece = "retries `"; break;
        case 3: piece = "twice` and "; break;
        case 4: piece = "*backs off* "; break;
        case 5: piece = "see [docs](https://example.com/" + QByteArray::number(i) + ") "; break;
        case 6: piece = "- a bullet "; break;
        default: piece = (i % 40 == 39) ? "done.\\n\\n" : "line\\n"; break;
        }
        list.append(R"({"type":"text_delta","content":")" + piece + R"("})");
    }
    list.append(R"({"type":"response","content":"","input_tokens":12,"output_tokens":40,"iterations":1})");
    return list;
}

QList<QString> texts(const QList<QByteArray>& bytes)
{
    QList<QString> list;
    list.reserve(bytes.size());
    for (const QByteArray& frame : bytes)
        list.append(QString::fromUtf8(frame));
    return list;
}

qsizetype bareParse(const QList<QByteArray>& bytes)
{
    qsizetype parsed = 0;
    for (const QByteArray& frame : bytes)
        parsed += QJsonDocument::fromJson(frame).isObject();
    return parsed;
}

// The chat's path: event, streaming text, rendered bubble; the reply lands in the message model.
qsizetype streamIntoChat(const QList<QString>& frameTexts)
{
    pellory::agents::ChatViewModel chat;
    chat.setStreaming(true);
    qsizetype handled = 0;
    qsizetype htmlSize = 0;
    for (const QString& text : frameTexts) {
        const auto event = pellory::engine::WSEvent::parse(text);
        if (!event)
            continue;
        ++handled;
        if (const auto* delta = event->get<pellory::engine::WSEvent::TextDelta>()) {
            chat.appendStreamingText(delta->text);
            if (handled % chunksPerFrame == 0) {
                chat.renderStreamingText();
                htmlSize += chat.streamingOpenPiece().size() + chat.streamingPieces().size();
            }
        } else if (event->is<pellory::engine::WSEvent::Response>()) {
            chat.renderStreamingText();
            chat.messageModel()->append({QStringLiteral("reply"), pellory::engine::ChatRole::assistant, chat.streamingText(), {}});
            chat.finishReply();
        }
    }
    benchmark::DoNotOptimize(htmlSize);
    return handled;
}

void BM_ChatStreamBaseline(benchmark::State& state)
{
    const QList<QByteArray> bytes = frames();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareParse(bytes));
    state.SetItemsProcessed(state.iterations() * chunkCount);
}
BENCHMARK(BM_ChatStreamBaseline)->Unit(benchmark::kMillisecond);

void BM_ChatStreamIntoModel(benchmark::State& state)
{
    const QList<QString> frameTexts = texts(frames());
    for (auto _ : state) {
        if (streamIntoChat(frameTexts) != chunkCount)
            state.SkipWithError("lost frames");
    }
    state.SetItemsProcessed(state.iterations() * chunkCount);
}
BENCHMARK(BM_ChatStreamIntoModel)->Unit(benchmark::kMillisecond);

void BM_ChatStream_Ratio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QList<QByteArray> bytes = frames();
    const QList<QString> frameTexts = texts(bytes);
    Clock::duration base{};
    Clock::duration path{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(bareParse(bytes));
        const auto t1 = Clock::now();
        if (streamIntoChat(frameTexts) != chunkCount)
            state.SkipWithError("lost frames");
        const auto t2 = Clock::now();
        base += t1 - t0;
        path += t2 - t1;
    }
    const auto perRun = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    };
    state.counters["baseline_ms"] = perRun(base);
    state.counters["path_ms"] = perRun(path);
    state.counters["path_over_baseline"] = perRun(path) / perRun(base);
}
BENCHMARK(BM_ChatStream_Ratio)->Unit(benchmark::kMillisecond);

} // namespace

// The chat's frame timer wants an application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
