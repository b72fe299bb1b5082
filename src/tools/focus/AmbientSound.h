#pragma once

#include "platform/audio/AmbientOutput.h"

#include <QList>
#include <QString>

#include <optional>

namespace pellory::focus {

enum class AmbientSound { off, rain, whiteNoise, lofi };

// "Off", "Rain", "White Noise", "Lo-fi": what the picker shows.
[[nodiscard]] QString rawValue(AmbientSound sound);
[[nodiscard]] std::optional<AmbientSound> initRawValue(const QString& raw);
// "off", "rain", "whiteNoise", "lofi": how QML names them.
[[nodiscard]] QString caseName(AmbientSound sound);
[[nodiscard]] std::optional<AmbientSound> fromCaseName(const QString& name);

// Two seconds of `sound` in `format` (interleaved floats), before the reverb:
// noise drawn uniformly from -0.15 to 0.15 for every frame, through the
// sound's one-pole filter; each channel draws its own.
[[nodiscard]] QList<float> generateAmbient(AmbientSound sound, const audio::OutputFormat& format);
// The same with the sound's reverb over the loop: large chamber at 60 % wet
// for rain, medium room at 30 % for the others.
[[nodiscard]] QList<float> renderAmbient(AmbientSound sound, const audio::OutputFormat& format);

} // namespace pellory::focus
