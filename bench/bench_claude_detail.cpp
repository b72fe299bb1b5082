// The session detail of the Claude panel, each against a baseline measured
// in the same run:
//   loadSessionDetail of a 50 MB log (30,000 lines, two of 10 MB) vs reading
//   the same file, splitting its lines and parsing each with QJsonDocument:
//   "load_ratio" at most 1.5;
//   filteredSessions over 5,000 summaries (search and sort) vs a bare
//   copy-filter of the same list on the same fields: "filter_ratio" at most 2.
// The log comes from bench/claude_detail_fixture.py, run once per process.
#include <benchmark/benchmark.h>

#include "core/settings/Settings.h"
#include "tools/claudepanel/ClaudePanelService.h"
#include "tools/claudepanel/ClaudeSessionList.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace pellory;
using namespace pellory::claude;
using Clock = std::chrono::steady_clock;

namespace {

const QString folderName = QStringLiteral("-home-dev-code-bench");
const QString sessionId = QStringLiteral("bench-session");

struct Fixture {
    QTemporaryDir home;
    QString log;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<ClaudePanelService> service;

    Fixture()
    {
        log = home.filePath(QStringLiteral(".claude/projects/") + folderName + u'/' + sessionId + ".jsonl");
        const int status = QProcess::execute(QStringLiteral("python3"),
                                             {QStringLiteral(PELLORY_BENCH_DIR "/claude_detail_fixture.py"), log});
        if (status != 0)
            std::fprintf(stderr, "claude_detail_fixture.py failed (%d)\n", status);
        settings = std::make_unique<Settings>(home.filePath(QStringLiteral("bench.ini")));
        service = std::make_unique<ClaudePanelService>(ClaudePanelService::Options{
            home.path(), home.filePath(QStringLiteral("cache.json")), settings.get(), {}});
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

qint64 bareParse(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 objects = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.size() > 1 && QJsonDocument::fromJson(line).isObject())
            ++objects;
    }
    return objects;
}

std::optional<ClaudeSessionDetail> load(ClaudePanelService& service)
{
    std::optional<ClaudeSessionDetail> result;
    QEventLoop loop;
    auto task = [&]() -> QCoro::Task<> {
        result = co_await service.loadSessionDetail(folderName, sessionId);
        loop.quit();
    };
    auto running = task();
    if (!running.isReady())
        loop.exec();
    return result;
}

void BM_LoadSessionDetailVsBareParse(benchmark::State& state)
{
    Fixture& f = fixture();
    Clock::duration bare{}, detail{};
    qsizetype messages = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(bareParse(f.log));
        bare += Clock::now() - start;

        start = Clock::now();
        const auto result = load(*f.service);
        detail += Clock::now() - start;
        messages = result ? result->messages.size() : -1;
    }
    state.counters["load_ratio"] = seconds(detail) / seconds(bare);
    state.counters["messages"] = double(messages);
    state.counters["log_mb"] = double(QFile(f.log).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadSessionDetailVsBareParse)->Unit(benchmark::kMillisecond)->Iterations(3);

QList<ClaudeSessionSummary> summaries()
{
    QList<ClaudeSessionSummary> list;
    const QDateTime base(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < 5000; ++i) {
        ClaudeSessionSummary s;
        s.sessionId = QStringLiteral("session-%1").arg(i);
        s.slug = QStringLiteral("task-%1-%2").arg(i % 7 ? QStringLiteral("fix") : QStringLiteral("login")).arg(i);
        s.gitBranch = QStringLiteral("feature/branch-%1").arg(i % 50);
        if (i % 10)
            s.timestamp = base.addSecs(qint64((i * 7919) % 5000) * 60);
        s.messageCount = i % 97;
        s.inputTokens = (i * 31) % 100000;
        s.agentDescriptions = {QStringLiteral("Explore the module %1").arg(i % 13)};
        list.append(s);
    }
    return list;
}

void BM_FilteredSessionsVsCopyFilter(benchmark::State& state)
{
    const QList<ClaudeSessionSummary> all = summaries();
    const QString query = QStringLiteral("LOGIN");
    Clock::duration bare{}, filtered{};
    for (auto _ : state) {
        for (int round = 0; round < 20; ++round) {
            auto start = Clock::now();
            const QString lower = query.toLower();
            QList<ClaudeSessionSummary> copy;
            // The same three fields, unsorted.
            for (const ClaudeSessionSummary& s : all) {
                bool hit = (s.slug && s.slug->toLower().contains(lower))
                    || (s.gitBranch && s.gitBranch->toLower().contains(lower));
                for (qsizetype d = 0; !hit && d < s.agentDescriptions.size(); ++d)
                    hit = s.agentDescriptions[d].toLower().contains(lower);
                if (hit)
                    copy.append(s);
            }
            benchmark::DoNotOptimize(copy.size());
            bare += Clock::now() - start;

            start = Clock::now();
            const QList<ClaudeSessionSummary> result = filteredSessions(all, query, SessionSortOrder::dateDesc);
            benchmark::DoNotOptimize(result.size());
            filtered += Clock::now() - start;
        }
    }
    state.counters["filter_ratio"] = seconds(filtered) / seconds(bare);
}
BENCHMARK(BM_FilteredSessionsVsCopyFilter)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
