// The diff engine against git (and find) on the same inputs, timed in the same
// run. Each benchmark alternates our code and the reference program and
// reports ours/reference as the counter "ratio"; the targets are:
//   line diff (10k lines 1 %, 10k lines 30 %, 100k lines) vs git diff --no-index --minimal: 1 or less
//   unified-diff parse of 30 MB vs git apply --numstat: 3 or less
//   conflict parse + rebuild of 100k lines vs git merge-file -p --diff3: 2 or less
//   compare of two 50,000-file folders vs two find runs: 2 or less
// Inputs come from fixed seeds and live in a temporary folder.
#include "tools/diff/engine/ConflictBlocks.h"
#include "tools/diff/engine/DiffEngine.h"
#include "tools/diff/engine/DirectoryComparison.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

using namespace pellory::diff;

namespace {

using Clock = std::chrono::steady_clock;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratch().filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

QByteArray runProgram(const QString& program, const QStringList& args, const QString& dir = {})
{
    QProcess process;
    process.setWorkingDirectory(dir.isEmpty() ? scratch().path() : dir);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, args);
    process.waitForFinished(-1);
    return process.readAllStandardOutput();
}

QByteArray randomLine(QRandomGenerator& random)
{
    QByteArray line(20 + int(random.bounded(40)), 'a');
    for (char& c : line)
        c = char('a' + random.bounded(26));
    return line;
}

// Ours and the reference, alternated; reports their time ratio.
void timeRatio(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& reference)
{
    Clock::duration oursTotal{};
    Clock::duration referenceTotal{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        reference();
        const auto t2 = Clock::now();
        oursTotal += t1 - t0;
        referenceTotal += t2 - t1;
    }
    state.counters["ratio"] = double(oursTotal.count()) / double(std::max<Clock::rep>(1, referenceTotal.count()));
}

// ---- line diff ----

struct TextPair {
    QString left, right;
    QString leftPath, rightPath;
};

TextPair textPair(int lines, int changePercent, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray left, right;
    for (int i = 0; i < lines; ++i) {
        const QByteArray line = randomLine(random);
        left += line + '\n';
        const int roll = int(random.bounded(100));
        if (roll < changePercent / 2)
            continue; // removed
        if (roll < changePercent)
            right += randomLine(random) + '\n'; // replaced
        else
            right += line + '\n';
    }
    const QString tag = QStringLiteral("%1-%2").arg(lines).arg(changePercent);
    return {QString::fromUtf8(left), QString::fromUtf8(right),
            writeFile(QStringLiteral("left-%1.txt").arg(tag), left), writeFile(QStringLiteral("right-%1.txt").arg(tag), right)};
}

void BM_LineDiff(benchmark::State& state)
{
    const TextPair pair = textPair(int(state.range(0)), int(state.range(1)), 1234);
    timeRatio(
        state, [&] { benchmark::DoNotOptimize(DiffEngine::diffTexts(pair.left, pair.right, 3)); },
        [&] {
            benchmark::DoNotOptimize(runProgram(QStringLiteral("/usr/bin/git"),
                                                {QStringLiteral("diff"), QStringLiteral("--no-index"), QStringLiteral("--minimal"),
                                                 pair.leftPath, pair.rightPath}));
        });
}
BENCHMARK(BM_LineDiff)->Args({10000, 1})->Args({10000, 30})->Args({100000, 1})->Unit(benchmark::kMillisecond)->Iterations(6);

// ---- unified-diff parse ----

