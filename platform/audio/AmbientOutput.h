#pragma once

#include "platform/audio/AmbientBackend.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace pellory::audio {

// The file name of the sound library, and where it is looked for, in order:
// beside the executable, in ../lib/pellory of an installed tree, in the folder
// PELLORY_BIN_DIR names (tests), then where the build put it.
[[nodiscard]] QString ambientModuleFileName();
[[nodiscard]] QStringList ambientModulePaths();

// Plays one buffer of float samples in a loop on the default output device.
// The sound library is opened on the first call that needs the device, not
// before. Tests replace the four virtual operations with a recording one.
class AmbientOutput : public QObject {
    Q_OBJECT
public:
    explicit AmbientOutput(QObject* parent = nullptr);
    // Looks for the sound library in `modulePaths` only (empty: the default
    // places).
    explicit AmbientOutput(QStringList modulePaths, QObject* parent = nullptr);
    ~AmbientOutput() override;

    // The default device's preferred rate and channels; none without a device
    // or without the sound library.
    [[nodiscard]] static std::optional<OutputFormat> preferredFormat();

    // Loops `samples` (interleaved, in `format`) at `volume` (0 to 1); false,
    // and nothing plays, when there is no device, it refuses the format or the
    // sound library cannot be opened.
    virtual bool start(const OutputFormat& format, const QList<float>& samples, float volume);
    virtual void setVolume(float volume);
    virtual void stop();
    // The format start() should be given; none without a device.
    [[nodiscard]] virtual std::optional<OutputFormat> outputFormat() const;

    // Whether the sound library has been opened for this output.
    [[nodiscard]] bool isModuleLoaded() const { return m_backend != nullptr; }

private:
    AmbientBackend* backend() const;

    QStringList m_modulePaths;
    mutable std::unique_ptr<AmbientBackend> m_backend;
    mutable bool m_tried = false;
};

} // namespace pellory::audio
