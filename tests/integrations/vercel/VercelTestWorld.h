#pragma once

// A Vercel client pointed at the loopback fake: INI settings and AppState in a
// temporary folder, the integration registry over the in-memory secret store
// with the Vercel connections a test lists, and an error notification
// service whose clock moves past the repeat window on every report.

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/vercel/VercelService.h"
#include "state/AppState.h"
#include "support/FakeVercel.h"
#include "support/ScratchDir.h"

#include <QHash>
#include <QJsonArray>
#include <QObject>

#include <memory>

namespace pellory::test {

class VercelMemoryCredentials : public CredentialAccess {
public:
    QHash<QString, QString> items;
    std::optional<QString> load(const QString& key) override
    {
        const auto found = items.constFind(key);
        return found == items.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
    bool save(const QString& value, const QString& key) override
    {
        items.insert(key, value);
        return true;
    }
};

struct VercelAccountSetup {
    QString id;
    std::optional<QString> apiToken; // none: no "apiToken" key
    bool connected = true;
    QString label = {};
    data::IntegrationType type = data::IntegrationType::vercel;
};

struct VercelWorld {
    explicit VercelWorld(const QList<VercelAccountSetup>& connections = {},
                         std::chrono::milliseconds pollingPeriod = std::chrono::seconds(30))
        : settings(home.filePath(QStringLiteral("pellory.ini")))
        , appState(settings, std::make_shared<VercelMemoryCredentials>())
        , keychain(data::KeychainService::Options{store, QStringLiteral("app.test.Pellory"),
                                                  QStringLiteral("app.test.Former"), &settings, [](const QString&) {}})
    {
        QJsonArray stored;
        for (const VercelAccountSetup& setup : connections) {
            data::IntegrationConnection c;
            c.id = setup.id;
            c.type = setup.type;
            c.displayName = QStringLiteral("Vercel");
            c.label = setup.label;
            c.isConnected = setup.connected;
            c.status = setup.connected ? data::IntegrationStatus::connected : data::IntegrationStatus::disconnected;
            if (setup.apiToken)
                store->put(QStringLiteral("app.test.Pellory"), QStringLiteral("integration.") + c.id + QStringLiteral(".apiToken"),
                           setup.apiToken->toUtf8());
            stored.append(c.toJson());
        }
        settings.setValue(QStringLiteral("integrations.v2"), stored);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        integrations = std::make_unique<data::IntegrationsService>(std::move(options));
        errors.setClock([this] { return QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).addSecs(400 * ++clockTicks); });
        service = std::make_unique<vercel::VercelService>(vercel::VercelService::Dependencies{
            &appState, integrations.get(), &errors, fake.baseUrl(), fake.baseUrl(), pollingPeriod});
    }

    // How many reports of `status` the error service took.
    [[nodiscard]] bool reported(int status) const
    {
        return errors.recentErrors().contains(QStringLiteral("vercel.") + QString::number(status));
    }

    ScratchDir home;
    FakeVercel fake;
    Settings settings;
    AppState appState;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    std::unique_ptr<data::IntegrationsService> integrations;
    ErrorNotificationService errors;
    std::unique_ptr<vercel::VercelService> service;
    int clockTicks = 0;
};

} // namespace pellory::test