const QString& bigPatch()
{
    static const QString text = [] {
        QRandomGenerator random(99);
        QByteArray patch;
        int file = 0;
        while (patch.size() < 30'000'000) {
            const QByteArray name = "src/file" + QByteArray::number(file++) + ".txt";
            patch += "diff --git a/" + name + " b/" + name + "\nindex 1111111..2222222 100644\n--- a/" + name + "\n+++ b/" + name + "\n";
            int oldLine = 1;
            for (int hunk = 0; hunk < 20; ++hunk) {
                QByteArray body;
                int oldCount = 0, newCount = 0;
                for (int k = 0; k < 40; ++k) {
                    const int roll = int(random.bounded(10));
                    const char sigil = roll < 2 ? '-' : roll < 4 ? '+' : ' ';
                    body += sigil + randomLine(random) + '\n';
                    oldCount += sigil != '+';
                    newCount += sigil != '-';
                }
                patch += "@@ -" + QByteArray::number(oldLine) + "," + QByteArray::number(oldCount) + " +"
                    + QByteArray::number(oldLine) + "," + QByteArray::number(newCount) + " @@\n" + body;
                oldLine += oldCount + 10;
            }
        }
        writeFile(QStringLiteral("big.patch"), patch);
        return QString::fromUtf8(patch);
    }();
    return text;
}

void BM_ParseUnifiedDiff30MB(benchmark::State& state)
{
    const QString& patch = bigPatch();
    const QString path = scratch().filePath(QStringLiteral("big.patch"));
    timeRatio(
        state, [&] { benchmark::DoNotOptimize(DiffEngine::parseUnifiedDiff(patch)); },
        [&] { benchmark::DoNotOptimize(runProgram(QStringLiteral("/usr/bin/git"), {QStringLiteral("apply"), QStringLiteral("--numstat"), path})); });
}
BENCHMARK(BM_ParseUnifiedDiff30MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- conflicts ----

void BM_ConflictParseRebuild100k(benchmark::State& state)
{
    QRandomGenerator random(7);
    QByteArray base, ours, theirs;
    for (int i = 0; i < 100000; ++i) {
        const QByteArray line = randomLine(random);
        base += line + '\n';
        const int roll = int(random.bounded(100));
        ours += (roll < 3 ? randomLine(random) : line) + '\n';
        theirs += (roll < 2 || roll == 5 ? randomLine(random) : line) + '\n';
    }
    writeFile(QStringLiteral("m-ours.txt"), ours);
    writeFile(QStringLiteral("m-base.txt"), base);
    writeFile(QStringLiteral("m-theirs.txt"), theirs);
    const QStringList args{QStringLiteral("merge-file"), QStringLiteral("-p"), QStringLiteral("--diff3"),
                           QStringLiteral("m-ours.txt"), QStringLiteral("m-base.txt"), QStringLiteral("m-theirs.txt")};
    const QString marked = QString::fromUtf8(runProgram(QStringLiteral("/usr/bin/git"), args));
    timeRatio(
        state,
        [&] {
            auto blocks = parseConflictBlocks(marked);
            for (auto& block : blocks)
                block.resolution = ConflictResolution::Ours;
            benchmark::DoNotOptimize(resolvedText(blocks, marked));
        },
        [&] { benchmark::DoNotOptimize(runProgram(QStringLiteral("/usr/bin/git"), args)); });
}
BENCHMARK(BM_ConflictParseRebuild100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- folders ----

void BM_CompareFolders50k(benchmark::State& state)
{
    const QString left = scratch().filePath(QStringLiteral("tree-left"));
    const QString right = scratch().filePath(QStringLiteral("tree-right"));
    if (!QDir(left).exists()) {
        for (int i = 0; i < 50000; ++i) {
            const QString relative = QStringLiteral("d%1/e%2/f%3.txt").arg(i % 50).arg(i % 7).arg(i);
            writeFile(QStringLiteral("tree-left/") + relative, QByteArray::number(i));
            writeFile(QStringLiteral("tree-right/") + relative, QByteArray::number(i % 97 == 0 ? -i : i));
        }
    }
    timeRatio(
        state, [&] { benchmark::DoNotOptimize(compareFolders(left, right)); },
        [&] {
            benchmark::DoNotOptimize(runProgram(QStringLiteral("/usr/bin/find"), {left, QStringLiteral("-printf"), QStringLiteral("%P %s %T@ %y\n")}));
            benchmark::DoNotOptimize(runProgram(QStringLiteral("/usr/bin/find"), {right, QStringLiteral("-printf"), QStringLiteral("%P %s %T@ %y\n")}));
        });
}
BENCHMARK(BM_CompareFolders50k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
