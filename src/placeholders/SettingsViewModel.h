#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pellory::placeholder {

// The app settings' view model until the settings area arrives: one shared
// instance, kept for the life of the process, that the Settings window and the
// settings section both show.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("shared")

public:
    [[nodiscard]] static SettingsViewModel* shared();

private:
    using QObject::QObject;
};

} // namespace pellory::placeholder
