// Decoding and mapping Linear answers against a bare QJsonDocument parse of
// the same bytes, measured in the same run: one issues answer of 50 nodes and
// one projects answer of 30, each with every field the documents ask for.
#include "core/json/Json.h"
#include "integrations/linear/LinearQueries.h"
#include "integrations/linear/LinearWire.h"

#include <benchmark/benchmark.h>

#include <QJsonDocument>

using namespace pellory;

namespace {

QByteArray issuesAnswer()
{
    QByteArrayList nodes;
    for (int i = 0; i < 50; ++i) {
        nodes << QStringLiteral(R"({"id":"uuid-%1","identifier":"ENG-%1","title":"Issue number %1 with a title",
            "priority":%2,"priorityLabel":"High","estimate":2.5,"dueDate":"2024-03-%3","url":"https://linear.example/ENG-%1",
            "createdAt":"2024-02-01T10:00:00.000Z","updatedAt":"2024-03-01T10:00:00.000Z","branchName":"eng-%1",
            "state":{"name":"In Progress","color":"#f2c94c","type":"started"},
            "assignee":{"name":"Ada Park","displayName":"ada","avatarUrl":"https://img.example/a.png"},
            "team":{"id":"team-a","name":"Engineering","key":"ENG"},"project":{"name":"Importer"},
            "cycle":{"number":13},"labels":{"nodes":[{"name":"bug","color":"#eb5757"},{"name":"api","color":"#2d9cdb"}]}})")
                     .arg(i)
                     .arg(i % 5)
                     .arg(10 + i % 18)
                     .toUtf8();
    }
    return R"({"data":{"viewer":{"assignedIssues":{"nodes":[)" + nodes.join(',') +
           R"(],"pageInfo":{"hasNextPage":false,"endCursor":"cursor-50"}}}}})";
}

QByteArray projectsAnswer()
{
    QByteArrayList nodes;
    for (int i = 0; i < 30; ++i) {
        nodes << QStringLiteral(R"({"id":"p%1","name":"Project %1","description":"What project %1 is about",
            "icon":"Rocket","color":"#5e6ad2","progress":0.%2,"startDate":"2024-01-01","targetDate":"2024-06-30",
            "url":"https://linear.example/p%1","state":"started",
            "status":{"type":"started","name":"In Progress","health":"onTrack"},
            "lead":{"name":"Noor Aziz","displayName":"noor","avatarUrl":"https://img.example/n.png"},
            "teams":{"nodes":[{"key":"ENG"},{"key":"OPS"}]},
            "projectMilestones":{"nodes":[{"id":"m1","name":"Alpha","targetDate":"2024-03-01","sortOrder":1},
                                          {"id":"m2","name":"Beta","targetDate":null,"sortOrder":2.5}]}})")
                     .arg(i)
                     .arg(10 + i)
                     .toUtf8();
    }
    return R"({"data":{"projects":{"nodes":[)" + nodes.join(',') + R"(]}}})";
}

const QByteArray kIssues = issuesAnswer();
const QByteArray kProjects = projectsAnswer();

// What the client does with each answer: decode the envelope and map the nodes.
void BM_LinearDecodeAndMap(benchmark::State& state)
{
    for (auto _ : state) {
        const auto issues = json::decode<linear::wire::GraphQLResponse<linear::wire::ViewerIssuesResponse>>(kIssues);
        const auto projects = json::decode<linear::wire::GraphQLResponse<linear::wire::ProjectsResponse>>(kProjects);
        benchmark::DoNotOptimize(linear::makeIssues(*issues.data));
        benchmark::DoNotOptimize(linear::makeProjects(*projects.data));
    }
    state.SetBytesProcessed(state.iterations() * (kIssues.size() + kProjects.size()));
}
BENCHMARK(BM_LinearDecodeAndMap);

// The baseline: a bare QJsonDocument parse of the same bytes.
void BM_BareQJsonDocumentParse(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(QJsonDocument::fromJson(kIssues));
        benchmark::DoNotOptimize(QJsonDocument::fromJson(kProjects));
    }
    state.SetBytesProcessed(state.iterations() * (kIssues.size() + kProjects.size()));
}
BENCHMARK(BM_BareQJsonDocumentParse);

} // namespace

BENCHMARK_MAIN();
