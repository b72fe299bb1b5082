#include "engine/client/EngineSession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QThread>

namespace pellory::engine {

QNetworkAccessManager* sharedSession()
{
    thread_local QNetworkAccessManager* session = nullptr;
    if (!session) {
        session = new QNetworkAccessManager();
        // On the main thread it goes with the application object.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            session->setParent(QCoreApplication::instance());
        QObject::connect(session, &QObject::destroyed, [] { session = nullptr; });
    }
    return session;
}

} // namespace pellory::engine
