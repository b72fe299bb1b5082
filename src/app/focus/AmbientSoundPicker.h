#pragma once

#include "placeholders/PlaceholderServices.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory {

// The ambient sound card's choices and what a tap on one does.
class AmbientSoundPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::placeholder::FocusModeViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QVariantList sounds READ sounds CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] placeholder::FocusModeViewModel* viewModel() const { return m_viewModel; }
    void setViewModel(placeholder::FocusModeViewModel* viewModel);
    // {sound, symbol, label} for off, rain, whiteNoise and lofi.
    [[nodiscard]] static QVariantList sounds();

    // Selects `sound`, stops what plays and starts it unless it is "off":
    // tapping the selected sound restarts it.
    Q_INVOKABLE void select(const QString& sound);

signals:
    void viewModelChanged();

private:
    QPointer<placeholder::FocusModeViewModel> m_viewModel;
};

} // namespace pellory
