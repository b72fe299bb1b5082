#pragma once

// A Stripe client over the loopback fake, with a temporary home for its
// cache, a pinned clock and zone, and a registry (over an in-memory secret
// store and a temporary settings file) that holds one Stripe connection.

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainStore.h"
#include "data/keychain/KeychainService.h"
#include "integrations/stripe/client/StripeCacheFiles.h"
#include "integrations/stripe/client/StripeService.h"
#include "support/FakeStripe.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <memory>

namespace pellory::test {

class StripeFixture : public ::testing::Test {
protected:
    static constexpr const char* keychainService = "app.test.Pellory";

    StripeFixture()
        : settings(settingsDir.filePath(QStringLiteral("settings.ini")))
        , keychain(data::KeychainService::Options{store, QString::fromLatin1(keychainService),
                                                  QStringLiteral("app.test.Former"), &settings,
                                                  [](const QString&) {}})
    {
    }

    // Stores a Stripe connection with `secretKey` (none: no connection at all).
    void storeConnection(const std::optional<QString>& secretKey, bool connected = true)
    {
        QJsonArray array;
        if (secretKey) {
            data::IntegrationConnection c;
            c.id = QStringLiteral("conn-stripe");
            c.type = data::IntegrationType::stripe;
            c.displayName = c.label = QStringLiteral("Stripe");
            c.isConnected = connected;
            c.status = connected ? data::IntegrationStatus::connected : data::IntegrationStatus::disconnected;
            store->put(QString::fromLatin1(keychainService), QStringLiteral("integration.conn-stripe.secretKey"),
                       secretKey->toUtf8());
            array.append(c.toJson());
        }
        settings.setValue(QStringLiteral("integrations.v2"), array);
    }

    data::IntegrationsService& registry()
    {
        if (!m_registry) {
            data::IntegrationsService::Options options;
            options.keychain = &keychain;
            options.defaults = &settings;
            m_registry = std::make_unique<data::IntegrationsService>(std::move(options));
        }
        return *m_registry;
    }

    // A new client, as a new run of the app makes one.
    stripe::StripeService& start()
    {
        m_service.reset();
        stripe::StripeService::Options options;
        options.integrations = &registry();
        options.baseUrl = fake.baseUrl();
        options.homeDirectory = home.path();
        options.clock = [this] { return clock; };
        options.timeZone = zone;
        m_service = std::make_unique<stripe::StripeService>(std::move(options));
        return *m_service;
    }

    [[nodiscard]] static QString testKey() { return QStringLiteral("sk_test_1"); }

    [[nodiscard]] QString cacheFolder(const QString& key = QStringLiteral("sk_test_1")) const
    {
        return home.filePath(QStringLiteral(".marrowby/cache/stripe/")) + stripe::accountFolderFor(key);
    }

    ScratchDir home;
    ScratchDir settingsDir;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    FakeStripe fake;
    QDateTime clock = QDateTime(QDate(2025, 3, 15), QTime(12, 0), QTimeZone("America/New_York"));
    QTimeZone zone = QTimeZone("America/New_York");
    std::unique_ptr<data::IntegrationsService> m_registry;
    std::unique_ptr<stripe::StripeService> m_service;
};

} // namespace pellory::test
