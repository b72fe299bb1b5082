#include "AnalyticsClient.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace pellory::analytics {

void HttpTransport::deliver(const QUrl& endpoint, const Signal& signal)
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    QJsonObject parameters;
    for (auto it = signal.parameters.begin(); it != signal.parameters.end(); ++it)
        parameters.insert(it.key(), it.value());
    const QJsonObject body{
        {QStringLiteral("appId"), signal.appId},
        {QStringLiteral("signal"), signal.name},
        {QStringLiteral("parameters"), parameters},
        {QStringLiteral("sentAt"), signal.sentAt.toUTC().toString(Qt::ISODate)},
    };
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(15000);
    // Delivery is best effort: a failed signal is not retried or stored.
    QNetworkReply* reply = manager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void RecordingTransport::deliver(const QUrl& endpoint, const Signal& signal)
{
    endpoints.append(endpoint);
    signals_.append(signal);
}

AnalyticsClient::AnalyticsClient()
    : m_endpoint(QUrl(qEnvironmentVariable("PELLORY_ANALYTICS_ENDPOINT").trimmed()))
    , m_transport(std::make_shared<HttpTransport>())
{
}

AnalyticsClient& AnalyticsClient::shared()
{
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::configure(const QString& appId)
{
    m_configuredId = appId;
}

void AnalyticsClient::initialize()
{
    m_appId = m_configuredId;
    m_initialized = !m_appId.isEmpty();
}

void AnalyticsClient::signal(const QString& name, const QHash<QString, QString>& parameters)
{
    if (!m_initialized || !m_endpoint.isValid() || m_endpoint.isEmpty() || !m_transport)
        return;
    m_transport->deliver(m_endpoint, Signal{m_appId, name, parameters, QDateTime::currentDateTimeUtc()});
}

void AnalyticsClient::reset()
{
    m_appId.clear();
    m_configuredId.clear();
    m_initialized = false;
    m_endpoint = QUrl(qEnvironmentVariable("PELLORY_ANALYTICS_ENDPOINT").trimmed());
    m_transport = std::make_shared<HttpTransport>();
}

} // namespace pellory::analytics
