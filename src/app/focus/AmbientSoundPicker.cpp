#include "app/focus/AmbientSoundPicker.h"

namespace pellory {

void AmbientSoundPicker::setViewModel(placeholder::FocusModeViewModel* viewModel)
{
    if (viewModel == m_viewModel)
        return;
    m_viewModel = viewModel;
    emit viewModelChanged();
}

QVariantList AmbientSoundPicker::sounds()
{
    const auto entry = [](const char* sound, const char* symbol, const char* label) {
        return QVariantMap{{QStringLiteral("sound"), QString::fromLatin1(sound)},
                           {QStringLiteral("symbol"), QString::fromLatin1(symbol)},
                           {QStringLiteral("label"), QString::fromUtf8(label)}};
    };
    return {entry("off", "speaker.slash", "Off"), entry("rain", "cloud.rain", "Rain"),
            entry("whiteNoise", "waveform", "White Noise"), entry("lofi", "music.note", "Lo-fi")};
}

void AmbientSoundPicker::select(const QString& sound)
{
    if (!m_viewModel)
        return;
    m_viewModel->setSelectedSound(sound);
    m_viewModel->stopAmbientSound();
    if (sound != QLatin1String("off"))
        m_viewModel->startAmbientSound(sound);
}

} // namespace pellory
