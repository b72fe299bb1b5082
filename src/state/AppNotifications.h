#pragma once

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pellory {

// The app's in-process notifications: any part posts, any part observes.
class AppNotifications : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    [[nodiscard]] static AppNotifications* shared();
    static AppNotifications* create(QQmlEngine*, QJSEngine*);

    // Posts `name` ("quickLauncherRequested", "previewOnboardingRequested",
    // "githubCredentialsChanged", "openGatewaySettings", "oauthCallbackReceived")
    // with an optional object.
    Q_INVOKABLE void post(const QString& name, const QVariant& object = {});

signals:
    void posted(const QString& name, const QVariant& object);
    void quickLauncherRequested();
    void previewOnboardingRequested();
    void githubCredentialsChanged();
    void openGatewaySettings();
    void oauthCallbackReceived(const QUrl& url);
};

} // namespace pellory
