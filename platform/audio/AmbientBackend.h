#pragma once

// The sound output behind AmbientOutput. Its Qt Multimedia implementation
// lives in a library of its own, opened on the first sound: linked into the
// app, Qt Multimedia and its audio chain (PulseAudio, codecs) would be loaded
// and bound at every launch though most sessions never play a sound.

#include <QList>

#include <optional>

namespace pellory::audio {

// The shape of the samples the output wants.
struct OutputFormat {
    int sampleRate = 48000;
    int channels = 2;
    friend bool operator==(const OutputFormat&, const OutputFormat&) = default;
};

class AmbientBackend {
public:
    virtual ~AmbientBackend() = default;
    // The default device's preferred rate and channels; none without a device.
    [[nodiscard]] virtual std::optional<OutputFormat> preferredFormat() = 0;
    virtual bool start(const OutputFormat& format, const QList<float>& samples, float volume) = 0;
    virtual void setVolume(float volume) = 0;
    virtual void stop() = 0;
};

// The function the library exports (C linkage, so it resolves by name); the
// caller owns the backend it returns.
inline constexpr const char* kMakeAmbientBackendSymbol = "pellory_audio_make_backend";

} // namespace pellory::audio
