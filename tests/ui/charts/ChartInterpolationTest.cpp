// The sampled curves: every input point is kept, monotone curves stay within
// their neighbours' range and centripetal Catmull-Rom passes through the points.
#include "ui/charts/ChartInterpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using pellory::charts::Interpolation;
using pellory::charts::interpolate;
using pellory::charts::interpolationFromName;

namespace {

struct CurveCase {
    const char* name;
    QList<QPointF> points;
};

std::ostream& operator<<(std::ostream& os, const CurveCase& c) { return os << c.name; }

const CurveCase kCurves[] = {
    {"rising", {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}}},
    {"step", {{0, 0}, {1, 0}, {2, 10}, {3, 10}, {4, 10}}},
    {"zigzag", {{0, 5}, {1, -5}, {2, 5}, {3, -5}}},
    {"plateau then drop", {{0, 12}, {1, 12}, {2, 12}, {3, 3}, {7, 0}}},
    {"uneven spacing", {{0, 0}, {0.1, 8}, {5, 9}, {5.2, 1}}},
    {"two points", {{0, 3}, {10, 7}}},
    {"burndown", {{0, 12}, {1, 11.2}, {2, 10.5}, {3, 9.9}, {7, 7}}},
};

// Index of each input point in the sampled output, in order; -1 when missing.
QList<qsizetype> positionsOf(const QList<QPointF>& input, const QList<QPointF>& output)
{
    QList<qsizetype> positions;
    qsizetype from = 0;
    for (const QPointF& p : input) {
        qsizetype found = -1;
        for (qsizetype i = from; i < output.size(); ++i) {
            if (std::abs(output[i].x() - p.x()) < 1e-9 && std::abs(output[i].y() - p.y()) < 1e-9) {
                found = i;
                break;
            }
        }
        positions << found;
        if (found >= 0)
            from = found + 1;
    }
    return positions;
}

class Curves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curves, MonotoneNeverLeavesTheRangeOfTwoNeighbours)
{
    const QList<QPointF>& in = GetParam().points;
    const QList<QPointF> out = interpolate(in, Interpolation::Monotone, 16);
    const QList<qsizetype> at = positionsOf(in, out);
    ASSERT_FALSE(at.contains(-1)) << "an input point is missing";
    for (qsizetype k = 0; k + 1 < in.size(); ++k) {
        const double lo = std::min(in[k].y(), in[k + 1].y());
        const double hi = std::max(in[k].y(), in[k + 1].y());
        for (qsizetype i = at[k]; i <= at[k + 1]; ++i) {
            EXPECT_GE(out[i].y(), lo - 1e-9) << "segment " << k << " sample " << i;
            EXPECT_LE(out[i].y(), hi + 1e-9) << "segment " << k << " sample " << i;
            EXPECT_GE(out[i].x(), in[k].x() - 1e-9);
            EXPECT_LE(out[i].x(), in[k + 1].x() + 1e-9);
        }
        EXPECT_EQ(at[k + 1] - at[k], 16) << "samples in segment " << k;
    }
}

TEST_P(Curves, CatmullRomPassesThroughEveryPointInOrder)
{
    const QList<QPointF>& in = GetParam().points;
    const QList<QPointF> out = interpolate(in, Interpolation::CatmullRom, 10);
    const QList<qsizetype> at = positionsOf(in, out);
    EXPECT_FALSE(at.contains(-1));
    EXPECT_EQ(out.size(), (in.size() - 1) * 10 + 1);
    EXPECT_EQ(out.first(), in.first());
    EXPECT_EQ(out.last(), in.last());
}

TEST_P(Curves, LinearKeepsThePointsAsTheyAre)
{
    EXPECT_EQ(interpolate(GetParam().points, Interpolation::Linear, 10), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Interpolation, Curves, ::testing::ValuesIn(kCurves),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(Interpolation, MonotoneCurveBendsButStaysMonotoneOnARisingRun)
{
    const QList<QPointF> in{{0, 0}, {1, 1}, {2, 4}, {3, 9}};
    const QList<QPointF> out = interpolate(in, Interpolation::Monotone, 8);
    for (qsizetype i = 1; i < out.size(); ++i)
        EXPECT_GE(out[i].y(), out[i - 1].y() - 1e-12) << i;
    // Not a straight chord: the middle sample of the second segment lies below it.
    EXPECT_LT(out[12].y(), 2.5);
}

TEST(Interpolation, CatmullRomOnALineStaysOnTheLine)
{
    const QList<QPointF> in{{0, 0}, {1, 2}, {2, 4}, {3, 6}};
    for (const QPointF& p : interpolate(in, Interpolation::CatmullRom, 7))
        EXPECT_NEAR(p.y(), 2 * p.x(), 1e-9);
}

TEST(Interpolation, CatmullRomCurvesThroughACorner)
{
    const QList<QPointF> in{{0, 0}, {1, 1}, {2, 0}};
    const QList<QPointF> out = interpolate(in, Interpolation::CatmullRom, 4);
    ASSERT_EQ(out.size(), 9);
    // Just before the peak the curve is above the straight chord from (0,0) to (1,1).
    EXPECT_GT(out[3].y(), out[3].x());
}

TEST(Interpolation, RepeatedPointsAndShortInputsDoNotBreakTheCurves)
{
    const QList<QPointF> repeated{{0, 1}, {0, 1}, {1, 2}};
    for (auto mode : {Interpolation::Monotone, Interpolation::CatmullRom}) {
        const QList<QPointF> out = interpolate(repeated, mode, 5);
        for (const QPointF& p : out) {
            EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
        }
        EXPECT_EQ(out.first(), repeated.first());
        EXPECT_EQ(out.last(), repeated.last());
        EXPECT_EQ(interpolate({{3, 4}}, mode, 5), QList<QPointF>({{3, 4}}));
        EXPECT_TRUE(interpolate({}, mode, 5).isEmpty());
    }
}

TEST(Interpolation, NamesPickTheMode)
{
    EXPECT_EQ(interpolationFromName("monotone"), Interpolation::Monotone);
    EXPECT_EQ(interpolationFromName("catmullRom"), Interpolation::CatmullRom);
    EXPECT_EQ(interpolationFromName("linear"), Interpolation::Linear);
    EXPECT_EQ(interpolationFromName("Monotone"), Interpolation::Linear);
}

} // namespace
