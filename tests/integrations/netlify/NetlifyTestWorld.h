#pragma once

// A Netlify client over the landed registry (in-memory secret store, a
// temporary settings file) whose Netlify address is the loopback fake's, and
// an error notification service with its real 300 s repeat window on a clock
// the test moves, recording what it shows.

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/netlify/NetlifyService.h"
#include "support/FakeNetlify.h"
#include "support/ScratchDir.h"

#include <QJsonArray>

#include <memory>

namespace pellory::test {

struct NetlifyRecordingPresenter : ErrorPresenter {
    QStringList toasts;
    void showToast(const QString& message, ToastStyle) override { toasts << message; }
    bool shouldNotifyIntegrationError() override { return false; }
    void postNowWhenAuthorized(const QString&, const QString&) override {}
    void enqueueBatchedWarning(const QString&, const QString&) override {}
};

struct NetlifyConnectionSpec {
    QString id;
    bool connected = true;
    QString apiToken;
};

class NetlifyWorld {
public:
    static constexpr const char* service = "app.test.Pellory";

    explicit NetlifyWorld(QList<NetlifyConnectionSpec> connections = {{QStringLiteral("n-1"), true, QStringLiteral("nfp_token")}})
        : settings(home.filePath(QStringLiteral("settings.ini")))
        , keychain(data::KeychainService::Options{store, QString::fromLatin1(service), QStringLiteral("app.test.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray stored;
        for (const NetlifyConnectionSpec& spec : connections)
            stored.append(storeConnection(spec));
        settings.setValue(QStringLiteral("integrations.v2"), stored);

        errors.setPresenter(presenter);
        errors.setClock([this] { return now; });
        QObject::connect(&errors, &ErrorNotificationService::recentErrorsChanged, [this] { ++reportCount; });

        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.endpoints.netlify = fake.server.baseUrl().toString();
        registry = std::make_unique<data::IntegrationsService>(std::move(options));
        client = std::make_unique<netlify::NetlifyService>(netlify::NetlifyService::Options{registry.get(), &errors, {}});
    }

    ScratchDir home;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    FakeNetlify fake;
    ErrorNotificationService errors;
    std::shared_ptr<NetlifyRecordingPresenter> presenter = std::make_shared<NetlifyRecordingPresenter>();
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
    int reportCount = 0;
    std::unique_ptr<data::IntegrationsService> registry;
    std::unique_ptr<netlify::NetlifyService> client;

private:
    QJsonObject storeConnection(const NetlifyConnectionSpec& spec)
    {
        data::IntegrationConnection c;
        c.id = spec.id;
        c.type = data::IntegrationType::netlify;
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
