#pragma once

// A loopback stand-in for Google's OAuth token endpoint and the REST
// interfaces the Firebase client reads. Every interface lives under a path
// prefix of its own ("/firestore", "/identitytoolkit", ...) so a request that
// went to the wrong base misses its route. The token endpoint verifies each
// JWT with the public half of the test key and records its claims.
//
//   TestRsaKey key;
//   FakeGoogle google(key);
//   google.server.on("/firestore/v1/projects/p/databases/(default)", FakeHttpServer::Response::json(200, "{}"));
//   QString keyFile = google.serviceAccountJson(key.pkcs8Pem());

#include "support/FakeHttpServer.h"
#include "support/google/TestRsaKey.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::test {

class FakeGoogle {
public:
    explicit FakeGoogle(const TestRsaKey& key);

    FakeHttpServer server;

    // The address of one interface: the server's base and its prefix.
    [[nodiscard]] QString base(const char* prefix) const;
    [[nodiscard]] QString tokenUri() const;
    // A service-account key file naming this fake's token endpoint.
    [[nodiscard]] QString serviceAccountJson(const QString& privateKeyPem,
                                             const QString& clientEmail = QStringLiteral("robot@demo.iam.gserviceaccount.com")) const;

    // Answers of the token endpoint after the signature check; the default
    // (when none is queued) is 200 with "tok-<n>" and `expiresIn`.
    void queueTokenAnswer(FakeHttpServer::Response response) { m_tokenAnswers.append(std::move(response)); }
    qint64 expiresIn = 3600;

    // What the token endpoint received.
    struct Assertion {
        QByteArray jwt;
        QJsonObject header;
        QJsonObject claims;
        bool signatureValid = false;
    };
    [[nodiscard]] const QList<Assertion>& assertions() const { return m_assertions; }
    [[nodiscard]] int tokensIssued() const { return m_issued; }
    // Requests to `path` (query ignored) the server received so far.
    [[nodiscard]] QList<FakeHttpServer::Request> requestsTo(const QByteArray& path) const;

private:
    const TestRsaKey& m_key;
    QList<FakeHttpServer::Response> m_tokenAnswers;
    QList<Assertion> m_assertions;
    int m_issued = 0;
};

} // namespace pellory::test
