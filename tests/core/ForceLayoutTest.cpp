#include "core/graph/ForceLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using pellory::graph::computeForceLayout;
using pellory::graph::ForceLayoutOptions;
using pellory::graph::LayoutEdge;

namespace {

// The hub's graph: 100 iterations over 600 x 600, start circle of radius 300.
const ForceLayoutOptions hubGraph{100, 360000.0, 0.5, 0.1 * std::sqrt(360000.0)};
// The dashboard card's preview: 80 iterations, start circle of radius 240.
const ForceLayoutOptions previewCard{80, 360000.0, 0.4, 60.0};

struct Golden {
    const char* name;
    ForceLayoutOptions options;
    QList<QString> nodes;
    QList<LayoutEdge> edges;
    QHash<QString, QPointF> expected;

    friend void PrintTo(const Golden& golden, std::ostream* out) { *out << golden.name; }
};

class ForceLayoutGolden : public ::testing::TestWithParam<Golden> {};

} // namespace

TEST_P(ForceLayoutGolden, EndsWhereExpected)
{
    const Golden& golden = GetParam();
    const auto positions = computeForceLayout(golden.nodes, golden.edges, golden.options);
    ASSERT_EQ(positions.size(), golden.expected.size());
    for (auto it = golden.expected.cbegin(); it != golden.expected.cend(); ++it) {
        ASSERT_TRUE(positions.contains(it.key())) << it.key().toStdString();
        EXPECT_NEAR(positions.value(it.key()).x(), it.value().x(), 0.01) << it.key().toStdString();
        EXPECT_NEAR(positions.value(it.key()).y(), it.value().y(), 0.01) << it.key().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Goldens, ForceLayoutGolden,
    ::testing::Values(
        Golden{"HubOneNode", hubGraph, {"a"}, {}, {{"a", {300, 0}}}},
        // They settle k = 424.26 apart.
        Golden{"HubLinkedPair", hubGraph, {"a", "b"}, {{"a", "b"}}, {{"a", {212.13, 0}}, {"b", {-212.13, 0}}}},
        Golden{"HubUnlinkedPair", hubGraph, {"a", "b"}, {}, {{"a", {1049.82, 0}}, {"b", {-1049.82, 0}}}},
        // A self-link and a link to an unknown node change nothing.
        Golden{"HubIgnoredLinks", hubGraph, {"a"}, {{"a", "a"}, {"a", "x"}, {"y", "a"}}, {{"a", {300, 0}}}},
        Golden{"PreviewOneNode", previewCard, {"a"}, {}, {{"a", {240, 0}}}},
        Golden{"NoIterationsIsTheStartCircle", ForceLayoutOptions{0, 360000.0, 0.5, 60.0}, {"a", "b", "c", "d"}, {},
               {{"a", {300, 0}}, {"b", {0, 300}}, {"c", {-300, 0}}, {"d", {0, -300}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForceLayout, EmptyGraphGivesNoPositions)
{
    EXPECT_TRUE(computeForceLayout({}, {{"a", "b"}}, hubGraph).isEmpty());
}

TEST(ForceLayout, PreviewPairIsSymmetricAboutTheOrigin)
{
    const auto positions = computeForceLayout({"a", "b"}, {{"a", "b"}}, previewCard);
    EXPECT_NEAR(positions.value("a").x(), -positions.value("b").x(), 1e-9);
    EXPECT_NEAR(positions.value("a").y(), 0.0, 1e-9);
    EXPECT_GT(positions.value("a").x(), 0.0);
}

TEST(ForceLayout, SameInputGivesTheSamePicture)
{
    QList<QString> nodes;
    QList<LayoutEdge> edges;
    for (int i = 0; i < 40; ++i) {
        nodes.append(QString::number(i));
        edges.append({QString::number(i), QString::number((i * 7 + 3) % 40)});
    }
    const auto first = computeForceLayout(nodes, edges, hubGraph);
    const auto second = computeForceLayout(nodes, edges, hubGraph);
    EXPECT_EQ(first, second);
    // A link listed twice pulls twice, so it is not the same picture.
    QList<LayoutEdge> doubled = edges;
    doubled.append(edges.first());
    EXPECT_NE(computeForceLayout(nodes, doubled, hubGraph), first);
}

TEST(ForceLayout, RepeatedIdEndsWithOnePosition)
{
    const auto positions = computeForceLayout({"a", "b", "a"}, {{"a", "b"}}, hubGraph);
    EXPECT_EQ(positions.size(), 2);
    EXPECT_TRUE(std::isfinite(positions.value("a").x()));
}
