#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

class QAudioSink;
class QIODevice;

namespace pellory::audio {

// The shape of the samples the output wants.
struct OutputFormat {
    int sampleRate = 48000;
    int channels = 2;
    friend bool operator==(const OutputFormat&, const OutputFormat&) = default;
};

// Plays one buffer of float samples in a loop on the default output device.
// Tests replace the four virtual operations with a recording one.
class AmbientOutput : public QObject {
    Q_OBJECT
public:
    explicit AmbientOutput(QObject* parent = nullptr);
    ~AmbientOutput() override;

    // The default device's preferred rate and channels; none without a device.
    [[nodiscard]] static std::optional<OutputFormat> preferredFormat();

    // Loops `samples` (interleaved, in `format`) at `volume` (0 to 1); false,
    // and nothing plays, when there is no device or it refuses the format.
    virtual bool start(const OutputFormat& format, const QList<float>& samples, float volume);
    virtual void setVolume(float volume);
    virtual void stop();
    // The format start() should be given; none without a device.
    [[nodiscard]] virtual std::optional<OutputFormat> outputFormat() const { return preferredFormat(); }

private:
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QIODevice> m_source;
};

} // namespace pellory::audio
