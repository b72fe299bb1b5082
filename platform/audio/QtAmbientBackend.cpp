// The sound output on Qt Multimedia: the library AmbientOutput opens on its
// first use (see AmbientBackend.h).
#include "platform/audio/AmbientBackend.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>
#include <memory>

namespace pellory::audio {

namespace {

// Reads the same bytes round and round, so the sink never runs dry.
class LoopDevice : public QIODevice {
public:
    explicit LoopDevice(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_bytes.isEmpty() ? 0 : (1 << 20) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_bytes.isEmpty())
            return 0;
        qint64 written = 0;
        while (written < maxSize) {
            const qint64 chunk = std::min<qint64>(maxSize - written, m_bytes.size() - m_position);
            std::memcpy(data + written, m_bytes.constData() + m_position, size_t(chunk));
            written += chunk;
            m_position = (m_position + chunk) % m_bytes.size();
        }
        return written;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};

class QtAmbientBackend final : public AmbientBackend {
public:
    ~QtAmbientBackend() override { stop(); }

    std::optional<OutputFormat> preferredFormat() override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return std::nullopt;
        const QAudioFormat preferred = device.preferredFormat();
        return OutputFormat{preferred.sampleRate() > 0 ? preferred.sampleRate() : 48000,
                            preferred.channelCount() > 0 ? preferred.channelCount() : 2};
    }

    bool start(const OutputFormat& format, const QList<float>& samples, float volume) override
    {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || samples.isEmpty())
            return false;
        QAudioFormat audioFormat;
        audioFormat.setSampleRate(format.sampleRate);
        audioFormat.setChannelCount(format.channels);
        audioFormat.setSampleFormat(QAudioFormat::Float);
        if (!device.isFormatSupported(audioFormat))
            return false;
        QByteArray bytes(reinterpret_cast<const char*>(samples.constData()), samples.size() * qsizetype(sizeof(float)));
        auto source = std::make_unique<LoopDevice>(std::move(bytes));
        source->open(QIODevice::ReadOnly);
        auto sink = std::make_unique<QAudioSink>(device, audioFormat);
        sink->setVolume(std::clamp(volume, 0.0f, 1.0f));
        sink->start(source.get());
        if (sink->error() != QAudio::NoError) {
            sink->stop();
            return false;
        }
        m_source = std::move(source);
        m_sink = std::move(sink);
        return true;
    }

    void setVolume(float volume) override
    {
        if (m_sink)
            m_sink->setVolume(std::clamp(volume, 0.0f, 1.0f));
    }

    void stop() override
    {
        if (m_sink)
            m_sink->stop();
        m_sink.reset();
        m_source.reset();
    }

private:
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QIODevice> m_source;
};

} // namespace

} // namespace pellory::audio

extern "C" Q_DECL_EXPORT pellory::audio::AmbientBackend* pellory_audio_make_backend()
{
    return new pellory::audio::QtAmbientBackend();
}
