#include "tools/focus/AmbientSound.h"

#include "platform/audio/Reverb.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace pellory::focus {

namespace {
constexpr AmbientSound kAll[] = {AmbientSound::off, AmbientSound::rain, AmbientSound::whiteNoise, AmbientSound::lofi};
} // namespace

QString rawValue(AmbientSound sound)
{
    switch (sound) {
    case AmbientSound::off: return u"Off"_s;
    case AmbientSound::rain: return u"Rain"_s;
    case AmbientSound::whiteNoise: return u"White Noise"_s;
    case AmbientSound::lofi: return u"Lo-fi"_s;
    }
    return {};
}

std::optional<AmbientSound> initRawValue(const QString& raw)
{
    for (const auto sound : kAll)
        if (rawValue(sound) == raw)
            return sound;
    return std::nullopt;
}

QString caseName(AmbientSound sound)
{
    switch (sound) {
    case AmbientSound::off: return u"off"_s;
    case AmbientSound::rain: return u"rain"_s;
    case AmbientSound::whiteNoise: return u"whiteNoise"_s;
    case AmbientSound::lofi: return u"lofi"_s;
    }
    return {};
}

std::optional<AmbientSound> fromCaseName(const QString& name)
{
    for (const auto sound : kAll)
        if (caseName(sound) == name)
            return sound;
    return std::nullopt;
}

QList<float> generateAmbient(AmbientSound sound, const audio::OutputFormat& format)
{
    const qsizetype frames = qsizetype(format.sampleRate) * 2;
    const int channels = format.channels;
    QList<float> samples(frames * std::max(channels, 0), 0.0f);
    QRandomGenerator* random = QRandomGenerator::system();
    constexpr double kSteps = double(1 << 24);
    for (int channel = 0; channel < channels; ++channel) {
        double state = 0;
        for (qsizetype frame = 0; frame < frames; ++frame) {
            // -1 to 1 inclusive at 24-bit resolution, then scaled.
            const double noise = (-1.0 + 2.0 * double(random->bounded(quint32(1 << 24) + 1)) / kSteps) * 0.15;
            double sample = 0;
            switch (sound) {
            case AmbientSound::off:
                break;
            case AmbientSound::rain:
                state = (state + noise * 0.05) / 1.05;
                sample = state * 3.5;
                break;
            case AmbientSound::whiteNoise:
                sample = noise;
                break;
            case AmbientSound::lofi:
                state = (state + noise * 0.02) / 1.02;
                sample = state * 1.2;
                break;
            }
            samples[frame * channels + channel] = float(sample);
        }
    }
    return samples;
}

QList<float> renderAmbient(AmbientSound sound, const audio::OutputFormat& format)
{
    QList<float> samples = generateAmbient(sound, format);
    const auto preset = sound == AmbientSound::rain ? audio::ReverbPreset::largeChamber(0.6f)
                                                    : audio::ReverbPreset::mediumRoom(0.3f);
    audio::applyLoopedReverb(samples, format.channels, format.sampleRate, preset);
    return samples;
}

} // namespace pellory::focus
