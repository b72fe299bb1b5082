#include "placeholders/SettingsViewModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

namespace pellory::placeholder {

SettingsViewModel* SettingsViewModel::shared()
{
    static QPointer<SettingsViewModel> instance;
    if (!instance) {
        instance = new SettingsViewModel(QCoreApplication::instance());
        // Views only borrow it.
        QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    }
    return instance;
}

} // namespace pellory::placeholder
