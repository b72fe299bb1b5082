#include "engine/supervisor/HttpCall.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroNetworkReply>

namespace pellory::http {

QNetworkAccessManager& sharedAccessManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Loopback only: never route the engine through a system proxy.
        manager->setProxy(QNetworkProxy::NoProxy);
    }
    return *manager;
}

QCoro::Task<Answer> send(QByteArray method, QUrl url, QByteArray body, std::chrono::milliseconds timeout,
                         QList<std::pair<QByteArray, QByteArray>> headers)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    if (!body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));

    QPointer<QNetworkReply> reply = sharedAccessManager().sendCustomRequest(request, method, body);
    // A hard deadline for the whole exchange, not only for silence.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [reply] {
        if (reply && reply->isRunning())
            reply->abort();
    });
    deadline.start(timeout);
    co_await reply.data();

    Answer answer;
    if (!reply) {
        answer.errorText = QStringLiteral("The request was cancelled");
        co_return answer;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() > 0) {
        answer.reached = true;
        answer.status = status.toInt();
        answer.body = reply->readAll();
    } else {
        answer.errorText = deadline.isActive() ? reply->errorString() : QStringLiteral("The request timed out");
    }
    reply->deleteLater();
    co_return answer;
}

} // namespace pellory::http
