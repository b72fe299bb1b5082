#include "support/google/FakeGoogle.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace pellory::test {

namespace {

QJsonObject decodeSegment(const QByteArray& segment)
{
    const QByteArray json = QByteArray::fromBase64(segment, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QJsonDocument::fromJson(json).object();
}

} // namespace

FakeGoogle::FakeGoogle(const TestRsaKey& key) : m_key(key)
{
    server.on("/token", [this](const FakeHttpServer::Request& request) {
        const QUrlQuery form(QString::fromLatin1(request.body));
        Assertion assertion;
        assertion.jwt = form.queryItemValue(QStringLiteral("assertion")).toLatin1();
        const QList<QByteArray> parts = assertion.jwt.split('.');
        if (parts.size() == 3) {
            assertion.header = decodeSegment(parts.at(0));
            assertion.claims = decodeSegment(parts.at(1));
            const QByteArray signature =
                QByteArray::fromBase64(parts.at(2), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
            assertion.signatureValid = m_key.verifySha256(parts.at(0) + '.' + parts.at(1), signature);
        }
        m_assertions.append(assertion);
        const bool grantOk = form.queryItemValue(QStringLiteral("grant_type"), QUrl::FullyDecoded)
                             == QStringLiteral("urn:ietf:params:oauth:grant-type:jwt-bearer");
        if (!assertion.signatureValid || !grantOk)
            return FakeHttpServer::Response::json(400, R"({"error":"invalid_grant","error_description":"Invalid JWT Signature."})");
        if (!m_tokenAnswers.isEmpty())
            return m_tokenAnswers.takeFirst();
        ++m_issued;
        return FakeHttpServer::Response::json(200, QStringLiteral(R"({"access_token":"tok-%1","expires_in":%2,"token_type":"Bearer"})")
                                                        .arg(m_issued)
                                                        .arg(expiresIn)
                                                        .toUtf8());
    });
}

QString FakeGoogle::base(const char* prefix) const
{
    return server.baseUrl().toString() + u'/' + QLatin1StringView(prefix);
}

QString FakeGoogle::tokenUri() const
{
    return server.baseUrl().toString() + QStringLiteral("/token");
}

QString FakeGoogle::serviceAccountJson(const QString& privateKeyPem, const QString& clientEmail) const
{
    const QJsonObject file{
        {QStringLiteral("type"), QStringLiteral("service_account")},
        {QStringLiteral("project_id"), QStringLiteral("demo-project")},
        {QStringLiteral("private_key_id"), QStringLiteral("abc123")},
        {QStringLiteral("private_key"), privateKeyPem},
        {QStringLiteral("client_email"), clientEmail},
        {QStringLiteral("client_id"), QStringLiteral("1234567890")},
        {QStringLiteral("auth_uri"), QStringLiteral("https://accounts.example.invalid/o/oauth2/auth")},
        {QStringLiteral("token_uri"), tokenUri()},
        {QStringLiteral("auth_provider_x509_cert_url"), QStringLiteral("https://certs.example.invalid/v1/certs")},
        {QStringLiteral("client_x509_cert_url"), QStringLiteral("https://certs.example.invalid/robot")},
    };
    return QString::fromUtf8(QJsonDocument(file).toJson());
}

QList<FakeHttpServer::Request> FakeGoogle::requestsTo(const QByteArray& path) const
{
    QList<FakeHttpServer::Request> matching;
    for (const auto& request : server.requests())
        if (request.path() == path)
            matching.append(request);
    return matching;
}

} // namespace pellory::test
