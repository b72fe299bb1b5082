#pragma once

// A Railway client over the landed registry (in-memory secret store, a
// temporary settings file) whose Railway address is the loopback fake's, and
// an error notification service with its real 300 s repeat window on a clock
// the test moves, recording what it shows.

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/railway/RailwayService.h"
#include "support/FakeRailway.h"
#include "support/ScratchDir.h"

#include <QJsonArray>

#include <memory>

namespace pellory::test {

struct RailwayRecordingPresenter : ErrorPresenter {
    QStringList toasts;
    void showToast(const QString& message, ToastStyle) override { toasts << message; }
    bool shouldNotifyIntegrationError() override { return false; }
    void postNowWhenAuthorized(const QString&, const QString&) override {}
    void enqueueBatchedWarning(const QString&, const QString&) override {}
};

struct RailwayConnectionSpec {
    QString id;
    bool connected = true;
    QString apiToken;
};

class RailwayWorld {
public:
    static constexpr const char* service = "app.test.Pellory";

    explicit RailwayWorld(QList<RailwayConnectionSpec> connections = {{QStringLiteral("r-1"), true, QStringLiteral("rw_token")}})
        : settings(home.filePath(QStringLiteral("settings.ini")))
        , keychain(data::KeychainService::Options{store, QString::fromLatin1(service), QStringLiteral("app.test.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray stored;
        for (const RailwayConnectionSpec& spec : connections)
            stored.append(storeConnection(spec));
        settings.setValue(QStringLiteral("integrations.v2"), stored);

        errors.setPresenter(presenter);
        errors.setClock([this] { return now; });
        QObject::connect(&errors, &ErrorNotificationService::recentErrorsChanged, [this] { ++reportCount; });

        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.endpoints.railway = fake.server.baseUrl().toString();
        registry = std::make_unique<data::IntegrationsService>(std::move(options));
        client = std::make_unique<railway::RailwayService>(railway::RailwayService::Options{registry.get(), &errors, {}});
    }

    ScratchDir home;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    FakeRailway fake;
    ErrorNotificationService errors;
    std::shared_ptr<RailwayRecordingPresenter> presenter = std::make_shared<RailwayRecordingPresenter>();
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
    int reportCount = 0;
    std::unique_ptr<data::IntegrationsService> registry;
    std::unique_ptr<railway::RailwayService> client;

private:
    QJsonObject storeConnection(const RailwayConnectionSpec& spec)
    {
        data::IntegrationConnection c;
        c.id = spec.id;
        c.type = data::IntegrationType::railway;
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
