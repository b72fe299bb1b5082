#pragma once

// A PostHog client over the loopback fake, with a pinned clock and zone and
// a registry (over an in-memory secret store and a temporary settings file)
// that holds the PostHog connection a test stores.

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/posthog/client/PostHogService.h"
#include "support/FakePostHogServer.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSignalSpy>

#include <memory>

namespace pellory::test {

struct PostHogSetup {
    std::optional<QString> apiKey = QStringLiteral("phc_1"); // none: no connection at all
    bool connected = true;
    std::optional<QString> host; // none: the fake's address
};

class PostHogFixture : public ::testing::Test {
public:
    using Setup = PostHogSetup;


protected:
    static constexpr const char* keychainService = "app.test.Pellory";
    static constexpr qint64 projectId = 7;

    PostHogFixture()
        : settings(settingsDir.filePath(QStringLiteral("settings.ini")))
        , keychain(data::KeychainService::Options{store, QString::fromLatin1(keychainService),
                                                  QStringLiteral("app.test.Former"), &settings,
                                                  [](const QString&) {}})
    {
        fake.projects(R"({"count":1,"next":null,"results":[{"id":7,"name":"Web","timezone":null}]})");
    }

    void storeConnection(const Setup& setup)
    {
        QJsonArray array;
        if (setup.apiKey) {
            data::IntegrationConnection c;
            c.id = QStringLiteral("conn-posthog");
            c.type = data::IntegrationType::postHog;
            c.displayName = c.label = QStringLiteral("PostHog");
            c.isConnected = setup.connected;
            c.status = setup.connected ? data::IntegrationStatus::connected : data::IntegrationStatus::disconnected;
            c.config.insert(QStringLiteral("apiKey"), *setup.apiKey);
            c.config.insert(QStringLiteral("host"), setup.host.value_or(fake.baseUrl().toString()));
            array.append(c.toJson());
        }
        settings.setValue(QStringLiteral("integrations.v2"), array);
    }

    posthog::PostHogService& start() { return start(Setup{}); }
    posthog::PostHogService& start(const Setup& setup)
    {
        storeConnection(setup);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        registry = std::make_unique<data::IntegrationsService>(std::move(options));
        posthog::PostHogService::Options serviceOptions;
        serviceOptions.integrations = registry.get();
        serviceOptions.clock = [this] { return clock; };
        serviceOptions.timeZone = zone;
        service = std::make_unique<posthog::PostHogService>(std::move(serviceOptions));
        return *service;
    }

    // Requests to the project's `path`.
    [[nodiscard]] QList<FakeHttpServer::Request> to(const QByteArray& path) const
    {
        return fake.requestsTo("/api/projects/7/" + path);
    }

    ScratchDir settingsDir;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    FakePostHogServer fake;
    QTimeZone zone = QTimeZone("Europe/Berlin");
    QDateTime clock = QDateTime(QDate(2024, 5, 1), QTime(12, 0), QTimeZone("Europe/Berlin"));
    std::unique_ptr<data::IntegrationsService> registry;
    std::unique_ptr<posthog::PostHogService> service;
};

} // namespace pellory::test
