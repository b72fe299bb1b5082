// Decoding a 100-item pull-request page into records, against the bare Qt
// parse of the same bytes. BM_PullRequestPage_Ratio times both in the same
// run and reports decode/parse; the target is at most 1.
#include "core/json/Json.h"
#include "integrations/github/GitHubRecords.h"
#include "integrations/github/GitHubService.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QJsonDocument>

#include <chrono>

using namespace pellory;

namespace {

// A page shaped like GitHub's: the members the records read among many they do not.
QByteArray pullRequestPage(int count)
{
    QByteArray bytes = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            bytes += ',';
        const QByteArray n = QByteArray::number(i);
        bytes += R"({"url":"https://api.example.test/repos/octo/app/pulls/)" + n + R"(","id":)" + QByteArray::number(100000 + i)
            + R"(,"node_id":"PR_kwDOA)" + n + R"(","html_url":"https://example.test/octo/app/pull/)" + n
            + R"(","diff_url":"https://example.test/octo/app/pull/)" + n + R"(.diff","number":)" + n
            + R"(,"state":"open","locked":false,"title":"Change number )" + n
            + R"( touches the request pipeline and its tests","user":{"login":"dev)" + QByteArray::number(i % 7)
            + R"(","id":)" + QByteArray::number(500 + i % 7)
            + R"(,"avatar_url":"https://avatars.example.test/u/1","type":"User","site_admin":false},"body":"A longer description of the change, )"
            + R"(with a few sentences of text as people write them.\n\n- one\n- two","labels":[{"id":1,"node_id":"L1","name":"backend","color":"ededed","default":false},{"id":2,"node_id":"L2","name":"stage: review","color":"fbca04","default":false}],)"
            + R"("milestone":null,"active_lock_reason":null,"created_at":"2024-03-05T10:00:00Z","updated_at":"2024-03-06T11:30:00Z",)"
            + R"("closed_at":null,"merged_at":null,"merge_commit_sha":"0123456789abcdef0123456789abcdef01234567","assignee":null,)"
            + R"("assignees":[],"requested_reviewers":[],"draft":)" + (i % 5 == 0 ? "true" : "false")
            + R"(,"head":{"label":"octo:feature-)" + n + R"(","ref":"feature-)" + n
            + R"(","sha":"abcdef0123456789abcdef0123456789abcdef01"},"base":{"label":"octo:main","ref":"main","sha":"1111111111111111111111111111111111111111"},)"
            + R"("author_association":"MEMBER","auto_merge":null})";
    }
    bytes += "]";
    return bytes;
}

const QByteArray& pageBytes()
{
    static const QByteArray bytes = pullRequestPage(100);
    return bytes;
}

void BM_PullRequestPage_Parse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(pageBytes()));
    state.SetBytesProcessed(state.iterations() * pageBytes().size());
}

void BM_PullRequestPage_Decode(benchmark::State& state)
{
    const json::DateRule dates = github::GitHubService::dateRule();
    for (auto _ : state)
        benchmark::DoNotOptimize(json::decode<QList<github::GitHubPR>>(pageBytes(), dates));
    state.SetBytesProcessed(state.iterations() * pageBytes().size());
}

// Alternates the bare parse and the full decode and reports the ratio of
// their total times.
void BM_PullRequestPage_Ratio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const json::DateRule dates = github::GitHubService::dateRule();
    Clock::duration parse{};
    Clock::duration decode{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(QJsonDocument::fromJson(pageBytes()));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(json::decode<QList<github::GitHubPR>>(pageBytes(), dates));
        const auto t2 = Clock::now();
        parse += t1 - t0;
        decode += t2 - t1;
    }
    const double parseMs = std::chrono::duration<double, std::milli>(parse).count() / state.iterations();
    const double decodeMs = std::chrono::duration<double, std::milli>(decode).count() / state.iterations();
    state.counters["parse_ms"] = parseMs;
    state.counters["decode_ms"] = decodeMs;
    state.counters["decode_over_parse"] = decodeMs / parseMs;
}

} // namespace

BENCHMARK(BM_PullRequestPage_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PullRequestPage_Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PullRequestPage_Ratio)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
