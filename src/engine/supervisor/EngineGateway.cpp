#include "engine/supervisor/EngineGateway.h"

#include "engine/supervisor/ClientEngineGateway.h"
#include "engine/supervisor/HttpCall.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace pellory {

namespace {

QPointer<EngineGateway>& sharedSlot()
{
    static QPointer<EngineGateway> gateway;
    return gateway;
}

} // namespace

EngineCallError::EngineCallError(int status, QString path, QString message)
    : std::runtime_error(status > 0 ? QStringLiteral("Marrowby API error %1 at %2: %3").arg(status).arg(path, message).toStdString()
                                    : message.toStdString())
    , m_status(status)
    , m_path(std::move(path))
    , m_message(std::move(message))
{
}

EngineGateway::~EngineGateway() = default;

EngineGateway* EngineGateway::shared()
{
    auto& slot = sharedSlot();
    if (!slot)
        slot = new ClientEngineGateway(nullptr, QCoreApplication::instance());
    return slot;
}

void EngineGateway::setShared(EngineGateway* gateway)
{
    sharedSlot() = gateway;
}

} // namespace pellory
