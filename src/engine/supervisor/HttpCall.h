#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <utility>

class QNetworkAccessManager;

// Plain loopback HTTP for the supervisor: the health probe and the shutdown
// request talk to the engine without the engine client.
namespace pellory::http {

struct Answer {
    bool reached = false;   // a response arrived (any status)
    int status = 0;
    QByteArray body;
    QString errorText;      // transport failure, when not reached
};

// The one network access manager of the main thread (created on first use,
// owned by the application object).
[[nodiscard]] QNetworkAccessManager& sharedAccessManager();

// Sends one request; never throws. `timeout` bounds the whole exchange.
QCoro::Task<Answer> send(QByteArray method, QUrl url, QByteArray body, std::chrono::milliseconds timeout,
                         QList<std::pair<QByteArray, QByteArray>> headers = {});

} // namespace pellory::http
