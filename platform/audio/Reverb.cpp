#include "platform/audio/Reverb.h"

#include <array>
#include <vector>

namespace pellory::audio {

namespace {

// Delay lengths in samples at 44.1 kHz, scaled to the actual rate.
constexpr std::array<int, 8> kCombTuning{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassTuning{556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kAllPassFeedback = 0.5f;

class Comb {
public:
    explicit Comb(int length)
        : m_buffer(std::max(1, length), 0.0f)
    {
    }
    float process(float input, float feedback, float damp)
    {
        const float output = m_buffer[m_index];
        m_filter = output * (1.0f - damp) + m_filter * damp;
        m_buffer[m_index] = input + m_filter * feedback;
        if (++m_index == m_buffer.size())
            m_index = 0;
        return output;
    }

private:
    std::vector<float> m_buffer;
    std::size_t m_index = 0;
    float m_filter = 0.0f;
};

class AllPass {
public:
    explicit AllPass(int length)
        : m_buffer(std::max(1, length), 0.0f)
    {
    }
    float process(float input)
    {
        const float buffered = m_buffer[m_index];
        m_buffer[m_index] = input + buffered * kAllPassFeedback;
        if (++m_index == m_buffer.size())
            m_index = 0;
        return buffered - input;
    }

private:
    std::vector<float> m_buffer;
    std::size_t m_index = 0;
};

} // namespace

ReverbPreset ReverbPreset::mediumRoom(float wetMix)
{
    return {0.78f, 0.45f, wetMix};
}

ReverbPreset ReverbPreset::largeChamber(float wetMix)
{
    return {0.9f, 0.3f, wetMix};
}

void applyLoopedReverb(QList<float>& samples, int channels, int sampleRate, const ReverbPreset& preset)
{
    if (channels < 1 || sampleRate < 1 || samples.isEmpty())
        return;
    const qsizetype frames = samples.size() / channels;
    const double scale = sampleRate / 44100.0;
    const float feedback = 0.7f + 0.28f * preset.roomSize;
    const float damp = 0.4f * preset.damping;
    const float wet = preset.wetMix;
    const float dry = 1.0f - preset.wetMix;
    for (int channel = 0; channel < channels; ++channel) {
        const int spread = channel * kStereoSpread;
        std::vector<Comb> combs;
        for (int tuning : kCombTuning)
            combs.emplace_back(int((tuning + spread) * scale));
        std::vector<AllPass> allPasses;
        for (int tuning : kAllPassTuning)
            allPasses.emplace_back(int((tuning + spread) * scale));
        std::vector<float> wetSignal(std::size_t(frames), 0.0f);
        // The first pass only fills the network with the loop's own tail.
        for (int pass = 0; pass < 2; ++pass) {
            for (qsizetype frame = 0; frame < frames; ++frame) {
                const float input = samples[frame * channels + channel] * kInputGain;
                float out = 0.0f;
                for (auto& comb : combs)
                    out += comb.process(input, feedback, damp);
                for (auto& allPass : allPasses)
                    out = allPass.process(out);
                if (pass == 1)
                    wetSignal[std::size_t(frame)] = out;
            }
        }
        for (qsizetype frame = 0; frame < frames; ++frame) {
            float& sample = samples[frame * channels + channel];
            sample = sample * dry + wetSignal[std::size_t(frame)] * wet;
        }
    }
}

} // namespace pellory::audio
