#pragma once

#include "tools/focus/FocusModeViewModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::focus {

// The ambient sound card's choices and what a tap on one does.
class AmbientSoundPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::focus::FocusModeViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QVariantList sounds READ sounds CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] FocusModeViewModel* viewModel() const { return m_viewModel; }
    void setViewModel(FocusModeViewModel* viewModel);
    // {sound, symbol, label} for off, rain, whiteNoise and lofi.
    [[nodiscard]] static QVariantList sounds();

    // Selects `sound`, stops what plays and starts it unless it is "off":
    // tapping the selected sound restarts it.
    Q_INVOKABLE void select(const QString& sound);

signals:
    void viewModelChanged();

private:
    QPointer<FocusModeViewModel> m_viewModel;
};

} // namespace pellory::focus
