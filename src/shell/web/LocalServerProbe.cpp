#include "shell/web/LocalServerProbe.h"

#include "core/async/Wait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace pellory {

namespace {

QNetworkAccessManager& probeNetwork()
{
    static auto* manager = new QNetworkAccessManager();
    return *manager;
}

} // namespace

QCoro::Task<bool> probeLocalServer(QUrl url, std::chrono::milliseconds timeout)
{
    QNetworkRequest request(url);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        probeNetwork().sendCustomRequest(request, QByteArrayLiteral("HEAD")), [](QNetworkReply* r) { r->deleteLater(); });
    // A precise deadline: the transfer time-out of the network layer may fire early.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    deadline.start(timeout);
    co_await waitReply(reply.get(), {});
    co_return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

} // namespace pellory
