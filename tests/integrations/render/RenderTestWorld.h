#pragma once

// A Render client over the landed registry (in-memory secret store, a
// temporary settings file) whose Render address is the loopback fake's, and
// an error notification service with its real 300 s repeat window on a clock
// the test moves, recording what it shows.

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/render/RenderRegistryHook.h"
#include "integrations/render/RenderService.h"
#include "support/FakeRender.h"
#include "support/ScratchDir.h"

#include <QJsonArray>

#include <memory>

namespace pellory::test {

struct RenderRecordingPresenter : ErrorPresenter {
    QStringList toasts;
    void showToast(const QString& message, ToastStyle) override { toasts << message; }
    bool shouldNotifyIntegrationError() override { return false; }
    void postNowWhenAuthorized(const QString&, const QString&) override {}
    void enqueueBatchedWarning(const QString&, const QString&) override {}
};

struct RenderConnectionSpec {
    QString id;
    bool connected = true;
    QString apiToken;
};

class RenderWorld {
public:
    static constexpr const char* service = "app.test.Pellory";

    explicit RenderWorld(QList<RenderConnectionSpec> connections = {{QStringLiteral("c-1"), true, QStringLiteral("rnd_key")}})
        : settings(home.filePath(QStringLiteral("settings.ini")))
        , keychain(data::KeychainService::Options{store, QString::fromLatin1(service), QStringLiteral("app.test.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray stored;
        for (const RenderConnectionSpec& spec : connections)
            stored.append(storeConnection(spec));
        settings.setValue(QStringLiteral("integrations.v2"), stored);

        errors.setPresenter(presenter);
        errors.setClock([this] { return now; });
        QObject::connect(&errors, &ErrorNotificationService::recentErrorsChanged, [this] { ++reportCount; });

        // The registry reaches the client through its hook, the client the registry.
        auto hook = std::make_shared<render::RenderRegistryHook>();
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.endpoints.render = fake.server.baseUrl().toString();
        options.hooks.render = hook;
        registry = std::make_unique<data::IntegrationsService>(std::move(options));
        client = std::make_unique<render::RenderService>(render::RenderService::Options{registry.get(), &errors, {}});
        hook->setClient(client.get());
    }

    ScratchDir home;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    FakeRender fake;
    ErrorNotificationService errors;
    std::shared_ptr<RenderRecordingPresenter> presenter = std::make_shared<RenderRecordingPresenter>();
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
    int reportCount = 0;
    std::unique_ptr<data::IntegrationsService> registry;
    std::unique_ptr<render::RenderService> client;

private:
    QJsonObject storeConnection(const RenderConnectionSpec& spec)
    {
        data::IntegrationConnection c;
        c.id = spec.id;
        c.type = data::IntegrationType::render;
        c.displayName = data::displayName(c.type);
        c.label = c.displayName;
        c.isConnected = spec.connected;
        c.status = spec.connected ? data::IntegrationStatus::connected : data::IntegrationStatus::disconnected;
        if (!spec.apiToken.isEmpty())
            store->put(QString::fromLatin1(service), QStringLiteral("integration.") + c.id + QStringLiteral(".apiToken"),
                       spec.apiToken.toUtf8());
        return c.toJson();
    }

};

} // namespace pellory::test
