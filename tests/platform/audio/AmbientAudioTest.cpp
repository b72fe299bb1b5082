// Our reverb over a loop, and the output's silent refusal without a device.
#include "platform/audio/AmbientOutput.h"
#include "platform/audio/Reverb.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>

using namespace pellory::audio;

namespace {

QList<float> noise(qsizetype frames, int channels)
{
    QList<float> samples(frames * channels);
    for (float& sample : samples)
        sample = float(QRandomGenerator::global()->bounded(2.0) - 1.0) * 0.15f;
    return samples;
}

double rms(const QList<float>& samples, qsizetype from, qsizetype count)
{
    double sum = 0;
    for (qsizetype i = from; i < from + count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(count));
}

} // namespace

TEST(Reverb, AnImpulseRingsOnInBothChannelsDifferently)
{
    QList<float> impulse(48000 * 2, 0.0f);
    impulse[0] = 1.0f;
    impulse[1] = 1.0f;
    applyLoopedReverb(impulse, 2, 48000, ReverbPreset::largeChamber(1.0f));
    // A tail 100 ms later, not the same on the left and the right.
    double left = 0, right = 0;
    for (qsizetype frame = 4800; frame < 9600; ++frame) {
        left += std::abs(impulse[frame * 2]);
        right += std::abs(impulse[frame * 2 + 1]);
    }
    EXPECT_GT(left, 0.0);
    EXPECT_GT(right, 0.0);
    EXPECT_NE(left, right);
}

TEST(Reverb, TheLoopHasNoLoudSeamAndStaysBounded)
{
    for (const auto& preset : {ReverbPreset::mediumRoom(0.3f), ReverbPreset::largeChamber(0.6f)}) {
        QList<float> samples = noise(96000, 2);
        applyLoopedReverb(samples, 2, 48000, preset);
        for (float sample : samples)
            ASSERT_TRUE(std::isfinite(sample));
        // The first 10 ms carry the end's tail: as loud as the middle, not a silent start.
        const double start = rms(samples, 0, 960);
        const double middle = rms(samples, 96000, 960);
        EXPECT_GT(start, middle * 0.5);
        EXPECT_LT(start, middle * 2.0);
        EXPECT_LT(rms(samples, 0, samples.size()), 0.5);
    }
}

TEST(Reverb, NoWetMixLeavesTheSignal)
{
    QList<float> samples = noise(4800, 1);
    const QList<float> dry = samples;
    applyLoopedReverb(samples, 1, 48000, ReverbPreset::mediumRoom(0.0f));
    EXPECT_EQ(samples, dry);
}

TEST(AmbientOutput, WithoutADeviceTheStartFailsQuietly)
{
    AmbientOutput output;
    if (AmbientOutput::preferredFormat())
        GTEST_SKIP() << "this machine has an output device";
    EXPECT_FALSE(output.start({48000, 2}, QList<float>(96000 * 2, 0.0f), 0.5f));
    output.setVolume(0.2f);
    output.stop();
}
