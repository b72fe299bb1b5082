#pragma once

// What a test of one token-based integration client stands on: the landed
// registry over an in-memory secret store and a temporary settings file, the
// service's loopback fake, and an error notification service with its real
// 300 s repeat window on a clock the test moves, recording what it shows.
// A test world derives from it, points the registry at the fake and makes
// its client.

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "support/ScratchDir.h"

#include <QJsonArray>

#include <memory>

namespace pellory::test {

struct RecordingErrorPresenter : ErrorPresenter {
    QStringList toasts;
    void showToast(const QString& message, ToastStyle) override { toasts << message; }
    bool shouldNotifyIntegrationError() override { return false; }
    void postNowWhenAuthorized(const QString&, const QString&) override {}
    void enqueueBatchedWarning(const QString&, const QString&) override {}
};

// One stored connection: its id, whether it counts as connected, and the
// "apiToken" kept for it in the secret store (none when empty).
struct IntegrationConnectionSpec {
    QString id;
    bool connected = true;
    QString apiToken;
};

template <class Fake>
class IntegrationWorld {
public:
    static constexpr const char* service = "app.test.Pellory";

    IntegrationWorld(data::IntegrationType type, const QList<IntegrationConnectionSpec>& connections)
        : settings(home.filePath(QStringLiteral("settings.ini")))
        , keychain(data::KeychainService::Options{store, QString::fromLatin1(service), QStringLiteral("app.test.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray stored;
        for (const IntegrationConnectionSpec& spec : connections)
            stored.append(storeConnection(type, spec));
        settings.setValue(QStringLiteral("integrations.v2"), stored);

        errors.setPresenter(presenter);
        errors.setClock([this] { return now; });
        QObject::connect(&errors, &ErrorNotificationService::recentErrorsChanged, [this] { ++reportCount; });
    }

    ScratchDir home;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    Fake fake;
    ErrorNotificationService errors;
    std::shared_ptr<RecordingErrorPresenter> presenter = std::make_shared<RecordingErrorPresenter>();
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
    int reportCount = 0;
    std::unique_ptr<data::IntegrationsService> registry;

protected:
    // Makes the registry from `options` (endpoints and hooks set by the
    // caller) over this world's secret store and settings.
    void makeRegistry(data::IntegrationsService::Options options)
    {
        options.keychain = &keychain;
        options.defaults = &settings;
        registry = std::make_unique<data::IntegrationsService>(std::move(options));
    }

private:
    QJsonObject storeConnection(data::IntegrationType type, const IntegrationConnectionSpec& spec)
    {
        data::IntegrationConnection c;
        c.id = spec.id;
        c.type = type;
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
