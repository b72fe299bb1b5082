#include "state/AppNotifications.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

namespace pellory {

AppNotifications* AppNotifications::shared()
{
    static QPointer<AppNotifications> instance;
    if (!instance)
        instance = new AppNotifications(QCoreApplication::instance());
    return instance;
}

AppNotifications* AppNotifications::create(QQmlEngine*, QJSEngine*)
{
    AppNotifications* instance = shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void AppNotifications::post(const QString& name, const QVariant& object)
{
    emit posted(name, object);
    if (name == QLatin1String("quickLauncherRequested"))
        emit quickLauncherRequested();
    else if (name == QLatin1String("previewOnboardingRequested"))
        emit previewOnboardingRequested();
    else if (name == QLatin1String("githubCredentialsChanged"))
        emit githubCredentialsChanged();
    else if (name == QLatin1String("openGatewaySettings"))
        emit openGatewaySettings();
    else if (name == QLatin1String("oauthCallbackReceived"))
        emit oauthCallbackReceived(object.toUrl());
}

} // namespace pellory
