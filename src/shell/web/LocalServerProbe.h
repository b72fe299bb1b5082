#pragma once

#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>

class QNetworkAccessManager;

namespace pellory {

// One HEAD request to a local development server: true for any HTTP answer,
// whatever its status; false when it is refused, fails or stays silent for `timeout`.
QCoro::Task<bool> probeLocalServer(QUrl url, std::chrono::milliseconds timeout = std::chrono::seconds(3));

} // namespace pellory
