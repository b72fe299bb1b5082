#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace pellory::analytics {

// One usage signal as it leaves the app.
struct Signal {
    QString appId;
    QString name;
    QHash<QString, QString> parameters;
    QDateTime sentAt;
};

// Where signals go.
class Transport {
public:
    virtual ~Transport() = default;
    virtual void deliver(const QUrl& endpoint, const Signal& signal) = 0;
};

// Posts each signal as a JSON object to the endpoint.
class HttpTransport : public Transport {
public:
    void deliver(const QUrl& endpoint, const Signal& signal) override;
};

// Keeps every signal in memory (tests).
class RecordingTransport : public Transport {
public:
    void deliver(const QUrl& endpoint, const Signal& signal) override;
    QList<Signal> signals_;
    QList<QUrl> endpoints;
};

// The minimal analytics client the app needs: configured with the analytics
// account's identifier, initialised once, then sent named signals. Whether the
// user allows analytics is decided by the caller before each signal; here a
// signal is dropped when the client is not initialised or has no endpoint.
class AnalyticsClient {
public:
    // The endpoint comes from $PELLORY_ANALYTICS_ENDPOINT; none means nothing is sent.
    AnalyticsClient();

    [[nodiscard]] static AnalyticsClient& shared();

    void configure(const QString& appId);
    void initialize();
    void signal(const QString& name, const QHash<QString, QString>& parameters = {});

    void setEndpoint(const QUrl& endpoint) { m_endpoint = endpoint; }
    [[nodiscard]] const QUrl& endpoint() const { return m_endpoint; }
    void setTransport(std::shared_ptr<Transport> transport) { m_transport = std::move(transport); }
    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    [[nodiscard]] const QString& appId() const { return m_appId; }
    // Back to a fresh, unconfigured client (tests).
    void reset();

private:
    QString m_appId;
    QString m_configuredId;
    bool m_initialized = false;
    QUrl m_endpoint;
    std::shared_ptr<Transport> m_transport;
};

} // namespace pellory::analytics
