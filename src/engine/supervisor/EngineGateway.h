#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <stdexcept>


namespace pellory {

// A failed engine request. status is 0 when the engine was not reached.
class EngineCallError : public std::runtime_error {
public:
    EngineCallError(int status, QString path, QString message);

    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    int m_status;
    QString m_path;
    QString m_message;
};

// One push of the engine connection.
struct EnginePushEvent {
    enum class Kind { connected, event, disconnected };
    Kind kind = Kind::event;
    QString event;                       // event name, for `event`
    std::optional<QString> agentId;
    std::optional<QJsonValue> payload;
};

// The seam between the supervisor's screens and the engine: configure the
// connection, call a REST path, receive pushes. The app installs the engine
// client behind it (ClientEngineGateway).
class EngineGateway : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~EngineGateway() override;

    // The gateway every screen uses (the engine client's unless another was installed).
    [[nodiscard]] static EngineGateway* shared();
    static void setShared(EngineGateway* gateway);

    // Points the connection at the engine; no token sends no authorization header.
    virtual QCoro::Task<> configure(QUrl baseUrl, std::optional<QString> token) = 0;
    // Sends `method path` with an optional JSON body and returns the decoded JSON
    // answer (null for an empty body). Throws EngineCallError.
    virtual QCoro::Task<QJsonValue> call(QByteArray method, QString path, std::optional<QJsonValue> body = {}) = 0;

    // Called with status, path and message for every failed request that reached the engine.
    using ErrorHandler = std::function<void(int status, QString path, QString message)>;
    virtual void setErrorHandler(ErrorHandler handler) = 0;

signals:
    // Every push, on the main thread, in arrival order.
    void pushReceived(const pellory::EnginePushEvent& push);
};

} // namespace pellory

Q_DECLARE_METATYPE(pellory::EnginePushEvent)
