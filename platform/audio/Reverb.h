#pragma once

#include <QList>

namespace pellory::audio {

// A room reverb in the manner of the classic comb and all-pass network:
// per channel eight damped feedback combs in parallel, then four all-passes
// in series; the channels differ by a small spread of delay lengths.
struct ReverbPreset {
    float roomSize = 0.5f; // comb feedback, 0 to 1
    float damping = 0.5f;  // high-frequency loss in the combs, 0 to 1
    float wetMix = 0.3f;   // share of the reverberated signal in the output, 0 to 1

    [[nodiscard]] static ReverbPreset mediumRoom(float wetMix);
    [[nodiscard]] static ReverbPreset largeChamber(float wetMix);
};

// Reverberates `samples` (interleaved, `channels` per frame, `sampleRate` Hz)
// in place. The buffer is treated as a loop: it runs through the network
// twice and keeps the second pass, so the tail of the end feeds the start
// and the seam does not click.
void applyLoopedReverb(QList<float>& samples, int channels, int sampleRate, const ReverbPreset& preset);

} // namespace pellory::audio
