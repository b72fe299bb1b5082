#pragma once

#include "engine/client/EnginePushSubscription.h"
#include "engine/supervisor/EngineGateway.h"

#include <memory>

namespace pellory {

namespace engine {
class EngineConnection;
}

// The gateway over the engine client: its REST client (retries, error
// mapping, the failure hook) and its one event stream.
class ClientEngineGateway : public EngineGateway {
    Q_OBJECT
public:
    // `connection`: the shared connection when null.
    explicit ClientEngineGateway(engine::EngineConnection* connection = nullptr, QObject* parent = nullptr);
    ~ClientEngineGateway() override;

    QCoro::Task<> configure(QUrl baseUrl, std::optional<QString> token) override;
    QCoro::Task<QJsonValue> call(QByteArray method, QString path, std::optional<QJsonValue> body = {}) override;
    void setErrorHandler(ErrorHandler handler) override;

private:
    [[nodiscard]] engine::EngineConnection& connection() const;

    engine::EngineConnection* m_connection;
    std::unique_ptr<engine::EnginePushSubscription> m_subscription;
};

} // namespace pellory
