#pragma once

// A Firebase client against the loopback Google fake, with a generated key,
// a pinned clock and a Firebase connection the test can edit.

#include "core/time/Clock.h"
#include "integrations/firebase/FirebaseService.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"
#include "support/google/FakeGoogle.h"
#include "support/google/TestRsaKey.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace pellory::test {

using firebase::FirebaseService;
using Response = FakeHttpServer::Response;

inline const TestRsaKey& firebaseTestKey()
{
    static const TestRsaKey key;
    return key;
}

class FirebaseFixture : public ::testing::Test {
protected:
    FirebaseFixture()
        : clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC))
        , clockOverride(clock)
        , google(firebaseTestKey())
    {
        connection = makeConnection(firebaseTestKey().pkcs8Pem());
        service = std::make_unique<FirebaseService>(options());
    }

    firebase::FirebaseEndpoints endpoints() const
    {
        firebase::FirebaseEndpoints e;
        e.identityToolkit = google.base("identitytoolkit");
        e.firestore = google.base("firestore");
        e.hosting = google.base("hosting");
        e.functions = google.base("functions");
        e.storage = google.base("storage");
        e.rules = google.base("rules");
        e.management = google.base("management");
        const QString rtdb = google.base("rtdb");
        e.realtimeDatabase = [rtdb](const QString& projectId) { return rtdb + u'/' + projectId; };
        return e;
    }

    FirebaseService::Options options()
    {
        FirebaseService::Options o;
        o.endpoints = endpoints();
        o.connection = [this] { return connection; };
        o.realtimeProbeTimeout = std::chrono::milliseconds(400);
        return o;
    }

    data::IntegrationConnection makeConnection(const QString& pem, const QString& projectId = QStringLiteral("demo"))
    {
        data::IntegrationConnection c;
        c.id = QStringLiteral("fb-1");
        c.type = data::IntegrationType::firebase;
        c.isConnected = true;
        c.config.insert(QStringLiteral("projectId"), projectId);
        c.config.insert(QStringLiteral("serviceAccountKey"), google.serviceAccountJson(pem));
        return c;
    }

    // Configures from the connection, as screens do before their loads.
    void configure() { service->configure(*connection); }

    // The error text of a task that must fail.
    template <class T>
    QString failureOf(QCoro::Task<T> task)
    {
        try {
            runTask(std::move(task));
        } catch (const std::exception& error) {
            return FirebaseService::describe(error);
        }
        ADD_FAILURE() << "the task did not fail";
        return {};
    }

    time::ManualClock clock;
    time::ClockOverride clockOverride;
    FakeGoogle google;
    std::optional<data::IntegrationConnection> connection;
    std::unique_ptr<FirebaseService> service;
};

} // namespace pellory::test
