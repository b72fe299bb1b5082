#include "engine/supervisor/ClientEngineGateway.h"

#include "engine/client/EngineConnection.h"
#include "engine/client/EngineErrors.h"

namespace pellory {

ClientEngineGateway::ClientEngineGateway(engine::EngineConnection* connection, QObject* parent)
    : EngineGateway(parent)
    , m_connection(connection)
    , m_subscription(std::make_unique<engine::EnginePushSubscription>(connection))
{
    qRegisterMetaType<pellory::EnginePushEvent>();
    QPointer<ClientEngineGateway> self(this);
    m_subscription->start([self](engine::EnginePush push) -> QCoro::Task<> {
        if (!self)
            co_return;
        EnginePushEvent event;
        if (push.isConnected()) {
            event.kind = EnginePushEvent::Kind::connected;
        } else if (push.isEngineDisconnected()) {
            event.kind = EnginePushEvent::Kind::disconnected;
        } else if (const auto* frame = push.frame()) {
            event.kind = EnginePushEvent::Kind::event;
            event.event = frame->event;
            event.agentId = frame->agentId;
            if (frame->payload)
                event.payload = frame->payload->toJson();
        }
        emit self->pushReceived(event);
        co_return;
    });
}

ClientEngineGateway::~ClientEngineGateway() = default;

engine::EngineConnection& ClientEngineGateway::connection() const
{
    return m_connection ? *m_connection : engine::EngineConnection::shared();
}

QCoro::Task<> ClientEngineGateway::configure(QUrl baseUrl, std::optional<QString> token)
{
    connection().configure(baseUrl, token);
    co_return;
}

QCoro::Task<QJsonValue> ClientEngineGateway::call(QByteArray method, QString path, std::optional<QJsonValue> body)
{
    const engine::EngineRESTClient rest = connection().rest();
    try {
        if (method == "GET")
            co_return co_await rest.get<QJsonValue>(path);
        if (method == "POST")
            co_return body ? co_await rest.post<QJsonValue>(path, *body) : co_await rest.postEmpty<QJsonValue>(path);
        if (method == "PUT")
            co_return co_await rest.put<QJsonValue>(path, body.value_or(QJsonValue(QJsonObject())));
        if (method == "PATCH")
            co_return co_await rest.patch<QJsonValue>(path, body.value_or(QJsonValue(QJsonObject())));
        if (method == "DELETE") {
            co_await rest.del(path);
            co_return QJsonValue();
        }
    } catch (const engine::EngineResponseError& error) {
        throw EngineCallError(int(error.statusCode()), error.path(), error.message());
    }
    throw EngineCallError(0, path, QStringLiteral("Unsupported request method %1").arg(QString::fromLatin1(method)));
}

void ClientEngineGateway::setErrorHandler(ErrorHandler handler)
{
    if (!handler) {
        connection().setErrorHandler({});
        return;
    }
    connection().setErrorHandler([handler](qint64 status, const QString& path, const engine::EngineResponseError& error) {
        handler(int(status), path, error.message());
    });
}

} // namespace pellory
