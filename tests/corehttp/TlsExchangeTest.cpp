// Requests over TLS to a loopback server with a self-signed certificate:
// answered once the certificate is trusted, refused before anything is sent
// while it is not. Plain requests leave the TLS library unloaded.
#include "core/http/HttpPipeline.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

using namespace Qt::StringLiterals;
namespace http = pellory::http;
using pellory::test::runTask;

namespace {

// Valid from 2000 to 2100 for the address 127.0.0.1, its own issuer.
constexpr char kCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBXDCCAQKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjEwMDAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABB1DEymCewAUyptx
NB9pajDKFRtnUWl581CcvXAmgpX/v6wms6goLPR+AK2+LOUSlIkOR2v0IjdeqnJq
/WTdgeajQzBBMA8GA1UdEQQIMAaHBH8AAAEwDwYDVR0TAQH/BAUwAwEB/zAdBgNV
HQ4EFgQUk6koOyrBArmAxO2UJeMUJvT17BwwCgYIKoZIzj0EAwIDSAAwRQIhAIyj
xXukboAOwsvIzWPRzqWeqQ1VbG4jnZxd0l/b53wiAiARW3Ghn1PoeQQ29qGFoM+8
cz9qVGRBCXOZ/AFz/SSZSA==
-----END CERTIFICATE-----
)";

constexpr char kPrivateKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgZA5up90Cpemxxz7I
lOjCFeIlPcT2hmCIJgbHP6kXTWyhRANCAAQdQxMpgnsAFMqbcTQfaWowyhUbZ1Fp
efNQnL1wJoKV/7+sJrOoKCz0fgCtvizlEpSJDkdr9CI3Xqpyav1k3YHm
-----END PRIVATE KEY-----
)";

QSslCertificate certificate()
{
    return QSslCertificate(QByteArray(kCertificate), QSsl::Pem);
}

// Answers every request it reads whole with a fixed answer and records the
// request lines.
class TlsServer {
public:
    TlsServer()
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate());
        configuration.setPrivateKey(QSslKey(QByteArray(kPrivateKey), QSsl::Ec, QSsl::Pem));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(configuration);
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this] {
            while (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection())) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    requestLines << buffer->first(buffer->indexOf("\r\n"));
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\nX-RateLimit-Remaining: 41\r\n\r\nsecure");
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            ADD_FAILURE() << "TLS server cannot listen";
    }

    [[nodiscard]] QUrl baseUrl() const { return QUrl(u"https://127.0.0.1:%1"_s.arg(m_server.serverPort())); }

    QByteArrayList requestLines;

private:
    QSslServer m_server;
};

// Makes the test certificate trusted by every socket made while it lives.
class TrustTestCertificate {
public:
    TrustTestCertificate()
        : m_previous(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = m_previous;
        trusting.addCaCertificate(certificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustTestCertificate() { QSslConfiguration::setDefaultConfiguration(m_previous); }

private:
    QSslConfiguration m_previous;
};

// Whether the TLS library is mapped into this process.
bool tlsLibraryMapped()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libssl");
}

} // namespace

TEST(TlsExchange, PlainRequestsAndStreamsLoadNoTlsLibrary)
{
    if (tlsLibraryMapped())
        GTEST_SKIP() << "an earlier test of this process loaded it";
    pellory::test::FakeHttpServer server;
    server.on("/plain", pellory::test::FakeHttpServer::Response(200).body("plain"));
    server.on("/lines", pellory::test::FakeHttpServer::Response(200).event("one").event("two"));
    const http::Pipeline pipeline(server.url(u"/"_s));
    EXPECT_EQ(runTask(pipeline.send({"GET", u"plain"_s})).body, "plain");
    (void)runTask(http::streamOnce(server.url(u"/lines"_s), "GET", {}, std::nullopt, {}, {},
                                   std::chrono::seconds(10), {}));
    EXPECT_FALSE(tlsLibraryMapped());
}

TEST(TlsExchange, ATrustedServerAnswersOverTls)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    TlsServer server;
    const TrustTestCertificate trust;
    std::optional<qint64> remaining;
    http::Hooks hooks;
    hooks.rateLimitHeader = "X-RateLimit-Remaining";
    hooks.rateLimit = [&remaining](qint64 value) { remaining = value; };
    const http::Pipeline pipeline(server.baseUrl(), hooks);
    const http::Response answer = runTask(pipeline.send({"POST", u"repos/a/b?x=1"_s, QByteArray("{}")}));
    EXPECT_EQ(answer.statusCode, 200);
    EXPECT_EQ(answer.body, "secure");
    EXPECT_EQ(remaining, 41);
    EXPECT_EQ(server.requestLines, QByteArrayList{"POST /repos/a/b?x=1 HTTP/1.1"});
}

TEST(TlsExchange, AnUntrustedCertificateFailsBeforeTheRequestIsSent)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    TlsServer server;
    const http::Pipeline pipeline(server.baseUrl());
    try {
        (void)runTask(pipeline.send({"POST", u"x"_s, QByteArray("{}")}));
        ADD_FAILURE() << "no failure";
    } catch (const http::TransportError& error) {
        EXPECT_EQ(error.kind(), http::TransportError::Kind::SecureConnectionFailed);
        EXPECT_TRUE(error.neverReachedServer());
    }
    EXPECT_TRUE(server.requestLines.isEmpty());
}
