// Our reverb over a loop, the output's sound library opened on first use, and
// its silent refusal without a device or without the library.
#include "platform/audio/AmbientOutput.h"
#include "platform/audio/Reverb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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

// Whether Qt Multimedia is mapped into this process.
bool multimediaMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// First of the output tests: before it nothing in this program has asked for sound.
TEST(AmbientOutput, OpensTheSoundLibraryOnItsFirstUseOnly)
{
    EXPECT_FALSE(multimediaMapped()) << "the test program links Qt Multimedia";
    AmbientOutput output;
    EXPECT_FALSE(output.isModuleLoaded());
    output.setVolume(0.3f);
    output.stop();
    EXPECT_FALSE(output.isModuleLoaded());
    EXPECT_FALSE(multimediaMapped());

    const auto format = output.outputFormat();
    EXPECT_TRUE(output.isModuleLoaded());
    EXPECT_TRUE(multimediaMapped());
    EXPECT_EQ(format, AmbientOutput::preferredFormat());
    // With a device it plays, without one it refuses; either way it stops cleanly.
    EXPECT_EQ(output.start(format.value_or(OutputFormat{}), QList<float>(4800 * 2, 0.0f), 0.1f), format.has_value());
    output.stop();
}

TEST(AmbientOutput, TheLastPlaceIsTheBuiltLibrary)
{
    const QStringList paths = ambientModulePaths();
    ASSERT_FALSE(paths.isEmpty());
    EXPECT_TRUE(paths.last().endsWith(ambientModuleFileName()));
    EXPECT_TRUE(QFile::exists(paths.last())) << paths.last().toStdString();
}

TEST(AmbientOutput, WithoutTheSoundLibraryNothingPlays)
{
    AmbientOutput output(QStringList{QDir::tempPath() + QStringLiteral("/no-such-folder/") + ambientModuleFileName()});
    EXPECT_FALSE(output.outputFormat());
    EXPECT_FALSE(output.start({48000, 2}, QList<float>(4800 * 2, 0.0f), 0.5f));
    EXPECT_FALSE(output.isModuleLoaded());
    output.setVolume(0.2f);
    output.stop();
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
