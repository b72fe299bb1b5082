#include "tools/focus/AmbientSoundPicker.h"

namespace pellory::focus {

void AmbientSoundPicker::setViewModel(FocusModeViewModel* viewModel)
{
    if (viewModel == m_viewModel)
        return;
    m_viewModel = viewModel;
    emit viewModelChanged();
}

QVariantList AmbientSoundPicker::sounds()
{
    const auto symbol = [](AmbientSound sound) {
        switch (sound) {
        case AmbientSound::off: return "speaker.slash";
        case AmbientSound::rain: return "cloud.rain";
        case AmbientSound::whiteNoise: return "waveform";
        case AmbientSound::lofi: return "music.note";
        }
        return "";
    };
    QVariantList list;
    for (const auto sound : {AmbientSound::off, AmbientSound::rain, AmbientSound::whiteNoise, AmbientSound::lofi})
        list.append(QVariantMap{{QStringLiteral("sound"), caseName(sound)},
                                {QStringLiteral("symbol"), QString::fromLatin1(symbol(sound))},
                                {QStringLiteral("label"), rawValue(sound)}});
    return list;
}

void AmbientSoundPicker::select(const QString& sound)
{
    if (!m_viewModel)
        return;
    m_viewModel->setSelectedSoundName(sound);
    m_viewModel->stopAmbientSound();
    if (sound != QLatin1String("off"))
        m_viewModel->startAmbientSound(sound);
}

} // namespace pellory::focus
